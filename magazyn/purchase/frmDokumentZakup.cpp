/*
 * Runs the purchase window around one document at a time. WyczyscDokument gives the empty state,
 * and PokazDokument or PokazZamowienie fills it from a stored purchase or an order, resetting
 * first because the reset wipes the mode, the ids and the loaded header they then set. Edited
 * cells go through m_lines back to the grid, from which totals, paid amount and the issue button
 * are worked out again. WystawDokument copies widgets and members into a PurchaseForm and hands it
 * to savePurchase. NiePatrz is the shared switch: while it is on, filling supplier fields does not
 * count as typing and the title takes no new number.
 */
#include "magazyn/purchase/frmDokumentZakup.h"

#include "magazyn/controls/CommandLabel.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/FormaPlatnosci.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Korekty.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "magazyn/core/frmMenu.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/purchase/PurchaseLoad.h"
#include "magazyn/sales/header/DokProp.h"

#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::twRect;

namespace magazyn {

namespace K = KolumnaZakupu;

namespace {

// The settings section that holds the last payment form, the last number of days and the standing
// supplier of this window.
const QString Sekcja = u"Zakup"_s;

QString money(Currency c)
{
    return basForm::KwotaTekst(QVariant::fromValue(c));
}

} // namespace

// Sets the default margin of one price level. The level is the index itself, so level 1 goes to
// slot 1 and slot 0 is not written here. defineColumns reads the slots when it builds the columns,
// so a margin set later does not reach columns already built.
void frmDokumentZakup::Marza(qint32 poziom, Currency marza)
{
    if (poziom < 1 || poziom > 5)
        throw std::out_of_range("Subscript out of range");
    g().MarzeZakupu[std::size_t(poziom)] = marza;
}

// Builds a window only when OknoKlasy finds none, so a window found again comes back with the
// document it held.
frmDokumentZakup *frmDokumentZakup::Pokaz(QWidget *wlasciciel)
{
    frmDokumentZakup *w = OknoKlasy<frmDokumentZakup>();
    if (!w)
        w = new frmDokumentZakup;
    PokazObok(wlasciciel, w);
    return w;
}

// The order matters: buildWindow creates the widgets, PrzygotujOkno then fills them and resets the
// document, and the event filters come last.
frmDokumentZakup::frmDokumentZakup(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmDokumentZakup"_s);
    setWindowTitle(u"Zakup"_s);
    setFixedSize(platform::ui::tw(9210), platform::ui::tw(6990));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    buildWindow();
    m_lines.OstatniaCenaNetto = g().CenyOdNetto;
    PrzygotujOkno();
    // a new purchase starts at the supplier's own number, which the document is entered from
    txtDokumentDostawcy->setFocus();
    // the window's keys also while it holds the focus itself
    installEventFilter(this);
    // findChildren sees only the widgets that exist at this moment. A field created later has to
    // get the filter itself, or F-keys and Enter will not work in it.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

frmDokumentZakup::~frmDokumentZakup() = default;

void frmDokumentZakup::buildWindow()
{
    const EditorTopPlaces m{.szerokoscTytulu = 9090, .kolorTytulu = 8421376, .zakladki = QRect(30, 390, 6300, 1350),
                            .wiersze = {60, 360, 660}, .szerokoscNip = 1200, .dlugoscNip = 20, .wierszPola = 690,
                            .pierwszaZakladka = u"Dostaw&ca"_s, .kontrahent = {3000, 390},
                            .wystaw = {7400, 420}, .operacje = 1000};
    // The handler is silent while NiePatrz is on, so that loading a supplier into the fields is
    // not taken for the clerk changing one.
    buildTop(this, m, [this](int i) {
        if (!NiePatrz)
            m_panel.changed(i);
    });
    // The panel gets the fields and boxes that buildTop has just created, so this cannot move
    // above that call.
    m_panel = {txtKontrahent, chkDodacKontrahenta};
    sstabkontrahenci->setTabVisible(1, false);
    connect(CommandLabel1, &CommandLabel::Click, this, [this] { CommandLabel1_Click(); });
    connect(sstabkontrahenci, &QTabWidget::tabBarClicked, this, [this] { txtKontrahent[0]->setFocus(); });
    connect(cmdKontrahent, &QPushButton::clicked, this, [this] { cmdKontrahent_Click(); });
    connect(cmdWystaw, &QPushButton::clicked, this, [this] { WystawDokument(); });
    connect(cmdOperacje, &QPushButton::clicked, this, [this] {
        frmMenu &menu = frmMenu::instance();
        menu.ShowMenu(menu.mnuzakupbar, this, cmdOperacje);
    });

    // The arrays below run in parallel, one index for one row. Their order of kind, number, issuer
    // and date is also that of the dowod array and of the columns WybranoKontrahenta reads, so a
    // change of order has to be made in all of them.
    frmRR = make<QGroupBox>(this, "frmRR", u"Dowód tożsamości sprzedawcy"_s);
    frmRR->setGeometry(twRect(6400, 1380, 2745, 1300));
    const char *dowody[] = {"txtRodzajDowodu", "txtNumerDowodu", "txtWystawionyPrzez", "txtDataWydania"};
    const QString podpisy[] = {u"Rodz. dow.:"_s, u"Numer dow.:"_s, u"Wyst. przez:"_s, u"Data wyd."_s};
    const int dlugosci[] = {15, 15, 25, 10};
    // Addresses of the member pointers, so the loop sets the members themselves and not local
    // copies.
    QLineEdit **pola[] = {&txtRodzajDowodu, &txtNumerDowodu, &txtWystawionyPrzez, &txtDataWydania};
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(podpisy[i], frmRR);
        // Rows stand 255 apart from 240: 240, 495, 750 and 1005. The last ends at 1245, just
        // inside the frame's height of 1300.
        l->setGeometry(twRect(90, 240 + 255 * i, 1000, 240));
        *pola[i] = make<QLineEdit>(frmRR, dowody[i]);
        (*pola[i])->setMaxLength(dlugosci[i]);
        (*pola[i])->setGeometry(twRect(1100, 240 + 255 * i, 1550, 240));
    }
    frmRR->hide();

    auto label = [this](const QString &text, QRect r) {
        auto *l = new QLabel(text, this);
        l->setGeometry(r);
    };
    auto *dokument = new QLabel(u"Dok&ument dostawcy"_s, this);
    dokument->setGeometry(twRect(60, 1800, 1500, 255));
    txtDokumentDostawcy = make<QLineEdit>(this, "txtDokumentDostawcy");
    dokument->setBuddy(txtDokumentDostawcy);
    txtDokumentDostawcy->setMaxLength(30);
    txtDokumentDostawcy->setGeometry(twRect(1560, 1780, 1700, 285));
    auto *termin = new QLabel(u"&Termin płatności"_s, this);
    termin->setGeometry(twRect(3360, 1800, 1300, 255));
    txtPlatnosc = make<QLineEdit>(this, "txtPlatnosc");
    termin->setBuddy(txtPlatnosc);
    txtPlatnosc->setMaxLength(3); // days; the field is three digits wide
    txtPlatnosc->setGeometry(twRect(4650, 1780, 500, 285));
    label(u"dni"_s, twRect(5200, 1800, 300, 255));
    // the forms of the list only: typing picks a form by its letter and never becomes one
    lstPlatnosc = make<QComboBox>(this, "lstPlatnosc");
    lstPlatnosc->setGeometry(twRect(60, 2130, 1700, 300));
    label(u"Zapłacono"_s, twRect(3360, 2150, 1300, 255));
    txtZaplacono = make<QLineEdit>(this, "txtZaplacono");
    txtZaplacono->setGeometry(twRect(4650, 2130, 1300, 285));
    // This signal comes also when code changes the form, and each change is stored as the clerk's
    // last choice. Code that shows a document's own form therefore has to block the box's signals
    // first.
    connect(lstPlatnosc, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        platform::settings::SaveSetting(Aplikacja, Sekcja, u"Platnosc"_s, t);
    });
    // Sent only when the user picks an entry, never when code sets the text, so a loaded document
    // does not have its paid amount and days worked out anew by this handler.
    connect(lstPlatnosc, &QComboBox::activated, this, [this] {
        ZaplaconoWgFormy(gridTotals(UnbGridtowary->MyData(), UnbGridtowary->Rows(), g().CenyOdNetto).brutto);
        DniWgFormy();
    });
    // Sent for text set by code too, so the days of a loaded document, or the 0 of a form paid at
    // once, are put in with signals blocked. Otherwise they would replace the days kept for
    // transfers.
    connect(txtPlatnosc, &QLineEdit::textChanged, this, [](const QString &t) {
        platform::settings::SaveSetting(Aplikacja, Sekcja, u"PlatnoscDni"_s, t);
    });
    // checked at every leaving: the second Enter in a refused term is refused again
    basSprawdz::PilnujTerminu(txtPlatnosc);

