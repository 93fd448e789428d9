/*
 * Builds the sales editor's window and keeps its widgets in step with m_dok, the document's state
 * without widgets. A change by the clerk goes from the widget's signal into a field of m_dok, then
 * through the rule m_dok has for it, and Pokaz writes the whole state back to the widgets with
 * m_filling raised, so that handlers can tell its changes from the clerk's. The goods lines live
 * in the grid itself; m_dok's rules reach them through the GridLines adapter, and the header
 * dialog reaches the document through HeaderCaller. Loads, choices from the lists and discounts
 * all follow the same path: change the state and the lines, then Pokaz. m_zapisane holds the lines
 * as last cleared, loaded or saved, and closing compares the grid with it to find unsaved work.
 */
#include "magazyn/sales/frmDokument.h"

#include "common/procedures/KeyPreview.h"

#include "magazyn/sales/SalesDiscount.h"

#include "magazyn/sales/SalesCollective.h"
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/SalesLoad.h"
#include "magazyn/sales/header/DokProp.h"
#include "magazyn/sales/header/DokPropCaller.h"

#include "magazyn/controls/CommandLabel.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/controls/basForm.h"
#include "platform/ui/Mdi.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "magazyn/core/frmMenu.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/masterdata/frmListaTowarow.h"

#include "platform/settings/SettingsStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::tw;
using namespace platform::ui;

