/*
 * Runs the main window through its own menu actions, shortcuts and side-panel buttons, with
 * message and input boxes answered by ScriptedUi and modal dialogs by ModalScript. A typical test
 * opens a fresh company file, logs a user in, triggers an action by its name and then looks at the
 * MDI area, the shared state in g() and the log of boxes. Boxes are answered while the action
 * runs, so expectations are queued before the trigger, and pending() at 0 afterwards shows that
 * they were used. The login fetches the rights, so komponenty_->prawa has to be filled before
 * SprLogowanie.
 */
#include "common/print/PrintState.h"
#include "tests/support/CompanyFileCheck.h"
#include "common/print/frmDrukPreview.h"
#include "magazyn/controls/CommandLabel.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "magazyn/import_export/frmimport.h"
#include "magazyn/purchase/frmDokumentZakup.h"
#include "magazyn/purchase/frmZamowienie.h"
#include "magazyn/sales/uslugi/frmUslugi.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/masterdata/frmkontrahenci.h"
#include "magazyn/register/BrowserQuery.h"
#include "magazyn/register/frmdokumenty_przegladanie.h"
#include "tests/support/AltLetters.h"
#include "magazyn/warehouse/frmmm.h"
#include "magazyn/warehouse/frmprot_zniszcz.h"
#include "magazyn/warehouse/Frmmagazyny.h"
#include "magazyn/warehouse/frmpwrw.h"
#include "magazyn/shell/MaleOkna.h"
#include "magazyn/shell/OtwieraczeRejestru.h"
#include "magazyn/shell/Program.h"
#include "magazyn/core/basMain.h"
#include "magazyn/shell/ServiceWiring.h"
#include "magazyn/shell/frmstart.h"
#include "platform/print/PreviewDevice.h"
#include "platform/print/RecorderDevice.h"
#include "platform/settings/PrivateProfile.h"
#include "platform/shell/ServerExchange.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/ShellTestSupport.h"
#include "magazyn/jpk/JpkFiles.h"
#include "magazyn/jpk/tests/support/JpkSchemas.h"
#include "magazyn/schema/PoprawBaze.h"
#include "tests/support/ModalScript.h"
#include "tests/support/PlikiFirm.h"
#include "tests/support/RightsWalk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace platform::ui;
using magazyn_shell_test::ShellTest;

