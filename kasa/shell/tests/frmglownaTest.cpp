// The main window of kasa: menus without and with a company, the rights on them, the company
// open and its failures, the commands still to come, the start-up's defaults and the end.
#include "common/print/PrintState.h"
#include "common/procedures/ProcedureState.h"
#include "components/companies/CompanyList.h"
#include "components/companies/CompanyStore.h"
#include "kasa/core/Globals.h"
#include "kasa/schema/PoprawBaze.h"
#include "kasa/schema/clsStrukturaBazy.h"
#include "kasa/shell/Program.h"
#include "kasa/shell/Start.h"
#include "common/shell/tests/support/Odcisk.h"
#include "kasa/shell/MaleOkna.h"
#include "kasa/shell/Wejscia.h"
#include "kasa/shell/tests/support/ShellTestSupport.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include "tests/support/PlikiFirm.h"
#include "tests/support/RightsWalk.h"
#include "tests/support/QtPrint.h"
#include "tests/support/ModalScript.h"
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace kasa;
using kasa_shell_test::ShellTest;
using platform::settings::GetAllSettings;
using platform::ui::ScriptedUi;

namespace {

// Drives the main window by its menu actions and OpenDb, then checks the menus, the title, the
// message boxes and the state behind g(). ShellTest supplies the window, the company files and a
// record of the service calls; a test opens a company with otworzFirme, logs in with zaloguj and
// triggers commands by name. Two things govern a working menu: an open company makes it visible,
// and the rights from the login make it enabled. Expected boxes are queued in ScriptedUi before
// the step that shows them. The plain tests at the end run the start-up code without this window.
class frmglownaTest : public ShellTest { };

TEST_F(frmglownaTest, WithoutACompanySystemAndHelpOnlyWithACompanyEveryMenuAndBackAfterClose)
{
    okno().Form_Load();
    EXPECT_EQ(widoczneMenu(), (QStringList{u"System"_s, u"Pomoc"_s}));
    // The list holds visible items whether enabled or not: Ochrona is in it although the next
    // checks find it disabled, while Dane firmy and Import danych are hidden and so missing.
    EXPECT_EQ(pozycje(u"mnusystem"_s),
              (QStringList{u"Nowa firma"_s, u"Otwórz firmę..."_s, u"Zamknij firmę"_s, u"Ochrona"_s,
                           u"Zmień użytkownika"_s, u"Koniec"_s}));
    EXPECT_FALSE(dostepne(u"mnuochrona"_s));
    EXPECT_FALSE(dostepne(u"mnuuser"_s));
    EXPECT_EQ(okno().windowTitle(), u"Duve"_s);
    okno().akcja(u"mnuclosedb"_s)->trigger(); // no company: nothing happens
    EXPECT_TRUE(ScriptedUi::log().isEmpty());

    otworzFirme(u"Kantor Żuraw"_s);
    EXPECT_EQ(widoczneMenu(),
              (QStringList{u"System"_s, u"Dokumenty"_s, u"Operacje"_s, u"Raporty"_s, u"Słowniki"_s, u"Okna"_s,
                           u"Pomoc"_s}));
    EXPECT_EQ(pozycje(u"mnusystem"_s),
              (QStringList{u"Nowa firma"_s, u"Otwórz firmę..."_s, u"Dane firmy"_s, u"Import danych"_s,
                           u"Zamknij firmę"_s, u"Ochrona"_s, u"Zmień użytkownika"_s, u"Koniec"_s}));
    EXPECT_EQ(pozycje(u"mnudokumenty"_s),
              (QStringList{u"KP - Duve przyjmie"_s, u"KW - Duve wyda"_s, u"RK - Raport kasowy"_s,
                           u"Przeglądanie/Korekta"_s}));
    // Only the first five entries are compared, whatever follows them. Toolbar and the one-window
    // switch belong to this menu too but are hidden, so they do not appear.
    EXPECT_EQ(pozycje(u"mnuokna"_s).mid(0, 5),
              (QStringList{u"Status"_s, u"Kaskada"_s, u"Uporządkuj ikony"_s, u"Zamknij wszystkie"_s,
                           u"Zminimalizuj wszystkie"_s}));
    EXPECT_EQ(okno().windowTitle(), u"Duve - [Kantor Żuraw]"_s);
    // Changing the user depends on an open company: the same item was disabled above, before one
    // was opened.
    EXPECT_TRUE(dostepne(u"mnuuser"_s));

    okno().akcja(u"mnuclosedb"_s)->trigger();
    EXPECT_EQ(widoczneMenu(), (QStringList{u"System"_s, u"Pomoc"_s}));
    EXPECT_EQ(okno().windowTitle(), u"Duve"_s);
    EXPECT_EQ(g().BazaDanych, nullptr);
}

// Rights as the login component answers them, on the menus before, with and after a company.
struct RightsCase {
    const char *name;
    // Also the text expected in the status bar's panel 3. An empty name stands for no login and
    // gives no rights, even with an answer of {true}.
    QString user;
    // Read by position as Admin, Dane firmy, Dokumenty, Operacje, Raporty, Słowniki, with missing
    // places counting as false. A single true grants everything. So {true, true, true} enables
    // Dane firmy and Dokumenty, and through Admin also Import danych and Ochrona, but not
    // Operacje, Raporty or Słowniki.
    QList<bool> answer;
    std::array<bool, 7> enabled; // Dane firmy, Dokumenty, Operacje, Raporty, Słowniki, Import danych, Ochrona
};

class MenuRights : public frmglownaTest, public ::testing::WithParamInterface<RightsCase> { };

TEST_P(MenuRights, SetWithoutACompanyShowWhenOneOpensAndHoldAfterItsClose)
{
    const RightsCase &c = GetParam();
    // The order must match the enabled array, since both are read with the same index. Ochrona
    // stands last because it alone stays visible without a company; the first six are the ones
    // that hide.
    const QStringList gated{u"mnufirmadane"_s, u"mnudokumenty"_s, u"mnuoperacjebar"_s, u"mnuraport"_s,
                            u"mnuslowniki"_s,  u"mnuImportWin"_s, u"mnuochrona"_s};
    // Run after both opens, so the second open is held to exactly the same rights and user name as
    // the first.
    const auto check = [&](const char *when) {
        for (int i = 0; i < gated.size(); ++i)
            EXPECT_EQ(dostepne(gated[i]), c.enabled[std::size_t(i)]) << when << " " << gated[i].toStdString();
        EXPECT_EQ(okno().panel(3)->text(), c.user) << when;
    };
    zaloguj(c.user, c.answer); // no company yet: the working menus are hidden
    // The path is kept so that the same file can be opened again below.
    const QString path = otworzFirme();
    check("first open");
    okno().CloseDB();
    for (const QString &name : gated.mid(0, 6))
        EXPECT_FALSE(widoczne(name)) << name.toStdString();
    EXPECT_FALSE(dostepne(u"mnuochrona"_s)) << "shown, enabled only with a company";
    EXPECT_EQ(okno().panel(3)->text(), c.user) << "the user's name stays";
    // No new login comes before this open: the window has to apply the rights it was given before
    // the first company was opened.
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    check("open again");
}

// An empty pair of braces in the last place sets all seven flags to false. In "Six" the first
// answer, Admin, is false, so Import danych and Ochrona stay disabled although Dane firmy,
// Operacje and Raporty are granted.
INSTANTIATE_TEST_SUITE_P(
    Answers, MenuRights,
    ::testing::Values(RightsCase{"Empty", u"Ewa"_s, {}, {}}, RightsCase{"OneFalse", u"Ewa"_s, {false}, {}},
                      RightsCase{"OneTrue", u"Ewa"_s, {true}, {true, true, true, true, true, true, true}},
                      RightsCase{"Six",
                                 u"Ewa"_s,
                                 {false, true, false, true, true, false},
                                 {true, false, true, true, false, false, false}},
                      RightsCase{"ThreeAdminDaneDokumenty",
                                 u"Ewa"_s,
                                 {true, true, true},
                                 {true, true, false, false, false, true, true}},
                      RightsCase{"NoLogin", QString(), {true}, {}}),
    [](const ::testing::TestParamInfo<RightsCase> &i) { return std::string(i.param.name); });

// The menu commands that need no right: those the rights table leaves out, read from it (the
// windows and the help); the commands that end or switch the session are not triggered.
const QSet<QString> WejsciaBezPrawa = {u"mnustatus"_s,   u"mnuokno(0)"_s, u"mnuokno(1)"_s, u"mnucloseall"_s,
                                       u"mnuminall"_s,   u"mnuspis"_s,    u"mnuszukaj"_s,  u"mnuo"_s};
// Triggering one of these in the middle of the walk would close the company or the program and
// leave the remaining commands to be tried in another state. The check after the walk that the
// company is still open relies on leaving them out.
const QSet<QString> KoniecSesji = {u"mnufirmabiz(0)"_s, u"mnuopen(1)"_s, u"mnuclosedb"_s, u"mnuuser"_s,
                                   u"mnukoniec"_s};

// A user without rights reaches no window through any command of the menus: every one walked,
// each enabled for the moment (a stale menu state), so its own check is what is tried.
TEST_F(frmglownaTest, EveryCommandAsksItsRightAgainAndOchronaHandsTheRightNames)
{
    otworzFirme();
    zaloguj(u"Ewa"_s, {});
    // The walk sorts the commands into those refused with this message and those that went
    // through, and collects anything else as faults. The checks below compare both groups with the
    // rights table.
    const testing_support::RightsWalk walk = testing_support::walkWithoutRights(
        okno(), okno().mdiArea(), WejsciaBezPrawa, KoniecSesji,
        u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s);
    ScriptedUi::setFailureHandler([](const QString &r) { ADD_FAILURE() << r.toStdString(); });
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();
    // Compared as sets, so order and repeats do not count, but a command missing from the walk or
    // one open without being listed fails the test.
    EXPECT_EQ(QSet<QString>(walk.open.begin(), walk.open.end()), WejsciaBezPrawa) << "every open entrance walked";
    // The window's behaviour and the table must agree in both directions: a refused command has a
    // right in the table, an open one has none.
    for (const QString &polecenie : walk.refused)
        EXPECT_TRUE(Wejscia::PrawoPolecenia(polecenie).has_value()) << polecenie.toStdString();
    for (const QString &polecenie : WejsciaBezPrawa)
        EXPECT_FALSE(Wejscia::PrawoPolecenia(polecenie).has_value()) << polecenie.toStdString();
    // Names some commands outright, because the loop over the refused ones would also pass if the
    // walk had refused nothing.
    for (const QString &polecenie : {u"mnufirmadane"_s, u"mnuImportWin"_s, u"mnuochrona"_s, u"mnudok(0)"_s,
                                     u"mnuprzeglad"_s, u"mnuBilansKasy"_s, u"mnuraporty(10)"_s, u"mnusl(2)"_s})
        EXPECT_TRUE(walk.refused.contains(polecenie)) << polecenie.toStdString();
    EXPECT_TRUE(okno().FirmaOtwarta());

    zaloguj(u"Admin"_s, {true});
    // Drops the calls recorded so far, so the comparison below sees only what the Ochrona command
    // does.
    uslugi_->wywolania.clear();
    okno().akcja(u"mnuochrona"_s)->trigger();
    // The order of the calls counts: the application is set first, then the user administration
    // opens with the current user and the comma-separated rights. These are the names as stored,
    // so "Slowniki" is spelled without the Polish letter that its menu has.
    EXPECT_EQ(
        uslugi_->wywolania,
        (QStringList{u"UstawAplikacje Duve"_s,
                     u"AdministrujUzytkownikami Admin|Admin,Dane firmy,Dokumenty,Operacje (zmiana i kasowanie "
                     "dokumentów),Raporty,Slowniki"_s}));
}

TEST_F(frmglownaTest, ABareNameOpensInTheDatabasesFolderAPathAsGiven)
{
    nowaFirma(u"a.mdb"_s, u"Alfa"_s);
    const QString beta = nowaFirma(u"b.mdb"_s, u"Beta"_s);
    // The bare name is resolved against the databases folder; the next open passes a full path,
    // which is used unchanged.
    EXPECT_TRUE(okno().OpenDb(QString(), u"a.mdb"_s));
    EXPECT_EQ(QFileInfo(db().path()).canonicalFilePath(),
              QFileInfo(QDir(bazy_).filePath(u"a.mdb"_s)).canonicalFilePath());
    EXPECT_EQ(okno().windowTitle(), u"Duve - [Alfa]"_s);
    // Alfa is still open here: OpenDb replaces the open company itself, without a CloseDB by the
    // caller.
    EXPECT_TRUE(okno().OpenDb(QString(), beta));
    EXPECT_EQ(okno().windowTitle(), u"Duve - [Beta]"_s);
    EXPECT_EQ(QFileInfo(db().path()).canonicalFilePath(), QFileInfo(beta).canonicalFilePath());
}

TEST_F(frmglownaTest, AFileThatDoesNotOpenLeavesNoCompanyAndSaysWhichAndWhy)
{
    // a missing file is named as one; no name (the databases folder) as a folder
    const std::pair<QString, QString> przypadki[] = {{u"brak.mdb"_s, u"Nie znaleziono pliku bazy danych „%1”"_s},
                                                     {QString(), u"„%1” to folder, a nie plik bazy danych firmy."_s}};
    for (const auto &[name, tekst] : przypadki) {
        // Each pass starts with a company open, so the checks show that a failed open also closes
        // the previous one and does not fall back to it.
        otworzFirme();
        // With an empty name filePath returns the folder itself, which is why the second case is
        // reported as a folder.
        ScriptedUi::expectText(tekst.arg(QDir(bazy_).filePath(name)), platform::ui::vbOK);
        EXPECT_FALSE(okno().OpenDb(QString(), name)) << name.toStdString();
        EXPECT_FALSE(okno().FirmaOtwarta());
        EXPECT_EQ(g().BazaDanych, nullptr);
        EXPECT_EQ(widoczneMenu(), (QStringList{u"System"_s, u"Pomoc"_s}));
        EXPECT_EQ(okno().windowTitle(), u"Duve"_s) << "no company's name over no company";
        // The next pass calls otworzFirme again, so the company file of this pass is removed
        // first.
        QFile::remove(QDir(bazy_).filePath(u"firma.mdb"_s));
    }
}

// A company file kasa cannot work on is refused with a message naming the file and the cause,
// before anything of it is written; the good one opens.
class PlikFirmyTest : public ShellTest, public ::testing::WithParamInterface<tests::PrzypadekPliku> { };

TEST_P(PlikFirmyTest, ARefusedFileIsNamedWithItsCauseAndNotWrittenTo)
{
    const tests::PrzypadekPliku p = GetParam();
    const QString sciezka = QDir(bazy_).filePath(QString::fromLatin1(p.nazwa) + u".mdb"_s);
    // The shared check gets a good file as the pattern, the path for the damaged one, and the
    // program's name and structure version to judge it by.
    tests::sprawdzOknoGlowne(okno(), nowaFirma(u"wzor.mdb"_s), sciezka, p, Aplikacja, WersjaStruktury,
                             [](platform::db::Database &db) {
                                 // Makes a file of a newer structure, one version above the
                                 // highest this program knows. The change is passed in because the
                                 // shared check does not know where kasa keeps its version.
                                 db.execute(u"UPDATE tWersja SET Wersja = ?"_s, {WersjaStruktury + 1});
                             });
}

INSTANTIATE_TEST_SUITE_P(Pliki, PlikFirmyTest, ::testing::ValuesIn(tests::PrzypadkiPlikow),
                         tests::nazwaPrzypadku);

TEST_F(frmglownaTest, AnErrorAfterTheOpenIsShownAndTheCompanyClosed)
{
    const QString path = nowaFirma(u"bez.mdb"_s);
    // The file remains a real database with one table gone, so it passes the first checks and the
    // error comes only while the company is being loaded.
    platform::db::Database::open(path)->dropTable(u"RK"_s);
    ScriptedUi::expectText(u"RK"_s, platform::ui::vbOK);
    EXPECT_FALSE(okno().OpenDb(QString(), path));
    // The flags can combine an icon with buttons, so the value is masked before it is compared
    // with the critical icon.
    EXPECT_EQ(ScriptedUi::log().last().flags & platform::ui::vbCritical, platform::ui::vbCritical);
    EXPECT_FALSE(okno().FirmaOtwarta());
    EXPECT_EQ(g().BazaDanych, nullptr);
    EXPECT_EQ(okno().windowTitle(), u"Duve"_s);
}

TEST_F(frmglownaTest, TheOpenUpgradesLoadsTheDesksGivesSlipsWithoutADeskDesk1AndKeepsDesk300)
{
    const QString path = QDir(bazy_).filePath(u"nowa.mdb"_s);
    {
        QString p = path, name = u"Świeża"_s;
        // The file is created at structure version 1, so the open has to upgrade it; the check
        // below finds version 4.
        qint32 version = 1;
        clsStrukturaBazy().CreateDatabase(p, name, version);
        auto raw = platform::db::Database::open(path);
        // The two slips mark the edges of the repair: desk 0 means none was given and becomes 1,
        // while desk 300 is a real desk and must be left alone.
        raw->executeScript(u"INSERT INTO KPKW (RODZAJ, NR_KASY) VALUES ('KP', 0);"
                           "INSERT INTO KPKW (RODZAJ, NR_KASY) VALUES ('KW', 300);"
                           "INSERT INTO TRESC (NAZWA) VALUES ('Zaliczka');"_s);
    }
    int reloaded = 0;
    // The callback is added to the shared list before the open and counts how often the list is
    // run: once for one successful open.
    g().PoOtwarciuFirmy << [&] { ++reloaded; };
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    EXPECT_EQ(db().query(u"SELECT NR_KASY FROM KPKW ORDER BY ID"_s).values(), QVariantList{1});
    EXPECT_EQ(db().scalar(u"SELECT NR_KASY FROM KPKW WHERE RODZAJ = 'KW'"_s).toInt(), 300);
    EXPECT_EQ(db().scalar(u"SELECT Wersja FROM tWersja"_s).toInt(), 4);
    // The desk table is loaded by the open and reaches index 399, so a slip at desk 300 refers to
    // a desk that exists.
    EXPECT_EQ(g().Kasy[399].Nazwa, u"399"_s);
    ASSERT_EQ(g().Tresci.size(), 1);
    EXPECT_EQ(reloaded, 1) << "the parts reload what they keep of the company";
}

TEST_F(frmglownaTest, EachCompanyPrintsWhereItsOwnSectionSaysAndTwoSlipsAPageComeWithIt)
{
    const QString alfa = nowaFirma(u"a.mdb"_s, u"Alfa"_s);
    const QString beta = nowaFirma(u"b.mdb"_s, u"Beta"_s);
    // The setting for two slips a page is kept in the company's own database, unlike the print
    // target, which comes from the settings.
    platform::db::Database::open(beta)->execute(u"UPDATE tWersja SET DwaNaStr = 1"_s);
    components::companies::CompanyStore companies(components::companies::Program::Kasa);
    ASSERT_TRUE(companies.add(u"Alfa"_s, alfa));
    ASSERT_TRUE(companies.add(u"Beta"_s, beta));
    platform::settings::SaveSetting(u"WelkarM"_s, companies.sectionOf(beta), u"drukowac"_s, u"True"_s);
    // This is the user's general choice, used when a company's section has none. Beta has its own
    // and ignores it; Alfa falls back to it.
    platform::settings::SaveSetting(u"Duve"_s, u"Load"_s, u"DrukujNa"_s, u"2"_s);

    ASSERT_TRUE(okno().OpenDb(QString(), beta));
    EXPECT_EQ(common::printState().TrybDruku, 1) << "the company's own section: the preview";
    EXPECT_EQ(g().SekcjaFirmy, companies.sectionOf(beta));
    EXPECT_TRUE(g().SekcjaFirmy.startsWith(u"Sks"_s));
    EXPECT_EQ(g().DwaNaStr, 1);
    // Alfa is opened second on purpose of the check: both values set by Beta, the preview and the
    // two slips a page, must go back to 0 and not carry over.
    ASSERT_TRUE(okno().OpenDb(QString(), alfa));
    EXPECT_EQ(common::printState().TrybDruku, 0) << "no setting of its own: the user's, 2 read as the printer";
    EXPECT_EQ(g().DwaNaStr, 0);
}

TEST_F(frmglownaTest, ChoosingOrMakingACompanyClosesTheOpenOneAndGivingUpKeepsIt)
{
    otworzFirme();
    // No choice has been prepared in the services, so the command asks for a company, gets none
    // and leaves the open one as it is.
    okno().akcja(u"mnuopen(1)"_s)->trigger();
    EXPECT_TRUE(okno().FirmaOtwarta());
    EXPECT_TRUE(uslugi_->wywolania.contains(u"WybierzFirme"_s));

    // Sets the path that the service will give back as the newly made company; the command then
    // opens that file in place of the current one.
    uslugi_->nowaFirma = QDir(bazy_).filePath(u"nowa.mdb"_s);
    okno().akcja(u"mnufirmabiz(0)"_s)->trigger();
    EXPECT_TRUE(uslugi_->wywolania.contains(u"NowaFirma Firma standardowa"_s));
    ASSERT_TRUE(okno().FirmaOtwarta());
    EXPECT_EQ(okno().windowTitle(), u"Duve - [Nowa]"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KASY"_s).toInt(), 399) << "opened with its whole structure";
}

// "Otwórz firmę..." on the real company list: Escape gives the choice up and the open company
// stays open and working; Beta chosen by the keys closes Alfa and opens Beta.
TEST_F(frmglownaTest, EscapeOnTheCompanyChoiceKeepsTheOpenCompany)
{
    const QString alfa = nowaFirma(u"alfa.mdb"_s, u"Alfa"_s);
    const QString beta = nowaFirma(u"beta.mdb"_s, u"Beta"_s);
    Uslugi uslugi;
    // The window gets a function that makes the real company list, in place of the recorded
    // service the other tests use. The services are passed to the constructor, hence a window of
    // its own here.
    uslugi.firmy = [] {
        return std::make_unique<components::companies::CompanyList>(components::companies::Program::Kasa);
    };
    frmglowna w(std::move(uslugi));
    w.show();
    ASSERT_TRUE(w.OpenDb(QString(), alfa));
    {
        // Each script lives in its own block, because both answer the dialog of the same name and
        // the second must not meet the handler of the first.
        testing_support::ModalScript wybor;
        wybor.on(u"frmWyborFirmy"_s, [](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
        w.akcja(u"mnuopen(1)"_s)->trigger();
    }
    EXPECT_TRUE(w.FirmaOtwarta());
    ASSERT_NE(g().BazaDanych, nullptr);
    EXPECT_EQ(QFileInfo(g().BazaDanych->path()).fileName(), u"alfa.mdb"_s);
    EXPECT_EQ(w.windowTitle(), u"Duve - [Alfa]"_s);

    {
        testing_support::ModalScript wybor;
        wybor.on(u"frmWyborFirmy"_s, [](QWidget *d) {
            auto *lista = d->findChild<QTreeWidget *>(u"lstFirmy"_s);
            lista->setFocus();
            // The row is found by the file name at the end of its third column, so the test does
            // not depend on how the list is sorted.
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                if (lista->topLevelItem(i)->text(2).endsWith(u"beta.mdb"_s))
                    lista->setCurrentItem(lista->topLevelItem(i));
            QTest::mouseClick(d->findChild<QPushButton *>(u"cmdOtworz"_s), Qt::LeftButton);
        });
        w.akcja(u"mnuopen(1)"_s)->trigger();
    }
    EXPECT_TRUE(w.FirmaOtwarta());
    ASSERT_NE(g().BazaDanych, nullptr);
    EXPECT_EQ(QFileInfo(g().BazaDanych->path()).fileName(), u"beta.mdb"_s);
    EXPECT_EQ(w.windowTitle(), u"Duve - [Beta]"_s);
    // This window is local to the test while the open database sits in the shared state, so the
    // company is closed before the window goes.
    w.CloseDB();
}

TEST_F(frmglownaTest, EveryItemHasItsCommandAndOneWithoutSaysSoPlainly)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    for (const char *item :
         {"mnudok(0)", "mnudok(1)", "mnurapkas", "mnuprzeglad", "mnuBilansKasy", "mnuraporty(0)", "mnuraporty(10)",
          "mnukontrahenci", "mnusl(0)", "mnusl(1)", "mnusl(2)"})
        EXPECT_TRUE(g().Polecenia.contains(QString::fromLatin1(item))) << item;

    // The menu item stays but its command is taken out. Triggering it must then show a message
    // with the item's caption, without the mnemonic sign, and not pass in silence.
    g().Polecenia.remove(u"mnuraporty(10)"_s);
    ScriptedUi::expectText(u"Funkcja „Raporty kasowe” nie jest jeszcze zbudowana"_s, platform::ui::vbOK);
    okno().akcja(u"mnuraporty(10)"_s)->trigger();

    QString given;
    // The command is put in after the window was built and still runs, so the window looks it up
    // by the item's name when it is triggered.
    g().Polecenia.insert(u"mnuraporty(0)"_s, [&] { given = u"Lista"_s; });
    okno().akcja(u"mnuraporty(0)"_s)->trigger();
    EXPECT_EQ(given, u"Lista"_s);
}

TEST_F(frmglownaTest, TheWindowsOfThisShellOpenFromTheirMenus)
{
    otworzFirme();
    zaloguj(u"Admin"_s, {true});
    const struct {
        const char *item;
        const char *window;
    } items[] = {{"mnufirmadane", "frmfirma"},
                 {"mnuImportWin", "frmImportFirm"},
                 {"mnuustaw", "frmUstawienia"},
                 {"mnuo", "frmo"}};
    // The windows are not closed between passes, so each one opens beside those before it.
    for (const auto &i : items) {
        okno().akcja(QString::fromLatin1(i.item))->trigger();
        EXPECT_NE(okno().Okno(QString::fromLatin1(i.window)), nullptr) << i.item;
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

TEST_F(frmglownaTest, TheStatusAndOneWindowSwitchesAreStored)
{
    otworzFirme();
    // The bar starts visible, so one trigger hides it and stores False.
    okno().akcja(u"mnustatus"_s)->trigger();
    EXPECT_FALSE(okno().StatusBar->isVisible());
    EXPECT_EQ(Program::Ustawienie(u"Status"_s), u"False"_s);
    // This item is hidden in the menu, but its action can still be triggered and works as a
    // switch.
    okno().akcja(u"mnujednookno"_s)->trigger();
    EXPECT_TRUE(common::procedures().JednoOkno);
    EXPECT_EQ(Program::Ustawienie(u"JednoOkno"_s), u"True"_s);
    QStringList stored;
    for (const auto &[key, value] : GetAllSettings(u"Duve"_s, u"Load"_s))
        stored << key + u'=' + value;
    // The whole section is compared, so these two switches may write no other key. The listing
    // does not follow the order of writing: Status was stored first but comes second.
    EXPECT_EQ(stored, (QStringList{u"JednoOkno=True"_s, u"Status=False"_s})) << "the keys as they are spelled";
}

TEST_F(frmglownaTest, ClosingAsksAndNoKeepsEverythingOpen)
{
    otworzFirme();
    // With No as the answer, the command must stop before it closes the company or the window.
    ScriptedUi::expectText(u"Zakończyć pracę?"_s, platform::ui::vbNo);
    okno().akcja(u"mnukoniec"_s)->trigger();
    EXPECT_TRUE(okno().isVisible());
    EXPECT_TRUE(okno().FirmaOtwarta());
    EXPECT_EQ(ScriptedUi::log().last().title, u"Koniec"_s);
}

// Every item of the menu bar as it stands, without and with a company: names, texts, check
// boxes and the hidden ones in their places (each row: name|text|flags without|flags with).
TEST_F(frmglownaTest, TheMenuBarItemByItem)
{
    // Two leading spaces mark an item inside a menu and "-" a separator. In the flags h is hidden,
    // d disabled and c a check box: "hd|" is hidden and disabled without a company and neither
    // with one, while "d|d" for Ochrona is disabled both times. The function passed last opens the
    // company between the two comparisons.
    sprawdzMenu(
        {
            u"mnusystem|&System||"_s,
            u"  mnufirmabiz(0)|&Nowa firma||"_s,
            u"  mnuopen(1)|&Otwórz firmę...||"_s,
            u"  mnufirmadane|&Dane firmy|hd|"_s,
            u"  mnuImportWin|&Import danych|hd|"_s,
            u"  mnuclosedb|&Zamknij firmę||"_s,
            u"  -"_s,
            u"  mnuochrona|O&chrona|d|d"_s,
            u"  mnuuser|Zmień &użytkownika|d|"_s,
            u"  -"_s,
            u"  mnukoniec|&Koniec||"_s,
            u"mnudokumenty|&Dokumenty|hd|"_s,
            u"  mnudok(0)|&KP - Duve przyjmie||"_s,
            u"  mnudok(1)|K&W - Duve wyda||"_s,
            u"  mnurapkas|&RK - Raport kasowy||"_s,
            u"  -"_s,
            u"  mnuprzeglad|&Przeglądanie/Korekta||"_s,
            u"mnuoperacjebar|Op&eracje|hd|"_s,
            u"  mnuustaw|&Ustawienia||"_s,
            u"  mnuBilansKasy|&Bilans kasy||"_s,
            u"mnuraport|&Raporty|hd|"_s,
            u"  mnuraporty(0)|&Lista KP i KW||"_s,
            u"  mnuraporty(10)|&Raporty kasowe||"_s,
            u"mnuslowniki|Sło&wniki|hd|"_s,
            u"  mnukontrahenci|&Kontrahenci||"_s,
            u"  -"_s,
            u"  mnusl(0)|K&asy||"_s,
            u"  mnusl(1)|&Operacje||"_s,
            u"  mnusl(2)|&Treści||"_s,
            u"mnuokna|&Okna|hd|"_s,
            u"  mnutoolbar|&Toolbar|chd|chd"_s,
            u"  mnustatus|&Status|c|c"_s,
            u"  mnujednookno|Tylko &jedno na raz|chd|chd"_s,
            u"  -"_s,
            u"  mnuokno(0)|&Kaskada||"_s,
            u"  mnuokno(1)|&Uporządkuj ikony||"_s,
            u"  -"_s,
            u"  mnucloseall|&Zamknij wszystkie||"_s,
            u"  mnuminall|Z&minimalizuj wszystkie||"_s,
            u"mnupomoc|&Pomoc||"_s,
            u"  mnuspis|&Spis treści||"_s,
            u"  mnuszukaj|S&zukaj...||"_s,
            u"  -"_s,
            u"  mnuo|&Info||"_s
        },
        [this] { otworzFirme(); });
}

// The splash and the about box label by label.
TEST_F(frmglownaTest, TheSmallWindowsLabelByLabel)
{
    frmstart splash(opisMalychOkien());
    // The sizes are written in units of 15 to a pixel: 4815 / 15 is 321 and 2430 / 15 is 162, the
    // same size as the cmd row below, which covers the whole splash.
    EXPECT_EQ(splash.size(), QSize(4815 / 15, 2430 / 15));
    // Each row is name|left,top,width,height|text, ordered by name with capitals first, so a
    // moved, resized or reworded label shows up as one changed row.
    EXPECT_EQ(common_shell_test::odciskNapisow(splash), (QStringList{
        u"Frame1|12,12,297,137|Program chroniony prawem autorskim"_s,
        u"cmd|0,0,321,162|"_s,
        u"lblnazwa|24,92,165,40|Duve"_s,
        u"lblrok|268,132,35,13|2022"_s,
        u"lblsystem|94,58,207,29|Dla Windows 7 / 8 / 10"_s,
        u"lblwelkarion|188,132,81,13|WELKARION"_s,
        u"lblwersja|180,28,121,17|Wersja 1.22.0"_s
    }));
    // Both windows get the same description, but each words the version in its own way: "Wersja"
    // on the splash, "wersja" here.
    frmo about(opisMalychOkien());
    EXPECT_EQ(about.windowTitle(), u"Duve"_s);
    EXPECT_EQ(common_shell_test::odciskNapisow(about), (QStringList{
        u"cmdok|320,6,57,47|&OK"_s,
        u"lblnazwa|8,44,299,37|Duve"_s,
        u"lblrok|92,142,35,13|2022"_s,
        u"lblsystem|64,120,296,13|Dla Windows 7 / 8 / 10"_s,
        u"lbluwaga|12,164,353,61|Ostrzeżenie: program jest chroniony prawem autorskim. Nieuprawnione kopiowanie lub rozpowszechnianie programu albo jego części jest zabronione."_s,
        u"lblwelkarion|12,142,81,13|WELKARION"_s,
        u"lblwersja|8,88,311,24|wersja 1.22.0"_s
    }));
}

// ---- start-up without windows -----------------------------------------------------------------

TEST(FirstRun, WritesTheSeventeenLoadKeysOnlyAndASecondRunNothing)
{
    // Needs a state with no FirstLoad stored. The question itself writes nothing; the defaults
    // come from the next call.
    ASSERT_TRUE(Program::PierwszeUruchomienie());
    Program::DomyslneUstawienia();
    const auto stored = GetAllSettings(u"Duve"_s, u"Load"_s);
    QStringList keys;
    for (const auto &[key, value] : stored)
        keys << key + u'=' + value;
    // Both lists are sorted before the comparison, so only the keys and their values count, not
    // the order they are stored in.
    keys.sort();
    QStringList expected{u"FirstLoad=False"_s,
                         u"Left=0"_s,
                         u"Top=0"_s,
                         u"Width=9600"_s,
                         u"Height=7200"_s,
                         u"WinState=2"_s,
                         u"JednoOkno=False"_s,
                         u"Toolbar=False"_s,
                         u"Status=True"_s,
                         u"ShowHelpBar=True"_s,
                         u"KomRoz=True"_s,
                         u"DrukujNa=2"_s,
                         u"FontPodglad=Arial CE"_s,
                         u"FontDruk=Arial CE"_s,
                         u"FontLista=Courier New CE"_s,
                         u"PodpKonto=True"_s,
                         u"SecEnabled=False"_s};
    expected.sort();
    EXPECT_EQ(keys, expected);
    for (const char *section : {"Secur", "USER_Administrator"})
        EXPECT_TRUE(GetAllSettings(u"Duve"_s, QString::fromLatin1(section)).isEmpty()) << section;
    // FirstLoad=False is among the defaults just written, and it makes this second question answer
    // no.
    EXPECT_FALSE(Program::PierwszeUruchomienie()) << "the second run writes nothing";
}

TEST(FirstRun, TheStoredSettingsArePutIntoForce)
{
    kasa_shell_test::CzystyProgram();
    // The defaults go in first so that keys not changed below still have a value: the print font
    // checked later, Arial CE, comes from here.
    Program::DomyslneUstawienia();
    for (const auto &[key, value] : {std::pair{u"DodLewyMarginesDruku"_s, u"4"_s},
                                     {u"DodGornyMarginesDruku"_s, u"-2"_s},
                                     {u"FontLista"_s, u"Mono"_s},
                                     {u"DrukujNa"_s, u"1"_s},
                                     {u"PodpKonto"_s, u"False"_s}})
        platform::settings::SaveSetting(u"Duve"_s, u"Load"_s, key, value);
    // Saving alone changes nothing in the running program; this call copies the stored texts into
    // the print state and g(), turning "-2" into a negative margin and "False" into a bool.
    Program::WczytajUstawienia();
    EXPECT_EQ(common::printState().MarginesLewy, 4);
    EXPECT_EQ(common::printState().MarginesGorny, -2);
    EXPECT_EQ(common::printState().TrybDruku, 1);
    EXPECT_EQ(common::printState().CzcionkaDruku, u"Arial CE"_s);
    EXPECT_EQ(g().CzcionkaListy, u"Mono"_s);
    EXPECT_FALSE(g().PodpowiadajKonto);
    // There is no fixture here, so the shared state is reset by hand for the tests that follow.
    kasa_shell_test::CzystyProgram();
}

TEST(AutomationStart, ReturnsAtOnceToTheServerWithoutWindowOrSetting)
{
    kasa_shell_test::CzystyProgram();
    QBuffer in, out;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    // The input is empty, so there is no request to serve: the exit code is 1, but the caller
    // still gets a reply it can parse.
    EXPECT_EQ(Start::Main({u"kasa"_s, u"--server"_s}, in, out), 1);
    EXPECT_TRUE(out.data().contains("\"error\"")) << "no request, an error reply: " << out.data().toStdString();
    int served = 0;
    // A function set here takes the place of the built-in server. The comma expression counts the
    // call and returns 0, which Main passes on as its exit code.
    g().Serwer = [&](QIODevice &, QIODevice &) { return ++served, 0; };
    EXPECT_EQ(Start::Main({u"kasa"_s, u"--server"_s}, in, out), 0);
    EXPECT_EQ(served, 1);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    EXPECT_TRUE(GetAllSettings(u"Duve"_s, u"Load"_s).isEmpty()) << "FirstLoad not even looked at";
    // Not even an empty settings file may appear, so a start by another program leaves no trace
    // that would change the first start by hand.
    EXPECT_FALSE(QFile::exists(platform::settings::SettingsFilePath(u"Duve"_s)));
    kasa_shell_test::CzystyProgram();
}

} // namespace