namespace magazyn {

namespace {

// The settings section of the column widths. dodajKolumny reads it for both grids and
// gridColResize writes it from the goods grid, so a width dragged there also sets the matching
// column of the correction grid at the next opening.
const QString SekcjaSzerokosci = u"frmSprzedaz_Grid"_s;

// The procedure marks, each at the number the document stores (PROCEDURY). The marks of distance
// sales (1) and of telecommunication and electronic services (2) are one mark in the JPK_V7M
// file, WSTO_EE, listed at 1; a document stored with 2 shows it.
const QStringList Procedury = {
    u"-brak"_s,
    u"WSTO_EE - Wewnątrzwspólnotowa sprzedaż na odległość towarów oraz świadczenie usług telekomunikacyjnych, "
    "nadawczych i elektronicznych, o których mowa w art. 28k ustawy, na rzecz osób niebędących podatnikami."_s,
    u"TT_WNT - Wewnątrzwspólnotowe nabycie towarów dokonane przez drugiego w kolejności podatnika VAT w ramach "
    "transakcji trójstronnej w procedurze uproszczonej"_s,
    u"TT_D - Dostawa towarów poza terytorium kraju dokonana przez drugiego w kolejności podatnika VAT w ramach "
    "transakcji trójstronnej w procedurze uproszczonej, o której mowa w dziale XII rozdział 8 ustawy."_s,
    u"MR_T - Świadczenie usług turystyki opodatkowane na zasadach marży zgodnie z art. 119 ustawy."_s,
    u"MR_UZ - Dostawa towarów używanych, dzieł sztuki, przedmiotów kolekcjonerskich i antyków, opodatkowana na "
    "zasadach marży zgodnie z art. 120 ustawy."_s,
    u"I_42 - Wewnątrzwspólnotowa dostawa towarów następująca po imporcie tych towarów w ramach procedury celnej 42 "
    "(import)."_s,
    u"I_63 - Wewnątrzwspólnotowa dostawa towarów następująca po imporcie tych towarów w ramach procedury celnej 63 "
    "(import)."_s,
    u"B_SPV - Transfer bonu jednego przeznaczenia dokonany przez podatnika działającego we własnym imieniu, "
    "opodatkowany zgodnie z art. 8a ust. 1 ustawy."_s,
    u"B_SPV_DOSTAWA - Dostawa towarów oraz świadczenie usług, których dotyczy bon jednego przeznaczenia na rzecz "
    "podatnika, który wyemitował bon zgodnie z art. 8a ust. 4 ustawy."_s,
    u"B_MPV_PROWIZJA - Świadczenie usług pośrednictwa oraz innych usług dotyczących transferu bonu różnego "
    "przeznaczenia, opodatkowane zgodnie z art. 8b ust. 2 ustawy."_s};


// The first entry is the one setUp gives the document. The box made from this list is editable, so
// a document may also carry a text that is not here.
const QStringList Transport = {u"Własny odbiorcy"_s, u"Własny dostawcy"_s, u"Poczta Polska"_s, u"Spedycja"_s,
                               u"PKP"_s};

// A column of the goods grids: caption, type, alignment, format, default, button, lock, width key, width.
struct Kolumna {
    const char16_t *caption;
    int typ, align;
    const char16_t *format;
    int domyslna; // 0 empty, 1 "0", 2 "szt", 3 the standard rate
    bool button, lock;
    // The width's name in the settings. It ties a column to its width by key and not by position,
    // which is why the two tables below can differ in length and still share widths.
    const char16_t *klucz;
    // The width used when the settings hold none, or hold a text that gives no number above zero.
    int szerokosc;
};

// Prices and values show the two-decimal text the editor writes into them ("Standard").
constexpr Kolumna KolumnyTowarow[] = {
    {u"Nazwa", TypText, 0, u"", 0, true, false, u"C1", 2800},
    {u"Indeks", TypText, 0, u"", 0, true, false, u"C2", 1400},
    {u"Ilość", TypCurrency, 1, u"", 1, false, false, u"C3", 1200},
    {u"jm", TypText, 2, u"", 2, true, false, u"C4", 600},
    {u"Netto", TypCurrency, 1, u"Standard", 1, false, false, u"C5", 1400},
    {u"Vat", TypText, 2, u"", 3, true, true, u"C6", 600},
    {u"Brutto", TypCurrency, 1, u"Standard", 1, false, false, u"C7", 1400},
    {u"Wart. Netto", TypCurrency, 1, u"Standard", 1, false, false, u"C8", 1400},
    {u"Wart. Vat", TypCurrency, 1, u"Currency", 1, false, false, u"C9", 1400},
    {u"Wart. Brutto", TypCurrency, 1, u"Standard", 1, false, false, u"C10", 1400},
    {u"Rabat", TypCurrency, 1, u"Standard", 1, false, false, u"C11", 1000},
    {u"PKWiU", TypText, 0, u"", 0, false, false, u"C12", 1800},
    {u"Usluga", TypText, 0, u"", 0, false, false, u"C13", 1000},
    {u"Kod kreskowy", TypText, 0, u"", 0, false, false, u"C14", 2000}};

// The same columns without "Usluga", all of them locked. "Kod kreskowy" therefore stands at index
// 12 here and at 13 in the goods grid, but keeps the key C14. The order must stay that of the
// table correctionPreview returns, as showLoaded puts that table into this grid unchanged.
constexpr Kolumna KolumnyKorekty[] = {
    {u"Nazwa", TypText, 0, u"", 0, true, true, u"C1", 1800},
    {u"Indeks", TypText, 0, u"", 0, true, true, u"C2", 1400},
    {u"Ilość", TypCurrency, 1, u"", 1, false, true, u"C3", 1200},
    {u"jm", TypText, 2, u"", 2, true, true, u"C4", 600},
    {u"Netto", TypCurrency, 1, u"Currency", 1, false, true, u"C5", 1400},
    {u"Vat", TypCurrency, 2, u"", 3, false, true, u"C6", 600},
    {u"Brutto", TypCurrency, 1, u"Currency", 1, false, true, u"C7", 1400},
    {u"Wart. Netto", TypCurrency, 1, u"Currency", 1, false, true, u"C8", 1400},
    {u"Wart. Vat", TypCurrency, 1, u"Currency", 1, false, true, u"C9", 1400},
    {u"Wart. Brutto", TypCurrency, 1, u"Currency", 1, false, true, u"C10", 1400},
    {u"Rabat", TypCurrency, 1, u"Standard", 1, false, true, u"C11", 1000},
    {u"PKWiU", TypText, 0, u"", 0, true, true, u"C12", 1800},
    {u"Kod kreskowy", TypText, 0, u"", 0, false, true, u"C14", 2000}};

// Turns the table's code for a default into its text. The rate is asked for while the columns are
// being added, because a constexpr table cannot hold a value known only at run time.
QString domyslnaKolumny(int rodzaj)
{
    switch (rodzaj) {
    case 1: return u"0"_s;
    case 2: return u"szt"_s;
    case 3: return Module1::GetStawkaVat(Module1::GetStawkaVat(0));
    default: return QString();
    }
}

// Adds the columns in table order, so a column's index in the table is its number in the grid. The
// SalesColumn constants depend on that: a column put in the middle of the goods table shifts every
// constant after it. With przyciskiCen set, the buttons of the two price columns come from the
// price direction and not from the table.
template <size_t N>
void dodajKolumny(UnbGrid *grid, const Kolumna (&kolumny)[N], bool przyciskiCen)
{
    for (size_t i = 0; i < N; ++i) {
        const Kolumna &k = kolumny[i];
        // toInt gives 0 for a text that is no number, and 0 or less falls back to the table's
        // width below, so a spoilt setting cannot make a column vanish.
        const int szerokosc = platform::settings::GetSetting(Aplikacja, SekcjaSzerokosci, QString::fromUtf16(k.klucz),
                                                             QString::number(k.szerokosc))
                                  .toInt();
        bool button = k.button;
        // Exactly one of Netto and Brutto gets the button: Netto when prices are kept net, Brutto
        // otherwise. The flag is read once here, so a window already open keeps its buttons if the
        // flag changes.
        if (przyciskiCen && int(i) == SalesColumn::Netto)
            button = g().CenyOdNetto;
        if (przyciskiCen && int(i) == SalesColumn::Brutto)
            button = !g().CenyOdNetto;
        grid->ColumnAdd(QString::fromUtf16(k.caption), szerokosc > 0 ? szerokosc : k.szerokosc, k.typ, k.align,
                        QString::fromUtf16(k.format), domyslnaKolumny(k.domyslna), button, 0, k.lock);
    }
}

// Writes only a text that differs. setText moves the cursor to the end and drops the undo history,
// and Pokaz runs after each letter typed in a party field, so without the test the clerk could not
// correct the middle of a name.
void ustawTekst(QLineEdit *pole, const QString &tekst)
{
    if (pole->text() != tekst)
        pole->setText(tekst);
}



} // namespace

// ---- the goods grid as the editor uses it -----------------------------------------------------

class frmDokument::GridLines : public SalesLines {
public:
    // The grid is borrowed, not owned. It is a child widget of the window, and the window's
    // members go before its children are deleted, so the adapter does not outlive the grid.
    explicit GridLines(UnbGrid *grid) : m_grid(grid) {}
    QString ColGet(int kolumna) const override { return m_grid->ColGet(kolumna); }
    // The call names a column but no line, so whoever writes through the adapter must first have
    // the grid's cursor on the right line, as WybranoTowar does with naWolnaLinie.
    void ColSet(int kolumna, const QString &tekst) override { m_grid->ColSet(kolumna, tekst); }
    void LoadSlownik(int kolumna, const QStringList &lista) override { m_grid->LoadSlownik(kolumna, lista); }
    UnbGridStore::Table MyData() const override { return m_grid->MyData(); }
    int Rows() const override { return m_grid->Rows(); }
    int CurrentLine() const override { return m_grid->CurrentLine(); }
    void ClearFields() override { m_grid->ClearFields(); }
    void DataAllSet(const UnbGridStore::Table &dane, int wiersze) override { m_grid->DataAllSet(dane, wiersze); }

private:
    UnbGrid *m_grid;
};

// ---- the editor as the header dialog sees it --------------------------------------------------

class frmDokument::HeaderCaller : public DokPropCaller {
public:
    // Keeps a reference to the window and copies nothing: what the dialog sets is in m_dok at
    // once, and what it reads is m_dok's present state.
    explicit HeaderCaller(frmDokument &w) : m_w(w) {}
    Editor headerEditor() const override { return Editor::Sales; }
    qint32 editMode() const override { return d().TrybDokumentu; }
    QDate documentDate() const override { return d().DataDokumentu; }
    void setDocumentDate(const QDate &date) override { d().DataDokumentu = date; }
    QDate transactionDate() const override { return d().DataTransakcji; }
    // Goes through a method of the document, unlike the plain assignments around it, so that
    // whatever depends on the transaction date is settled there. setDocumentKind does the same for
    // the kind.
    void setTransactionDate(const QDate &date) override { d().UstawDateTransakcji(date); }
    QDate transactionEndDate() const override { return d().DataTransakcjiDo; }
    void setTransactionEndDate(const QDate &date) override { d().DataTransakcjiDo = date; }
    qint32 runningNumber() const override { return d().Numer; }
    void setRunningNumber(qint32 numer) override { d().Numer = numer; }
    void setFullNumber(const QString &numerPelny) override { d().NumerPelny = numerPelny; }
    bool numberTyped() const override { return d().NumerWpisany; }
    void setNumberTyped(bool wpisany) override { d().NumerWpisany = wpisany; }
    qint32 documentKind() const override { return d().TypDokumentu; }
    void setDocumentKind(qint32 typ) override { d().UstawTypDokumentu(typ); }
    // Refreshes the whole window through Pokaz and not just the title, so other widgets follow
    // what the dialog has changed so far.
    void updateTitleLine() override { m_w.UpdateCommandLabel(); }

private:
    SalesEditor &d() const { return m_w.m_dok; }
    frmDokument &m_w;
};

// ---- window ------------------------------------------------------------------------------

frmDokument::frmDokument(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmDokument"_s);
    setWindowTitle(u"Specyfikacja dokumentu"_s);
    setFixedSize(tw(12405), tw(9015));
    buildControls();
    // The adapter needs the grid that buildControls has just made, and the handlers of
    // connectControls and the clearing in setUp dereference m_lines, so it has to be made between
    // them.
    m_lines = std::make_unique<GridLines>(UnbGridtowary);
    // The signals are connected before setUp runs, so a list filled there already reaches its
    // handler. That is why setUp silences the payment list while filling it.
    connectControls();

    // Load
    if (frmListaTowarow *lista = OknoKlasy<frmListaTowarow>()) {
        // Called before close, since closing may delete a window that has Qt::WA_DeleteOnClose and
        // the pointer would then be dead.
        lista->zeruj_pamiec();
        lista->close();
    }
    SSTabTowary->setTabText(0, u"Klawisz {F3} - wybór towaru/usługi"_s);
    setUp();
    frmMenu::ZmienKursor({cmdKontrahent});
    // These values are set after setUp, whose clearing of the document could overwrite them, and
    // before Pokaz, which brings them into the widgets.
    m_dok.txtWystawiajacy = g().NazwaUzytkownika;
    m_dok.lstPROCEDURY = 0;
    m_dok.lstMarza = 0;
    m_dok.ChkMechanizm = false;
    Pokaz();
}

// The filter comes off before the members are destroyed. Otherwise an event sent during the
// teardown could still enter eventFilter, which reads the widgets and m_dok.
frmDokument::~frmDokument() { qApp->removeEventFilter(this); }

// Makes and lays out the widgets and fills the lists whose entries are known here. No signal is
// connected yet, so the first entry added to a list, which moves its index from -1 to 0, does not
// reach m_dok. Columns, stored defaults and the remaining lists come in setUp.
void frmDokument::buildControls()
{
    auto *glowny = new QVBoxLayout(this);
    glowny->setContentsMargins(4, 4, 4, 4);
    glowny->setSpacing(4);

    CommandLabel1 = make<CommandLabel>(this, "CommandLabel1");
    CommandLabel1->SetBackColor(oleColor(32768));
    CommandLabel1->SetKlawiszFunkcyjny(u"F5"_s);
    CommandLabel1->setFixedHeight(tw(375));
    glowny->addWidget(CommandLabel1);

    // ---- parties and marks
    auto *gora = new QHBoxLayout;
    auto *lewa = new QVBoxLayout;
    cmdKontrahent = make<QPushButton>(this, "cmdKontrahent", u"Wybierz kontrahenta  {F4}"_s);
    lewa->addWidget(cmdKontrahent);
    sstabkontrahenci = make<QTabWidget>(this, "sstabkontrahenci");
    const char *nazwy[12] = {"txtKontrahent(0)", "txtKontrahent(1)",  "txtKontrahent(2)", "txtKontrahent(3)",
                             "txtKontrahent(4)", "txtKontrahent(5)",  "txtKontrahent(6)", "txtKontrahent(7)",
                             "txtKontrahent(8)", "txtKontrahent(9)",  "txtKontrahent(10)", "txtKontrahent(11)"};
    // The lengths stand in the order of the names above. Fields 0 to 4 belong to the buyer and 5
    // to 9 repeat the same five limits for the recipient; 10 and 11 are the representative and the
    // registration number.
    const int dlugosci[12] = {50, 20, 40, 6, 30, 50, 20, 40, 6, 30, 30, 8};
    for (int i = 0; i < 12; ++i) {
        txtKontrahent[size_t(i)] = make<QLineEdit>(this, nazwy[i]);
        txtKontrahent[size_t(i)]->setMaxLength(dlugosci[i]);
        txtKontrahent[size_t(i)]->setFrame(false);
        // Grey marks a party field without the focus. eventFilter takes the colour off on FocusIn
        // and puts the same one back on FocusOut, so the two places must name the same colour.
        txtKontrahent[size_t(i)]->setStyleSheet(u"background-color: #C0C0C0"_s);
    }
    chkDodacKontrahenta[0] = make<QCheckBox>(this, "chkDodacKontrahenta(0)", u"Dodać do słownika"_s);
    chkDodacKontrahenta[1] = make<QCheckBox>(this, "chkDodacKontrahenta(1)", u"Dodać kontrahenta do słownika"_s);
    // Builds one party page: the fields of pola one to a row across both columns, those of dolne
    // side by side below, then the box. For {0, 1, 2} and {3, 4} the fields take rows 0 to 2, the
    // pair row 3 and the box row 4. The fields were made as children of the window; adding them to
    // the layout moves them to the page, and addTab gives the page its owner.
    const auto zakladka = [&](std::initializer_list<int> pola, QCheckBox *box, std::initializer_list<int> dolne) {
        auto *strona = new QWidget;
        auto *l = new QGridLayout(strona);
        l->setContentsMargins(2, 2, 2, 2);
        int wiersz = 0;
        for (int p : pola)
            l->addWidget(txtKontrahent[size_t(p)], wiersz++, 0, 1, 2);
        int kol = 0;
        for (int p : dolne)
            l->addWidget(txtKontrahent[size_t(p)], wiersz, kol++);
        l->addWidget(box, ++wiersz, 0, 1, 2);
        return strona;
    };
    sstabkontrahenci->addTab(zakladka({0, 1, 2}, chkDodacKontrahenta[0], {3, 4}), u"&Nabywca"_s);
    sstabkontrahenci->addTab(zakladka({5, 6, 7}, chkDodacKontrahenta[1], {8, 9}), u"Odbior&ca"_s);
    // The buyer's page alone gets two more rows. They start at 5 because zakladka has used rows 0
    // to 4, so another field on that page means moving these numbers.
    if (auto *l = qobject_cast<QGridLayout *>(sstabkontrahenci->widget(0)->layout())) {
        l->addWidget(new QLabel(u"Przedstawiciel"_s), 5, 0);
        l->addWidget(txtKontrahent[10], 5, 1);
        l->addWidget(new QLabel(u"Nr rej."_s), 6, 0);
        l->addWidget(txtKontrahent[11], 6, 1);
    }
    lewa->addWidget(sstabkontrahenci);
    gora->addLayout(lewa, 3);

    auto *prawa = new QVBoxLayout;
    ChkVATmarza = make<QCheckBox>(this, "ChkVATmarza", u"Faktura VAT marża"_s);
    ChkVATmarza->setStyleSheet(u"color: #000080"_s);
    chkEksport = make<QCheckBox>(this, "chkEksport", u"Faktura eksportowa"_s);
    chkEksport->setStyleSheet(u"color: red; font-weight: bold"_s);
    lstEksport = make<QComboBox>(this, "lstEksport");
    lblKurs = make<QLabel>(this, "lblKurs");
    lblKurs->setWordWrap(true);
    lblKurs->hide();
    lblMarza = make<QLabel>(this, "lblMarza", u"Typ &marży:"_s);
    lstMarza = make<QComboBox>(this, "lstMarza");
    // The blank entry takes index 0 for no margin type, so that types 1 to 4 stand at their own
    // numbers. The index can then be stored in m_dok.lstMarza and set back from it without
    // conversion.
    lstMarza->addItem(u" "_s);
    for (int typ = 1; typ <= 4; ++typ)
        lstMarza->addItem(basMain::TekstMarzy(typ));
    lblMarza->setBuddy(lstMarza);
    lblMarza->hide();
    lstMarza->hide();
    ChkOdwrotne = make<QCheckBox>(this, "ChkOdwrotne", u"Odwrotne o&bciążenie"_s);
    ChkOdwrotne->hide();
    ChkMechanizm = make<QCheckBox>(this, "ChkMechanizm", u"MPP - mechanizm podzielonej płatności"_s);
    chkTP = make<QCheckBox>(this, "chkTP", u"TP - podmioty powiązane"_s);
    cmdWystaw = make<QPushButton>(this, "cmdWystaw", u"Wystaw {F10}"_s);
    QFont gruba = cmdWystaw->font();
    gruba.setBold(true);
    cmdWystaw->setFont(gruba);
    // Disabled until Pokaz copies the state from m_dok. F10 tests this same state, so the key and
    // the button agree.
    cmdWystaw->setEnabled(false);
    cmdOperacje = make<QPushButton>(this, "cmdOperacje", u"Operacje  {F12}  >>"_s);
    // The order here is the order on the screen from top to bottom. A hidden widget takes no room
    // in a Qt layout, so the marks that do not apply leave no gaps.
    for (QWidget *w : std::initializer_list<QWidget *>{ChkVATmarza, chkEksport, lstEksport, lblKurs, lblMarza, lstMarza,
                                                       ChkOdwrotne, ChkMechanizm, chkTP})
        prawa->addWidget(w);
    prawa->addStretch();
    prawa->addWidget(cmdWystaw);
    prawa->addWidget(cmdOperacje);
    gora->addLayout(prawa, 2);
    glowny->addLayout(gora);

    // ---- goods
    SSTabTowary = make<QTabWidget>(this, "SSTabTowary");
    auto *towary = new QWidget;
    auto *lt = new QVBoxLayout(towary);
    lt->setContentsMargins(0, 0, 0, 0);
    UnbGridtowary = make<UnbGrid>(towary, "UnbGridtowary");
    UnbGridtowary->SetDiscountRecomputation(true);
    lblopis = make<QLabel>(towary, "lblopis",
                           u"Najpierw wprowadź usługę (menu słowniki/usług) a następnie wybierz ją z listy - klawisz [F3]"_s);
    lblopis->setAlignment(Qt::AlignCenter);
    lblopis->setStyleSheet(u"color: #000080"_s);
    lblopis->hide();
    lt->addWidget(UnbGridtowary);
    lt->addWidget(lblopis);
    SSTabTowary->addTab(towary, u"Lista towarów {F2} - wybór towaru {F3} - usługi"_s);
    auto *korekta = new QWidget;
    auto *lk = new QVBoxLayout(korekta);
    lk->setContentsMargins(0, 0, 0, 0);
    UnbGridKorekta = make<UnbGrid>(korekta, "UnbGridKorekta");
    lk->addWidget(UnbGridKorekta);
    auto *nk = new QHBoxLayout;
    nk->addWidget(new QLabel(u"Nazwa korekty"_s));
    txtkorekta = make<QLineEdit>(korekta, "txtkorekta");
    txtkorekta->setMaxLength(30);
    nk->addWidget(txtkorekta);
    lk->addLayout(nk);
    SSTabTowary->addTab(korekta, u"Korekta ( Było)"_s);
    glowny->addWidget(SSTabTowary, 1);

    // ---- payment, people, totals
    auto *dol = new QHBoxLayout;
    auto *pola = new QGridLayout;
    // Puts the label in column kol and its widget in the next one, so callers use columns 0 and 2,
    // and column 4 stays free for the due date. A label becomes the widget's buddy only when it
    // has an "&", as its Alt key then moves the focus there.
    const auto pole = [&](int wiersz, int kol, const QString &etykieta, QWidget *w) {
        auto *l = new QLabel(etykieta);
        if (etykieta.contains(u'&'))
            l->setBuddy(w);
        pola->addWidget(l, wiersz, kol);
        pola->addWidget(w, wiersz, kol + 1);
    };
    txtWystawiajacy = make<QLineEdit>(this, "txtWystawiajacy");
    txtAkwizytor = make<QLineEdit>(this, "txtAkwizytor");
    txtPlatnosc = make<QLineEdit>(this, "txtPlatnosc");
    txtPlatnosc->setMaxLength(10);
    // the forms of the list only: typing picks a form by its letter and never becomes one
    lstPlatnosc = make<QComboBox>(this, "lstPlatnosc");
    txtZaplacono = make<QLineEdit>(this, "txtZaplacono");
    lstSrodekTransportu = make<QComboBox>(this, "lstSrodekTransportu");
    // Editable, so the handler below listens to the text and not to the index: a typed text need
    // not match any entry.
    lstSrodekTransportu->setEditable(true);
    lstSrodekTransportu->addItems(Transport);
    txtListaDoDok = make<QLineEdit>(this, "txtListaDoDok");
    lstPROCEDURY = make<QComboBox>(this, "lstPROCEDURY");
    // Each entry carries the number a document stores, since the list has one entry fewer than
    // there are numbers. Entries 0 and 1 keep their own, and from entry 2 on the number is one
    // higher: TT_WNT at entry 2 carries 3 and the last, entry 10, carries 11. Read and set this
    // list by its data, not by its index.
    for (int i = 0; i < Procedury.size(); ++i)
        lstPROCEDURY->addItem(Procedury[i], i <= 1 ? i : i + 1);
    // The entries are whole sentences, and without a limit the box would ask for their full width
    // and squeeze the other fields.
    lstPROCEDURY->setMaximumWidth(tw(3000));
    pole(0, 0, u"Wystawiający"_s, txtWystawiajacy);
    pole(0, 2, u"Akwizytor"_s, txtAkwizytor);
    pole(1, 0, u"Pła&tność:"_s, lstPlatnosc);
    pole(1, 2, u"dn&i"_s, txtPlatnosc);
    // the fields in the order they stand: the form, then its days, then what is paid
    setTabOrder(txtAkwizytor, lstPlatnosc);
    setTabOrder(lstPlatnosc, txtPlatnosc);
    setTabOrder(txtPlatnosc, txtZaplacono);
    lblTerminPlatnosci = make<QLabel>(this, "lblTerminPlatnosci");
    pola->addWidget(lblTerminPlatnosci, 1, 4);
    pole(2, 0, u"Zapłacona kwota:"_s, txtZaplacono);
    pole(2, 2, u"Środek transportu"_s, lstSrodekTransportu);
    pole(3, 0, u"Do dokumentów"_s, txtListaDoDok);
    pole(3, 2, u"Procedury:"_s, lstPROCEDURY);
    dol->addLayout(pola, 3);
    auto *sumy = new QVBoxLayout;
    LVWartosci = make<QTreeWidget>(this, "LVWartosci");
    LVWartosci->setColumnCount(2);
    LVWartosci->setHeaderHidden(true);
    LVWartosci->setRootIsDecorated(false);
    LVWartosci->setFixedHeight(tw(1300));
    txtIloscRazem = make<QLabel>(this, "txtIloscRazem", u"Ilość razem: "_s);
    sumy->addWidget(LVWartosci);
    sumy->addWidget(txtIloscRazem);
    dol->addLayout(sumy, 1);
    glowny->addLayout(dol);
}

// Run once, from the constructor: a second run would add the columns and the rows of totals again.
// The columns come first because clearing the document works on the grid through m_lines, and the
// defaults of a new document are set before that clearing too.
void frmDokument::setUp()
{
    SSTabTowary->setTabVisible(1, false);
    dodajKolumny(UnbGridtowary, KolumnyTowarow, true);
    UnbGridtowary->LoadSlownik(SalesColumn::Jm, basMain::GetListaStala(0));
    UnbGridtowary->LoadSlownik(SalesColumn::Vat, basMain::GetListaStala(2));
    // The lambda keeps the window's pointer. That holds as long as the grid is the window's child
    // and is deleted with it.
    UnbGridtowary->ColumnCheck(SalesColumn::Indeks, [this](const QString &indeks) { return m_dok.IndeksNieznany(indeks); });
    dodajKolumny(UnbGridKorekta, KolumnyKorekty, false);
    // 3 is the place of "jm" in KolumnyKorekty, counted from 0, and must move with that table.
    UnbGridKorekta->LoadSlownik(3, basMain::GetListaStala(0));
    // These rows take places 0 to 2. Pokaz fills them by place and puts a correction's earlier
    // totals after them at 3 to 5, so nothing else may be inserted here.
    for (const QString &w : {u"Netto"_s, u"Vat"_s, u"Brutto"_s})
        new QTreeWidgetItem(LVWartosci, {w, QString()});

    const QString dni = platform::settings::GetSetting(Aplikacja, u"Sprzedaz"_s, u"PlatnoscDni"_s, u"0"_s);
    bool liczba = false;
    // The conversion is only a test; the text itself is kept. With nothing stored the default "0"
    // passes and a new document gets 0 days, while an empty or unreadable stored text fails and
    // gives 7.
    dni.trimmed().toDouble(&liczba);
    if (liczba) {
        m_dok.DniNowego = dni;
    } else {
        m_dok.txtPlatnosc = m_dok.DniNowego = u"7"_s;
        m_dok.txtPlatnosc_Change();
    }
    {
        // filling the list is no choice of the clerk's: the form remembered stays remembered
        const QSignalBlocker cicho(lstPlatnosc);
        lstPlatnosc->addItems(basMain::GetListaStala(1));
    }
    // value(0) returns an empty text when the list of payment forms is empty, where operator[]
    // would be out of range.
    m_dok.FormaNowego =
        platform::settings::GetSetting(Aplikacja, u"Zakup"_s, u"Platnosc"_s, basMain::GetListaStala(1).value(0));
    m_dok.lstSrodekTransportu = Transport.value(0);
    m_dok.WyczyscDokument(*m_lines);
    // Taken after the clearing, so that a window just opened compares as having nothing unsaved.
    m_zapisane = UnbGridtowary->MyData();
}

// Two kinds of signals are used here. textEdited, clicked and activated come only from the clerk,
// so their handlers need no test. toggled, currentTextChanged, currentIndexChanged and
// currentChanged also come when Pokaz sets a widget, so their handlers must test m_filling before
// they write to m_dok or call Pokaz. Keep to this when adding a field.
void frmDokument::connectControls()
{
    connect(CommandLabel1, &CommandLabel::Click, this, &frmDokument::CommandLabel1_Click);
    connect(cmdKontrahent, &QPushButton::clicked, this, &frmDokument::cmdKontrahent_Click);
    cmdKontrahent->setContextMenuPolicy(Qt::CustomContextMenu);
    // Counted from 0 with the separator included, the last two entries are 3 and 4, the numbers
    // under which UsePopupMenu loads and saves the regular customer. An entry put in before them
    // would shift both.
    connect(cmdKontrahent, &QWidget::customContextMenuRequested, this, [this] {
        frmMenu::instance().CreateMenu(u"cmdkontrahent"_s, this,
                                       cmdKontrahent->geometry().topLeft() + QPoint(tw(60), tw(60)),
                                       {u"Lista kontrahentów"_s, u"Nowy"_s, u"-"_s, u"Stały kontrahent - ładuj"_s,
                                        u"Stały kontrahent - zapisz"_s});
    });
    connect(cmdWystaw, &QPushButton::clicked, this, &frmDokument::cmdWystaw_Click);
    connect(cmdOperacje, &QPushButton::clicked, this, &frmDokument::cmdOperacje_Click);
    for (int i = 0; i < 12; ++i) {
        QLineEdit *pole = txtKontrahent[size_t(i)];
        connect(pole, &QLineEdit::textEdited, this, [this, i](const QString &t) {
            // The text goes into the state before the rule runs, because the rule gets just the
            // field's number and has to find the new text in m_dok. Pokaz may then show other
            // fields that the rule has changed.
            m_dok.txtKontrahent[size_t(i)] = t;
            m_dok.txtKontrahent_Change(i);
            Pokaz();
        });
    }
    for (int i = 0; i < 2; ++i)
        connect(chkDodacKontrahenta[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!m_filling)
                m_dok.chkDodacKontrahenta[size_t(i)].Value = on;
        });
    connect(sstabkontrahenci, &QTabWidget::currentChanged, this, [this](int t) {
        // Pokaz sets the current tab itself. Without this return it would be entered again from
        // within, and each refresh that changes the tab would pull the focus into a party field.
        if (m_filling)
            return;
        m_dok.sstabkontrahenci_Click(t);
        Pokaz();
        txtKontrahent[t == 1 ? 5 : 0]->setFocus();
    });
    // Ties a text field to its member of SalesEditor and, where given, to the rule run after the
    // member is set. The connected lambda outlives this call, so it copies both member pointers.
    // It does not refresh the window, so what depends on such a field needs a handler of its own.
    const auto tekst = [this](QLineEdit *pole, QString SalesEditor::*cel, void (SalesEditor::*zmiana)() = nullptr) {
        connect(pole, &QLineEdit::textEdited, this, [this, cel, zmiana](const QString &t) {
            m_dok.*cel = t;
            if (zmiana)
                (m_dok.*zmiana)();
        });
    };
    tekst(txtWystawiajacy, &SalesEditor::txtWystawiajacy);
    tekst(txtAkwizytor, &SalesEditor::txtAkwizytor);
    tekst(txtZaplacono, &SalesEditor::txtZaplacono);
    tekst(txtkorekta, &SalesEditor::txtkorekta);
    tekst(txtListaDoDok, &SalesEditor::txtListaDoDok);
    tekst(txtPlatnosc, &SalesEditor::txtPlatnosc, &SalesEditor::txtPlatnosc_Change);
    // checked when the clerk leaves the days for another field, not when a box of the check
    // itself takes the keys (that ran the check again under its own box)
    basSprawdz::PilnujTerminu(txtPlatnosc);
    // Qt runs the slots of a signal in the order they were connected. The connection made by tekst
    // above has already stored the days and run their rule, so the due date here is worked out
    // from the new number; connected earlier, it would lag one letter behind.
    connect(txtPlatnosc, &QLineEdit::textEdited, this,
            [this] { lblTerminPlatnosci->setText(m_dok.TerminPlatnosciTekst()); });
    connect(lstPlatnosc, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (m_filling)
            return;
        m_dok.lstPlatnosc = t;
        m_dok.lstPlatnosc_Change();
    });
    // activated comes when the clerk picks an entry, even the one already shown, for which
    // currentTextChanged stays silent. The text is stored again for that reason before the rule of
    // a pick runs.
    connect(lstPlatnosc, &QComboBox::activated, this, [this] {
        m_dok.lstPlatnosc = lstPlatnosc->currentText();
        m_dok.lstPlatnosc_Click();
        Pokaz();
    });
    connect(lstSrodekTransportu, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (!m_filling)
            m_dok.lstSrodekTransportu = t;
    });
    connect(lstEksport, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        // Pokaz may clear and refill this list, and clearing it signals an empty text. Without
        // this return that text would wipe the document's currency just before Pokaz selects it.
        if (m_filling)
            return;
        m_dok.lstEksport = t;
        pokazKurs();
    });
    connect(lstPROCEDURY, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An emptied list signals index -1, whose data is invalid and reads as 0, the entry for no
        // procedure.
        if (!m_filling)
            m_dok.lstPROCEDURY = qMax(0, lstPROCEDURY->itemData(i).toInt());
    });
    connect(lstMarza, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_filling)
            m_dok.lstMarza = qMax(0, i);
    });
    const auto znacznik = [this](QCheckBox *box, bool SalesEditor::*cel) {
        connect(box, &QCheckBox::toggled, this, [this, cel](bool on) {
            if (!m_filling)
                m_dok.*cel = on;
        });
    };
    znacznik(ChkVATmarza, &SalesEditor::ChkVATmarza);
    // Runs after the slot znacznik connected on the line above, so the mark is already in m_dok
    // when lstMarzaVisible is asked. The margin list follows the mark on a refresh too, but the
    // lines are recomputed only when the clerk has changed it, since a loaded document must keep
    // its stored figures.
    connect(ChkVATmarza, &QCheckBox::toggled, this, [this] {
        lblMarza->setVisible(m_dok.lstMarzaVisible());
        lstMarza->setVisible(m_dok.lstMarzaVisible());
        if (m_filling)
            return;
        m_dok.PrzeliczLinie(*m_lines); // a margin invoice's lines are taxed on their margins
        m_dok.AfterUpdate(*m_lines);
        Pokaz();
    });
    znacznik(ChkOdwrotne, &SalesEditor::ChkOdwrotne);
    znacznik(ChkMechanizm, &SalesEditor::ChkMechanizm);
    znacznik(chkTP, &SalesEditor::chkTP);
    // clicked and not toggled, so a refresh that sets the box does not change the rates of the
    // lines. The order matters: the mark, the rule that follows from it, the lines' rates, the
    // totals over those lines, and then the window.
    connect(chkEksport, &QCheckBox::clicked, this, [this](bool on) {
        m_dok.chkEksport = on;
        m_dok.chkEksport_Click();
        m_dok.StawkaEksportuLinii(*m_lines);
        m_dok.AfterUpdate(*m_lines);
        Pokaz();
    });

    connect(UnbGridtowary, &UnbGrid::AfterColUpdate, this, [this](int &kolumna) {
        m_dok.AfterColUpdate(kolumna, *m_lines);
        m_dok.AfterUpdate(*m_lines); // the totals follow every cell, not only a line left
        Pokaz();
    });
    // a deleted line changes the totals as an edited one does
    for (auto zmiana : {&UnbGrid::AfterUpdate, &UnbGrid::AfterDelete})
        connect(UnbGridtowary, zmiana, this, [this] {
            m_dok.MarzaLinii(*m_lines); // a line repriced by its discount
            m_dok.AfterUpdate(*m_lines);
            Pokaz();
        });
    connect(UnbGridtowary, &UnbGrid::ButtonClick, this, [this](int &kolumna) {
        // the code's list is empty until a name gives it codes: F2 there chooses from the goods
        if (kolumna == SalesColumn::Nazwa || kolumna == SalesColumn::Indeks)
            PokazListeTowarow(this, this);
    });
    connect(UnbGridtowary, &UnbGrid::ColResize, this, [this](int kolumna, bool &) { gridColResize(kolumna); });

    // Key preview: the window sees every key first, the cells' editors included.
    qApp->installEventFilter(this);
    // a rate set in the rates window meanwhile shows when the clerk comes back
    platform::ui::whenActivated(this, [this] { pokazKurs(); });
}

