/*
 * Runs a two-page wizard that moves goods from the current warehouse to another one, or shows a
 * saved move for printing. The first page takes the number, date and destination; the second has
 * the lots in stock above and the moved lines below. Both lists live in m_lista: adding or
 * removing a line changes it, and the grids are then rewritten from it by row index. Issuing hands
 * the header and lines to mm::Zapisz, prints the result and starts the next document. For a saved
 * move the caller sets the mode with Tryb and fills the window with PokazDokument.
 */
#include "magazyn/warehouse/frmmm.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"

#include "common/print/Drukuj.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

namespace {

// Sizes the text and width arrays and bounds the loops over columns; the heading list in
// UstawKolumny has to have as many entries.
constexpr int Kolumn = 10;

QString ilosc(Currency q) { return basForm::FormatLiczby(q, g().MiejscaIlosci); }
QString kwota(Currency k) { return basForm::KwotaTekst(QVariant::fromValue(k)); }

// One row of a list: number, lot (or line) ID, name, code, unit, quantity, price, value and
// the lot ID again when `idPartii` is given.
void ustawWiersz(QTableWidget *t, int wiersz, const mm::PozycjaMM &p, Currency wartosc, bool idPartii,
                 const QString &stawka = QString())
{
    // The position in this array is the column number. Other code relies on it: PokazPozostale
    // writes quantities to column 5, and UstawKolumny hides 1, 8 and 9 by number.
    const QString teksty[Kolumn] = {QString::number(wiersz + 1), QString::number(p.id), p.NAZWA, p.INDEKS, p.JM,
                                    ilosc(p.ILOSC), platform::text::formatAmount(p.CENA_ZAKUPU_N), kwota(wartosc),
                                    stawka, idPartii ? QString::number(p.id) : QString()};
    for (int c = 0; c < Kolumn; ++c) {
        auto *k = new QTableWidgetItem(teksty[c]);
        // Quantity, price, value and rate (5 to 8) are aligned right so that their digits line up;
        // name and code (2 and 3) are aligned left.
        if (c >= 5 && c <= 8)
            k->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if (c >= 2 && c <= 3)
            k->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The table takes ownership and deletes the item it replaces, so redrawing a row does not
        // leak the old cells.
        t->setItem(wiersz, c, k);
    }
}

} // namespace

