/*
 * Shows a three-step wizard that lets the user check the stock, choose options and run the opening
 * balance. The constructor builds all pages and controls, fills the warehouse box and the list,
 * and opens step 1; from then on PrzejdzDoKroku switches the pages together with the buttons and
 * the title. The list and the printout both take their rows from bo::Lista, and the work of the
 * run itself is done by bo::WykonajBilans. After a successful run the last page is hidden, which
 * uncovers the result text beneath it, and the window offers only closing, help and the deletion
 * of other data.
 */
#include "magazyn/warehouse/frmbo.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/frmtowary.h"
#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/schema/frmdel.h"
#include "magazyn/warehouse/BilansOtwarcia.h"

#include "common/print/Drukuj.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

namespace {

// Window size in twips, like the rectangles given to twRect.
constexpr int SzerokoscBO = 8730, WysokoscBO = 5400;
// Exactly 18 characters long; PrzejdzDoKroku cuts the title at that length, so a change here needs
// one there too.
const QString Tytul = u"Bilans otwarcia - "_s;

// With punkty 0 and gruby false the label keeps its inherited font. Text wraps and starts at the
// top left unless the caller realigns it.
QLabel *etykieta(QWidget *rodzic, const char *nazwa, const QString &tekst, QRect gdzie, double punkty = 0,
                 bool gruby = false)
{
    auto *l = make<QLabel>(rodzic, nazwa, tekst);
    l->setGeometry(gdzie);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (punkty > 0 || gruby) {
        QFont f = l->font();
        if (punkty > 0)
            f.setPointSizeF(punkty);
        f.setBold(gruby);
        l->setFont(f);
    }
    return l;
}

void kolor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

} // namespace