namespace {

// Menu entries tied to an open company: the tests expect them hidden at start-up, shown by an open
// and hidden again by a close.
const QStringList kRobocze = {u"mnuSprzedazBar"_s, u"mnuzakupbar"_s, u"mnuMagazynBar"_s, u"mnuZamowieniaBAr"_s,
                              u"mnuraporty"_s,     u"mnuslowniki"_s, u"mnudodatki"_s,    u"mnuoknabar"_s,
                              u"mnudel"_s,         u"mnuimport"_s,   u"mnudanefirmy"_s,  u"mnuRR"_s};

class frmMainTest : public ShellTest {
protected:
    // The company open for Jan on 10 April 2024, with 16 invoices of March: four pages of its sales
    // register.
    void sprzedazeMarca()
    {
        // The company has to be open first, since db() writes into its file below.
        otworzFirme();
        okno().SprLogowanie(u"Jan"_s);
        // Set by hand after the login, so that it does not depend on the day the test runs; the
        // rows below belong to the same year.
        g().DataRobocza = QDate(2024, 4, 10);
        // n serves as number, goods list and day of March at once: n = 16 gives FV/16/2024 dated
        // 16 March 2024. More than 31 rows would need another way to date them.
        for (int n = 1; n <= 16; ++n) {
            // The scope needs a name: an unnamed temporary would end at its semicolon, before the
            // insert it is meant to cover. It ends with each turn of the loop.
            const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the register reads it"_s);
            // One amount fills the rate's net, the document's net and its gross, so each row is
            // 100 gross as well and carries no VAT amount.
            const QVariant netto = QVariant::fromValue(Currency::fromUnits(100));
            db().insert(u"dokumenty_sprzedazy"_s,
                        {{u"rodzaj"_s, u"FVS"_s}, {u"numer"_s, n}, {u"nr_rozszerzenie"_s, u"FV/%1/2024"_s.arg(n)},
                         {u"data_dokumentu"_s, QDate(2024, 3, n)}, {u"lista_towarowa"_s, n},
                         {u"klient_nazwa"_s, u"Odbiorca"_s}, {u"vat1"_s, u"23"_s}, {u"netto1"_s, netto},
                         {u"wartosc_netto"_s, netto}, {u"wartosc_brutto"_s, netto}});
        }
    }
};

// The mode of the window W open in the main window; -1 when there is none.
template <typename W>
int trybOkna(const QMdiArea *mdi)
{
    // findChild searches all depths by type and gives the first match. As a template on the window
    // type, the function has a plain address for each window, which the case tables below store to
    // check several kinds in one loop. The -1 stays apart from the modes checked there, 0 for
    // entry and 1 from the browser.
    const W *w = mdi->findChild<W *>();
    return w ? w->tryb() : -1;
}

// The month dialog answered with March and OK.
void wybierzMarzec(testing_support::ModalScript &script)
{
    // Only registers the answer; it runs when the dialog comes up, so this has to be called before
    // the command that opens it, and the script has to live until then.
    script.on(u"frmRaportMiesiac"_s, [](QWidget *w) {
        auto *lista = testing_support::child<QComboBox>(w, "lstmies");
        // The index counts from 0, so 2 is the third entry, March.
        lista->setCurrentIndex(2);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand for any handler that listens to it.
        emit lista->activated(2);
        testing_support::click(w, "cmdok");
    });
}

// No company is opened here, so this fixes the state a user meets right after start-up. It differs
// from the state after a close, where the user items are disabled.
TEST_F(frmMainTest, BeforeAnyCompanyOnlySystemAndHelpWithTheUserItemsEnabled)
{
    for (const QString &name : kRobocze)
        EXPECT_FALSE(widoczne(name)) << name.toStdString();
    EXPECT_TRUE(widoczne(u"mnuSystem"_s));
    EXPECT_TRUE(widoczne(u"mnupomoc"_s));
    for (const QString &name : {u"mnuochrona"_s, u"mnuuser"_s, u"mnudbclose"_s, u"mnuporady"_s})
        EXPECT_TRUE(wlaczone(name)) << name.toStdString();
    EXPECT_FALSE(okno().FirmaOtwarta());
}

// Opens and closes one company and compares the menus, the status panels and g() on both sides, so
// that nothing of the company is left behind after the close.
TEST_F(frmMainTest, OpenShowsTheWorkingMenusAndCloseHidesThem)
{
    otworzFirme();
    EXPECT_TRUE(okno().FirmaOtwarta());
    for (const QString &name : kRobocze)
        EXPECT_TRUE(widoczne(name)) << name.toStdString();
    EXPECT_TRUE(widoczne(u"mnuBARCODE"_s));
    EXPECT_TRUE(widoczne(u"mnuNaprawB"_s));
    // Panel 1 shows the company, panel 2 the warehouse and panel 3, checked in the change of user,
    // the user.
    EXPECT_EQ(okno().panel(1)->text(), u"Firma testowa"_s);
    EXPECT_EQ(g().BiezacyMagazyn, 1);
    EXPECT_EQ(okno().panel(2)->text(), g().NazwaMagazynu);
    // The caption depends on the company's VAT setting: one with platnik_vat = 0 gets "&Rachunek -
    // Faktura" instead, as the settings test shows.
    EXPECT_EQ(okno().akcja(u"mnufaktura(0)"_s)->text(), u"&Faktura VAT"_s);

    okno().akcja(u"mnudbclose"_s)->trigger();
    EXPECT_FALSE(okno().FirmaOtwarta());
    EXPECT_EQ(g().BazaDanych, nullptr);
    for (const QString &name : kRobocze)
        EXPECT_FALSE(widoczne(name)) << name.toStdString();
    // Repair stays on offer without a company, unlike the working menus; the command then has to
    // cope with having nothing open.
    EXPECT_TRUE(widoczne(u"mnuNaprawB"_s));
    EXPECT_EQ(okno().panel(1)->text(), u"Nie została otworzona żadna firma"_s);
    // At start-up the first three and mnuporady are enabled, so a close does not simply bring the
    // start-up state back.
    for (const QString &name : {u"mnuochrona"_s, u"mnuuser"_s, u"mnudbclose"_s, u"mnudanefirmy"_s, u"mnuporady"_s})
        EXPECT_FALSE(wlaczone(name)) << name.toStdString();
}

TEST_F(frmMainTest, TheSameCompanyOpensTwiceInARow)
{
    const QString path = otworzFirme();
    // The component answers the company choice with this path, so the command is told to open the
    // very file that is already open.
    komponenty_->wybranaFirma = path;
    okno().akcja(u"mnufirmabiz(1)"_s)->trigger();
    EXPECT_TRUE(okno().FirmaOtwarta());
    EXPECT_EQ(okno().databasePath(), path);
}

// A choice given up (Escape on the company list) keeps the open company open, as does a new
// company not made.
TEST_F(frmMainTest, OpenCancelledKeepsTheCompanyOpen)
{
    const QString path = otworzFirme();
    // An empty path is how the component reports a choice that was given up.
    komponenty_->wybranaFirma.clear();
    okno().akcja(u"mnufirmabiz(1)"_s)->trigger();
    EXPECT_TRUE(okno().FirmaOtwarta());
    EXPECT_EQ(okno().databasePath(), path);
    // Index 0 is the command for a new company and index 1 the one for an existing company;
    // neither may close the current one before it has a file to open.
    okno().akcja(u"mnufirmabiz(0)"_s)->trigger();
    EXPECT_TRUE(okno().FirmaOtwarta());
    EXPECT_EQ(okno().databasePath(), path);
    // Shows that the choice really was asked for, so the unchanged company above is not merely the
    // result of a command that did nothing.
    EXPECT_TRUE(komponenty_->wywolania.contains(u"WybierzFirme"_s));
}

TEST_F(frmMainTest, AFailedOpenSaysWhyAndLeavesNothingOpen)
{
    // The expected text is only a part of the message; the file name in it is checked in the log
    // below.
    ScriptedUi::expectText(u"Nie można otworzyć firmy"_s, vbOK);
    // The file was never created in the test's folder, so the open has to fail on a missing file.
    EXPECT_FALSE(okno().OpenDb(QString(), dir_.filePath(u"brak.mdb"_s)));
    EXPECT_TRUE(ScriptedUi::log().at(0).text.contains(u"brak.mdb"_s));
    EXPECT_FALSE(okno().FirmaOtwarta());
    EXPECT_EQ(g().BazaDanych, nullptr);
    EXPECT_EQ(okno().panel(1)->text(), u"Nie została otworzona żadna firma"_s);
    // A failed open leaves the same disabled state as a close, not the enabled one of start-up.
    EXPECT_FALSE(wlaczone(u"mnuochrona"_s));
}

TEST_F(frmMainTest, CloseWithoutACompanyDoesNothing)
{
    okno().akcja(u"mnudbclose"_s)->trigger();
    EXPECT_TRUE(wlaczone(u"mnuochrona"_s)); // the start-up state stays
    // An empty call list means that the command reached none of the recorded components, so it
    // stopped before doing any work.
    EXPECT_TRUE(komponenty_->wywolania.isEmpty());
}

TEST_F(frmMainTest, SettingsOfTheCompanyAreLoaded)
{
    // The settings are changed in the file before the window opens it, because they are read
    // during the open. The inner block ends the test's own connection first, so the window does
    // not share the file with it.
    const QString path = nowaFirma();
    {
        auto dbFile = platform::db::Database::open(path);
        dbFile->execute(u"UPDATE firma SET platnik_vat = 0, miasto = 'Radom'"_s);
        // Some columns are set to NULL on purpose: the load has to give usable values for them as
        // well, for instance 2 in MiejscaIlosci although ilosc_przecinek holds nothing.
        dbFile->execute(u"UPDATE tparametry SET VAT_stawka2 = NULL, lewe_menu = 0, ilosc_przecinek = NULL, "
                        "tryb_magazynu = 3, druk_logo = 1"_s);
    }
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    const Globals &s = g();
    EXPECT_EQ(s.PlatnikVat, 0);
    EXPECT_EQ(s.MiastoFirmy, u"Radom"_s);
    EXPECT_EQ(okno().akcja(u"mnufaktura(0)"_s)->text(), u"&Rachunek - Faktura"_s);
    EXPECT_EQ(s.StawkiVat[1], u"23"_s);
    EXPECT_EQ(s.StawkiVat[2], u"0"_s);
    EXPECT_EQ(s.StawkiVat[6], u"zw"_s);
    EXPECT_EQ(s.TrybMagazynu, 3);
    EXPECT_EQ(s.DrukLogo, 1);
    EXPECT_EQ(s.MiejscaIlosci, 2);
    EXPECT_EQ(s.MarzeZakupu[5], Currency::fromUnits(50));
    // The window itself is never shown here, so isVisible() would be false in any case;
    // isVisibleTo() asks whether the toolbar would show with its window, and lewe_menu = 0 hides
    // it.
    EXPECT_FALSE(okno().Toolbar->isVisibleTo(&okno()));
}

TEST_F(frmMainTest, PrintFontsAndTheFirstOutputGoToThePrintState)
{
    const QString path = nowaFirma();
    // The connection is a temporary that ends with this statement, before OpenDb opens the same
    // file.
    platform::db::Database::open(path)->execute(
        u"UPDATE tparametry SET print_druk_font = 'Courier New', print_podglad_font = NULL"_s);
    // The print state is shared by the whole process. Starting from 0 makes sure that the 1
    // checked below was set by this open and not left by an earlier test.
    common::printState().TrybDruku = 0;
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    const common::PrintState &druk = common::printState();
    EXPECT_EQ(druk.CzcionkaDruku, u"Courier New"_s);
    EXPECT_EQ(druk.CzcionkaPodgladu, QString()) << "shown menus read the font again, without a default";
    EXPECT_EQ(druk.TrybDruku, 1) << "no stored choice: printouts start in the preview";
}

// A printer that cannot be chosen is said once the user has logged in, and the company still
// opens; a company opened after the login says it at once.
TEST_F(frmMainTest, AMissingPrinterIsReportedAfterTheLoginAndTheCompanyStillOpens)
{
    // Every attempt to choose a printer fails, whatever number is asked for.
    g().UstawDrukarke = [](qint32) { return false; };
    otworzFirme();
    EXPECT_TRUE(okno().FirmaOtwarta());
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << "not before the login";
    ScriptedUi::expectText(u"Proszę wybrać drukarkę do wydruków"_s, vbOK);
    // The message held back by the open comes out during the login; an expectation queued before
    // otworzFirme would not show that it was late.
    okno().Zaloguj();
    EXPECT_EQ(ScriptedUi::pending(), 0);
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Brak ustawionej drukarki"_s);

    // Now a user is logged in, so the same failure has to speak during OpenDb itself, and the open
    // still has to return true.
    ScriptedUi::expectText(u"Proszę wybrać drukarkę do wydruków"_s, vbOK);
    ASSERT_TRUE(okno().OpenDb(QString(), nowaFirma(u"druga.mdb"_s)));
    EXPECT_EQ(ScriptedUi::pending(), 0);
}
// A company file the program cannot work on is refused with a message naming the file and the
// cause, before anything of it is written; the good one opens.
class PlikFirmyTest : public ShellTest, public ::testing::WithParamInterface<tests::PrzypadekPliku> {};

// Runs once for each kind of file in PrzypadkiPlikow. The good kind passes through the same steps
// as the bad ones, which shows that the refusals come from the damage and not from the way the
// files are made.
TEST_P(PlikFirmyTest, ARefusedFileIsNamedWithItsCauseAndNotWrittenTo)
{
    const tests::PrzypadekPliku p = GetParam();
    const QString sciezka = dir_.filePath(QString::fromLatin1(p.nazwa) + u".mdb"_s);
    // Marks a file as one version newer than this program's structure, which the program has to
    // refuse rather than work on.
    tests::zrobPlik(nowaFirma(u"wzor.mdb"_s), sciezka, p.rodzaj, [](platform::db::Database &db) {
        db.execute(u"UPDATE wersja SET Wersja = ?"_s, {QString::number(CurrentStructureVersion + 1)});
    });
    // The open goes in as a callback for the helper to run; it returns what OpenDb returned.
    tests::sprawdzOtwarcie(sciezka, p, Aplikacja, CurrentStructureVersion,
                           [&] { return okno().OpenDb(QString(), sciezka); });
    // The window's own view and the shared database pointer have to agree for every kind: both set
    // for the good file, neither for the others.
    EXPECT_EQ(okno().FirmaOtwarta(), p.rodzaj == tests::RodzajPliku::Dobry);
    EXPECT_EQ(g().BazaDanych != nullptr, p.rodzaj == tests::RodzajPliku::Dobry);
}

// The last argument names each case, so that a failure shows the kind of file and not just an
// index.
INSTANTIATE_TEST_SUITE_P(Pliki, PlikFirmyTest, ::testing::ValuesIn(tests::PrzypadkiPlikow),
                         tests::nazwaPrzypadku);

// ---- rights -----------------------------------------------------------------------------

struct RightsCase {
    // What the login component returns. A single true grants everything and an empty list nothing;
    // otherwise the list has nine places, counted from 1 by only() and allBut(). Place 1 is the
    // administrator, 3 the purchases, 4 the sales and 7 the reports, as the cases and the tests
    // below use them.
    QList<bool> prawa;
    // Whether each of these four menus is enabled after the login.
    bool sprzedaz, raporty, slowniki, ustawienia;
    bool zaplatyWlasne, zaplatyKontrahentow; // the payment window opens for "mnukwm", for "mnukpm"
};

class RightsTest : public ShellTest, public ::testing::WithParamInterface<RightsCase> {};

// Checks the rights at two levels: the menus the login enables or greys out, and the check the two
// payment commands make themselves when they are triggered.
TEST_P(RightsTest, MenusFollowTheRights)
{
    const RightsCase c = GetParam();
    // Has to stand before SprLogowanie, which asks for the rights; a later change has no effect
    // until the next login.
    komponenty_->prawa = c.prawa;
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    EXPECT_EQ(wlaczone(u"mnuSprzedazBar"_s), c.sprzedaz);
    EXPECT_EQ(wlaczone(u"mnuraporty"_s), c.raporty);
    EXPECT_EQ(wlaczone(u"mnuslowniki"_s), c.slowniki);
    EXPECT_EQ(wlaczone(u"mnuustawieniabar"_s), c.ustawienia);
    EXPECT_TRUE(komponenty_->wywolania.contains(u"PobierzPrawa Jan"_s));

    // the payments of the own purchase documents need the purchase right, the customers' the sales right
    for (const auto &[polecenie, otwiera] :
         {std::pair{u"mnukwm"_s, c.zaplatyWlasne}, std::pair{u"mnukpm"_s, c.zaplatyKontrahentow}}) {
        SCOPED_TRACE(polecenie.toStdString());
        // One box comes up either way: a permitted user is first asked how to sort the payments, a
        // refused one gets the refusal. The pending() check below therefore proves that the
        // command ran in both cases.
        if (otwiera)
            ScriptedUi::expectText(u"Wg numerów - TAK, wg dat płatności - NIE"_s, vbYes);
        else
            ScriptedUi::expectText(u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s, vbOK);
        okno().akcja(polecenie)->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(okno().Okno(u"frmuzupelnianie_zaplat"_s) != nullptr, otwiera);
        // Both commands open a window of the same name. For only(3) the first opens it and the
        // second is refused; without this close the first window would still be found and look
        // like a failed refusal.
        okno().ZamknijOkno(u"frmuzupelnianie_zaplat"_s);
        QCoreApplication::processEvents();
    }
}

// Nine rights with one granted: only(7) sets index 6, the reports. The item has to lie between 1
// and 9, as it is used as an index without a check.
QList<bool> only(int item)
{
    QList<bool> r(9, false);
    r[item - 1] = true;
    return r;
}

// The reverse of only(): allBut(3) clears index 2, the purchases, and grants the other eight, the
// administrator's place among them.
QList<bool> allBut(int item)
{
    QList<bool> r(9, true);
    r[item - 1] = false;
    return r;
}

// The first two rows are the extremes, everything and nothing. only(7) and only(4) tie the reports
// and the sales to their own menus, and {false, true} shows that a short list is not taken for the
// one-item answer. allBut(3) and only(3) mirror each other: the payments of own purchases are the
// one thing refused, then the one thing allowed.
INSTANTIATE_TEST_SUITE_P(Lists, RightsTest,
                         ::testing::Values(RightsCase{{true}, true, true, true, true, true, true},
                                           RightsCase{{}, false, false, false, false, false, false},
                                           RightsCase{only(7), false, true, false, false, false, false},
                                           RightsCase{only(4), true, false, false, false, false, true},
                                           RightsCase{{false, true}, false, false, false, false, false, false},
                                           RightsCase{allBut(3), true, true, true, true, false, true},
                                           RightsCase{only(3), false, false, false, false, true, false}));

// The menu commands that need no right, read from the menu's commands: those that ask no right
// (the tools, the warehouse switch, the windows and help; "Ochrona", where the login component
// decides) and the four of "&Raporty" that only their menu guards (the right Raporty enables it).
// The browsers open and ask the right of the group they open on: without it they refuse and stop.
const QSet<QString> WejsciaBezPrawa = {
    u"mnuochrona"_s,  u"mnumagazynylst(0)"_s, u"mnuEwidencjaSprzedazy"_s, u"mnuJPKVAT"_s,  u"mnuJPKFA"_s,
    u"mnuJPK_V7M"_s,  u"mnuKalkulator"_s,     u"mnunotki"_s,              u"mnuBARCODE"_s, u"mnuServer(0)"_s,
    u"mnuServer(1)"_s, u"mnustatus"_s,        u"mnutlo"_s,                u"mnuokno(0)"_s, u"mnuokno(1)"_s,
    u"mnuminall"_s,   u"mnuzamknijall"_s,     u"mnuhelp1"_s,              u"mnuporady"_s,  u"mnuhotline"_s,
    u"mnuinfo"_s};
// The commands that end or switch the session: they need no right and open no working window.
const QSet<QString> KoniecSesji = {u"mnufirmabiz(0)"_s, u"mnufirmabiz(1)"_s, u"mnudbclose"_s, u"mnuuser"_s,
                                   u"mnukoniec"_s};

// A user without rights reaches no working window: not through any command of the menus (all of
// them walked, each enabled for the moment, so its own check is what is tried), a shortcut, a
// side-panel button or the document browser.
TEST_F(frmMainTest, EveryEntranceToAWindowRefusesAUserWithoutRights)
{
    // An empty list refuses every right, so whatever still opens has no check of its own.
    komponenty_->prawa = {};
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    const QString refusal = u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s;
    const testing_support::RightsWalk walk = testing_support::walkWithoutRights(
        okno(), okno().mdiArea(), WejsciaBezPrawa, KoniecSesji, refusal, {u"frmdokumenty_przegladanie"_s});
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();
    // Compared as whole sets, so it fails both when a command loses its check and when one listed
    // as open starts to refuse or is no longer reached by the walk.
    EXPECT_EQ(QSet<QString>(walk.open.begin(), walk.open.end()), WejsciaBezPrawa) << "every open entrance walked";
    // A sample from different menus that has to be among the refusals; it guards against a walk
    // that finds no faults because it skipped them.
    for (const QString &polecenie : {u"mnukwm"_s, u"mnudanefirmy"_s, u"mnuimportorvat"_s, u"mnuNaprawB"_s,
                                     u"mnufaktura(5)"_s, u"mnuzwrotdodostawcy"_s, u"mnurap_donosiciel"_s,
                                     u"mnukursywalut"_s, u"mnuserwis"_s, u"mnuetykiety"_s, u"mnuprzegladanieSprz"_s,
                                     u"mnufakturado(1)"_s, u"mnuPrzegladanieDokMag"_s})
        EXPECT_TRUE(walk.refused.contains(polecenie)) << polecenie.toStdString();
    // The entrances below need an open company. The session commands were handed to the walk as a
    // separate set, and this makes sure that none of them closed it.
    ASSERT_TRUE(okno().FirmaOtwarta());

    // The document browser opens editors through this class, so calling it directly tries that
    // path without a browser window. The last argument, which is told of kinds without an editor,
    // is of no interest here.
    OtwieraczeRejestru przegladarka(
        okno().mdiArea(), [this](QWidget *w) { return okno().PokazOkno(w); }, [](const QString &) {});
    // Returns a function, so the action is looked up when the entry is tried and not while the
    // table is built. If several actions shared the keys, the last one found would be used.
    const auto skrot = [this](const char *klawisze) {
        return [this, klawisze] {
            const QKeySequence szukany(QString::fromLatin1(klawisze));
            QAction *znaleziona = nullptr;
            for (QAction *a : okno().findChildren<QAction *>())
                if (a->shortcut() == szukany)
                    znaleziona = a;
            // ASSERT leaves only this inner function. The loop goes on, and the refusal that never
            // came then shows up as a pending expectation as well.
            ASSERT_NE(znaleziona, nullptr) << klawisze;
            znaleziona->trigger();
        };
    };
    // The side-panel buttons are found by object name under Toolbar and clicked even though the
    // window is not shown.
    const auto przycisk = [this](const char *nazwa) {
        return [this, nazwa] {
            auto *b = okno().Toolbar->findChild<QToolButton *>(QString::fromLatin1(nazwa));
            ASSERT_NE(b, nullptr) << nazwa;
            b->click();
        };
    };
    // One uniform list of entrances, so that the same four checks apply to shortcuts, buttons and
    // browser calls; a new entrance needs only a row here.
    const struct {
        const char *wejscie;
        std::function<void()> otworz;
    } wejscia[] = {
        {"Ctrl+T", skrot("Ctrl+T")},
        {"Ctrl+K", skrot("Ctrl+K")},
        {"Ctrl+U", skrot("Ctrl+U")},
        {"Ctrl+S", skrot("Ctrl+S")},
        {"Ctrl+Z", skrot("Ctrl+Z")},
        {"button Faktura", przycisk("Faktura")},
        {"button Paragon", przycisk("Paragon")},
        {"button FakturaProforma", przycisk("FakturaProforma")},
        {"button KartotekaKontrahentow", przycisk("KartotekaKontrahentow")},
        {"button SlownikTowarow", przycisk("SlownikTowarow")},
        {"button Platnosci", przycisk("Platnosci")},
        {"browser sales document", [&] { przegladarka.SprzedazPokazDokument(1, 1); }},
        {"browser sale from an order", [&] { przegladarka.SprzedazPokazZamowienie(1); }},
        {"browser collective document", [&] { przegladarka.SprzedazPokazDokumentZbiorczy(1, {1}); }},
        {"browser purchase", [&] { przegladarka.ZakupPokazDokument(1, 1); }},
        {"browser purchase from an order", [&] { przegladarka.ZakupPokazZamowienie(1); }},
        {"browser order", [&] { przegladarka.ZamowieniePokazDokument(1, 1); }},
        {"browser PW", [&] { przegladarka.MagazynowyPokazDokument(KindPW, 1, 1); }},
        {"browser MM", [&] { przegladarka.MagazynowyPokazDokument(KindMM, 1, 1); }},
        {"browser note", [&] { przegladarka.NotaPokazDokument(1); }},
    };
    // A box nobody expected ends up here and fails the test, so an entrance that gets past the
    // rights check and asks something else is noticed.
    ScriptedUi::setFailureHandler([](const QString &r) { ADD_FAILURE() << r.toStdString(); });
    // The program already has top-level widgets of its own; with this list, only those that appear
    // later count as opened by an entrance.
    const QWidgetList przed = QApplication::topLevelWidgets();
    // Clears away what the walk opened, so that the empty MDI area can be demanded after each
    // entrance. The command spares the tips and the background, so neither may be open at this
    // point.
    okno().mnuzamknijall_Click();
    for (const auto &w : wejscia) {
        ScriptedUi::expectText(refusal, vbOK);
        w.otworz();
        EXPECT_EQ(ScriptedUi::pending(), 0) << w.wejscie;
        EXPECT_TRUE(okno().mdiArea()->subWindowList().isEmpty()) << w.wejscie;
        // New top-level widgets are tolerated as long as they stay hidden; only one the user could
        // see counts as opened.
        for (QWidget *nowy : QApplication::topLevelWidgets())
            EXPECT_TRUE(przed.contains(nowy) || !nowy->isVisible()) << w.wejscie << " opened "
                                                                      << nowy->objectName().toStdString();
    }
}

// First every right except the administrator's, then the one-item answer for the same user. The
// second login alone brings the new rights in; the company is not opened again.
TEST_F(frmMainTest, AdministrativeToolsNeedTheAdminRight)
{
    QList<bool> rights(9, true);
    // Eight granted rights still must not open the tools, so no other right can stand in for place
    // 1.
    rights[0] = false; // everything but Admin
    komponenty_->prawa = rights;
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    ScriptedUi::expectText(u"Nie posiadasz uprawnień"_s, vbOK);
    okno().akcja(u"mnudel"_s)->trigger();
    EXPECT_EQ(okno().Okno(u"frmdel"_s), nullptr);

    komponenty_->prawa = {true};
    okno().SprLogowanie(u"Jan"_s);
    okno().akcja(u"mnudel"_s)->trigger();
    EXPECT_NE(okno().Okno(u"frmdel"_s), nullptr);
    okno().akcja(u"mnuserwis"_s)->trigger();
    EXPECT_NE(okno().Okno(u"frmBazaBezp"_s), nullptr);
}

// The repair has to close the company to work on its file, so the test compares the path
// afterwards to see that the same one was opened again.
TEST_F(frmMainTest, RepairClosesRepairsAndReopensTheCompany)
{
    const QString path = otworzFirme();
    okno().SprLogowanie(u"Admin"_s); // the one-item answer: every right, Admin too
    ScriptedUi::expectText(u"Funkcja naprawy została wykonana bez błędu."_s, vbOK);
    okno().akcja(u"mnuNaprawB"_s)->trigger();
    EXPECT_TRUE(okno().FirmaOtwarta());
    EXPECT_EQ(okno().databasePath(), path);
}

// The login works without a company and grants the right, so the command gets past its rights
// check and fails only because there is nothing to repair.
TEST_F(frmMainTest, RepairWithoutACompanySaysItFailed)
{
    okno().SprLogowanie(u"Admin"_s);
    ScriptedUi::expectText(u"Wystąpił błąd podczas próby naprawy bazy !"_s, vbOK);
    okno().akcja(u"mnuNaprawB"_s)->trigger();
    EXPECT_FALSE(okno().FirmaOtwarta());
}

TEST_F(frmMainTest, ChangeOfUserClosesTheWindowsAndLogsInAgain)
{
    otworzFirme();
    okno().akcja(u"mnuinfo"_s)->trigger();
    ASSERT_NE(okno().Okno(u"frmo"_s), nullptr);
    // Prepares the answer to the next login before the command asks for it: another user with the
    // reports alone, so that both the name and the rights have to change.
    komponenty_->uzytkownik = u"Ewa"_s;
    komponenty_->prawa = only(7);
    okno().akcja(u"mnuuser"_s)->trigger();
    // Windows that close by deleteLater() go only when the event loop delivers the deletion, and
    // no loop runs between these lines. Delivering it by hand lets the next check see the window
    // gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(okno().Okno(u"frmo"_s), nullptr);
    EXPECT_EQ(g().NazwaUzytkownika, u"Ewa"_s);
    EXPECT_EQ(okno().panel(3)->text(), u"Ewa"_s);
    EXPECT_TRUE(g().PrawoRaporty);
    EXPECT_FALSE(g().PrawoSprzedaz);
    // The change of user closes the windows but not the company.
    EXPECT_TRUE(okno().FirmaOtwarta());
}

TEST_F(frmMainTest, OchronaHandsTheNineRightNames)
{
    otworzFirme();
    // Set directly, without a login, because only the name handed on to the component matters
    // here.
    g().NazwaUzytkownika = u"Jan"_s;
    okno().akcja(u"mnuochrona"_s)->trigger();
    EXPECT_TRUE(komponenty_->wywolania.contains(u"AdministrujUzytkownikami Jan"_s));
    // One name for each place of the nine-item rights list, separated by commas.
    EXPECT_EQ(komponenty_->prawaAdministracji.split(u',').size(), 9);
}

// ---- warehouses -------------------------------------------------------------------------

TEST_F(frmMainTest, WarehouseItemsAndTheSwitchLoadTheCounters)
{
    // Follows the warehouses from the file to the menu and through a switch. The ids 3 and 7 leave
    // gaps on purpose, so that a menu position cannot pass for an id: item 1 carries 3 and item 2
    // carries 7.
    const QString path = nowaFirma();
    {
        auto f = platform::db::Database::open(path);
        // Each warehouse gets its own invoice counter, 11, 31 and 71, so the value in Liczniki
        // tells which row was loaded.
        f->execute(u"UPDATE magazyny SET Faktura = 11 WHERE id = 1"_s);
        f->insert(u"magazyny"_s, {{u"id"_s, 3}, {u"nazwa"_s, u"Hurtownia"_s}, {u"Faktura"_s, 31}});
        f->insert(u"magazyny"_s, {{u"id"_s, 7}, {u"nazwa"_s, u"Sklep"_s}, {u"Faktura"_s, 71}});
    }
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    QAction *first = okno().akcja(u"mnumagazynylst(1)"_s);
    QAction *second = okno().akcja(u"mnumagazynylst(2)"_s);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(okno().akcja(u"mnumagazynylst(0)"_s)->text(), u"&Główny"_s);
    EXPECT_EQ(first->text(), u"&Hurtownia"_s);
    EXPECT_EQ(first->data().toString(), u"3"_s);
    EXPECT_EQ(second->data().toString(), u"7"_s);
    EXPECT_EQ(g().Liczniki.NumerFVS, 11);

    // Opened only as a witness: it has to go with a real switch and stay when the current
    // warehouse is chosen again.
    okno().akcja(u"mnuinfo"_s)->trigger();
    second->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(g().BiezacyMagazyn, 7);
    EXPECT_EQ(g().Liczniki.NumerFVS, 71);
    EXPECT_EQ(okno().panel(2)->text(), u"Sklep"_s);
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(okno().akcja(u"mnumagazynylst(0)"_s)->isChecked());
    EXPECT_EQ(okno().Okno(u"frmo"_s), nullptr); // the switch closes the working windows

    okno().akcja(u"mnuinfo"_s)->trigger();
    second->trigger(); // the current one again: nothing closes
    EXPECT_NE(okno().Okno(u"frmo"_s), nullptr);

    okno().InitMagazyny(); // rebuilt, not doubled
    // Twelve entries with the three warehouses among them; a rebuild that only appended its items
    // would give more.
    EXPECT_EQ(okno().menu(u"mnuMagazynBar"_s)->actions().size(), 12);
}

TEST_F(frmMainTest, TheWarehousesDictionaryKeepsTheMenuInStepAndTheOtherWindowsOpen)
{
    const QString path = nowaFirma();
    {
        auto f = platform::db::Database::open(path);
        f->insert(u"magazyny"_s, {{u"id"_s, 3}, {u"nazwa"_s, u"Hurtownia"_s}});
    }
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    okno().SprLogowanie(u"Admin"_s);
    // A witness again: editing the dictionary rebuilds the menu, yet unlike a switch of the
    // warehouse it must not close this window.
    okno().akcja(u"mnuinfo"_s)->trigger();
    okno().akcja(u"mnumagazyny"_s)->trigger();
    auto *w = qobject_cast<Frmmagazyny *>(okno().Okno(u"Frmmagazyny"_s));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(okno().akcja(u"mnumagazynylst(1)"_s), nullptr);

    w->lstmagazyny->selectRow(1); // "Hurtownia"
    ScriptedUi::expectText(u"Czy na pewno chcesz skasować ten element"_s, vbYes);
    w->cmdco[2]->click();
    // The item disappears at once, with the company still open. A missing action comes back as a
    // null pointer, which is why the pointers are fetched anew after each change.
    EXPECT_EQ(okno().akcja(u"mnumagazynylst(1)"_s), nullptr);

    // Button 0 starts a new entry and button 2, used above, deletes the selected one; the name is
    // stored only with cmdok.
    w->cmdco[0]->click();
    w->txtnazwa->setText(u"Sklep"_s);
    w->cmdok->click();
    ASSERT_NE(okno().akcja(u"mnumagazynylst(1)"_s), nullptr);
    EXPECT_EQ(okno().akcja(u"mnumagazynylst(1)"_s)->text(), u"&Sklep"_s);
    EXPECT_NE(okno().Okno(u"frmo"_s), nullptr);
    EXPECT_NE(okno().Okno(u"Frmmagazyny"_s), nullptr);
}

// ---- windows ---------------------------------------------------------------------------

TEST_F(frmMainTest, ClosingAllKeepsTheTipsAndTheBackground)
{
    otworzFirme();
    okno().akcja(u"mnutlo"_s)->setChecked(true);
    // setChecked() does not emit triggered(), so the handler is called by hand to put the ticked
    // state into effect.
    okno().mnutlo_Click();
    okno().akcja(u"mnuporady"_s)->trigger();
    okno().akcja(u"mnuinfo"_s)->trigger();
    okno().akcja(u"mnuhotline"_s)->trigger();
    okno().akcja(u"mnuinfo"_s)->trigger(); // brought to the front, not opened twice
    // The background, the tips, the information and the hotline window; a second information
    // window would make it five.
    EXPECT_EQ(okno().mdiArea()->subWindowList().size(), 4);
    okno().mnuzamknijall_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(okno().Okno(u"frmporady"_s), nullptr);
    EXPECT_NE(okno().Okno(u"frmglowna_img"_s), nullptr);
    EXPECT_EQ(okno().Okno(u"frmo"_s), nullptr);
    EXPECT_EQ(okno().Okno(u"frmhotline"_s), nullptr);
}

TEST_F(frmMainTest, StatusAndBackgroundSwitchesAreRemembered)
{
    otworzFirme();
    QAction *status = okno().akcja(u"mnustatus"_s);
    EXPECT_TRUE(status->isChecked());
    status->trigger();
    // The main window is not shown, so the status bar is asked whether it would show together with
    // it.
    EXPECT_FALSE(okno().StatusBar->isVisibleTo(&okno()));
    EXPECT_FALSE(magazyn::Program::Przelacznik(u"status"_s));
    // Showing the menus again must not tick the item that was switched off: the remembered switch
    // decides.
    okno().UkryjMenu(false);
    EXPECT_FALSE(status->isChecked());

    QAction *tlo = okno().akcja(u"mnutlo"_s);
    tlo->trigger(); // on
    EXPECT_NE(okno().Okno(u"frmglowna_img"_s), nullptr);
    EXPECT_TRUE(magazyn::Program::Przelacznik(u"show_picture"_s));
    tlo->trigger(); // off
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(okno().Okno(u"frmglowna_img"_s), nullptr);
    EXPECT_FALSE(magazyn::Program::Przelacznik(u"show_picture"_s));
}

// ---- end ------------------------------------------------------------------------------

TEST_F(frmMainTest, TheBarcodeConfiguratorOpensOnceAmongTheWorkingWindows)
{
    otworzFirme();
    okno().akcja(u"mnuBARCODE"_s)->trigger();
    okno().akcja(u"mnuBARCODE"_s)->trigger();
    ASSERT_NE(okno().Okno(u"Kody_kreskowe"_s), nullptr);
    // Adds a bool for each subwindow, so it counts the windows of that name; Okno() alone would
    // not tell one from two.
    int open = 0;
    for (QMdiSubWindow *sub : okno().mdiArea()->subWindowList())
        open += sub->widget()->objectName() == u"Kody_kreskowe"_s;
    EXPECT_EQ(open, 1);
}

// The load reads BARCODE.ini of the program folder into the control-code list.
TEST_F(frmMainTest, TheLoadReadsTheBarcodeReadersControlCodes)
{
    // The file holds three codes in each case and only the count changes: 3 reads them, while 0
    // and 25 read none.
    const struct {
        const char *count;
        qint16 codes;
    } cases[] = {{"3", 3}, {"0", 0}, {"25", 0}}; // no room for more than 20: none
    magazyn::Program::UstawPrzelacznik(u"show_porady"_s, false);
    const QString ini = QDir(folderProgramu_).filePath(u"BARCODE.ini"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        platform::settings::WritePrivateProfileString(u"KOD_KONFIG"_s, u"ILOSC_STER"_s, QString::fromLatin1(c.count),
                                                      ini);
        // The keys 1 to 3 get the values 11 to 13, and the list in g() counts from 1 as well, so
        // place 1 holds 11 and place 3 holds 13.
        for (int k = 1; k <= 3; ++k)
            platform::settings::WritePrivateProfileString(u"KOD_KONFIG"_s, QString::number(k),
                                                          QString::number(10 + k), ini);
        okno().Form_Load();
        EXPECT_EQ(g().IloscSterujacych, c.codes);
        // In the second and third case the list still holds the codes of the first load, so the
        // zeros show that a load also empties what was there.
        EXPECT_EQ(g().KodySterujace[1], c.codes ? 11 : 0);
        EXPECT_EQ(g().KodySterujace[3], c.codes ? 13 : 0);
    }
}

TEST_F(frmMainTest, KoniecAnsweredNoKeepsEverythingOpen)
{
    otworzFirme();
    // The main window has to be on view here, because the outcome is read from its visibility.
    okno().show();
    ScriptedUi::expectText(u"Zakończyć pracę ?"_s, vbNo);
    okno().akcja(u"mnukoniec"_s)->trigger();
    EXPECT_TRUE(okno().isVisible());
    EXPECT_TRUE(okno().FirmaOtwarta());
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"KONIEC ?"_s);
}

