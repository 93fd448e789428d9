/*
 * Runs a three-page wizard for a protocol of spoiled, damaged or destroyed goods: date and kind,
 * the goods grid, then the descriptive texts. Picking goods or editing a cell fills the dependent
 * cells of that line. Dane gathers all pages into one Protokol, which the checks and the save both
 * work from. In modes 0 and 2 the last button commits the open cell, checks, saves, prints and
 * closes; otherwise it just prints m_id. m_zapisane holds the lines as last loaded or saved, and
 * closeEvent compares the grid with it.
 */
#include "magazyn/warehouse/frmprot_zniszcz.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/warehouse/GoodsGrid.h"
#include "magazyn/warehouse/Wspolne.h"

#include "common/print/Drukuj.h"
#include "platform/db/RecordSet.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

namespace {

// These numbers follow the order of the four columns UstawKolumny adds and of the four values
// PokazDokument appends. All three places have to change together.
constexpr int KolumnaData = 10, KolumnaDowod = 11, KolumnaCalkowita = 12, KolumnaUbytek = 13;

// A text box of several lines that takes at most `dlugosc` characters.
QPlainTextEdit *poleTekstu(QWidget *rodzic, const char *nazwa, int dlugosc)
{
    auto *t = make<QPlainTextEdit>(rodzic, nazwa);
    platform::ui::tabLeavesBox(t);
    // QPlainTextEdit has no length limit of its own, so longer text is cut after the change: with
    // a limit of 100, pasting 130 characters keeps the first 100. setPlainText raises textChanged
    // again, but then the size fits and the recursion ends.
    QObject::connect(t, &QPlainTextEdit::textChanged, t, [t, dlugosc] {
        const QString s = t->toPlainText();
        if (s.size() > dlugosc)
            t->setPlainText(s.left(dlugosc));
    });
    return t;
}

} // namespace