// Column 0 is written as C1 and column 13 as C14, which are the keys in KolumnyTowarow. This works
// only while the keys there run in the order of the columns.
void frmDokument::gridColResize(int kolumna)
{
    platform::settings::SaveSetting(Aplikacja, SekcjaSzerokosci, u"C%1"_s.arg(kolumna + 1),
                                    QString::number(UnbGridtowary->ColumnWidth(kolumna)));
}

// Also run on its own when the window is activated, so it touches nothing but the rate. The text
// shown is noted in KursPokazany, and an empty text hides the label so that it takes no room.
void frmDokument::pokazKurs()
{
    const QString kurs = m_dok.OpisKursu();
    m_dok.KursPokazany = kurs;
    lblKurs->setText(kurs);
    lblKurs->setVisible(!kurs.isEmpty());
}

// Brings every widget to the state in m_dok, so a method that changes the state ends with it
// instead of setting widgets itself. m_filling is a plain flag and not a counter: a second Pokaz
// started by a handler in the middle would lower it too early, and the rest of the first would be
// taken for the clerk's input.
void frmDokument::Pokaz()
{
    m_filling = true;
    const SalesEditor &d = m_dok;
    CommandLabel1->SetCaption(d.CommandLabel1);
    for (size_t i = 0; i < 12; ++i) {
        ustawTekst(txtKontrahent[i], d.txtKontrahent[i]);
        txtKontrahent[i]->setPlaceholderText(d.PodpisPola(int(i)));
    }
    for (size_t i = 0; i < 2; ++i) {
        chkDodacKontrahenta[i]->setVisible(d.chkDodacKontrahenta[i].Visible);
        chkDodacKontrahenta[i]->setChecked(d.chkDodacKontrahenta[i].Value);
        chkDodacKontrahenta[i]->setText(d.chkDodacKontrahenta[i].Caption);
    }
    sstabkontrahenci->setCurrentIndex(d.ZakladkaKontrahenta);
    ustawTekst(txtWystawiajacy, d.txtWystawiajacy);
    ustawTekst(txtAkwizytor, d.txtAkwizytor);
    ustawTekst(txtPlatnosc, d.txtPlatnosc);
    lblTerminPlatnosci->setText(d.TerminPlatnosciTekst());
    ustawTekst(txtZaplacono, d.txtZaplacono);
    txtZaplacono->setReadOnly(d.TypDokumentu == TypWZ); // a delivery note is no payment
    ustawTekst(txtkorekta, d.txtkorekta);
    ustawTekst(txtListaDoDok, d.txtListaDoDok);
    txtListaDoDok->setEnabled(d.txtListaDoDokEnabled);
    txtListaDoDok->setStyleSheet(d.txtListaDoDokEnabled ? QString() : u"background-color: rgb(192, 192, 192)"_s);
    basForm::UstawTekstListy(lstPlatnosc, d.lstPlatnosc);
    basForm::UstawTekstListy(lstSrodekTransportu, d.lstSrodekTransportu);
    // A stored 2 is shown at the entry that carries 1, while m_dok keeps the 2, because m_filling
    // stops the handler from writing back. A number without an entry gives -1 from findData and
    // shows the first one, "-brak".
    lstPROCEDURY->setCurrentIndex(qMax(0, lstPROCEDURY->findData(d.lstPROCEDURY == 2 ? 1 : d.lstPROCEDURY)));
    lstMarza->setCurrentIndex(d.lstMarza);
    ChkVATmarza->setVisible(d.ChkVATmarzaVisible);
    ChkVATmarza->setChecked(d.ChkVATmarza);
    chkEksport->setVisible(d.chkEksportVisible);
    chkEksport->setChecked(d.chkEksport);
    chkEksport->setText(d.chkEksportCaption);
    // Refills the currencies only when they differ. An unequal count settles it at once, and
    // otherwise the lambda collects the texts shown and compares them in order. Refilling each
    // time would drop the selection and close a list the clerk has open.
    if (QStringList biezace; lstEksport->count() != d.Waluty.size() || [&] {
            for (int i = 0; i < lstEksport->count(); ++i)
                biezace.append(lstEksport->itemText(i));
            return biezace != d.Waluty;
        }()) {
        lstEksport->clear();
        lstEksport->addItems(d.Waluty);
    }
    // findText gives -1 for a currency that is not on the list, and the box then shows no
    // selection instead of a wrong currency.
    lstEksport->setCurrentIndex(lstEksport->findText(d.lstEksport));
    lstEksport->setVisible(d.lstEksportVisible);
    pokazKurs();
    lblMarza->setVisible(d.lstMarzaVisible());
    lstMarza->setVisible(d.lstMarzaVisible());
    ChkOdwrotne->setVisible(d.ChkOdwrotneVisible());
    ChkOdwrotne->setChecked(d.ChkOdwrotne);
    ChkMechanizm->setChecked(d.ChkMechanizm);
    chkTP->setChecked(d.chkTP);
    txtIloscRazem->setText(d.txtIloscRazem);
    cmdWystaw->setEnabled(d.cmdWystaw);
    const QString sumy[3] = {d.Netto, d.Vat, d.Brutto};
    for (int i = 0; i < 3 && i < LVWartosci->topLevelItemCount(); ++i)
        LVWartosci->topLevelItem(i)->setText(1, sumy[i]);
    // Drops the earlier totals when the document has none. Row 3 is taken each time because the
    // rows after it move up, and it is deleted here because takeTopLevelItem hands the item over
    // to the caller.
    while (!d.WierszeBylo && LVWartosci->topLevelItemCount() > 3)
        delete LVWartosci->takeTopLevelItem(3);
    // The test for exactly three rows makes this happen once: with the three added there are six,
    // and the next refresh leaves them alone.
    if (d.WierszeBylo && LVWartosci->topLevelItemCount() == 3)
        for (const QString &w : {u"Netto"_s, u"Vat"_s, u"Brutto"_s})
            new QTreeWidgetItem(LVWartosci, {u"Było "_s + w, QString()});
    const QString bylo[3] = {d.NettoBylo, d.VatBylo, d.BruttoBylo};
    for (int i = 3; i < 6 && i < LVWartosci->topLevelItemCount(); ++i)
        LVWartosci->topLevelItem(i)->setText(1, bylo[i - 3]);
    UnbGridtowary->SetLockedLines(d.LinieZrodel);
    // a correction's lines keep the goods they correct: only their figures change
    UnbGridtowary->SetKeptCells(d.Korekta ? d.LiczbaLiniiKorekty : 0,
                                {SalesColumn::Nazwa, SalesColumn::Indeks, SalesColumn::KodKreskowy});
    SSTabTowary->setTabVisible(1, d.ZakladkaKorekty);
    SSTabTowary->setTabEnabled(1, d.ZakladkaKorekty);
    // Empties the preview once the document is no longer a correction, so that its lines do not
    // come back with the next one. The count is tested so that an empty grid is not cleared again
    // on each refresh. Filling it is left to showLoaded.
    if (!d.ZakladkaKorekty && UnbGridKorekta->Rows() > 0)
        UnbGridKorekta->ClearFields();
    m_filling = false;
}