frmbo::frmbo(OknoGlowne glowne, QWidget *parent) : QWidget(parent), m_glowne(std::move(glowne))
{
    setObjectName(u"frmbo"_s);
    setWindowTitle(Tytul);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // Set during construction, so a replacement has to be assigned afterwards.
    drukuj = [](const common::PrintRequest &r) { return common::basPrint::Drukuj(r); };

    // under the pages: seen once the run has hidden them
    lblkoniec = etykieta(this, "lblkoniec", u"Bilans wykonany"_s, twRect(0, 1200, SzerokoscBO, 600), 17.25, true);
    lblkoniec->setAlignment(Qt::AlignCenter);
    lbluwaga = etykieta(this, "lbluwaga",
                        u"UWAGA! Po wykonaniu bilansu otwarcia zalecane jest wyłączenie programu i uruchomienie go raz "
                        "jeszcze."_s,
                        twRect(240, 2160, SzerokoscBO - 480, 600), 0, true);
    lbluwaga->setAlignment(Qt::AlignCenter);
    kolor(lbluwaga, QColor(0x80, 0, 0));
    // Hidden separately from lblkoniec: hiding the last page uncovers that label at once, while
    // this one appears only when cmdkoniec_Click shows it at its end.
    lbluwaga->hide();
    cmddel = make<QPushButton>(this, "cmddel", u"&Kasuj inne dane"_s);
    // below the warning it stands under, not over it
    cmddel->setGeometry(twRect(480, 2880, 1935, 375));
    cmddel->hide();

    for (int i = 0; i < 3; ++i) {
        kartka[i] = make<QWidget>(this, "kartka");
        // Replaces the common name given at creation, so the pages can be told apart: kartka(0) to
        // kartka(2).
        kartka[i]->setObjectName(u"kartka(%1)"_s.arg(i));
        kartka[i]->setGeometry(twRect(0, 0, SzerokoscBO, 4440));
        // A plain child widget does not paint its background by itself; without this the result
        // labels would show through the page.
        kartka[i]->setAutoFillBackground(true);
        kartka[i]->hide();
    }
    QWidget *k = kartka[0];
    auto *Image1 = make<QLabel>(k, "Image1");
    Image1->setGeometry(twRect(120, 120, 2055, 4200));
    Image1->setFrameShape(QFrame::Panel);
    etykieta(k, "Label2", u"Witaj w Kreatorze bilansu otwarcia."_s, twRect(2400, 240, 6100, 480), 13.5, true);
    etykieta(k, "Label3",
             u"Ten kreator pozwoli ci na stworzenie bilansu otwarcia z towarów znajdujących się w magazynie."_s,
             twRect(2400, 900, 6100, 720), 9.75);
    etykieta(k, "Label7",
             u"Jeśli nie masz żadnych towarów w magazynie (lub chcesz wprowadzić jeszcze inne)  wprowadź je za pomocą "
             "okna Towary."_s,
             twRect(2400, 1740, 6100, 720), 9.75);
    kolor(etykieta(k, "Label5",
                   u"Uwaga: Wykonanie bilansu otwarcia spowoduje skasowanie wszystkich dotychczs wystawionych "
                   "dokumentów, zaleca się w tym przypadku zapisanie poprzedniej bazy do archiwum."_s,
                   twRect(2400, 2700, 6100, 1200)),
          Qt::red);

    k = kartka[1];
    etykieta(k, "Label1", u"Czy lista towarowa ci odpowiada:"_s, twRect(120, 60, 3960, 375), 12, true);
    lstmagazyn = make<QComboBox>(k, "lstmagazyn");
    lstmagazyn->setGeometry(twRect(4200, 60, 2295, 315));
    chkstany_zerowe = make<QCheckBox>(k, "chkstany_zerowe", u"Stany zerowe"_s);
    chkstany_zerowe->setGeometry(twRect(6600, 60, 1935, 315));
    lista = make<QTableWidget>(k, "lista");
    lista->setGeometry(twRect(120, 480, 8490, 2760));
    etykieta(k, "Label4",
             u"Sprawdż czy lista towarowa dla każdego magazynu ci odpowiada. Jeśli chcesz zmienić dane jakiegoś "
             "towaru - zaznacz go i kliknij przycisk popraw dane. Po poprawieniu danych powróć do tego okna i "
             "kliknij przycisk odśwież."_s,
             twRect(120, 3300, 8490, 600));
    Command2 = make<QPushButton>(k, "Command2", u"&Odśwież"_s);
    Command2->setGeometry(twRect(120, 3960, 1575, 375));
    Command3 = make<QPushButton>(k, "Command3", u"&Popraw dane o towarze"_s);
    Command3->setGeometry(twRect(1800, 3960, 2535, 375));

    k = kartka[2];
    etykieta(k, "Label6", u"Opcje dodatkowe"_s, twRect(120, 120, 6000, 375), 12, true);
    chkdel_num = make<QCheckBox>(k, "chkdel_num", u"Zerować numerację dokumentów"_s);
    chkdel_num->setGeometry(twRect(480, 840, 4500, 315));
    chkdel_num->setChecked(true);
    chkdel_0 = make<QCheckBox>(k, "chkdel_0", u"Kasować towary o stanie zerowym"_s);
    chkdel_0->setGeometry(twRect(480, 1260, 4500, 315));
    chkdel_0->setChecked(true);
    cmddruk = make<QPushButton>(k, "cmddruk", u"&Drukuj BO"_s);
    cmddruk->setGeometry(twRect(480, 1920, 1935, 375));

    // The pages end at 4440, so this row lies below them and stays visible at every step.
    const int y = 4560;
    cmdpomoc = make<QPushButton>(this, "cmdpomoc", u"&Pomoc"_s);
    cmdpomoc->setGeometry(twRect(120, y, 1095, 375));
    cmdanuluj = make<QPushButton>(this, "cmdanuluj", u"&Anuluj"_s);
    cmdanuluj->setGeometry(twRect(1320, y, 1095, 375));
    cmdwstecz = make<QPushButton>(this, "cmdwstecz", u"< &Wstecz"_s);
    cmdwstecz->setGeometry(twRect(4800, y, 1095, 375));
    cmdwstecz->setEnabled(false);
    cmddalej = make<QPushButton>(this, "cmddalej", u"&Dalej >"_s);
    cmddalej->setGeometry(twRect(5940, y, 1095, 375));
    // Qt passes Enter from other widgets to a default button only inside a QDialog; in this plain
    // widget keyPressEvent does it.
    cmddalej->setDefault(true);
    cmdkoniec = make<QPushButton>(this, "cmdkoniec", u"Wyk&onaj"_s);
    cmdkoniec->setGeometry(twRect(7320, y, 1095, 375));
    cmdkoniec->setEnabled(false);

    connect(cmddalej, &QPushButton::clicked, this, &frmbo::cmddalej_Click);
    connect(cmdwstecz, &QPushButton::clicked, this, &frmbo::cmdwstecz_Click);
    connect(cmdkoniec, &QPushButton::clicked, this, &frmbo::cmdkoniec_Click);
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { ZamknijOkno(this); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, QString()); });
    connect(cmddruk, &QPushButton::clicked, this, &frmbo::cmddruk_Click);
    connect(cmddel, &QPushButton::clicked, this, &frmbo::cmddel_Click);
    connect(Command2, &QPushButton::clicked, this, &frmbo::WypelnijListe);
    connect(Command3, &QPushButton::clicked, this, &frmbo::Command3_Click);
    connect(lista, &QTableWidget::cellDoubleClicked, this, &frmbo::Command3_Click);
    // clicked and activated report user actions only, so setting the box or filling the combo from
    // code does not reread the list.
    connect(chkstany_zerowe, &QCheckBox::clicked, this, &frmbo::WypelnijListe);
    connect(lstmagazyn, &QComboBox::activated, this, &frmbo::WypelnijListe);
    // Qt deletes the window once it closes, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    UstawRozmiarOkna(this, SzerokoscBO, WysokoscBO);
    // Has to come before the first WypelnijListe, which takes the warehouse from the current
    // item's data.
    Module1::FillCombo(u"magazyny"_s, lstmagazyn);
    UstawNaglowki();
    // Until this is set WypelnijListe returns at once, so nothing is read before the columns and
    // the warehouse box are ready.
    m_gotowy = true;
    WypelnijListe();
    // Page 2 is already hidden, so this just shows page 1 and sets the buttons and the title for
    // it.
    PrzejdzDoKroku(2, 1);
}