    SSTabTowary = make<QTabWidget>(this, "SSTabTowary");
    SSTabTowary->setGeometry(twRect(30, 2520, 9150, 2950));
    UnbGridtowary = make<UnbGrid>(nullptr, "UnbGridtowary");
    SSTabTowary->addTab(UnbGridtowary, u"Lista towarów {F2} - wybór towaru"_s);
    auto *korekta = new QWidget;
    auto *podglad = new QLabel(u"Podgląd listy do korekty"_s, korekta);
    podglad->setGeometry(twRect(60, 60, 3000, 255));
    UnbGridKorekta = make<UnbGrid>(korekta, "UnbGridKorekta");
    UnbGridKorekta->setGeometry(twRect(60, 330, 9000, 2000));
    auto *nazwaKorekty = new QLabel(u"Nazwa korekty"_s, korekta);
    nazwaKorekty->setGeometry(twRect(60, 2380, 1300, 255));
    txtkorekta = make<QLineEdit>(korekta, "txtkorekta");
    txtkorekta->setMaxLength(30);
    txtkorekta->setGeometry(twRect(1400, 2360, 3000, 285));
    // The tab takes over the page widget made above without a parent. It stays disabled until
    // PokazDokument starts a correction.
    SSTabTowary->addTab(korekta, u"Korekta (Było)"_s);
    connect(UnbGridtowary, &UnbGrid::AfterColUpdate, this, [this](int &c) { UnbGridtowary_AfterColUpdate(c); });
    connect(UnbGridtowary, &UnbGrid::AfterUpdate, this, [this] { UnbGridtowary_AfterUpdate(); });
    // A deleted line changes the totals just as an edited one does, so both signals share one
    // handler.
    connect(UnbGridtowary, &UnbGrid::AfterDelete, this, [this] { UnbGridtowary_AfterUpdate(); });
    connect(UnbGridtowary, &UnbGrid::ButtonClick, this, [this](int &c) { UnbGridtowary_ButtonClick(c); });
    zapamietujSzerokosci(UnbGridtowary);

    LVWartosci = buildTotalsList(this, twRect(6400, 5500, 2745, 850));
    txtIloscRazem = make<QLabel>(this, "txtIloscRazem", u"Ilość razem: 0"_s);
    txtIloscRazem->setGeometry(twRect(60, 5550, 3000, 255));
    lblCenySprzedazy = make<QLabel>(this, "lblCenySprzedazy", QString());
    lblCenySprzedazy->setWordWrap(true);
    lblCenySprzedazy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCenySprzedazy->setGeometry(twRect(60, 5805, 6300, 1125)); // five lines: every level named
    // The connection is to the selection model the view has now. Setting another model on the view
    // would give it a new selection model, and this connection would have to be made again.
    connect(UnbGridtowary->DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { PokazCenySprzedazy(); });
}