frmmm::frmmm(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmmm"_s);
    setWindowTitle(u"MM - "_s);
    setFixedSize(tw(9915), tw(4995) - tw(400));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The default print entry, replaceable after construction. It has to stay callable, since
    // cmdkoniec_Click calls it without a test.
    drukuj = [](const QString &nazwa, const QVariant &parametr) { return common::basPrint::Drukuj(nazwa, parametr); };

    // Both pages cover the same rectangle, so one of them has to be hidden at any time; PokazKrok
    // sees to that.
    for (int i = 0; i < 2; ++i) {
        kartka[i] = make<QWidget>(this, i == 0 ? "kartka(0)" : "kartka(1)");
        kartka[i]->setGeometry(twRect(0, 0, 9915, 4170));
    }
    QWidget *k1 = kartka[0];
    make<QLabel>(k1, "Label1", u"Numer"_s)->setGeometry(twRect(240, 330, 1500, 255));
    txtnumer = make<QLineEdit>(k1, "txtnumer");
    txtnumer->setGeometry(twRect(1860, 300, 1215, 315));
    txtnumer_rozszerzenie = make<QLabel>(k1, "txtnumer_rozszerzenie");
    txtnumer_rozszerzenie->setGeometry(twRect(3120, 300, 1800, 315));
    txtnumer_rozszerzenie->setFrameShape(QFrame::Box);
    make<QLabel>(k1, "Label2", u"Data dokumentu:"_s)->setGeometry(twRect(240, 810, 1500, 255));
    txtdata_dokumentu = make<QLineEdit>(k1, "txtdata_dokumentu");
    txtdata_dokumentu->setGeometry(twRect(1860, 780, 1215, 315));
    QFont gruba = font();
    gruba.setBold(true);
    make<QLabel>(k1, "Label3", u"Z magazynu:"_s)->setGeometry(twRect(240, 1290, 1500, 255));
    lblmagazyn = make<QLabel>(k1, "lblmagazyn");
    lblmagazyn->setGeometry(twRect(1860, 1260, 3060, 315));
    lblmagazyn->setFrameShape(QFrame::Box);
    lblmagazyn->setFont(gruba);
    make<QLabel>(k1, "Label4", u"Do magazynu:"_s)->setGeometry(twRect(240, 1770, 1500, 255));
    lstmag_do = make<QComboBox>(k1, "lstmag_do");
    lstmag_do->setGeometry(twRect(1860, 1740, 3060, 315));
    lstmag_do->setFont(gruba);

    QWidget *k2 = kartka[1];
    lblw = make<QLabel>(k2, "lblw", u"Towary w magazynie:"_s);
    lblw->setGeometry(twRect(60, 0, 2500, 180));
    lsttowary[0] = make<QTableWidget>(k2, "lsttowary(0)");
    lsttowary[1] = make<QTableWidget>(k2, "lsttowary(1)");
    cmdDodaj = make<QPushButton>(k2, "cmdDodaj", u"+"_s);
    cmdDodaj->setGeometry(twRect(4200, 2010, 615, 300));
    cmdDodaj->setToolTip(u"Dodanie towaru"_s);
    cmdkasuj = make<QPushButton>(k2, "cmdkasuj", u"--"_s);
    cmdkasuj->setGeometry(twRect(4900, 2010, 615, 300));
    cmdkasuj->setToolTip(u"Usunięcie towaru"_s);
    lbltowary = make<QLabel>(k2, "lbltowary", u"Przenoszone towary:"_s);
    make<QLabel>(k2, "Label5", u"Razem"_s)->setGeometry(twRect(6900, 2040, 600, 255));
    lblrazem = make<QLabel>(k2, "lblrazem");
    lblrazem->setGeometry(twRect(7560, 2010, 2265, 300));
    lblrazem->setFrameShape(QFrame::Box);
    lblrazem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const auto przycisk = [this](const char *nazwa, const QString &tekst, int lewo) {
        auto *b = make<QPushButton>(this, nazwa, tekst);
        b->setGeometry(twRect(lewo, 4230, 1215, 330));
        return b;
    };
    cmdpomoc = przycisk("cmdpomoc", u"&Pomoc"_s, 60);
    cmdanuluj = przycisk("cmdanuluj", u"&Anuluj"_s, 1380);
    cmdnowydokument = przycisk("cmdnowydokument", u"<< &Nowy"_s, 4620);
    cmdwstecz = przycisk("cmdwstecz", u"< &Wstecz"_s, 5940);
    cmdwstecz->setEnabled(false);
    cmddalej = przycisk("cmddalej", u"&Dalej >"_s, 7260);
    cmdkoniec = przycisk("cmdkoniec", u"Wy&staw"_s, 8580);

    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, u"Przegladaniemm"_s); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    connect(cmdwstecz, &QPushButton::clicked, this, [this] { cmdwstecz_Click(); });
    connect(cmddalej, &QPushButton::clicked, this, [this] { cmddalej_Click(); });
    connect(cmdnowydokument, &QPushButton::clicked, this, [this] { cmdnowydokument_Click(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { cmdkoniec_Click(); });
    connect(cmdDodaj, &QPushButton::clicked, this, [this] { cmdDodaj_Click(); });
    connect(cmdkasuj, &QPushButton::clicked, this, [this] { cmdkasuj_Click(); });
    // The first press of a double click makes the cell current, so the handler finds the row
    // through currentRow() just as it does for the button.
    connect(lsttowary[0], &QTableWidget::cellDoubleClicked, this, [this] { cmdDodaj_Click(); });
    connect(lsttowary[1], &QTableWidget::cellDoubleClicked, this, [this] { cmdkasuj_Click(); });
    // editingFinished comes on Enter as well as when the field loses focus, so the handler can run
    // more than once for one date.
    connect(txtdata_dokumentu, &QLineEdit::editingFinished, this, [this] { txtdata_dokumentu_LostFocus(); });

    BusyPointer busy;
    // The proposed number is remembered beside the field: comparing the two later is how a number
    // typed by the user is told from the counter's own.
    m_numerZLicznika = Liczniki::NumerMM();
    txtnumer->setText(QString::number(m_numerZLicznika));
    NaglowekOdNowa();
    // Columns come before Odswiez, which fills the rows. Tryb(0) also comes first because it
    // places the lower grid.
    UstawKolumny();
    Tryb(0);
    Odswiez();
    // Both pages are still unhidden at this point; passing 2 as the page being left hides the
    // second one.
    PokazKrok(2, 1);
}

// Lines count as unsaved work just in entry mode. m_pokazany is tested as well because
// PokazDokument also fills m_lista.linie, with lines that are already stored.
void frmmm::closeEvent(QCloseEvent *event)
{
    // the goods moved so far are kept until the move is issued
    if (basForm::MoznaZamknac(event, m_tryb == 0 && !m_pokazany && !m_lista.linie.isEmpty()))
        QWidget::closeEvent(event);
}

// Sets neither the number nor the destination: the callers take the number from the counter
// themselves and refill the destination list through Odswiez.
void frmmm::NaglowekOdNowa()
{
    const QDate dzis = QDate::currentDate();
    lblmagazyn->setText(g().NazwaMagazynu);
    txtnumer_rozszerzenie->setText(mm::RozszerzenieNumeru(g().RozszerzenieNumeru, dzis));
    txtdata_dokumentu->setText(basSprawdz::DataTekst(dzis));
}

void frmmm::UstawKolumny()
{
    // the lot's purchase rate beside its price: two lots of one price are told apart
    const int szerokosci[Kolumn] = {400, 1, 2700, 2000, 600, 800, 1200, 1200, 500, 1};
    const QStringList naglowki = {u"nr"_s, QString(), u"Nazwa"_s, u"Indeks"_s, u"JM"_s,
                                  u"Ilość"_s, u"Cena jedn."_s, u"Wartość"_s, u"VAT"_s, QString()};
    for (QTableWidget *t : lsttowary) {
        t->setColumnCount(Kolumn);
        t->setHorizontalHeaderLabels(naglowki);
        t->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
        t->verticalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        for (int c = 0; c < Kolumn; ++c)
            t->setColumnWidth(c, tw(szerokosci[c]));
        // Columns 1 and 9 hold IDs. They are hidden rather than left out, so the column numbers
        // stay the same in both grids.
        t->setColumnHidden(1, true);
        t->setColumnHidden(9, true);
    }
    lsttowary[1]->setColumnHidden(8, true); // the goods moved: their rate is the lot's, shown where it is picked
    // Just the upper grid is placed here; the lower one changes size with the mode and is placed
    // in Tryb.
    lsttowary[0]->setGeometry(twRect(60, 180, 9765, 1815));
}

// Switches the layout and what can be edited, but loads no data and leaves the title as it is; the
// title is written by PokazKrok.
void frmmm::Tryb(int jaki)
{
    m_tryb = jaki;
    const bool wpis = jaki == 0;
    if (wpis) {
        lsttowary[1]->setGeometry(twRect(60, 2340, 9765, 1815));
        lbltowary->setGeometry(twRect(60, 2100, 2500, 240));
    } else {
        // In browse mode the lower grid also takes the room of the hidden upper one. Its bottom
        // edge does not move: 180 + 3975 and 2340 + 1815 are both 4155.
        lsttowary[1]->setGeometry(twRect(60, 180, 9765, 3975));
        lbltowary->setGeometry(twRect(60, 0, 2500, 180));
    }
    cmdkoniec->setText(wpis ? u"Wy&staw"_s : u"D&rukuj"_s);
    // Disabling a page disables all the widgets on it, which blocks changes to the header and the
    // lists without touching them one by one.
    for (QWidget *k : kartka)
        k->setEnabled(wpis);
    for (QWidget *w : {static_cast<QWidget *>(lsttowary[0]), static_cast<QWidget *>(cmdDodaj),
                       static_cast<QWidget *>(cmdkasuj), static_cast<QWidget *>(lblw)})
        w->setVisible(wpis);
}

void frmmm::Odswiez()
{
    if (g().BazaDanych)
        Module1::FillCombo(u"magazyny"_s, lstmag_do);
    WypelnijTowary();
}

// Reads the lots again and redraws both grids. With no open database an empty list replaces the
// old one, so no rows of an earlier load stay on screen.
void frmmm::WypelnijTowary()
{
    BusyPointer busy;
    if (g().BazaDanych)
        m_lista.WypelnijTowary(*g().BazaDanych);
    else
        m_lista = mm::ListaMM();
    QTableWidget *t = lsttowary[0];
    t->setRowCount(int(m_lista.partie.size()));
    for (int i = 0; i < m_lista.partie.size(); ++i) {
        const mm::PozycjaMM &p = m_lista.partie[i];
        // The value is the quantity times the purchase price, so 3 pieces at 2.50 give 7.50.
        // value(i) yields an empty rate when there is none at index i.
        ustawWiersz(t, i, p, p.ILOSC * p.CENA_ZAKUPU_N, true, m_lista.stawkiPartii.value(i));
    }
    // Must be cleared before PokazPozycje, which reads it to decide on the ID column and on how to
    // show an empty total.
    m_pokazany = false;
    PokazPozycje();
}

// Updates just the quantity cells, without a reload. The upper grid must already have a row for
// each lot, because the items are used untested.
void frmmm::PokazPozostale()
{
    for (int i = 0; i < m_lista.partie.size(); ++i)
        lsttowary[0]->item(i, 5)->setText(ilosc(m_lista.partie[i].ILOSC));
}

// Rewrites the lower grid from m_lista.linie and adds up the total on the way, so it has to run
// after a change to the lines.
void frmmm::PokazPozycje()
{
    QTableWidget *t = lsttowary[1];
    t->setRowCount(int(m_lista.linie.size()));
    Currency razem;
    for (int i = 0; i < m_lista.linie.size(); ++i) {
        const mm::PozycjaMM &l = m_lista.linie[i];
        ustawWiersz(t, i, l, l.wartosc(), !m_pokazany);
        razem += l.wartosc();
    }
    // An empty list leaves the total blank during entry, but a saved move on display shows its sum
    // even when it has no lines.
    lblrazem->setText(m_lista.linie.isEmpty() && !m_pokazany ? QString() : kwota(razem));
}

// Hides page z and shows page na, both counted from 1. A step outside 1 and 2 is ignored, so
// "next" on the last page and "back" on the first do nothing.
void frmmm::PokazKrok(int z, int na)
{
    if (na < 1 || na > 2)
        return;
    // The warehouses are compared by their displayed names. The destination is chosen on page 1,
    // so testing on the way to page 2 comes before the issue button is enabled.
    if (na == 2 && lstmag_do->currentText() == lblmagazyn->text()) {
        MsgBox(u"Nie możesz przesuwać do tego samego magazynu"_s, vbInformation, u"Błąd"_s);
        return;
    }
    const bool drugi = na == 2;
    cmdnowydokument->setEnabled(drugi);
    cmdwstecz->setEnabled(drugi);
    cmddalej->setEnabled(!drugi);
    cmdkoniec->setEnabled(drugi);
    setWindowTitle(u"MM - %1 z 2   [%2]"_s.arg(na).arg(m_tryb == 0 ? u"Wprowadzanie"_s : u"Przeglądanie"_s));
    // The old page is hidden before the new one is shown, so a call with z equal to na still ends
    // with the page visible.
    if (z >= 1 && z <= 2)
        kartka[z - 1]->hide();
    kartka[na - 1]->show();
    m_krok = na;
}

void frmmm::cmddalej_Click() { PokazKrok(m_krok, m_krok + 1); }

void frmmm::cmdwstecz_Click() { PokazKrok(m_krok, m_krok - 1); }

void frmmm::cmdDodaj_Click()
{
    const int wiersz = lsttowary[0]->currentRow();
    // The row is used directly as an index into partie. currentRow() is -1 when nothing is
    // current, hence the lower bound.
    if (m_tryb != 0 || wiersz < 0 || wiersz >= m_lista.partie.size())
        return;
    // What is left of the lot at this moment. When nothing is left, the user is not asked, and
    // otherwise the whole remainder is proposed.
    const Currency zostalo = m_lista.partie[wiersz].ILOSC;
    if (zostalo.isZero())
        return;
    Currency q;
    if (!basMain::PodajLiczbe(u"Podaj ilość"_s, q, ilosc(zostalo), u"MM"_s))
        return;
    // Dodaj decides whether the quantity is accepted; when it returns false, the grids are left as
    // they were.
    if (m_lista.Dodaj(wiersz, q)) {
        PokazPozostale();
        PokazPozycje();
    }
}

void frmmm::cmdkasuj_Click()
{
    const int linia = lsttowary[1]->currentRow();
    if (m_tryb != 0 || linia < 0 || linia >= m_lista.linie.size())
        return;
    // The line index is valid just until this call, as later lines move up; both grids are redrawn
    // because the lot's remaining quantity is shown in the upper one.
    m_lista.Usun(linia);
    PokazPozostale();
    PokazPozycje();
}

void frmmm::txtdata_dokumentu_LostFocus()
{
    // A refused or empty date leaves the number and its suffix as they were.
    if (!basSprawdz::SprawdzDate(txtdata_dokumentu) || txtdata_dokumentu->text().trimmed().isEmpty())
        return;
    const auto d = platform::text::parseDate(txtdata_dokumentu->text().trimmed());
    if (!d)
        return;
    txtnumer_rozszerzenie->setText(mm::RozszerzeniePoDacie(txtnumer_rozszerzenie->text(), *d));
    // the counter's proposal follows the year the move is dated in; a typed number stays
    if (m_tryb == 0 && txtnumer->text().trimmed() == QString::number(m_numerZLicznika)) {
        // Field and remembered proposal change together, or the new number would look typed next
        // time. With 15 proposed, a field showing 15 gets the counter's number for the new date,
        // while one showing 20 is kept.
        m_numerZLicznika = Liczniki::NumerMM(*d);
        txtnumer->setText(QString::number(m_numerZLicznika));
    }
}

// One button with two jobs: in browse mode it prints the document in m_id, in entry mode it saves,
// prints and starts a new document.
void frmmm::cmdkoniec_Click()
{
    if (m_tryb == 1) {
        drukuj(u"mm"_s, m_id);
        return;
    }
    if (m_lista.linie.isEmpty()) {
        MsgBox(u"Nie wybrałeś towarów"_s, vbInformation, u"Brak danych"_s);
        return;
    }
    mm::Przesuniecie p;
    p.numer = txtnumer->text();
    // True when the text differs from the proposal: with 15 proposed, "15 " is still the counter's
    // number, while "16" counts as typed.
    p.numerWpisany = txtnumer->text().trimmed() != QString::number(m_numerZLicznika);
    p.rozszerzenie = txtnumer_rozszerzenie->text();
    p.data = txtdata_dokumentu->text();
    p.doMagazynu = lstmag_do->currentText();
    p.linie = m_lista.linie;
    // The lambda limits the busy pointer to the save, so it has ended before a print starts.
    const qint32 id = [&] {
        BusyPointer busy;
        return mm::Zapisz(p);
    }();
    // Read back from p before the result is tested, so the field agrees with p after a failed save
    // too.
    txtnumer_rozszerzenie->setText(p.rozszerzenie);
    // 0 means that nothing was saved. The window keeps its lines, so the user can correct the
    // entry and try again.
    if (id == 0)
        return;
    // Starting the new document does not reset m_id, so idDokumentu() still gives the last issued
    // move afterwards.
    m_id = id;
    drukuj(u"mm"_s, m_id);
    cmdnowydokument_Click();
}

void frmmm::cmdnowydokument_Click()
{
    // After a saved move was shown the header starts again as in a new window.
    const bool poPrzegladaniu = m_tryb != 0 || m_pokazany;
    // This resets m_tryb, and the reload below resets m_pokazany, so poPrzegladaniu has to be
    // worked out before either.
    Tryb(0);
    m_numerZLicznika = Liczniki::NumerMM();
    txtnumer->setText(QString::number(m_numerZLicznika));
    // After a plain entry the date, suffix and destination stay for the next move, and just the
    // lots are read again.
    if (poPrzegladaniu) {
        NaglowekOdNowa();
        Odswiez();
    } else {
        WypelnijTowary();
    }
    lblrazem->clear();
    PokazKrok(2, 1);
}

// Fills the window but changes neither mode nor step. If the document cannot be read, the window
// stays as it was.
void frmmm::PokazDokument(qint32 nr)
{
    mm::Przesuniecie p;
    qint32 zMagazynu = 0;
    if (!mm::Wczytaj(nr, p, zMagazynu))
        return;
    m_id = nr;
    // Has to be set before PokazPozycje, so that the lines are drawn as those of a saved move,
    // without the ID in the last column.
    m_pokazany = true;
    txtnumer->setText(p.numer);
    txtnumer_rozszerzenie->setText(p.rozszerzenie);
    txtdata_dokumentu->setText(p.data);
    // The saved move's own source warehouse, looked up by its ID, because it need not be the
    // current one.
    lblmagazyn->setText(Module1::GetNazwa(zMagazynu, u"magazyny"_s));
    lstmag_do->setCurrentText(p.doMagazynu);
    m_lista.linie = p.linie;
    PokazPozycje();
}

} // namespace magazyn