void frmbo::UstawNaglowki()
{
    struct Kolumna {
        const char16_t *naglowek;
        int szerokosc;
    };
    // The order must match the cells returned by WierszBO::komorki. Column 1 has no heading
    // because it holds the goods ID that Command3_Click reads back; it is hidden below.
    static const Kolumna kolumny[] = {{u"lp", 350},          {u"", 1},           {u"Nazwa", 2200},
                                      {u"indeks", 1800},     {u"Ilość", 1500},   {u"JM", 500},
                                      {u"Cena netto", 1500}, {u"Vat", 500},      {u"Cena brutto", 1500},
                                      {u"Wartość netto", 1800}, {u"Wartość VAT", 1500}, {u"Wartość brutto", 1800}};
    // The columns must exist before their widths and labels are set. The count has to equal the
    // number of entries in the table above, as the loop indexes by it.
    lista->setColumnCount(12);
    QStringList naglowki;
    for (int c = 0; c < 12; ++c) {
        naglowki << QString::fromUtf16(kolumny[c].naglowek);
        lista->setColumnWidth(c, tw(kolumny[c].szerokosc));
    }
    lista->setHorizontalHeaderLabels(naglowki);
    lista->setColumnHidden(1, true);
    lista->verticalHeader()->hide();
    lista->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Steps count from 1 and the kartka array from 0; both arguments must lie in 1 to 3, as they are
// not checked here.
void frmbo::PrzejdzDoKroku(int z, int na)
{
    cmdwstecz->setEnabled(na != 1);
    cmddalej->setEnabled(na != 3);
    cmdkoniec->setEnabled(na == 3);
    // Keeps the fixed 18-character head and replaces the rest, so moving from step 1 to 2 gives
    // "Bilans otwarcia - krok 2 z 3" and not a growing title.
    setWindowTitle(windowTitle().left(18) + u"krok "_s + QString::number(na) + u" z "_s + QString::number(3));
    // Hiding comes before showing, so the target page ends up visible even if both numbers are the
    // same.
    kartka[z - 1]->hide();
    kartka[na - 1]->show();
    kartka[na - 1]->raise();
    m_krok = na;
    // The last step's own button, not the first one of the row, takes the focus "Dalej >" loses.
    if (na == 3)
        cmdkoniec->setFocus();
}

void frmbo::keyPressEvent(QKeyEvent *e)
{
    // Only keys the focused child left unhandled arrive here. On step 3 "Dalej >" is disabled, so
    // Enter is swallowed here and does not start the run.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cmddalej->isEnabled())
            cmddalej->click();
        return;
    // Goes through the button, so Escape still closes the window after the run, when only the
    // caption has changed.
    case Qt::Key_Escape: cmdanuluj->click(); return;
    default: QWidget::keyPressEvent(e);
    }
}

void frmbo::cmddalej_Click()
{
    // The limit keeps the page index valid when the method is called other than by its button.
    if (m_krok < 3)
        PrzejdzDoKroku(m_krok, m_krok + 1);
}

void frmbo::cmdwstecz_Click()
{
    if (m_krok > 1)
        PrzejdzDoKroku(m_krok, m_krok - 1);
}