// Leaving by the menu closes the window, and closing has a question of its own. A log of one entry
// shows that the answer given in the menu is not asked for again.
TEST_F(frmMainTest, KoniecAnsweredYesEndsWithoutASecondQuestion)
{
    otworzFirme();
    okno().show();
    ScriptedUi::expectText(u"Zakończyć pracę ?"_s, vbYes);
    okno().akcja(u"mnukoniec"_s)->trigger();
    EXPECT_FALSE(okno().isVisible());
    EXPECT_EQ(g().BazaDanych, nullptr);
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

TEST_F(frmMainTest, TheCloseBoxAsksOnceWithItsOwnTitle)
{
    okno().show();
    ScriptedUi::expectText(u"Zakończyć pracę ?"_s, vbNo);
    okno().close();
    EXPECT_TRUE(okno().isVisible());
    // The same question as in the menu but under another title, "Koniec?" instead of "KONIEC ?",
    // so the title tells which of the two paths asked.
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Koniec?"_s);
    // The first refusal must not be remembered: a second close asks anew and then takes place.
    ScriptedUi::expectText(u"Zakończyć pracę ?"_s, vbYes);
    okno().close();
    EXPECT_FALSE(okno().isVisible());
}

TEST_F(frmMainTest, ARegisterNeedsRateTwentyThree)
{
    otworzFirme();
    // Puts an old rate into the first slot, which is 23 in a new company, so that the command
    // warns instead of going on to print.
    g().StawkiVat[1] = u"22"_s;
    ScriptedUi::expectText(u"Przed wydrukiem ewidencji z 2011 roku"_s, vbOK);
    okno().akcja(u"mnuEwidencjaSprzedazy"_s)->trigger();
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Wydruk ewidencji VAT"_s);
}

// "Faktura RR" opens the RR editor with its number in its title; its lines take the flat-rate 7 %
// themselves, so no rate slot has to hold 7 and nothing is said of one, whatever the slots hold.
TEST_F(frmMainTest, TheRrInvoiceTakesItsRateWithoutASettingsSlot)
{
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    // A copy of the slots as loaded. Each turn starts from it, so the 7 written in one turn cannot
    // leak into another.
    const auto stawki = g().StawkiVat;
    for (const char *siodma : {"", "7"}) {
        SCOPED_TRACE(siodma);
        g().StawkiVat = stawki;
        if (*siodma)
            g().StawkiVat[3] = QString::fromLatin1(siodma);
        // Empties the log, so that the count of one below belongs to this turn alone.
        ScriptedUi::clear();
        ScriptedUi::expectInputText(u"Potwierdź numer dokumentu RR"_s, u"3"_s);
        okno().akcja(u"mnuRR"_s)->trigger();
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(ScriptedUi::log().size(), 1) << "the RR number alone is asked";
        auto *editor = okno().mdiArea()->findChild<frmDokumentZakup *>();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(g().DokumentRR);
        // The number typed into the box, 3, comes back in the title with the current year behind
        // it.
        EXPECT_TRUE(editor->findChild<CommandLabel *>()->Caption().startsWith(
            u"Faktura Vat RR nr 3/%1 z dnia"_s.arg(QDate::currentDate().year())))
            << editor->findChild<CommandLabel *>()->Caption().toStdString();
    }
}

// The directions the menu gives before the document browser opens name the browser's buttons as
// they are captioned ("Kliknąć przycisk KOREKTA" named a button the browser does not have).
TEST_F(frmMainTest, TheDirectionsNameTheBrowsersButtonsAsCaptioned)
{
    // Compares the directions with the captions found on the browser's own buttons, so renaming a
    // button without its directions makes the test fail.
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    const struct {
        const char *akcja;
        // Several names are joined by " lub ", so the last case expects "Kliknąć przycisk Faktura
        // lub Faktura fisk.".
        QStringList przyciski;
    } cases[] = {{"mnufakturakorygujaca", {u"Faktura korygująca"_s}},
                 {"mnuzwrotdodostawcy", {u"Faktura korygująca"_s}},
                 {"mnufakturado(1)", {u"Faktura"_s, u"Faktura fisk."_s}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.akcja);
        ScriptedUi::clear();
        ScriptedUi::expectText(u"Kliknąć przycisk "_s + c.przyciski.join(u" lub "_s), vbOK);
        okno().akcja(QString::fromLatin1(c.akcja))->trigger();
        EXPECT_EQ(ScriptedUi::pending(), 0);
        auto *przegladarka = okno().mdiArea()->findChild<frmdokumenty_przegladanie *>();
        ASSERT_NE(przegladarka, nullptr);
        QStringList podpisy;
        for (const QPushButton *b : przegladarka->findChildren<QPushButton *>())
            podpisy << testing_support::shownText(b->text()).trimmed();
        for (const QString &p : c.przyciski)
            EXPECT_TRUE(podpisy.contains(p)) << p.toStdString();
        // The browser has to be closed and really deleted before the next turn, or findChild would
        // return the old one.
        okno().mnuzamknijall_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(frmMainTest, TheSalesRegisterOfTheMonthChosenInThePreview)
{
    sprzedazeMarca();
    // Held in a variable so that it lasts for the whole test; a temporary would be gone before the
    // command runs.
    const ServiceWiring uslugi([this](QWidget *w) { okno().PokazOkno(w); });
    platform::print::RecorderDevice drukarka;
    // The program keeps only a pointer to this local device, so it is set back to nullptr before
    // the test ends.
    common::SetProgramPrinter(&drukarka);

    testing_support::ModalScript script;
    wybierzMarzec(script);
    script.on(u"frmPrintkopie"_s, [](QWidget *w) {
        testing_support::child<QCheckBox>(w, "chkpodglad")->setChecked(true);
        testing_support::click(w, "cmdok");
    });
    // The answer 0 asks for all pages. It comes after the month and the copies dialog, which the
    // script answers.
    ScriptedUi::expectInputText(u"Podaj numer strony (0 - wszystkie)"_s, u"0"_s);
    okno().akcja(u"mnuEwidencjaSprzedazy"_s)->trigger();

    auto *podglad = common::frmDrukPreview::instance();
    ASSERT_NE(podglad, nullptr);
    // The 16 invoices fill four pages, so three clicks lead from 1/4 to 4/4.
    QStringList strony{podglad->txtnumerstrony->text()};
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(podglad->cmdmove[1], Qt::LeftButton);
        strony.append(podglad->txtnumerstrony->text());
    }
    EXPECT_EQ(strony, (QStringList{u"1/4"_s, u"2/4"_s, u"3/4"_s, u"4/4"_s}));
    // The pages went to the preview alone; nothing may reach the printer before the user prints
    // from there.
    EXPECT_TRUE(drukarka.documents().isEmpty());

    // Cancel in the month dialog prints nothing and asks nothing
    ScriptedUi::clear();
    testing_support::ModalScript anuluj;
    anuluj.on(u"frmRaportMiesiac"_s, [](QWidget *w) { testing_support::click(w, "cmdanuluj"); });
    okno().akcja(u"mnuEwidencjaSprzedazy"_s)->trigger();
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    common::SetProgramPrinter(nullptr);
}

// The sales register asks for its page over no blank preview: a preview loaded for the run shows
// once its pages are drawn, and one already open shows the pages it holds while the next run asks.
TEST_F(frmMainTest, TheSalesRegistersPageIsAskedOverNoBlankPreview)
{
    sprzedazeMarca();
    const ServiceWiring uslugi([this](QWidget *w) { okno().PokazOkno(w); });
    platform::print::RecorderDevice drukarka;
    common::SetProgramPrinter(&drukarka);
    // The order matters: the second run relies on the preview that the first one leaves open with
    // its four pages.
    const struct {
        const char *name;
        bool widoczny; // the preview on view as the page is asked
        int stron;     // the pages it holds then
    } runs[] = {{"the first preview", false, 0}, {"the preview open with its 4 pages", true, 4}};
    for (const auto &r : runs) {
        SCOPED_TRACE(r.name);
        testing_support::ModalScript script;
        wybierzMarzec(script);
        script.on(u"frmPrintkopie"_s, [](QWidget *w) {
            testing_support::child<QCheckBox>(w, "chkpodglad")->setChecked(true);
            testing_support::click(w, "cmdok");
        });
        bool widoczny = false;
        // Starts at -1, which neither run expects, so a callback that was never called cannot pass
        // for an empty preview.
        int stron = -1;
        // The callback runs at the moment the page is asked for, the only time when a blank
        // preview could be seen; after the command the preview is visible in any case.
        ScriptedUi::expectInputText(u"Podaj numer strony (0 - wszystkie)"_s, u"0"_s, [&] {
            const auto *podglad = common::frmDrukPreview::instance();
            widoczny = podglad && podglad->isVisible();
            // A preview that does not exist yet, or has no device, counts as holding no pages.
            stron = podglad && podglad->device() ? podglad->device()->pageCount() : 0;
        });
        okno().akcja(u"mnuEwidencjaSprzedazy"_s)->trigger();
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(widoczny, r.widoczny);
        EXPECT_EQ(stron, r.stron);
        const auto *podglad = common::frmDrukPreview::instance();
        ASSERT_NE(podglad, nullptr);
        EXPECT_TRUE(podglad->isVisible()) << "the preview shows once its pages are drawn";
        EXPECT_EQ(podglad->device()->pageCount(), 4);
    }
    common::SetProgramPrinter(nullptr);
}

TEST_F(frmMainTest, TheCalculatorTriesBothAndAsksWhenNoneStarts)
{
    ScriptedUi::expectText(u"Nie ma kalkulatora w katalogu z Windows\r\nChcesz zrezygnować"_s, vbYes);
    okno().akcja(u"mnuKalkulator"_s)->trigger();
    // Two recorded starts: the second program is tried after the first fails, and the question
    // comes only when both have failed. Yes gives up.
    EXPECT_EQ(komponenty_->wywolania.filter(u"uruchom"_s).size(), 2);
}

TEST_F(frmMainTest, DadududeOpensPrzelewyOnItsDatabaseOrSaysItIsNotInstalled)
{
    otworzFirme();
    basMain::SetParametr(u"baza_przelewy"_s, u"przelewy.mdb"_s);
    using P = magazyn_shell_test::Komponenty::Przelewy;
    const struct {
        P przelewy;
        bool wywolany;
        bool komunikat;
    } cases[] = {{P::Jest, true, false}, {P::Brak, false, true}, {P::Pada, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.przelewy));
        komponenty_->przelewy = c.przelewy;
        komponenty_->wywolania.clear();
        // Also empties the log, which the first case needs for its check that nothing was said.
        ScriptedUi::clear();
        if (c.komunikat)
            ScriptedUi::expectText(u"Brak zainstalowanego programu Dadudude/Duve"_s, vbOK);
        okno().akcja(u"mnuServer(0)"_s)->trigger();
        EXPECT_EQ(komponenty_->wywolania.filter(u"UruchomZBaza"_s),
                  c.wywolany ? QStringList{u"UruchomZBaza przelewy.mdb"_s} : QStringList{});
        EXPECT_EQ(ScriptedUi::pending(), 0);
        if (c.komunikat)
            EXPECT_EQ(ScriptedUi::log().constLast().flags, vbOKOnly) << "no icon";
        else
            EXPECT_TRUE(ScriptedUi::log().isEmpty());
    }
}

TEST_F(frmMainTest, TheOldSalesRegisterItemSaysItsGridCannotBeLoaded)
{
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    ScriptedUi::expectText(u"Error loading DBGRID32.oca"_s, vbOK);
    okno().akcja(u"mnufakturaW"_s)->trigger();
    EXPECT_EQ(ScriptedUi::log().constLast().title, u"Error"_s);
}

// Dodatki > "Duve": kasa's server opens kasa on the company of baza_kasa; a kasa that is not
// there or fails says so plainly.
TEST_F(frmMainTest, DuveOpensKasaOnItsCompanyOrSaysItIsNotThere)
{
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    basMain::SetParametr(u"baza_kasa"_s, u"kasa1.mdb"_s);
    const QString odmowa = u"Plik „kasa1.mdb” jest tylko do odczytu."_s;
    // A server written for this test that notes which company it was asked to open. The list
    // belongs to the loop below, so the pointer has to be set before the call.
    struct Kasa final : IKasaServer {
        QStringList *otwarte = nullptr;
        bool blad = false, odmawia = false;
        QString odmowa;
        bool WystawPlatnosc(const ParametryPlatnosci &) override { return false; }
        void UruchomZBaza(const QString &baza) override
        {
            // The two failures differ in kind. A plain exception ends in the general message that
            // the program is not installed, while the text of a ServerError is shown to the user
            // as it stands. The file name is noted only after both checks, so a failed call leaves
            // the list empty.
            if (blad)
                throw std::runtime_error("no reply");
            if (odmawia)
                throw platform::shell::ServerError(platform::shell::ServerErrors::Failed, odmowa);
            *otwarte << baza;
        }
    };
    const struct {
        const char *name;
        bool jest, blad, odmawia = false;
    } cases[] = {{"kasa answers", true, false},
                 {"kasa is not there", false, false},
                 {"kasa fails", true, true},
                 {"kasa refuses the company file", true, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList otwarte;
        // The factory refers to variables of this turn, so it is valid only within it and is set
        // anew for each case. A null result means that the server is not there.
        komponenty_->kasa = [&]() -> std::unique_ptr<IKasaServer> {
            if (!c.jest)
                return nullptr;
            auto k = std::make_unique<Kasa>();
            k->otwarte = &otwarte;
            k->blad = c.blad;
            k->odmawia = c.odmawia;
            k->odmowa = odmowa;
            return k;
        };
        const bool udane = c.jest && !c.blad && !c.odmawia;
        if (c.odmawia)
            ScriptedUi::expectText(odmowa, vbOK);
        else if (!udane)
            ScriptedUi::expectText(u"Brak zainstalowanego programu Dadudude/Duve"_s, vbOK);
        okno().akcja(u"mnuServer(1)"_s)->trigger();
        EXPECT_EQ(otwarte, udane ? QStringList{u"kasa1.mdb"_s} : QStringList());
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

TEST_F(frmMainTest, TheV7MFileFromTheMenuWithTheMonthAndTheAddressAsked)
{
    // Makes the tax file from the menu and reads it back from the program folder, then cancels the
    // same month dialog to see that nothing is written.
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    g().DataRobocza = QDate(2024, 1, 15); // what the window's loading sets
    // The tax number is stored with dashes; the file name below carries it without them, as
    // 1234563218.
    db().execute(u"UPDATE firma SET nazwa = ?, nip2 = ?, kod_us = ?"_s,
                 {u"Hurtownia Żółw"_s, u"123-456-32-18"_s, u"1471"_s});
    // The month dialog gives a month without a year. The row is dated in the present year although
    // DataRobocza lies in 2024, and the totals below show that it is counted.
    const QDate dzien(QDate::currentDate().year(), 3, 5);
    suite_test::StoredByHand(
        u"dokumenty_sprzedazy"_s,
        db().insert(u"dokumenty_sprzedazy"_s,
                    {{u"rodzaj"_s, u"FVS"_s}, {u"nr_rozszerzenie"_s, u"FV/1"_s}, {u"data_dokumentu"_s, dzien},
                     {u"data_transakcji"_s, dzien}, {u"klient_nazwa"_s, u"Odbiorca"_s}, {u"vat1"_s, u"23"_s},
                     {u"netto1"_s, QVariant::fromValue(Currency::fromUnits(100))},
                     {u"vat1_w"_s, QVariant::fromValue(Currency::fromUnits(23))}}),
        u"a document stored by hand with its rate totals alone, as the tax file reads it"_s);

    testing_support::ModalScript script;
    wybierzMarzec(script);
    // The address typed here has to come back in the Email element of the file.
    ScriptedUi::expectInputText(u"Adres e-mail firmy"_s, u"biuro@zolw.pl"_s);
    ScriptedUi::expectText(u"został zapisany"_s, vbOK);
    okno().akcja(u"mnuJPK_V7M"_s)->trigger();

    EXPECT_EQ(g().WybranyMiesiac, 3);
    // Made of the tax number, the chosen month 3 and the date in DataRobocza, not the date of the
    // run.
    const QString nazwa = u"JPK_V7M_v2_1234563218_3_2024-01-15.xml"_s;
    QFile plik(QDir(folderProgramu_).filePath(nazwa));
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly)) << nazwa.toStdString();
    const QByteArray dane = plik.readAll();
    EXPECT_TRUE(magazyn_jpk_test::ValidByItsSchema(dane, jpk::RodzajPliku::V7M));
    EXPECT_TRUE(dane.contains("<Email>biuro@zolw.pl</Email>\r\n"));
    // The net of 100 and the VAT of 23 of the one stored document, written without decimals and
    // with CRLF line ends.
    EXPECT_TRUE(dane.contains("<K_19>100</K_19>\r\n<K_20>23</K_20>\r\n"));
    EXPECT_EQ(ScriptedUi::log().last().text, u"Plik "_s + nazwa + u" został zapisany na dysku w katalogu z programem - "_s +
                                                 QDir::toNativeSeparators(folderProgramu_) + QDir::separator());

    // Cancel in the month dialog: nothing is asked and nothing written
    ScriptedUi::clear();
    // Removes the file just made, so that an empty folder listing afterwards proves the cancelled
    // command wrote nothing.
    QFile::remove(plik.fileName());
    testing_support::ModalScript anuluj;
    anuluj.on(u"frmRaportMiesiac"_s, [](QWidget *w) { testing_support::click(w, "cmdanuluj"); });
    okno().akcja(u"mnuJPKVAT"_s)->trigger();
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    EXPECT_EQ(QDir(folderProgramu_).entryList({u"*.xml"_s}), QStringList());
}

TEST_F(frmMainTest, TheBrowserOpensTheBuiltEditors)
{
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    // Collects the names of documents for which no editor is built. It has to stay empty until the
    // last call of the test.
    QStringList niezbudowane;
    OtwieraczeRejestru otwieracze(
        okno().mdiArea(), [this](QWidget *w) { return okno().PokazOkno(w); },
        [&](const QString &f) { niezbudowane.append(f); });
    // A document deleted meanwhile is told by the editor that was opened for it.
    const struct {
        std::function<void()> otworz;
        const char *komunikat;
        std::function<bool()> otwarte;
    } cases[] = {
        {[&] { otwieracze.ZakupPokazDokument(999, 1); }, "Nie ma takiego dokumentu.",
         [this] { return okno().mdiArea()->findChild<frmDokumentZakup *>() != nullptr; }},
        {[&] { otwieracze.ZakupPokazZamowienie(999); }, "Nie ma takiego zamówienia.",
         [this] { return okno().mdiArea()->findChild<frmDokumentZakup *>() != nullptr; }},
        {[&] { otwieracze.ZamowieniePokazDokument(999, 2); }, "Nie ma takiego zamówienia.",
         [this] { return okno().mdiArea()->findChild<frmZamowienie *>() != nullptr; }},
    };
    for (const auto &c : cases) {
        ScriptedUi::expectText(QString::fromUtf8(c.komunikat), vbOK);
        c.otworz();
        EXPECT_TRUE(c.otwarte()) << c.komunikat;
    }
    // Each warehouse kind opens its own window in the browser's mode.
    const struct {
        int rodzaj;
        int (*trybOkna)(const QMdiArea *);
    } magazynowe[] = {{KindProtocol, &trybOkna<frmprot_zniszcz>}, {KindRW, &trybOkna<frmpwrw>}, {KindMM, &trybOkna<frmmm>}};
    for (const auto &c : magazynowe) {
        // The mode 1 passed here has to arrive in the window that belongs to the kind.
        otwieracze.MagazynowyPokazDokument(c.rodzaj, 999, 1);
        EXPECT_EQ(c.trybOkna(okno().mdiArea()), 1) << c.rodzaj;
    }
    // Kind 4 has no editor, so its name goes to the callback. A list of exactly one entry also
    // shows that the kinds above did not end there.
    otwieracze.MagazynowyPokazDokument(4, 1, 1);
    EXPECT_EQ(niezbudowane, QStringList{u"Dokumenty magazynowe"_s});
}

TEST_F(frmMainTest, TheWarehouseMenuOpensItsEditorsInEntryMode)
{
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    // Granted directly in the shared state after the login, so the commands do not depend on the
    // list the component returned.
    g().PrawoMagazyn = true;
    const struct {
        const char *akcja;
        int (*trybOkna)(const QMdiArea *);
    } cases[] = {{"mnuprotokolzniszczenia", &trybOkna<frmprot_zniszcz>},
                 {"mnurw_s", &trybOkna<frmpwrw>},
                 {"mnumm", &trybOkna<frmmm>}};
    for (const auto &c : cases) {
        okno().akcja(QString::fromLatin1(c.akcja))->trigger();
        // The menu opens the same windows as the browser but in mode 0, for entering a new
        // document.
        EXPECT_EQ(c.trybOkna(okno().mdiArea()), 0) << c.akcja;
    }
}

TEST_F(frmMainTest, ServicesOpenTheOneServicesWindow)
{
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    okno().akcja(u"mnuUslugi"_s)->trigger();
    auto *uslugi = okno().mdiArea()->findChild<frmUslugi *>();
    ASSERT_NE(uslugi, nullptr);
    EXPECT_TRUE(uslugi->isVisible());
    // The pointer is used again after close(), so the window has to be hidden and not deleted;
    // opening it again must bring back this same window.
    uslugi->close();
    okno().akcja(u"mnuUslugi"_s)->trigger();
    EXPECT_EQ(okno().mdiArea()->findChildren<frmUslugi *>().size(), 1);
    EXPECT_TRUE(uslugi->isVisible());
}

TEST_F(frmMainTest, RefreshingAllReachesTheCustomerCard)
{
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    db().insert(u"kontrahenci"_s, {{u"nazwa"_s, u"Adam"_s}});
    okno().Toolbar->findChild<QToolButton *>(u"KartotekaKontrahentow"_s)->click();
    auto *lista = okno().mdiArea()->findChild<frmListaKontrahentow *>();
    ASSERT_NE(lista, nullptr);
    frmkontrahenci *karta = lista->karta();
    // The starting number of groups is read and not assumed, so the test does not depend on what a
    // new company holds.
    const int grupy = karta->lstgrupa->count();

    // another desk adds a customer group meanwhile
    db().insert(u"grupy_kontrahentow"_s, {{u"nazwa"_s, u"Hurtownicy"_s}});
    // The card was built before the new group existed, so only a refresh that passes through the
    // list to its card can bring the group in.
    okno().RefreshAll();
    EXPECT_EQ(karta->lstgrupa->count(), grupy + 1);
    EXPECT_GE(karta->lstgrupa->findText(u"Hurtownicy"_s), 0);
}

} // namespace

// Goes through the whole import wizard as a user would: a refusal first, then the goods with their
// rates, then the two groups of customers, and in the end the company's tables are read. The steps
// build on each other, so an expectation has to be queued right before the click that brings up
// its box.
TEST_F(frmMainTest, TheDosImportRunsFromTheMenuToItsEndPage)
{
    komponenty_->prawa = {};
    otworzFirme();
    okno().SprLogowanie(u"Jan"_s);
    ScriptedUi::expectText(u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s, vbOK);
    okno().akcja(u"mnuimportorvat"_s)->trigger();
    EXPECT_EQ(okno().Okno(u"frmimport"_s), nullptr);

    komponenty_->prawa = {true};
    okno().SprLogowanie(u"Jan"_s);
    okno().akcja(u"mnuimportorvat"_s)->trigger();
    // Triggered twice on purpose: the second call has to bring the open wizard forward and not
    // start another.
    okno().akcja(u"mnuimportorvat"_s)->trigger();
    ASSERT_EQ(okno().mdiArea()->findChildren<frmimport *>().size(), 1);
    frmimport &w = *okno().mdiArea()->findChild<frmimport *>();
    EXPECT_TRUE(w.isVisible());
    const auto klik = [](QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); };

    klik(w.cmddalej);
    // IMPORT_TEST_DATA comes from the build as a string literal and is joined with the file name
    // by the compiler, so it cannot be replaced by a variable.
    w.txtpath->setText(QStringLiteral(IMPORT_TEST_DATA "/dos/LOKALE.DBF"));
    klik(w.cmddalej);
    klik(w.cmddalej);
    // the DOS file's 22 % and 7 % are none of the new company's rates
    ScriptedUi::expectText(u"Stawki VAT, których nie ma w ustawieniach firmy: 22, 7, 220."_s, vbOK);
    klik(w.cmddalej); // goods of DOS warehouse 7 into the first warehouse
    klik(w.cmddalej);
    EXPECT_EQ(w.windowTitle(), u"Kreator importu - Koniec"_s);
    // The order of the parts matters: it says how the DOS address line is split into street,
    // postcode and town.
    for (const QString &czesc : {u"Ulica"_s, u"Kod"_s, u"Miasto"_s}) {
        w.ListaProp->findItems(czesc, Qt::MatchExactly).first()->setSelected(true);
        klik(w.AddItem);
    }
    // One click brings up two boxes, so both are queued before it.
    ScriptedUi::expectText(u"Źle podałeś umiejscowienie kodu"_s, vbOK);
    ScriptedUi::expectText(u"Skrócone wartości za długie dla kartoteki: 4"_s, vbOK);
    klik(w.cmdwszyscy);
    // After the first group the page stays and its label turns to "Odbiorcy"; the second click on
    // the same button imports that group.
    EXPECT_EQ(w.lblkto->text(), u"Odbiorcy"_s);
    ScriptedUi::expectText(u"Skrócone wartości za długie dla kartoteki: 1"_s, vbOK);
    klik(w.cmdwszyscy);
    // On the end page the cancel button becomes "Koniec" and neither direction is left, so the
    // import cannot be run again from here.
    EXPECT_TRUE(w.pickoniec->isVisible());
    EXPECT_EQ(w.cmdanuluj->text(), u"Koniec"_s);
    EXPECT_FALSE(w.cmddalej->isEnabled());
    EXPECT_FALSE(w.cmdwstecz->isEnabled());

    EXPECT_EQ(db().scalar(u"SELECT INDEKS FROM towary WHERE nr_magazynu=1"_s).toString(), u"A2"_s); // "zw"
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM kontrahenci WHERE odbiorca=0"_s).toInt(), 4);
    // True is stored as -1 in this column, so the two counts together make the six imported
    // customers.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM kontrahenci WHERE odbiorca=-1"_s).toInt(), 2);
    // The name checks that the Polish letters of the DOS file were converted, and the town that
    // the address was split in the chosen order.
    EXPECT_EQ(db().scalar(u"SELECT miasto FROM kontrahenci WHERE nazwa='Sklep Ąę'"_s).toString(), u"Warszawa"_s);

    klik(w.cmdanuluj);
    QCoreApplication::processEvents();
    EXPECT_EQ(okno().Okno(u"frmimport"_s), nullptr);
}