// Defines the columns of both grids from one list. The position in the list is the column number,
// so the list must agree with the KolumnaZakupu constants used everywhere else.
void frmDokumentZakup::defineColumns()
{
    const QString ilosci = basMagazyn::FormatIlosci();
    const QString stawka = standardowaStawka();
    // These eleven columns take numbers 0 to 10, ending with PKWiU.
    QList<KolumnaTowarow> kolumny = {
        {"Nazwa", 1800, TypText, 0, {}, {}, true, 30},        {"Indeks", 1400, TypText, 0, {}, {}, true, 30},
        {"Ilość", 1200, TypCurrency, 1, ilosci, u"0"_s, false, 0}, {"jm", 600, TypText, 2, {}, u"szt"_s, true, 0},
        {"Netto", 1400, TypCurrency, 1, MaskaCenyZakupu, u"0"_s, false, 0},
        {"Vat", 600, TypText, 2, {}, stawka, true, 0},
        {"Brutto", 1400, TypCurrency, 1, MaskaCenyZakupu, u"0"_s, false, 0},
        {"Wart. Netto", 1400, TypCurrency, 1, MaskaKwot, u"0"_s, false, 0},
        {"Wart. Vat", 1400, TypCurrency, 1, MaskaKwot, u"0"_s, false, 0},
        {"Wart. Brutto", 1400, TypCurrency, 1, MaskaKwot, u"0"_s, false, 0},
        {"PKWiU", 1800, TypText, 0, {}, {}, true, 0}};
    // Five pairs follow, margin then sale price, at 11 and 12 up to 19 and 20, which puts the bar
    // code at 21. The pairs carry no name here; the loop below makes it from the column number.
    for (int k = 1; k <= 5; ++k) {
        // The level's margin is the column's default value, so it is fixed as text when the
        // columns are defined.
        kolumny.append({nullptr, 1200, TypCurrency, 1, MaskaKwot,
                        platform::text::formatShortest(g().MarzeZakupu[std::size_t(k)]), false, 0});
        kolumny.append({nullptr, 1200, TypCurrency, 1, MaskaKwot, u"0"_s, false, 0});
    }
    kolumny.append({"Kod kreskowy", 1600, TypText, 0, {}, {}, true, 20});
    // Cleared first, since ColumnAdd is called for the whole list and the numbers have to start
    // from 0.
    UnbGridtowary->ColumnsClear();
    UnbGridKorekta->ColumnsClear();
    for (int i = 0; i < kolumny.size(); ++i) {
        const KolumnaTowarow &k = kolumny[i];
        // Odd numbers are margins and even ones prices: column 11 gives (11 - 9) / 2 = 1, so
        // "Marża 1", and column 12 gives (12 - 10) / 2 = 1, so "Cena S.1". Column 20 ends the run
        // with "Cena S.5".
        QString nazwa = k.nazwa ? QString::fromUtf8(k.nazwa)
                                : (i % 2 == 1 ? u"Marża %1"_s.arg((i - 9) / 2) : u"Cena S.%1"_s.arg((i - 10) / 2));
        UnbGridtowary->ColumnAdd(nazwa, szerokoscKolumny(i, k.szer), k.typ, k.wyr, k.format, k.domyslna,
                                 k.przycisk, k.max);
        // The preview of the corrected document has no margins or sale prices, so its bar code is
        // column 11 and not 21. PokazDokument puts its table together in the same order.
        if (i <= K::PKWiU || i == K::KodKreskowy)
            UnbGridKorekta->ColumnAdd(nazwa, szerokoscKolumny(i, k.szer), k.typ, k.wyr, k.format, k.domyslna,
                                      k.przycisk, k.max, i <= K::PKWiU);
    }
    UnbGridtowary->LoadSlownik(K::Jm, basMain::GetListaStala(0));
    // Only the starting list of rates; setRRFrameVisible loads it again whenever the document
    // turns into a VAT RR invoice or back.
    UnbGridtowary->LoadSlownik(K::Vat, stawkiZakupu(g().DokumentRR));
    UnbGridtowary->ColumnListOnly(K::Vat, u"Stawka VAT może być jedną ze stawek w użyciu: "_s);
    // an index no goods have makes a new card only for a name no goods have: a typing error in the
    // index of known goods would receive them as goods of their own
    UnbGridtowary->ColumnCheck(K::Indeks, [this](const QString &indeks) {
        return GoodsLookup::indeksNieznany(UnbGridtowary->ColGet(K::Nazwa), indeks);
    });
    UnbGridKorekta->LoadSlownik(K::Jm, basMain::GetListaStala(0));
}

// Prepares the columns, the totals list and the payment fields before it resets the document,
// because the reset empties the grids and reads the payment list.
void frmDokumentZakup::PrzygotujOkno()
{
    sstabkontrahenci->setTabVisible(1, false);
    SSTabTowary->setTabEnabled(1, false);
    defineColumns();
    resetTotalsList(LVWartosci);
    const QString dni = platform::settings::GetSetting(Aplikacja, Sekcja, u"PlatnoscDni"_s, u"0"_s);
    // The stored days may be any text. "14" is shown as it is, and a setting never stored reads as
    // "0"; text that is no number, an empty one included, becomes 7 both in the field and in the
    // settings.
    bool liczba = false;
    dni.trimmed().toDouble(&liczba);
    {
        const QSignalBlocker b(txtPlatnosc);
        txtPlatnosc->setText(liczba ? dni : u"7"_s);
    }
    if (!liczba)
        platform::settings::SaveSetting(Aplikacja, Sekcja, u"PlatnoscDni"_s, u"7"_s);
    const QStringList formy = basMain::GetListaStala(1);
    {
        // The first entry added to an empty box becomes the current one and would signal a change.
        // Unblocked, that would overwrite the stored form just before it is read below.
        const QSignalBlocker b(lstPlatnosc);
        lstPlatnosc->addItems(formy);
        basForm::UstawTekstListy(lstPlatnosc,
                                 platform::settings::GetSetting(Aplikacja, Sekcja, u"Platnosc"_s, formy.value(0)));
    }
    WyczyscDokument();
}