frmprot_zniszcz::frmprot_zniszcz(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmprot_zniszcz"_s);
    setWindowTitle(u"Protokół zniszczenia - "_s);
    setFixedSize(tw(8775), tw(5460) - tw(400));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    drukuj = [](const QString &nazwa, const QVariant &parametr) { return common::basPrint::Drukuj(nazwa, parametr); };

    const char *const strony[] = {"kartka(0)", "kartka(1)", "kartka(2)"};
    // The three pages cover the same rectangle; PokazKrok keeps one of them visible.
    for (int i = 0; i < 3; ++i) {
        kartka[i] = make<QWidget>(this, strony[i]);
        kartka[i]->setGeometry(twRect(0, 0, 8775, 4500));
    }

    QWidget *k1 = kartka[0];
    make<QLabel>(k1, "Label1", u"Data dokumentu:"_s)->setGeometry(twRect(240, 630, 1500, 255));
    txtdata_dokumentu = make<QLineEdit>(k1, "txtdata_dokumentu");
    txtdata_dokumentu->setGeometry(twRect(1860, 600, 1215, 315));
    make<QLabel>(k1, "Label2", u"Protokół"_s)->setGeometry(twRect(240, 1110, 1500, 255));
    lsttyp = make<QComboBox>(k1, "lsttyp");
    lsttyp->setGeometry(twRect(1860, 1080, 3000, 315));

    QWidget *k2 = kartka[1];
    make<QLabel>(k2, "Label3", u"Wybierz towary:"_s)->setGeometry(twRect(60, 0, 3000, 240));
    UnbGridtowary = magazynowe::addGoodsGrid(k2, {60, 240, 8655, 3780}, "Label4", {4620, 4110, 2100, 255},
                                             {6780, 4080, 1935, 300}, txtnetto_razem, [this] { otworzListe(); });

    QWidget *k3 = kartka[2];
    const auto etykieta = [k3](const QString &tekst, int gora) {
        make<QLabel>(k3, "lbl", tekst)->setGeometry(twRect(120, gora + 30, 2880, 255));
    };
    // made top to bottom, so that Tab and Enter walk them as they stand
    txtw_obecnosci = make<QLineEdit>(k3, "txtw_obecnosci");
    txtw_obecnosci->setMaxLength(40);
    txtprzyczyny = poleTekstu(k3, "txtprzyczyny", 100);
    txtusunieto_przez = make<QLineEdit>(k3, "txtusunieto_przez");
    txtusunieto_przez->setMaxLength(50);
    txtwnioski_komisji = poleTekstu(k3, "txtwnioski_komisji", 100);
    txtuzasadnienie = poleTekstu(k3, "txtuzasadnienie", 100);
    txtopinia_ksiegowego = poleTekstu(k3, "txtopinia_ksiegowego", 100);
    txtdecyzja_wlasciciela = poleTekstu(k3, "txtdecyzja_wlasciciela", 100);
    // Caption, field, top and height. The fields stand 75 apart, so 60 + 315 + 75 gives 450 and
    // 450 + 555 + 75 gives 1080; changing a height means moving the tops below it. The table just
    // places the fields, since the Tab order comes from their creation above.
    const std::tuple<QString, QWidget *, int, int> pola[] = {
        {u"Sporządzony w obecności:"_s, txtw_obecnosci, 60, 315},
        {u"Przyczyny powstania straty:"_s, txtprzyczyny, 450, 555},
        {u"Materiały usunięto i zniszczono przez:"_s, txtusunieto_przez, 1080, 315},
        {u"Wnioski komisji:"_s, txtwnioski_komisji, 1470, 555},
        {u"Uzasadnienie:"_s, txtuzasadnienie, 2100, 555},
        {u"Opinia gł. księgowego:"_s, txtopinia_ksiegowego, 2730, 555},
        {u"Decyzja właściciela firmy:"_s, txtdecyzja_wlasciciela, 3360, 555},
    };
    for (const auto &[tekst, pole, gora, wysokosc] : pola) {
        etykieta(tekst, gora);
        pole->setGeometry(twRect(3060, gora, 5595, wysokosc));
    }

    const auto przycisk = [this](const char *nazwa, const QString &tekst, int lewo) {
        auto *b = make<QPushButton>(this, nazwa, tekst);
        b->setGeometry(twRect(lewo, 4620, 1095, 330));
        return b;
    };
    cmdpomoc = przycisk("cmdpomoc", u"&Pomoc"_s, 60);
    cmdanuluj = przycisk("cmdanuluj", u"&Anuluj"_s, 1260);
    cmdwstecz = przycisk("cmdwstecz", u"< W&stecz"_s, 4860);
    cmdwstecz->setEnabled(false);
    // "Da&lej": the "a" of "&Anuluj", and the "d" of the browsing mode's print button, are taken
    cmddalej = przycisk("cmddalej", u"Da&lej >"_s, 6060);
    cmdkoniec = przycisk("cmdkoniec", u"&Wystaw"_s, 7260);

    UstawKolumny();
    connect(UnbGridtowary, &UnbGrid::AfterColUpdate, this, [this](int &c) { UnbGridtowary_AfterColUpdate(c); });
    connect(txtdata_dokumentu, &QLineEdit::editingFinished, this,
            [this] { basSprawdz::SprawdzDate(txtdata_dokumentu); });
    connect(cmdpomoc, &QPushButton::clicked, this,
            [this] { basMagazyn::PokazPomoc(this, u"Protokolzniszczenia"_s); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { closeWindow(this); });
    connect(cmdwstecz, &QPushButton::clicked, this, [this] { cmdwstecz_Click(); });
    connect(cmddalej, &QPushButton::clicked, this, [this] { cmddalej_Click(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { cmdkoniec_Click(); });

    // The chosen text itself, not its index, is what Dane stores in NAZWA and what PokazDokument
    // selects by.
    lsttyp->addItems({u"zepsucia materiałów"_s, u"uszkodzenia materiałów"_s, u"zniszczenia materiałów"_s});
    lsttyp->setCurrentIndex(0);
    PokazKrok(2, 1);
    txtdata_dokumentu->setText(basSprawdz::DataTekst(QDate::currentDate()));
    // Comes after all widgets are made: findChildren returns just those that exist now, so a child
    // created later would not get the Enter, F2 and F10 handling.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // The starting point for closeEvent: a grid still equal to this one has no unsaved lines.
    m_zapisane = UnbGridtowary->MyData();
}

void frmprot_zniszcz::closeEvent(QCloseEvent *event)
{
    // Browse mode never counts as unsaved. In the other modes it is the goods lines that are
    // compared, not the texts of the third page.
    if (basForm::MoznaZamknac(event, m_tryb != 1 && UnbGridtowary->PozycjeNiezapisane(m_zapisane)))
        QWidget::closeEvent(event);
}

void frmprot_zniszcz::keyPressEvent(QKeyEvent *event)
{
    // Plain Escape goes through the cancel button, so it takes the same path as a click. With a
    // modifier held, the key is passed on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        cmdanuluj->click();
    else
        QWidget::keyPressEvent(event);
}

// Appends four columns to the standard goods columns. Reordering them here would make the Cell and
// ColSet calls that use the constants above hit the wrong cells.
void frmprot_zniszcz::UstawKolumny()
{
    magazynowe::addGridColumns(UnbGridtowary, u"ListaTowarow"_s, true,
                               {{"Data otrz.", 1000, 7, 2, "", "", false, 10},
                                {"Dowód", 1400, 8, 0, "", "", false, protokol::DlugoscDowodu},
                                {"Ilosc calk.", 1200, 6, 1, "Standard", "0"},
                                {"% ubytku", 1000, 6, 1, "Standard", "0"}});
}

// Installed on the window and its children, so these keys work wherever the focus is, and on any
// of the three steps.
bool frmprot_zniszcz::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A result of 0 ends the key here; with any other result Enter goes on to the widget
            // that has the focus.
            if (basSprawdz::NastepnePole(this) == 0)
                return true;
            break;
        case Qt::Key_F2:
            otworzListe();
            return true;
        case Qt::Key_F10:
            cmdkoniec_Click();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Mode 0 enters, 1 browses, 2 changes a stored protocol; 0 and 2 share the same editing state.
// Neither data nor step is changed here.
void frmprot_zniszcz::Tryb(int jaki)
{
    m_tryb = jaki;
    const bool edycja = jaki == 0 || jaki == 2;
    if (edycja)
        cmdkoniec->setText(u"&Wystaw"_s);
    else if (jaki == 1)
        cmdkoniec->setText(u"&drukt"_s);
    // The first two pages are disabled whole, while on the third the boxes are made read-only, so
    // a long text can still be scrolled and copied.
    kartka[0]->setEnabled(edycja);
    kartka[1]->setEnabled(edycja);
    txtusunieto_przez->setReadOnly(!edycja);
    for (QPlainTextEdit *t : {txtprzyczyny, txtwnioski_komisji, txtuzasadnienie, txtopinia_ksiegowego,
                              txtdecyzja_wlasciciela})
        t->setReadOnly(!edycja);
    pokazTytul(); // the mode shows from the first step on
}

void frmprot_zniszcz::pokazTytul()
{
    // Indexed by m_tryb. Step 2 in mode 1 gives "Protokół zniszczenia - 2 z 3   [Przeglądanie]"; a
    // mode outside 0 to 2 gives empty brackets instead of reading past the array.
    const QString tryby[] = {u"Wprowadzanie"_s, u"Przeglądanie"_s, u"Zmiana"_s};
    setWindowTitle(u"Protokół zniszczenia - %1 z 3   [%2]"_s.arg(m_krok).arg(
        m_tryb >= 0 && m_tryb <= 2 ? tryby[m_tryb] : QString()));
}

bool frmprot_zniszcz::SprawdzPozycje() const
{
    // A change returns the old protocol's goods before it takes the new ones: the save checks the stock then.
    // A change is checked in its protocol's own warehouse, whatever warehouse is current now.
    cDatabaseServer *serwer = g().SerwerBazy;
    // A new protocol passes true and 0. A change passes false and the warehouse of document m_id,
    // or 0 when there is no server object to ask.
    return protokol::SprawdzListe(Dane().Pozycje, m_tryb != 2,
                                  m_tryb == 2 && serwer ? serwer->MagazynDokumentu(u"PROTOKOL_ZNISZCZENIA"_s, m_id) : 0);
}

void frmprot_zniszcz::PokazKrok(int z, int na)
{
    // A step outside 1 to 3 is ignored, so the two step buttons need no bounds of their own.
    if (na < 1 || na > 3)
        return;
    // The lines are checked on the way to the last page, before the issue button is enabled. On
    // refusal the step stays the same, and a current line below 0 is taken as the first.
    if (na == 3 && !SprawdzPozycje()) {
        // the lines refused: the keys go back to them, in the quantity
        UnbGridtowary->StartAt(std::max(0, UnbGridtowary->CurrentLine()), 2);
        return;
    }
    cmdwstecz->setEnabled(na != 1);
    cmddalej->setEnabled(na != 3);
    cmdkoniec->setEnabled(na == 3);
    // One step on screen: the pages lie on one another.
    Q_UNUSED(z);
    // Visibility follows na alone, so whichever page was open before, exactly one is left showing.
    for (int i = 0; i < 3; ++i)
        kartka[i]->setVisible(i == na - 1);
    // Set before pokazTytul, which writes the step number from it.
    m_krok = na;
    pokazTytul();
    // the keys go to the step's first field, not to "Pomoc" after a button the step greyed
    QWidget *const pierwsze[] = {txtdata_dokumentu, UnbGridtowary->DBGrid1, txtw_obecnosci};
    pierwsze[na - 1]->setFocus(Qt::OtherFocusReason);
}

void frmprot_zniszcz::cmddalej_Click() { PokazKrok(m_krok, m_krok + 1); }

void frmprot_zniszcz::cmdwstecz_Click() { PokazKrok(m_krok, m_krok - 1); }

// Reads the widgets afresh on each call and keeps no copy. A cell still being typed is not
// included until commitCellInEdit has run.
protokol::Protokol frmprot_zniszcz::Dane() const
{
    protokol::Protokol p;
    // No field shows this header part; it is carried from PokazDokument through to the save so
    // that a change does not lose it.
    p.naglowek = m_naglowek;
    p.NAZWA = lsttyp->currentText();
    p.data = txtdata_dokumentu->text();
    p.W_OBECNOSCI = txtw_obecnosci->text();
    p.PRZYCZYNY = txtprzyczyny->toPlainText();
    p.USUNIETO_PRZEZ = txtusunieto_przez->text();
    p.WNIOSKI_KOMISJI = txtwnioski_komisji->toPlainText();
    p.UZASADNIENIE = txtuzasadnienie->toPlainText();
    p.OPINIA_KSIEGOWEGO = txtopinia_ksiegowego->toPlainText();
    p.DECYZJA_WLASCICIELA = txtdecyzja_wlasciciela->toPlainText();
    const UnbGrid &s = *UnbGridtowary;
    for (int l = 0; l < s.Rows(); ++l) {
        PozycjaDokumentu d = magazynowe::gridLine(s, l);
        // The cell can hold a real QDate, as PokazDokument puts there, or text that was typed or
        // set by ColSet. Text that is empty or not a date becomes a null QDate.
        const QVariant data = s.Cell(KolumnaData, l);
        d.DATA_OTRZYMANIA =
            data.metaType().id() == QMetaType::QDate ? data.toDate() : platform::text::parseDate(data.toString()).value_or(QDate());
        d.NR_DOWODU = s.Cell(KolumnaDowod, l).toString();
        d.PROCENT_UBYTKU = s.Amount(KolumnaUbytek, l).value_or(Currency());
        p.Pozycje.append(d);
        // A list parallel to Pozycje: both get one entry per grid row, so index i means the same
        // line in each. A missing amount is stored as zero.
        p.iloscCalkowita.append(s.Amount(KolumnaCalkowita, l).value_or(Currency()));
    }
    return p;
}

bool frmprot_zniszcz::WybranoTowar(qint32 id)
{
    // pickGoods calls this back with the record of the goods, and the callback fills the columns
    // that belong to this protocol alone: delivery date, document and whole quantity.
    return magazynowe::pickGoods(UnbGridtowary, id, [this, id](const platform::db::RecordSet &rs) {
        const QDate zakup = rs.getDate(u"DATA_ZAKUPU"_s);
        // An invalid purchase date leaves the cell empty rather than showing a made-up day.
        UnbGridtowary->ColSet(KolumnaData, zakup.isValid() ? basSprawdz::DataTekst(zakup) : QString());
        UnbGridtowary->ColSet(KolumnaDowod, protokol::Dowod(id, zakup));
        UnbGridtowary->ColSet(KolumnaCalkowita, platform::text::formatShortest(rs.getCurrency(u"ILOSC_CALKOWITA"_s)));
    });
}

// Runs after a cell edit and refreshes what depends on it in this order: goods, cost and lot, loss
// percentage, total. The percentage needs the quantities already in place, and the total needs the
// line's value.
void frmprot_zniszcz::UnbGridtowary_AfterColUpdate(int kolumna)
{
    // False ends the handling here, so cost, percentage and total stay as they are. The callback
    // lets an edit that names goods fill the line just as picking them from the list does.
    if (!magazynowe::afterGridEdit(UnbGridtowary, kolumna, m_kierunek, [this](qint32 id) { WybranoTowar(id); }))
        return;
    // A loss is worth what it takes from the lots: the line shows the value its save will store,
    // and the delivery of the lot it takes first.
    cDatabaseServer *serwer = g().SerwerBazy;
    // The stored document is consulted just when there is one to change and a server object to
    // ask; otherwise 0 and an empty set of withdrawals are passed below.
    const bool zmiana = m_tryb == 2 && serwer;
    const qint32 magazyn = zmiana ? serwer->MagazynDokumentu(u"PROTOKOL_ZNISZCZENIA"_s, m_id) : 0;
    // a change takes first what its stored version took, as its save does
    if (const std::optional<KosztWydaniaZPartii> koszt = magazynowe::showIssueCost(
            UnbGridtowary, magazyn,
            zmiana ? serwer->PobraniaDokumentu(u"PROTOKOL_ZNISZCZENIA"_s, u"LISTA_PROTOKOL"_s, m_id)
                   : QHash<QString, std::vector<cDatabaseServer::Pobranie>>());
        koszt && koszt->partia != 0) {
        UnbGridtowary->ColSet(KolumnaData, koszt->dataZakupu.isValid() ? basSprawdz::DataTekst(koszt->dataZakupu)
                                                                        : QString());
        UnbGridtowary->ColSet(KolumnaDowod, protokol::Dowod(koszt->partia, koszt->dataZakupu));
    }
    // Column 2 is the quantity lost, compared with the whole quantity of the same line. Empty
    // amounts count as zero, and when no percentage comes back the cell is left alone.
    const int linia = UnbGridtowary->CurrentLine();
    const std::optional<Currency> ubytek = protokol::ProcentUbytku(
        UnbGridtowary->Amount(2, linia).value_or(Currency()),
        UnbGridtowary->Amount(KolumnaCalkowita, linia).value_or(Currency()));
    if (ubytek)
        UnbGridtowary->ColSet(KolumnaUbytek, platform::text::formatNumber(*ubytek, u"#0.00"));
    pokazSume();
}

void frmprot_zniszcz::pokazSume()
{
    magazynowe::showNetTotal(*UnbGridtowary, txtnetto_razem);
}

void frmprot_zniszcz::otworzListe() { PokazListeTowarow(parentWidget() ? parentWidget() : this, this); }

// Reached from the button and, through eventFilter, from F10 on any step, so it cannot assume that
// the last page is open.
void frmprot_zniszcz::cmdkoniec_Click()
{
    if (m_tryb != 0 && m_tryb != 2) {
        drukuj(u"protokol zniszczenia"_s, m_id);
        return;
    }
    // Has to come before the checks and Dane, which read the grid's stored cells. If the cell
    // refuses its text, nothing is saved.
    if (!UnbGridtowary->commitCellInEdit()) // the cell being typed counts
        return;
    // F10 before the last step checks the lines as that step does.
    if (m_krok != 3 && !SprawdzPozycje())
        return;
    // Taken once, so the texts that are checked are the very ones that are saved.
    const protokol::Protokol p = Dane();
    // an empty text refused: the keys go into it
    if (const int pusty = protokol::SprawdzTeksty(p); pusty >= 0) {
        // The order matches the index SprawdzTeksty returns: 0 for the witnesses, 1 for the
        // causes, 2 for who removed the goods. A negative index means that no text was refused.
        QWidget *const pola[] = {txtw_obecnosci, txtprzyczyny, txtusunieto_przez};
        pola[pusty]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The lambda ends the busy pointer with the save, before the printing. Mode and m_id go along
    // so that the save can tell a change from a new protocol.
    const qint32 id = [&] {
        BusyPointer busy;
        return protokol::Zapisz(p, m_tryb, m_id);
    }();
    // 0 means that nothing was saved; the window stays open with all that was entered.
    if (id == 0)
        return;
    // A new protocol gets its ID here, and the print call below needs it.
    m_id = id;
    drukuj(u"protokol zniszczenia"_s, m_id);
    if (cDatabaseServer *serwer = g().SerwerBazy)
        serwer->ZmianyTowarySet();
    // Has to come before closeWindow: otherwise closeEvent would compare with the old lines and
    // treat the ones just saved as unsaved.
    m_zapisane = UnbGridtowary->MyData();
    closeWindow(this);
}

// Fills the window from a stored protocol and leaves mode and step to the caller. If it cannot be
// read, the window is not touched.
void frmprot_zniszcz::PokazDokument(qint32 ktory)
{
    const std::optional<protokol::Protokol> p = protokol::Wczytaj(ktory);
    if (!p)
        return;
    m_id = ktory;
    m_naglowek = p->naglowek;
    txtdata_dokumentu->setText(p->data);
    lsttyp->setCurrentText(p->NAZWA);
    txtw_obecnosci->setText(p->W_OBECNOSCI);
    txtprzyczyny->setPlainText(p->PRZYCZYNY);
    txtusunieto_przez->setText(p->USUNIETO_PRZEZ);
    txtwnioski_komisji->setPlainText(p->WNIOSKI_KOMISJI);
    txtuzasadnienie->setPlainText(p->UZASADNIENIE);
    txtopinia_ksiegowego->setPlainText(p->OPINIA_KSIEGOWEGO);
    txtdecyzja_wlasciciela->setPlainText(p->DECYZJA_WLASCICIELA);
    // Stored by column: t[c] is a whole column and gets one value per line. The 21 here and in the
    // loop below must agree.
    UnbGridStore::Table t(21);
    for (int i = 0; i < p->Pozycje.size(); ++i) {
        const PozycjaDokumentu &d = p->Pozycje[i];
        QVariantList w = magazynowe::gridCells(d);
        // Appended in the order of KolumnaData to KolumnaUbytek, so gridCells has to supply the
        // ten cells before them, 0 to 9.
        w << QVariant(d.DATA_OTRZYMANIA) << d.NR_DOWODU << QVariant::fromValue(p->iloscCalkowita.value(i))
          << QVariant::fromValue(d.PROCENT_UBYTKU);
        // w holds fewer cells than the table has columns when nothing is set for the last ones;
        // value(c) then gives an empty QVariant, so the columns keep equal length.
        for (int c = 0; c < 21; ++c)
            t[c].append(w.value(c));
    }
    UnbGridtowary->DataAllSet(t, int(p->Pozycje.size()));
    // Taken after the load, so a stored protocol that is opened and left unchanged has no unsaved
    // lines when it closes.
    m_zapisane = UnbGridtowary->MyData();
    pokazSume(); // in złoty as the typed lines' total is
}

} // namespace magazyn