// ---- public members ------------------------------------------------------------------------

bool frmDokument::WybranoTowar(qint32 id)
{
    // The cursor moves first, because m_dok writes the chosen goods through the adapter into the
    // grid's current line.
    naWolnaLinie();
    const bool wpisany = m_dok.WybranoTowar(id, *m_lines);
    PoWyborze(wpisany);
    return wpisany;
}

void frmDokument::WybranoUsluge(qint32 id)
{
    naWolnaLinie();
    PoWyborze(m_dok.WybranoUsluge(id, *m_lines));
}

void frmDokument::naWolnaLinie()
{
    UnbGridtowary->ToLineForGoods();
}

// The choice is made in another window, so this one is brought forward and the grid gets the focus
// whether or not anything was entered. The cursor moves to the quantity only after an entry;
// otherwise it stays where naWolnaLinie put it.
void frmDokument::PoWyborze(bool wpisany)
{
    basMagazyn::AktywujForme(this);
    UnbGridtowary->setFocus();
    if (wpisany)
        UnbGridtowary->SetCOl(SalesColumn::Ilosc); // the clerk types the quantity next
    Pokaz();
}

bool frmDokument::WybranoKontrahenta(qint32 id)
{
    const bool wpisany = m_dok.WybranoKontrahenta(id);
    Pokaz();
    UnbGridtowary->setFocus();
    return wpisany;
}