// ---- title, reset, standing supplier -----------------------------------------------------------

void frmDokumentZakup::UpdateCommandLabel(const std::optional<QString> &newNumerPelny)
{
    // With NiePatrz off the title takes the number for the document's date, under 150 for a
    // correction and 100 otherwise, or 0 when there is none, and forgets that a number was typed.
    // A caller with a number to keep must turn NiePatrz on first.
    if (!NiePatrz) {
        Numer = Liczniki::NumerDla(KorektaZakupu ? 150 : 100, 0, DataDokumentu).value_or(0);
        NumerWpisany = false;
    }
    // A text passed in is shown and NumerPelny stays as it was; without one the full number is
    // composed from Numer and the date and remembered.
    QString numer;
    if (newNumerPelny) {
        numer = *newNumerPelny;
    } else {
        NumerPelny = DokProp::GetPelnyNumer(Numer, DataDokumentu);
        numer = NumerPelny;
    }
    const QString daty = u" z dnia %1 (trans: %2)"_s.arg(basSprawdz::DataTekst(DataDokumentu),
                                                         basSprawdz::DataTekst(DataTransakcji));
    // The order of the cases decides: an RR invoice still unconfirmed shows no number, a confirmed
    // one shows its own, so number 12 in 2024 reads "nr 12/2024". A correction of an RR invoice
    // falls through to the last case and is titled as a purchase correction.
    if (m_rrBezNumeru)
        CommandLabel1->SetCaption(u"Faktura Vat RR"_s + daty);
    else if (g().DokumentRR && !KorektaZakupu)
        CommandLabel1->SetCaption(u"Faktura Vat RR nr %1/%2"_s.arg(g().NumerRR).arg(DataDokumentu.year(), 4, 10, QLatin1Char('0'))
                                  + daty);
    else
        CommandLabel1->SetCaption((KorektaZakupu ? u"Zakup korekta"_s : u"Dokument PZ"_s) + u" nr "_s + numer + daty);
}

// Switches the document between an ordinary purchase and a VAT RR invoice. The flag is global, so
// it has to be set back for each new document, and the title is not redrawn here: callers do that
// afterwards.
void frmDokumentZakup::UstawRR(bool rr)
{
    g().DokumentRR = rr;
    sstabkontrahenci->setTabText(0, rr ? u"Sprzedaw&ca"_s : u"Dostaw&ca"_s);
    setRRFrameVisible(rr);
}

void frmDokumentZakup::WejdzRR()
{
    // while the header asks, the editor is already an RR invoice, with no number until one is confirmed
    m_rrBezNumeru = true;
    // Redrawn through updateTitleLine and not UpdateCommandLabel alone, so that entering the
    // dialog neither takes another number nor drops a typed one.
    updateTitleLine();
    DokProp::FakturaRR(*this);
    m_rrBezNumeru = false;
    updateTitleLine(); // the RR kind is set after the dialog's confirmation
}

void frmDokumentZakup::DniWgFormy()
{
    // a form paid at once has no term; a transfer takes the days typed last for one
    const QSignalBlocker b(txtPlatnosc); // the days kept for transfers stay as typed
    // Cash, for example, gives 0, while a transfer with 14 stored gives 14. With no days stored a
    // transfer leaves the field as it is.
    if (!formaPrzelew(lstPlatnosc->currentText()))
        txtPlatnosc->setText(u"0"_s);
    else if (const QString dni = platform::settings::GetSetting(Aplikacja, Sekcja, u"PlatnoscDni"_s);
             !dni.trimmed().isEmpty())
        txtPlatnosc->setText(dni);
}

// Brings the window back to a new, empty purchase. Loads call it before they fill anything, and it
// runs again after a successful save and when unsaved lines are given up at closing.
void frmDokumentZakup::WyczyscDokument()
{
    // The standing supplier is put in by the program, so the panel's change handler is kept quiet
    // meanwhile.
    NiePatrz = true;
    LadujStalegoKontrahenta();
    NiePatrz = false;
    {
        // the form the clerk chose last, not that of a document shown before
        const QSignalBlocker b(lstPlatnosc);
        basForm::UstawTekstListy(
            lstPlatnosc,
            platform::settings::GetSetting(Aplikacja, Sekcja, u"Platnosc"_s, lstPlatnosc->itemText(0)));
    }
    DniWgFormy();
    g().WywolanieRR = false;
    UstawRR(false);
    WyczyscListe();
    txtDokumentDostawcy->clear();
    TrybEdycji = 0;
    DataDokumentu = DataTransakcji = QDate::currentDate();
    KorektaZakupu = false;
    IdZamowienia = 0;
    m_rodzaj.clear();
    m_terminKorygowanego = QDate();
    m_dniKorygowanego.clear();
    m_naglowek.reset();
    m_zamowienie = 0;
    m_zamowieniePonownie = false;
    m_zamowienieWczytane = {};
    txtkorekta->clear();
    txtkorekta->setProperty("Tag", QString());
    UnbGridKorekta->ClearFields();
    // Lifts the lock on goods cells that PokazDokument puts on the lines of a changed or corrected
    // document; left in place it would hold the first lines of the next one.
    UnbGridtowary->SetKeptCells(0, {});
    lblCenySprzedazy->clear();
    SSTabTowary->setTabEnabled(1, false);
    // Rows beyond the first three, such as the "Było" ones of a correction, are removed from the
    // end so that the indexes still to visit do not shift. A taken item belongs to the caller,
    // hence the delete.
    for (int i = LVWartosci->topLevelItemCount() - 1; i >= 3; --i)
        delete LVWartosci->takeTopLevelItem(i);
    // Comes after the date, the correction flag and the RR flag are set, since the number and the
    // wording of the title depend on all three.
    UpdateCommandLabel();
    m_panel.reset(true);
    IdDokumentu = 0;
    m_lines.OstatniaCenaNetto = g().CenyOdNetto;
    // Stays off until a change of the lines lets wystawPurchase decide.
    cmdWystaw->setEnabled(false);
    for (QLineEdit *e : {txtRodzajDowodu, txtNumerDowodu, txtWystawionyPrzez, txtDataWydania})
        e->clear();
    // The lines as they are now become the measure by which closeEvent tells unsaved work, so this
    // has to follow the emptying of the grid.
    m_zapisane = UnbGridtowary->MyData();
}

