/*
 * Starts the whole program on a temporary suite folder and checks what the main window, the
 * globals and the files hold afterwards. The fixture cleans the globals around each test, and a
 * test adds only what its case needs: a company, a user, a tips file or a printer that fails.
 * Dialogs are answered by scripts, which have to be in place before Uruchom is called, because the
 * login and the message boxes come up while it runs. One test goes on to quit through the menu,
 * and one has the start refused because another copy holds the lock.
 */
#include "components/companies/CompanyStore.h"
#include "components/login/PasswordHash.h"
#include "components/login/UserStore.h"
#include "magazyn/core/Globals.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "magazyn/shell/Program.h"
#include "magazyn/shell/basMagazyn.h"
#include "platform/settings/PrivateProfile.h"
#include "platform/shell/ShellState.h"
#include "platform/shell/SingleInstance.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace platform::ui;
using testing_support::ModalScript;

namespace {

// A suite folder with a company (the start-up one) and a user, as an installation has them.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals outlive a test, so they are reset here and again in TearDown; otherwise a
        // user or a company of one test would be met by the next.
        resetGlobals();
        ASSERT_TRUE(dir_.isValid());
        suite_ = dir_.path();
        // Only the path is set here. A test that needs a file in the folder before the start
        // creates the folder itself.
        programFolder_ = QDir(suite_).filePath(u"Dezevov"_s);
        // Runtime files go under the temporary directory as well, apart from those of a program in
        // use on the same machine.
        platform::shell::SetRuntimeFolderForTests(QDir(suite_).filePath(u"run"_s));
        // Reports the printer as set, so that the start asks nothing about it on a machine without
        // one; the printer test replaces this with a refusal.
        g().UstawDrukarke = [](qint32) { return true; };
    }
    void TearDown() override
    {
        resetGlobals();
        platform::shell::ResetForTests();
    }

    // The order matters: the folder has to exist before the database is made in it, and the
    // company has to be in the store before it can be found by path and made the start-up one.
    void prepareCompanyAndUser()
    {
        QDir().mkpath(QDir(suite_).filePath(u"bazy"_s));
        magazyn_schema_test::NewCompanyOptions options;
        options.companyName = u"Hurtownia Testowa"_s;
        const QString db = magazyn_schema_test::NewCompanyDb(QDir(suite_).filePath(u"bazy"_s), options);
        components::companies::CompanyStore companies(components::companies::Program::Magazyn);
        ASSERT_TRUE(companies.add(u"Hurtownia Testowa"_s, db));
        ASSERT_TRUE(companies.setStartup(companies.byPath(db)->suffix));
        addAdministrator();
    }

    // The user "Admin" holding the Admin right.
    void addAdministrator()
    {
        // Password hashing is slow by design; the lowest cost keeps the tests quick.
        components::login::UserStore users(components::login::UserStore::fileIn(suite_), u"Dezevov"_s,
                                           components::login::HashCost::minimum());
        // The name and the password have to match what the login scripts type.
        users.addUser(u"Admin"_s, u"haslo-admina"_s, {u"Admin"_s});
    }

    // Answers the login dialog with the administrator's name and password.
    void scriptLogin(ModalScript &script)
    {
        // The function runs when a dialog of this name comes up, which is during Uruchom, so the
        // script object has to live until then.
        script.on(u"frmLogowanie"_s, [](QWidget *d) {
            testing_support::type(d, "txtUzytkownik", u"Admin"_s);
            testing_support::type(d, "txtHaslo", u"haslo-admina"_s);
            testing_support::click(d, "cmdOK");
        });
    }

    // Builds the program without starting it, so a test can still queue answers before it calls
    // Uruchom.
    std::unique_ptr<basMagazyn::Program> program()
    {
        const QStringList args{u"magazyn"_s, u"--suite"_s, suite_};
        return std::make_unique<basMagazyn::Program>(args, basMagazyn::UslugiSystemowe(suite_));
    }

    // No tips window in the way of the tests that do not look at it.
    void noTips() { magazyn::Program::UstawPrzelacznik(u"show_porady"_s, false); }

    // Deletes the folder with its databases and settings when the fixture is destroyed.
    QTemporaryDir dir_;
    QString suite_;
    QString programFolder_;
};