// The menu's name is ignored and the number alone decides, so the numbers of all menus that end
// here must not overlap: 3 and 4 are for the regular customer, 10 and up for the document and its
// discounts. Numbers without a case change nothing and merely refresh the window.
void frmDokument::UsePopupMenu(const QString &Skad, qint16 Indeks)
{
    Q_UNUSED(Skad);
    switch (Indeks) {
    case 3: m_dok.LadujStalegoKontrahenta(); break;
    case 4: m_dok.ZapiszStalegoKontrahenta(); break;
    case 10:
        m_dok.WyczyscDokument(*m_lines);
        // The cleared grid becomes the state to compare with, so closing it does not ask about
        // lines. Clearing just the list, case 11, leaves m_zapisane alone: those lines are then
        // compared with what was last saved or loaded.
        m_zapisane = UnbGridtowary->MyData();
        break;
    case 11: m_dok.WyczyscListe(*m_lines); break;
    case 13: UdzielRabatu(false); break;
    case 14: UdzielRabatu(true); break;
    case 15: KasujRabaty(true); break;
    default: break;
    }
    Pokaz();
}

void frmDokument::PokazDokumentZbiorczy(qint32 Typ, const QList<qint32> &ids)
{
    basMagazyn::AktywujForme(this);
    // The namespace has to be written out, since the member of the same name hides the free
    // function. The same goes for the discount routines below.
    magazyn::PokazDokumentZbiorczy(m_dok, *m_lines, Typ, ids);
    showLoaded();
}