void frmDokumentZakup::keyPressEvent(QKeyEvent *event)
{
    if (!basForm::EscapeZamyka(this, event))
        QWidget::keyPressEvent(event);
}

void frmDokumentZakup::closeEvent(QCloseEvent *event)
{
    // A document opened only for viewing, mode 1, never counts as unsaved. In other modes the grid
    // is compared with the lines remembered at the last reset or load.
    const bool niezapisane = TrybEdycji != 1 && UnbGridtowary->PozycjeNiezapisane(m_zapisane);
    if (!basForm::MoznaZamknac(event, niezapisane))
        return;
    if (niezapisane)
        WyczyscDokument(); // let go: the next opening starts a new document
    QWidget::closeEvent(event);
}

// Empties the lines and what is worked out from them, the paid amount included. Supplier, header,
// dates and mode stay, so the menu can use it within a document.
void frmDokumentZakup::WyczyscListe()
{
    UnbGridtowary->ClearFields();
    txtZaplacono->clear();
    // no line left: nothing of the lines' totals stays on screen
    showTotals(LVWartosci, GridTotals{});
    UstawIloscRazem(Currency());
}

void frmDokumentZakup::LadujStalegoKontrahenta()
{
    m_panel.loadStanding(Sekcja, true);
}

void frmDokumentZakup::UsePopupMenu(const QString &Skad, qint16 Indeks)
{
    Q_UNUSED(Skad);
    switch (Indeks) {
    case 3: LadujStalegoKontrahenta(); break;
    case 4: m_panel.saveStanding(Sekcja, true); break;
    case 10: WyczyscDokument(); break;
    case 11: WyczyscListe(); break;
    default: break;
    }
}

// ---- supplier ------------------------------------------------------------------------------------

bool frmDokumentZakup::WybranoKontrahenta(qint32 id)
{
    // An id of -1 means that nobody was chosen: the fields stay untouched, yet the call still
    // reports true.
    if (id == -1)
        return true;
    // choose fills the supplier fields, which must not look like the clerk's typing. The switch
    // goes off again only after the identity fields are filled.
    NiePatrz = true;
    const bool wybrany = m_panel.choose(id, sstabkontrahenci->currentIndex() == 0);
    if (wybrany) {
        // The farmer's identity document, also while its frame is hidden.
        try {
            // The four columns come in the order of the fields below. A NULL clears its field,
            // while a missing customer leaves the old texts. A database error here is swallowed,
            // so the supplier already chosen stands without the identity data.
            auto rs = g().BazaDanych->query(u"SELECT RODZ_DOW, NR_DOW, WYST_PRZEZ, WYDANO_DNIA FROM KONTRAHENCI "
                                            u"WHERE ID = ?"_s,
                                            {id});
            QLineEdit *pola[] = {txtRodzajDowodu, txtNumerDowodu, txtWystawionyPrzez, txtDataWydania};
            for (int i = 0; i < 4 && !rs.eof(); ++i)
                pola[i]->setText(rs.isNull(i) ? QString() : rs.getString(i));
        } catch (const platform::db::DbError &) {
        }
    }
    NiePatrz = false;
    if (wybrany) {
        // The supplier has just come from the dictionary, so the box for adding or updating one is
        // put away on the tab in use.
        chkDodacKontrahenta[std::size_t(sstabkontrahenci->currentIndex() == 0 ? 0 : 1)]->hide();
        // the goods next: a name typed goes into the new line's name, never into a code
        UnbGridtowary->setFocus();
        QTableView *siatka = UnbGridtowary->DBGrid1;
        // Lines count from 0, so the row numbered Rows() is the one after the last: with three
        // lines the cursor goes to row 3, the empty one.
        siatka->setCurrentIndex(siatka->model()->index(UnbGridtowary->Rows(), K::Nazwa));
    }
    return true;
}

void frmDokumentZakup::cmdKontrahent_Click()
{
    PokazListeKontrahentow(this, this);
}

void frmDokumentZakup::CommandLabel1_Click()
{
    DokProp::Pokaz(*this, false);
}

void frmDokumentZakup::setPartyTabCaption(const QString &c)
{
    sstabkontrahenci->setTabText(0, c);
}

// Does more than show the frame: the line calculation and the list of VAT rates follow the kind of
// document too, so hiding the frame also brings the ordinary rates back.
void frmDokumentZakup::setRRFrameVisible(bool on)
{
    frmRR->setVisible(on);
    // a farmer's goods are bought at the flat-rate refund, whatever the settings' slots hold
    m_lines.RR = on;
    UnbGridtowary->LoadSlownik(K::Vat, stawkiZakupu(on));
}

// The dialog's number and dates stay as typed.
void frmDokumentZakup::updateTitleLine()
{
    // The earlier value is put back instead of plain false, because a caller may already have the
    // switch on and still need it afterwards.
    const bool niePatrz = NiePatrz;
    NiePatrz = true;
    UpdateCommandLabel(NumerPelny);
    NiePatrz = niePatrz;
}

// ---- goods lines -------------------------------------------------------------------------------