TEST_F(StartTest, TheRealProgramStartsOpensTheCompanyLogsInAndEnds)
{
    prepareCompanyAndUser();
    noTips();
    auto p = program();
    ModalScript script;
    scriptLogin(script);
    ASSERT_TRUE(p->Uruchom());
    frmMain &w = *p->Okno();

    EXPECT_EQ(w.windowTitle(), u"Rurirididevi"_s);
    EXPECT_TRUE(w.FirmaOtwarta());
    QStringList menus;
    // Hidden menus are left out, so the comparison covers what the user sees, in order and with
    // the exact texts, the space after "S&ystem" included.
    for (QAction *a : w.menuBar()->actions())
        if (a->isVisible())
            menus << a->text();
    EXPECT_EQ(menus, (QStringList{u"S&ystem "_s, u"&Zakup"_s, u"&Sprzedaż"_s, u"Z&amówienia"_s, u"&Dezevov"_s,
                                  u"&Raporty"_s, u"Sło&wniki"_s, u"Dodat&ki"_s, u"&Okna"_s, u"&Pomoc"_s}));
    EXPECT_FALSE(w.akcja(u"mnumm"_s)->isVisible());
    EXPECT_TRUE(w.akcja(u"mnuSprzedazBar"_s)->isEnabled()); // the administrator holds every right
    EXPECT_EQ(w.panel(1)->text(), u"Hurtownia Testowa"_s);
    EXPECT_EQ(w.panel(2)->text(), g().NazwaMagazynu);
    EXPECT_EQ(w.panel(3)->text(), u"Admin"_s);
    EXPECT_TRUE(w.StatusBar->isVisible());
    EXPECT_EQ(g().NazwaUzytkownika, u"Admin"_s);
    EXPECT_TRUE(g().PrawoAdmin);
    // Two different folders in two forms: the program's own without a slash at the end, the
    // suite's with one. Code that joins file names to them depends on that.
    EXPECT_EQ(g().KatalogAplikacji, programFolder_);
    EXPECT_EQ(g().KatalogProgramu, suite_ + u'/');
    EXPECT_EQ(g().DataRobocza, QDate::currentDate());

    // Quitting asks first, so the Yes is queued before the action is triggered.
    ScriptedUi::expectText(u"Zakończyć pracę ?"_s, vbYes);
    w.akcja(u"mnukoniec"_s)->trigger();
    EXPECT_FALSE(w.isVisible());
    // Ending has to close the company as well: no database is left in the globals.
    EXPECT_EQ(g().BazaDanych, nullptr);
}

// At a start on a company whose printer is not there the printer box is in sight: the splash
// has stepped aside before it, and it comes after the login, not before it.
TEST_F(StartTest, TheSplashStepsAsideForTheBoxOfAMissingPrinter)
{
    prepareCompanyAndUser();
    noTips();
    // Replaces the fixture's answer and has to be set before Uruchom, which is when the printer is
    // chosen.
    g().UstawDrukarke = [](qint32) { return false; };
    auto p = program();
    ModalScript script;
    bool zalogowany = false;
    // Written out instead of using scriptLogin, because this script also has to note that the
    // login has taken place.
    script.on(u"frmLogowanie"_s, [&zalogowany](QWidget *d) {
        testing_support::type(d, "txtUzytkownik", u"Admin"_s);
        testing_support::type(d, "txtHaslo", u"haslo-admina"_s);
        testing_support::click(d, "cmdOK");
        zalogowany = true;
    });
    QStringList nadPudelkiem;
    bool poZalogowaniu = false;
    // The function looks around while the box is up. Only then can it be seen whether the splash
    // covers it and whether the login came first; after Uruchom both would be over.
    ScriptedUi::expectText(u"Proszę wybrać drukarkę do wydruków"_s, vbOK, [&] {
        poZalogowaniu = zalogowany;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == u"frmstart"_s)
                nadPudelkiem << w->objectName();
    });
    ASSERT_TRUE(p->Uruchom());
    // The printer is reported once, and no other box comes up at this start.
    EXPECT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_TRUE(poZalogowaniu) << "the printer is said after the login";
    EXPECT_EQ(nadPudelkiem, QStringList()) << "the splash covers the box";
    // A missing printer is only reported; the company opens all the same.
    EXPECT_TRUE(p->Okno()->FirmaOtwarta());
}