// Runs a discount routine on the grid's lines; changed lines go back to the grid with new totals.
void frmDokument::rabat(bool CalyDok, const std::function<bool(DiscountLines &)> &zmiana)
{
    if (!CalyDok && UnbGridtowary->CurrentLine() < m_dok.LinieZrodel) {
        // a source's line keeps its prices (the save checks a whole document's discount)
        Beep();
        return;
    }
    // The routine works on lines taken out of the grid, together with the current line and the
    // direction of prices and amounts. They go back only when it returns true, so on false the
    // grid and its totals stay as they were.
    DiscountLines l{UnbGridtowary->MyData(), UnbGridtowary->Rows(), UnbGridtowary->CurrentLine(),
                    m_dok.CenyNettoDokumentu, !m_dok.KwotyOdNetto()};
    if (zmiana(l)) {
        UnbGridtowary->DataAllSet(l.dane, l.wiersze);
        m_dok.AfterUpdate(*m_lines);
    }
    Pokaz();
    UnbGridtowary->setFocus();
}

void frmDokument::UdzielRabatu(bool CalyDok)
{
    rabat(CalyDok, [CalyDok](DiscountLines &l) { return magazyn::UdzielRabatu(l, CalyDok); });
}

void frmDokument::NowyRabat(bool CalyDok, Currency Rabat_N)
{
    rabat(CalyDok, [CalyDok, Rabat_N](DiscountLines &l) { return magazyn::NowyRabat(l, CalyDok, Rabat_N); });
}