bool frmDokumentZakup::WybranoTowar(qint32 id)
{
    // a delivered line keeps its goods: the goods chosen go to a line of their own
    UnbGridtowary->ToLineForGoods();
    // Read only after ToLineForGoods, which may have moved to another line.
    const int linia = UnbGridtowary->CurrentLine();
    // A copy of the line is filled, and it reaches the grid only if fillFromGoods succeeds;
    // otherwise the cells stay as they were.
    GridLine line = gridLine(UnbGridtowary->MyData(), linia);
    LineEdit e;
    if (m_lines.fillFromGoods(line, id, e)) {
        for (int c = 0; c < line.size(); ++c)
            setLineCell(*UnbGridtowary, line, c);
        // The code column then offers the codes belonging to the goods just chosen.
        if (e.indeksy)
            UnbGridtowary->LoadSlownik(K::Indeks, *e.indeksy);
    }
    raise();
    UnbGridtowary->setFocus();
    // the clerk types the quantity next
    UnbGridtowary->SetCOl(K::Ilosc);
    PokazCenySprzedazy();
    return true;
}

void frmDokumentZakup::UnbGridtowary_AfterColUpdate(int column)
{
    const int linia = UnbGridtowary->CurrentLine();
    // The line is kept as it was before the recalculation, because showLineEdit needs both
    // versions, while afterColUpdate changes its copy in place.
    const GridLine przed = gridLine(UnbGridtowary->MyData(), linia);
    GridLine line = przed;
    const LineEdit e = m_lines.afterColUpdate(line, column, NiePatrz);
    // Has to come before the two calls below: the sale prices and the totals are both read back
    // from the grid, not from this copy.
    showLineEdit(*UnbGridtowary, przed, line, column, e);
    PokazCenySprzedazy();
    UnbGridtowary_AfterUpdate(); // the totals follow every cell, not only a line left
}

void frmDokumentZakup::PokazCenySprzedazy()
{
    lblCenySprzedazy->setText(opisCenSprzedazy(gridLine(UnbGridtowary->MyData(), UnbGridtowary->CurrentLine()),
                                               g().BiezacyMagazyn, g().CenyOdNetto, g().TrybMagazynu));
}

// Works the totals out of all lines again, then the paid amount, the quantity and the state of the
// issue button.
void frmDokumentZakup::UnbGridtowary_AfterUpdate()
{
    const GridTotals t = gridTotals(UnbGridtowary->MyData(), UnbGridtowary->Rows(), g().CenyOdNetto);
    showTotals(LVWartosci, t);
    ZaplaconoWgFormy(t.brutto);
    UstawIloscRazem(t.ilosc);
    // An empty answer from wystawPurchase leaves the button as it is; only a definite yes or no
    // switches it.
    if (const auto w = wystawPurchase(t.brutto, TrybEdycji))
        cmdWystaw->setEnabled(*w);
}

void frmDokumentZakup::ZaplaconoWgFormy(Currency brutto)
{
    // a correction and a change keep what was paid unless the user changes it
    if (!KorektaZakupu && TrybEdycji != 2)
        txtZaplacono->setText(money(zaplataWgFormy(lstPlatnosc->currentText(), brutto)));
}

void frmDokumentZakup::UstawIloscRazem(Currency ilosc)
{
    IloscRazem = ilosc;
    txtIloscRazem->setText(u"Ilość razem: "_s + platform::text::formatShortest(ilosc));
}

void frmDokumentZakup::UnbGridtowary_ButtonClick(int column)
{
    if (column == K::Nazwa || column == K::Indeks) // the code's list is empty until a name gives it codes
        PokazListeTowarow(this, this);
}

// ---- loads ---------------------------------------------------------------------------------------

void frmDokumentZakup::pokazRR(const LoadedPurchase &p)
{
    // Callers redraw the title after this call, because it reads the RR flag and number set here.
    // For an ordinary purchase the number and identity fields are left alone, the reset having
    // emptied those fields before.
    UstawRR(p.czyRR);
    if (!p.czyRR)
        return;
    g().NumerRR = p.NumerRR;
    NumerPelnyRR = p.NumerPelnyRR;
    txtRodzajDowodu->setText(p.dowod[0]);
    txtNumerDowodu->setText(p.dowod[1]);
    txtWystawionyPrzez->setText(p.dowod[2]);
    txtDataWydania->setText(p.dowod[3]);
}