TEST_F(StartTest, WithoutAStartupCompanyOnlyTheFirstMenusAndTheLogin)
{
    noTips();
    // A user but no company: the login dialog still comes up, while the menus that need a company
    // stay hidden.
    addAdministrator();
    auto p = program();
    ModalScript script;
    scriptLogin(script);
    ASSERT_TRUE(p->Uruchom());
    frmMain &w = *p->Okno();
    EXPECT_FALSE(w.FirmaOtwarta());
    EXPECT_TRUE(w.akcja(u"mnuSystem"_s)->isVisible());
    EXPECT_FALSE(w.akcja(u"mnuSprzedazBar"_s)->isVisible());
    // The entry works without a company, as the administrator's rights come from the suite's
    // users.
    EXPECT_TRUE(w.akcja(u"mnuochrona"_s)->isEnabled());
    EXPECT_EQ(w.panel(3)->text(), u"Admin"_s);
}

TEST_F(StartTest, AMissingBarcodeIniIsWrittenWithItsDefaults)
{
    noTips();
    auto p = program();
    ModalScript script;
    // No user was added, so the first-start dialog comes up in place of the login. Cancelling it
    // does not stop the start: Uruchom still returns true.
    script.on(u"frmPierwszeUruchomienie"_s, [](QWidget *d) { testing_support::click(d, "cmdAnuluj"); });
    ASSERT_TRUE(p->Uruchom());
    const QString ini = QDir(programFolder_).filePath(u"BARCODE.ini"_s);
    ASSERT_TRUE(QFile::exists(ini));
    using platform::settings::GetPrivateProfileString;
    // The default passed is empty, so a missing key reads as empty text and cannot pass for the
    // expected value.
    EXPECT_EQ(GetPrivateProfileString(u"KOD_KONFIG"_s, u"ILOSC_STER"_s, {}, ini), u"2"_s);
    EXPECT_EQ(GetPrivateProfileString(u"KOD_KONFIG"_s, u"1"_s, {}, ini), u"17"_s);
    EXPECT_EQ(GetPrivateProfileString(u"KOD_KONFIG"_s, u"2"_s, {}, ini), u"74"_s);
    // Only its presence is checked, not its content.
    EXPECT_FALSE(GetPrivateProfileString(u"INI_INFO"_s, u"Utworzone"_s, {}, ini).isEmpty());
    // The defaults also reach the globals in the same start. The codes keep the numbering of the
    // file's keys: index 1 holds 17 and index 2 holds 74.
    EXPECT_EQ(g().IloscSterujacych, 2);
    EXPECT_EQ(g().KodySterujace[1], 17);
    EXPECT_EQ(g().KodySterujace[2], 74);
    EXPECT_EQ(g().NazwaUzytkownika, QString()); // the first-start dialog was cancelled: no rights
    EXPECT_FALSE(g().PrawoAdmin);
}

TEST_F(StartTest, ASecondCopyIsRefused)
{
    // Takes the lock under the program's name and holds it to the end of the test, playing the
    // copy already running.
    platform::shell::SingleInstance running(u"magazyn"_s);
    ASSERT_TRUE(running.tryLock());
    auto p = program();
    ScriptedUi::expectText(u"Nie można uruchomić drugiej kopii programu"_s, vbOK);
    EXPECT_FALSE(p->Uruchom());
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Koniec"_s);
    // The refusal comes before anything is set up: no workspace exists and the main window was
    // never left showing.
    EXPECT_EQ(g().ObszarRoboczy, nullptr);
    EXPECT_FALSE(p->Okno()->isVisible());
}

// Switched on, the tips window opens at start when porady.txt has a tip, and not at all
// when there is no file: an empty window at every start would only be in the way.
TEST_F(StartTest, TipsAreShownAtStartWhenSwitchedOnAndThereIsATip)
{
    // The round without the file goes first: both share one folder, and a file once written would
    // still be there in the next round.
    for (const bool withFile : {false, true}) {
        SCOPED_TRACE(withFile);
        if (withFile) {
            QDir().mkpath(programFolder_);
            QFile f(QDir(programFolder_).filePath(u"porady.txt"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("1\r\n*Pierwsza\r\nTekst porady\r\n*K\r\n");
        }
        // Local to the round, so the first program is gone before the second starts; two at once
        // would meet the refusal of a second copy.
        auto p = program();
        ModalScript script;
        script.on(u"frmPierwszeUruchomienie"_s, [](QWidget *d) { testing_support::click(d, "cmdAnuluj"); });
        ASSERT_TRUE(p->Uruchom());
        // One comparison for both rounds: the window must exist with the file and must not exist
        // without it.
        EXPECT_EQ(p->Okno()->Okno(u"frmporady"_s) != nullptr, withFile);
    }
}

} // namespace