void frmDokument::KasujRabaty(bool CalyDok)
{
    rabat(CalyDok, [CalyDok](DiscountLines &l) { return magazyn::KasujRabaty(l, CalyDok); });
}

bool frmDokument::sprawdz_ilosc() const { return UnbGridtowary->sprwadz(); }

void frmDokument::PokazDokument(qint32 id, qint32 tryb)
{
    basMagazyn::AktywujForme(this);
    // The result is not needed here: when the document is gone, the load has reset the editor to a
    // new document, and showLoaded shows that state just as it shows a loaded one.
    loadSalesDocument(m_dok, *m_lines, id, tryb);
    showLoaded();
    // the cursor on the first line's quantity, what a change or a correction changes first
    UnbGridtowary->StartAt(0, SalesColumn::Ilosc);
}

void frmDokument::PokazZamowienie(qint32 id)
{
    basMagazyn::AktywujForme(this);
    loadSalesOrder(m_dok, *m_lines, id);
    showLoaded();
}

// The common end of every load. The preview is filled before Pokaz makes its tab visible, and the
// lines are noted as saved after it, so a document just opened has nothing unsaved.
void frmDokument::showLoaded()
{
    // A correction's lines are kept with the goods grid's 14 columns, while the preview grid has
    // 13. correctionPreview drops "Usluga"; without it the bar code would fall under the wrong
    // caption.
    if (m_dok.ZakladkaKorekty)
        UnbGridKorekta->DataAllSet(correctionPreview(m_dok.LinieKorekty), m_dok.LiczbaLiniiKorekty);
    Pokaz();
    m_zapisane = UnbGridtowary->MyData();
    setFocus();
}

void frmDokument::keyPressEvent(QKeyEvent *event)
{
    if (!basForm::EscapeZamyka(this, event))
        QWidget::keyPressEvent(event);
}

void frmDokument::closeEvent(QCloseEvent *event)
{
    // A document shown for browsing, mode 1, does not count as unsaved whatever its grid holds.
    // For the others the lines are compared with m_zapisane, so a change in the header or the
    // parties alone is not noticed here.
    const bool niezapisane = m_dok.TrybDokumentu != 1 && UnbGridtowary->PozycjeNiezapisane(m_zapisane);
    if (!basForm::MoznaZamknac(event, niezapisane))
        return;
    if (niezapisane) {
        m_dok.WyczyscDokument(*m_lines); // let go: the next opening starts a new document
        m_zapisane = UnbGridtowary->MyData();
    }
    QWidget::closeEvent(event);
}

void frmDokument::UpdateCommandLabel()
{
    m_dok.UpdateCommandLabel();
    Pokaz();
}

// Prepares the editor for a kind of document. The kind and the marks are set before
// UpdateCommandLabel, so the title is made from the new values. No call here is handed the goods
// lines.
void frmDokument::NowyDokument(qint32 typ, bool vatMarza, bool eksport, const QString &captionEksportu,
                               const QString &waluta)
{
    m_dok.TypDokumentu = typ;
    m_dok.ChkVATmarzaVisible = m_dok.ChkVATmarza = vatMarza;
    m_dok.chkEksportVisible = m_dok.chkEksport = eksport;
    m_dok.chkEksportCaption = captionEksportu;
    m_dok.chkEksport_Click();
    // The currency is chosen after the export rule has run, and only if it is on the document's
    // list; otherwise the one the document already has stays.
    if (eksport && m_dok.Waluty.contains(waluta))
        m_dok.lstEksport = waluta;
    m_dok.NumerWpisany = false; // a number typed for the kind before is not this kind's
    m_dok.UpdateCommandLabel();
    Pokaz();
}