// Shows a stored purchase: mode 1 for viewing, 2 for a change, 3 for a new correction of it. The
// document is read before the window is reset, so a database error leaves what was on screen; a
// document that does not exist is reported over an already emptied window.
void frmDokumentZakup::PokazDokument(qint32 id, qint32 tryb)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return;
    std::optional<LoadedPurchase> p;
    try {
        // a document corrected before is corrected in its latest state: its last correction
        if (tryb == 3)
            if (const std::optional<Korekta> ostatnia = ostatniaKorekta(*db, u"dokumenty_zakupu"_s, id))
                id = ostatnia->id;
        p = loadPurchase(*db, id);
    } catch (const platform::db::DbError &e) {
        platform::ui::MsgBox(e.text(), platform::ui::vbCritical, u"Błąd"_s);
        return;
    }
    WyczyscDokument();
    if (!p) {
        platform::ui::MsgBox(u"Nie ma takiego dokumentu."_s, platform::ui::vbExclamation, u"Uwaga"_s);
        return;
    }
    // Mode, id and stored header are set after the reset, which clears them. formularz passes them
    // on, and the save compares that header with the stored one.
    TrybEdycji = tryb;
    IdDokumentu = id;
    m_rodzaj = p->rodzaj;
    m_naglowek = p->naglowek;
    // A correction takes nothing from the order, so the link is kept only when viewing or
    // changing.
    m_zamowienie = tryb == 3 ? 0 : p->zamowienie;
    if (tryb == 3) {
        // A correction is a new document with today's dates. Date and flag are set before
        // UpdateCommandLabel, which with NiePatrz off takes a correction number for that date.
        DataDokumentu = DataTransakcji = QDate::currentDate();
        KorektaZakupu = true;
        // a correction of a VAT RR invoice is a VAT RR correction, numbered as a correction
        pokazRR(*p);
        SSTabTowary->setTabEnabled(1, true);
        UpdateCommandLabel();
    } else {
        DataDokumentu = p->DataDokumentu;
        DataTransakcji = p->DataTransakcji;
        pokazRR(*p);
        Numer = p->Numer;
        NumerPelny = p->NumerPelny;
        KorektaZakupu = p->korekta;
        // Switched on before the title is drawn, so that the stored number is shown and not
        // replaced by a newly taken one.
        NiePatrz = true;
        UpdateCommandLabel(NumerPelny);
    }
    NiePatrz = true;
    txtKontrahent[0]->setProperty("Tag", p->dostawcaTag);
    txtKontrahent[5]->setProperty("Tag", p->dostawcaTag);
    // Both supplier tabs get the same five texts: fields 0 to 4 on the first and 5 to 9 on the
    // second, so name 0 is repeated in field 5.
    for (int i = 0; i < 5; ++i) {
        txtKontrahent[std::size_t(i)]->setText(p->kontrahent[std::size_t(i)]);
        txtKontrahent[std::size_t(i + 5)]->setText(p->kontrahent[std::size_t(i)]);
    }
    txtKontrahent[10]->setText(p->przedstawiciel);
    NiePatrz = false;
    txtDokumentDostawcy->setText(p->dokumentDostawcy);
    {
        // the document's own form and days: the next new document starts with those the clerk chose
        const QSignalBlocker forma(lstPlatnosc), dni(txtPlatnosc);
        basForm::UstawTekstListy(lstPlatnosc, p->platnosc);
        txtPlatnosc->setText(p->terminDni);
    }
    // a correction is due when the document it corrects is and shows that document's term; a
    // stored correction changed keeps the due date it was stored with
    m_terminKorygowanego = tryb == 3 || !p->korektaTag.isEmpty() ? p->terminPlatnosci : QDate();
    // The days as loaded are kept beside the due date, so that formularz can give terminZachowany
    // both of them together with the days now in the field.
    m_dniKorygowanego = p->terminDni;
    setTotalRow(LVWartosci, u"Netto"_s, platform::text::formatMoney(p->netto));
    setTotalRow(LVWartosci, u"Brutto"_s, platform::text::formatMoney(p->brutto));
    setTotalRow(LVWartosci, u"Vat"_s, platform::text::formatMoney(p->vat));
    txtZaplacono->setText(money(p->zaplacono));
    txtkorekta->setText(p->korektaNazwa);
    txtkorekta->setProperty("Tag", p->korektaTag);
    if (tryb == 3) {
        // The totals before the correction get rows of their own and stay there while the upper
        // three follow the edited lines.
        setTotalRow(LVWartosci, u"Było Netto"_s, platform::text::formatMoney(p->netto));
        setTotalRow(LVWartosci, u"Było Vat"_s, platform::text::formatMoney(p->vat));
        setTotalRow(LVWartosci, u"Było Brutto"_s, platform::text::formatMoney(p->brutto));
    }
    UnbGridtowary->DataAllSet(p->linie, p->wierszy);
    // the lines of a change and of a correction keep the goods they delivered: only their figures
    // change (other goods come on a line of their own)
    UnbGridtowary->SetKeptCells(tryb == 2 || tryb == 3 ? p->wierszy : 0, {K::Nazwa, K::Indeks, K::KodKreskowy});
    // the stored totals stay as they are; the quantity total is the lines' own
    UstawIloscRazem(gridTotals(p->linie, p->wierszy, g().CenyOdNetto).ilosc);
    if (tryb == 3) {
        // Columns 0 to 10 and then the bar code, the layout defineColumns gave the preview grid.
        // Copying the full table would put margins where the bar code belongs.
        UnbGridStore::Table korekta;
        for (int c = 0; c <= K::PKWiU; ++c)
            korekta.append(p->linie[c]);
        korekta.append(p->linie[K::KodKreskowy]);
        UnbGridKorekta->DataAllSet(korekta, p->wierszy);
    }
    // A change or a correction may be issued right after loading, with no line touched, since its
    // effect may lie in the header alone.
    cmdWystaw->setEnabled(tryb != 1);
    // Taken back from the grid after it is filled, so that closing an untouched document asks
    // nothing. WystawDokument also compares quantities with it.
    m_zapisane = UnbGridtowary->MyData();
    // the cursor on the first line's quantity, what a change or a correction changes first
    UnbGridtowary->StartAt(0, K::Ilosc);
}

void frmDokumentZakup::PokazZamowienie(qint32 id)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return;
    bool ponownie = false;
    PrzyjeciaZamowien::Stan wczytany;
    // Asked before the reset, so a refusal leaves the current document on screen. Without a
    // database server nothing is asked and the order counts as not taken again.
    if (g().SerwerBazy && !g().SerwerBazy->ZgodaNaZamowienie(id, ponownie, wczytany))
        return;
    WyczyscDokument();
    std::optional<LoadedOrder> o;
    try {
        // The consent goes into the load as well. By now the window is already reset, so an error
        // or a missing order leaves a new empty purchase.
        o = loadOrderForPurchase(*db, id, g().CenyOdNetto, ponownie);
    } catch (const platform::db::DbError &e) {
        platform::ui::MsgBox(e.text(), platform::ui::vbCritical, u"Błąd"_s);
        return;
    }
    if (!o) {
        platform::ui::MsgBox(u"Nie ma takiego zamówienia."_s, platform::ui::vbExclamation, u"Uwaga"_s);
        return;
    }
    // The order is held twice: IdZamowienia for the offer to delete it after the save,
    // m_zamowienie for the form being saved. Both follow the reset, which sets them to 0.
    IdZamowienia = id;
    m_zamowienie = id;
    m_zamowieniePonownie = ponownie;
    m_zamowienieWczytane = wczytany;
    NiePatrz = true;
    txtKontrahent[0]->setProperty("Tag", o->klientTag);
    for (int i = 0; i < 5; ++i)
        txtKontrahent[std::size_t(i)]->setText(o->kontrahent[std::size_t(i)]);
    txtKontrahent[10]->setText(o->przedstawiciel);
    NiePatrz = false;
    UnbGridtowary->DataAllSet(o->linie, o->wierszy);
    // An order brings no stored totals of a purchase, so they are worked out from its lines, along
    // with the paid amount and the issue button.
    UnbGridtowary_AfterUpdate();
    m_zapisane = UnbGridtowary->MyData();
    setFocus();
}