void frmbo::WypelnijListe()
{
    if (!m_gotowy)
        return;
    // Restores the pointer when the method returns, so it covers both the query and the filling of
    // the table.
    BusyPointer busy;
    // With no warehouse selected the number passed on is 0.
    const qint32 magazyn = lstmagazyn->currentIndex() >= 0 ? lstmagazyn->currentData().toInt() : 0;
    const QList<bo::WierszBO> wiersze = bo::Lista(*g().BazaDanych, magazyn, chkstany_zerowe->isChecked());
    lista->setUpdatesEnabled(false);
    // Deletes the old cells but leaves the column headings.
    lista->clearContents();
    lista->setRowCount(int(wiersze.size()));
    for (int r = 0; r < wiersze.size(); ++r) {
        const QStringList komorki = wiersze[r].komorki(r + 1, g().CenyOdNetto);
        for (int c = 0; c < komorki.size(); ++c) {
            auto *item = new QTableWidgetItem(komorki[c]);
            // The running number, the quantity and everything from the net price on are aligned
            // right; name, code and unit stay left.
            if (c == 0 || c == 4 || c >= 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lista->setItem(r, c, item);
        }
    }
    // Column 2 is the first visible one after the running number. Selecting it gives
    // Command3_Click a row to work on before the user has clicked any.
    if (!wiersze.isEmpty())
        lista->setCurrentCell(0, 2);
    lista->setUpdatesEnabled(true);
}

void frmbo::Command3_Click()
{
    const int r = lista->currentRow();
    // An empty list has no current row, and the cell test protects the read of the ID below.
    if (r < 0 || !lista->item(r, 1)) {
        MsgBox(u"Nie wskazałeś towaru"_s, vbInformation, u"Brak danych"_s);
        return;
    }
    // The card has no parent and deletes itself on closing. The wizard does not wait for it, so
    // corrected data appear in the list only after a refresh.
    auto *karta = new frmtowary(nullptr);
    karta->setAttribute(Qt::WA_DeleteOnClose);
    PokazObok(this, karta);
    karta->Filltowary();
    // The ID comes from the hidden column 1, not from the row number.
    karta->PokazTowar(lista->item(r, 1)->text().toInt(), false);
    karta->tow_zniem();
}

void frmbo::cmddruk_Click()
{
    // The balance records every warehouse: each one's list, as the list above shows it
    // chosen in the warehouse box, goes on the printout under its name.
    auto snapshot = std::make_shared<BilansOtwarciaSnapshot>();
    snapshot->dzis = QDate::currentDate();
    {
        // The inner block ends the busy pointer before the print entry is called.
        BusyPointer busy;
        for (int i = 0; i < lstmagazyn->count(); ++i) {
            BilansOtwarciaSnapshot::Magazyn m{lstmagazyn->itemText(i), {}};
            // The zero-stock box of step 2 applies here as well, so the printout follows the same
            // filter as the list.
            const QList<bo::WierszBO> wiersze =
                bo::Lista(*g().BazaDanych, lstmagazyn->itemData(i).toInt(), chkstany_zerowe->isChecked());
            // Numbering restarts at 1 for each warehouse. One without rows is still appended, with
            // just its name.
            for (int r = 0; r < wiersze.size(); ++r)
                m.lista.cells.append(wiersze[r].komorki(r + 1, g().CenyOdNetto));
            snapshot->magazyny.append(m);
        }
    }
    common::PrintRequest r;
    r.NazwaWydruku = u"bo"_s;
    r.ParametrWydruku = u"1"_s;
    r.snapshot = std::move(snapshot);
    drukuj(r);
}

bool frmbo::WykonajBilans()
{
    BusyPointer busy;
    // Both options are read at the moment of the run, so changes made up to then count.
    return bo::WykonajBilans(*g().BazaDanych, chkdel_num->isChecked(), chkdel_0->isChecked());
}

void frmbo::cmdkoniec_Click()
{
    // After a failure the window stays on step 3 with its buttons unchanged, so the user can try
    // again or go back.
    if (!WykonajBilans())
        return;
    kartka[2]->hide();
    // "Dalej >" has been disabled since step 3 was entered; with these two also off, the balance
    // cannot be run twice from one window.
    cmdkoniec->setEnabled(false);
    cmdwstecz->setEnabled(false);
    cmdanuluj->setText(u"Ko&niec"_s);
    cmdanuluj->setFocus();
    cmddel->show();
    cmddel->raise();
    setWindowTitle(Tytul + u" wykonany"_s);
    // An empty std::function throws when called, hence the test.
    if (m_glowne.RefreshAll)
        m_glowne.RefreshAll();
    lbluwaga->show();
}

void frmbo::cmddel_Click()
{
    frmdel::Context k;
    k.workspace = g().ObszarRoboczy;
    k.database = g().BazaDanych;
    // Holds its own copy of the function, so it does not depend on the wizard still being open.
    // The current warehouse is read when the callback runs, not now.
    k.reselectWarehouse = [u = m_glowne.UstawMagazyn] {
        if (u)
            u(g().BiezacyMagazyn, true);
    };
    k.refreshAll = m_glowne.RefreshAll;
    k.programFolder = g().KatalogAplikacji;
    // create may return null, and then no window is opened.
    if (frmdel *w = frmdel::create(g().PrawoAdmin, k))
        PokazObok(this, w);
}

} // namespace magazyn