void frmDokument::cmdWystaw_Click()
{
    // The checks run from left to right and stop at the first that fails. The cell in edit comes
    // first, so that its value is in the grid before anything is issued.
    if (!UnbGridtowary->commitCellInEdit() || !basSprawdz::KwotaDokumentu(txtZaplacono)
        || !basSprawdz::TerminDokumentu(txtPlatnosc))
        return;
    // Read before the issue, since the closing below depends on the mode the document was issued
    // in, whatever mode WystawDokument leaves in m_dok.
    const qint32 tryb = m_dok.TrybDokumentu;
    const WynikWystawienia wynik = WystawDokument(m_dok, *m_lines);
    Pokaz();
    if (wynik == WynikWystawienia::Zapisany)
        m_zapisane = UnbGridtowary->MyData();
    if (wynik == WynikWystawienia::BrakNabywcy) {
        // Pokaz has ended and m_filling is down, so a change of tab here also reaches m_dok, and
        // the next refresh does not turn the page back.
        sstabkontrahenci->setCurrentIndex(0);
        txtKontrahent[0]->setFocus();
        return;
    }
    // A change closes once it is saved; a failed one keeps the window with the input.
    if (tryb == 2 && wynik == WynikWystawienia::Zapisany) {
        // In the MDI area the window sits inside a QMdiSubWindow, and closing just this widget
        // would leave the empty frame. Closing the frame closes the widget inside it first, so
        // closeEvent still runs.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    }
}

void frmDokument::cmdOperacje_Click() { frmMenu::instance().ShowMenu(frmMenu::instance().mnuSprzedazBar, this, cmdOperacje); }

void frmDokument::cmdKontrahent_Click() { PokazListeKontrahentow(this, this); }

void frmDokument::WyborPozycji()
{
    // The menu is made at the first use and kept as a child of the window, so F3 does not pile up
    // a new one each time.
    if (!mnuWyborPozycji) {
        mnuWyborPozycji = new QMenu(this);
        mnuWyborPozycji->setObjectName(u"mnuWyborPozycji"_s);
        mnuWyborPozycji->addAction(u"&Towar"_s, this, [this] { PokazListeTowarow(this, this); });
        mnuWyborPozycji->addAction(u"&Usługa"_s, this, [this] {
            if (frmUslugi *uslugi = PokazUslugi(this))
                uslugi->WybierzUsluge(this);
        });
    }
    QTableView *siatka = UnbGridtowary->DBGrid1;
    // visualRect answers in the viewport's coordinates, so the point is mapped through the
    // viewport. With no current cell the rectangle is invalid and the menu opens at the viewport's
    // top left corner.
    const QRect komorka = siatka->visualRect(siatka->currentIndex());
    const QPoint miejsce = komorka.isValid() ? komorka.bottomLeft() : QPoint();
    // With "Towar" already active, F3 followed by Enter goes straight to the goods list.
    mnuWyborPozycji->setActiveAction(mnuWyborPozycji->actions().constFirst());
    mnuWyborPozycji->popup(siatka->viewport()->mapToGlobal(miejsce), mnuWyborPozycji->actions().constFirst());
}

void frmDokument::CommandLabel1_Click()
{
    // Lives on the stack for this one call, so the dialog must be finished with it when
    // DokProp::Pokaz returns.
    HeaderCaller caller(*this);
    DokProp::Pokaz(caller, false);
    Pokaz(); // the dates and kind chosen there: the due date and the paid amount they give
}

// ---- keys and focus ---------------------------------------------------------------------------

bool frmDokument::functionKey(int key, Qt::KeyboardModifiers mods)
{
    // The result tells eventFilter whether the key is used up: true stops it here, false lets it
    // go on to the widget that has the focus.
    switch (key) {
    case Qt::Key_F2:
        UnbGridtowary->SetCOl(SalesColumn::Indeks);
        return false; // the grid opens the list when it has the focus
    case Qt::Key_F3: WyborPozycji(); return true;
    case Qt::Key_F4:
        if (mods & Qt::ControlModifier)
            return false; // Ctrl+F4 closes the window, as it closes every other
        // With Shift or Alt the key is taken but opens nothing, so it does not reach the focused
        // widget either.
        if (!(mods & (Qt::ShiftModifier | Qt::AltModifier)))
            cmdKontrahent_Click();
        return true;
    case Qt::Key_F5: CommandLabel1_Click(); return true;
    case Qt::Key_F8: SalesEditor::PodajMiasto(); return true;
    case Qt::Key_F9: SalesEditor::PodajOpisy(); return true;
    // The cell is committed before the button is looked at, because the grid's update signal
    // refreshes the window and may enable or disable it. The key counts as used even when the cell
    // is refused or the button is disabled.
    case Qt::Key_F10:
        // the cell being typed counts, written as leaving it writes it
        if (UnbGridtowary->commitCellInEdit() && cmdWystaw->isEnabled())
            cmdWystaw_Click();
        return true;
    case Qt::Key_F12: cmdOperacje_Click(); return true;
    default: return false;
    }
}

bool frmDokument::eventFilter(QObject *obj, QEvent *event)
{
    // Installed on the application, the filter sees the events of every object, so foreign ones
    // are let through first. Objects that are not widgets drop out too, among them the native
    // window that gets a key before its widget. isAncestorOf is false for dialogs and menus, as
    // they are windows of their own, so their keys are left alone.
    auto *widget = qobject_cast<QWidget *>(obj);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    if (basForm::KlawiszEdytora(event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12)
            return functionKey(k->key(), k->modifiers());
        // Enter moves to the next field, except in the grid, which handles it itself, and on a
        // button, which keeps the key. A result of 13 lets the key go on; any other means it was
        // used up here.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && widget != this
            && !UnbGridtowary->isAncestorOf(widget) && !qobject_cast<QPushButton *>(widget))
            return basSprawdz::NastepnePole(this) != 13;
    }
    // A search that finds nothing returns the end, which gives 12, so the tests for less than 12
    // below mean that the event belongs to a party field.
    const int indeks = int(std::find(txtKontrahent.begin(), txtKontrahent.end(), obj) - txtKontrahent.begin());
    if (event->type() == QEvent::FocusIn && indeks < 12) {
        txtKontrahent[size_t(indeks)]->selectAll();
        txtKontrahent[size_t(indeks)]->setStyleSheet(QString());
    } else if (event->type() == QEvent::FocusOut && indeks < 12) {
        txtKontrahent[size_t(indeks)]->setStyleSheet(u"background-color: #C0C0C0"_s);
        // FocusOut also comes when another window is activated, so this rule can run although the
        // clerk has not moved to another field and may run again for the same text.
        m_dok.txtKontrahent_LostFocus(indeks);
        Pokaz();
    } else if (event->type() == QEvent::FocusOut && obj == lstPlatnosc) {
        // Leaving the payment list with a transfer chosen sets the paid amount to zero, even one
        // typed before. The amount stands after the list in the tab order, so a part payment can
        // still be entered afterwards.
        if (lstPlatnosc->currentText() == u"Przelew"_s) {
            m_dok.txtZaplacono = amountText(Currency());
            Pokaz();
        }
    }
    // The focus branches do not return early: the base class lets the event through, and the field
    // still handles its own focus change.
    return QWidget::eventFilter(obj, event);
}

} // namespace magazyn