// ---- issue -----------------------------------------------------------------------------------------

PurchaseForm frmDokumentZakup::formularz() const
{
    // Copies everything the save needs into plain values, so savePurchase works without widgets
    // and is not affected by what later happens on screen.
    PurchaseForm f;
    f.Numer = Numer;
    f.NumerPelny = NumerPelny;
    f.NumerWpisany = NumerWpisany;
    f.DataDokumentu = DataDokumentu;
    f.DataTransakcji = DataTransakcji;
    f.dostawcaTag = m_panel.tag();
    f.kontrahent = m_panel.texts();
    f.box = m_panel.box();
    f.dokumentDostawcy = txtDokumentDostawcy->text();
    f.platnosc = lstPlatnosc->currentText();
    f.terminDni = txtPlatnosc->text();
    // Uses the days copied just above, so it has to stay below that line.
    f.terminZachowany = terminZachowany(m_terminKorygowanego, f.terminDni, m_dniKorygowanego);
    f.zaplacono = txtZaplacono->text();
    f.korektaNazwa = txtkorekta->text();
    f.korektaTag = txtkorekta->property("Tag").toString();
    f.dowod = {txtRodzajDowodu->text(), txtNumerDowodu->text(), txtWystawionyPrzez->text(), txtDataWydania->text()};
    f.linie = UnbGridtowary->MyData();
    f.wierszy = UnbGridtowary->Rows();
    f.TrybEdycji = TrybEdycji;
    f.IdDokumentu = IdDokumentu;
    f.rodzaj = m_rodzaj;
    f.naglowek = m_naglowek;
    f.zamowienie = m_zamowienie;
    f.zamowieniePonownie = m_zamowieniePonownie;
    f.zamowienieWczytane = m_zamowienieWczytane;
    return f;
}

void frmDokumentZakup::WystawDokument()
{
    // The cell being typed is written first, because that may change the totals and with them the
    // button checked next. The checks stop at the first failure, and the amount and the term are
    // looked at only when issuing is possible at all.
    if (!UnbGridtowary->commitCellInEdit() || !cmdWystaw->isEnabled() || !g().SerwerBazy
        || !basSprawdz::KwotaDokumentu(txtZaplacono) || !basSprawdz::TerminDokumentu(txtPlatnosc))
        return;
    // Remembered here because the reset after a successful save sets IdZamowienia to 0 before the
    // deletion is offered.
    const qint32 zamowienie = IdZamowienia;
    const PurchaseForm form = formularz();
    if (!supplierNumberGiven(form)) {
        txtDokumentDostawcy->setFocus();
        return;
    }
    if (savePurchase(*g().SerwerBazy, form)) {
        WyczyscDokument();
        // the next purchase starts where a new one does: at the supplier's own number
        txtDokumentDostawcy->setFocus();
        qint32 z = zamowienie;
        offerOrderDeletion(z);
        return;
    }
    // a refused save keeps the lines, and the total shown stays theirs; a change refused for
    // what it takes back has the keys in the first quantity it lowers
    if (TrybEdycji == 2)
        for (int l = 0; l < UnbGridtowary->Rows() && l < m_zapisane.value(K::Ilosc).size(); ++l)
            if (UnbGridtowary->Amount(K::Ilosc, l).value_or(Currency())
                < cellAmount(m_zapisane[K::Ilosc][l]).value_or(Currency())) {
                // Finds the first line lowered below its loaded quantity: with 10 loaded, 8 stops
                // here and 12 does not. An empty quantity counts as 0. The loop keeps to rows
                // present in both tables, so lines added since the load are passed over.
                UnbGridtowary->StartAt(l, K::Ilosc);
                break;
            }
}

// ---- keys ------------------------------------------------------------------------------------------

bool frmDokumentZakup::handleKey(int key, Qt::KeyboardModifiers mods)
{
    // True means the key is used up and the focused widget does not get it; false lets it go on as
    // usual.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return basSprawdz::NastepnePole(this) == 0;
    case Qt::Key_F2: UnbGridtowary_ButtonClick(K::Nazwa); return true;
    case Qt::Key_F4:
        if (mods & Qt::ControlModifier)
            return false; // Ctrl+F4 closes the window, as it closes every other
        // Shift+F4 is used up as well, but opens no list.
        if (!(mods & Qt::ShiftModifier))
            cmdKontrahent_Click();
        return true;
    case Qt::Key_F5: CommandLabel1_Click(); return true;
    case Qt::Key_F10:
        // the cell being typed counts, written as leaving it writes it
        if (UnbGridtowary->commitCellInEdit() && cmdWystaw->isEnabled())
            WystawDokument();
        // F10 is used up even when nothing could be issued.
        return true;
    case Qt::Key_F12: cmdOperacje->click(); return true;
    default: return false;
    }
}

bool frmDokumentZakup::eventFilter(QObject *watched, QEvent *event)
{
    // The keys common to the editors are tried first, so one taken there never reaches handleKey.
    if (basForm::KlawiszEdytora(event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // A key let through goes on to the widget. If the widget ignores it, Qt offers it to the
        // parent, where this same filter sees it again.
        if (handleKey(k->key(), k->modifiers()))
            return true;
    }
    // Runs for line edits only and does not return, so the field still receives its focus event.
    if (event->type() == QEvent::FocusIn)
        if (auto *e = qobject_cast<QLineEdit *>(watched))
            basForm::ZaznaczPoWejsciu(e);
    return QWidget::eventFilter(watched, event);
}

} // namespace magazyn
