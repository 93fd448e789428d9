// The real kasa started offscreen over a suite folder with a company and a user: the login by
// scripted answers, the caption, menus and status bar, and the end.
#include "kasa/shell/Start.h"

#include "common/print/PrintState.h"
#include "components/companies/CompanyStore.h"
#include "components/login/PasswordHash.h"
#include "components/login/UserStore.h"
#include "interfaces/KasaServerProxy.h"
#include "kasa/core/Globals.h"
#include "kasa/core/Prawa.h"
#include "kasa/shell/tests/support/ShellTestSupport.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/ServerExchange.h"
#include "platform/shell/ShellState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kasa;
using platform::ui::ScriptedUi;
using testing_support::ModalScript;

namespace {

// Starts the whole program inside the test process over a temporary suite folder and checks what a
// user, or a program calling the server, gets back. The fixture builds one company file, registers
// it as the start-up company and stores one user with two rights; a test then runs a
// Start::Program or sends a JSON request through Start::Serwer. Dialogs are answered by a
// ModalScript and message boxes by ScriptedUi expectations, and both have to be in place before
// the step that raises them. The state behind g(), the settings and the print state belong to the
// process, so CzystyProgram runs before and after each test.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kasa_shell_test::CzystyProgram();
        ASSERT_TRUE(dir_.isValid());
        suite_ = dir_.path();
        // Points the runtime folder into this test's own temporary directory, so two tests do not
        // meet in the same one.
        platform::shell::SetRuntimeFolderForTests(QDir(suite_).filePath(u"run"_s));
        QDir().mkpath(QDir(suite_).filePath(u"bazy"_s));
        baza_ = QDir(suite_).filePath(u"bazy/kantor.mdb"_s);
        kasa_test::NowaFirma(baza_, u"Kantor Żuraw"_s);
        components::companies::CompanyStore companies(components::companies::Program::Kasa);
        // The order matters: setStartup takes the suffix of an entry that byPath finds, and that
        // result is dereferenced, so the company has to be in the store first. The ASSERT stops
        // the test if it is not.
        ASSERT_TRUE(companies.add(u"Kantor Żuraw"_s, baza_));
        ASSERT_TRUE(companies.setStartup(companies.byPath(baza_)->suffix));
        // The lowest hash cost keeps the password work short, as the user is stored anew for each
        // test.
        components::login::UserStore users(components::login::UserStore::fileIn(suite_), u"Duve"_s,
                                           components::login::HashCost::minimum());
        users.setRightList(Prawa::ListaPraw().split(u','));
        // The cashier holds two rights out of the list set just above. The enabled and disabled
        // menus expected after a login follow from these two.
        users.addUser(u"Kasjerka"_s, u"haslo-kasjerki"_s, {u"Dokumenty"_s, u"Raporty"_s});
    }
    void TearDown() override { kasa_shell_test::CzystyProgram(); }

    // Each call gives a separate program with the same arguments and services, which lets a test
    // hold one running copy and try to start another. Nothing starts until Uruchom is called.
    std::unique_ptr<Start::Program> program()
    {
        return std::make_unique<Start::Program>(QStringList{u"kasa"_s, u"--suite"_s, suite_},
                                                Start::UslugiSystemowe(suite_));
    }

    // The login dialog answered as the cashier.
    static void zalogujKasjerke(ModalScript &script)
    {
        // The handler is tied to the dialog's name and runs when the dialog comes up inside the
        // start, so the script must be set before Uruchom or serwer and stay alive through it.
        script.on(u"frmLogowanie"_s, [](QWidget *d) {
            testing_support::type(d, "txtUzytkownik", u"Kasjerka"_s);
            testing_support::type(d, "txtHaslo", u"haslo-kasjerki"_s);
            testing_support::click(d, "cmdOK");
        });
    }
    // One request served as `kasa --server` with the test's suite; the exit code and the reply.
    std::pair<int, QJsonObject> serwer(const QByteArray &zadanie, std::unique_ptr<Start::Program> &okno)
    {
        QBuffer in, out;
        in.setData(zadanie);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        // Serwer hands a window that should outlive the request back through okno; the pointer
        // stays null when none does. The caller owns it, and so decides how long that copy of the
        // program runs.
        const int kod = Start::Serwer({u"kasa"_s, u"--suite"_s, suite_, u"--server"_s}, in, out, okno);
        // A reply that is not a JSON object turns into an empty one, so a broken answer fails the
        // comparison in the test and does not stop the helper.
        return {kod, QJsonDocument::fromJson(out.data()).object()};
    }

    // The folder is deleted with the fixture object, after TearDown, so CzystyProgram still runs
    // while the suite's files exist.
    QTemporaryDir dir_;
    QString suite_;
    QString baza_;
};

TEST_F(StartTest, TheRealProgramOpensItsCompanyLogsInByTheRightsAndEnds)
{
    auto p = program();
    ModalScript script;
    zalogujKasjerke(script);
    ASSERT_TRUE(p->Uruchom());
    frmglowna &w = *p->Okno();

    EXPECT_EQ(w.windowTitle(), u"Duve - [Kantor Żuraw]"_s);
    EXPECT_EQ(platform::ui::AppTitle(), u"Duve"_s) << "the title of the program's message boxes";
    QStringList menus;
    // Hidden menus are skipped and the mnemonic signs dropped, so "&System" is compared as
    // "System", in the order of the bar.
    for (QAction *a : w.menuBar()->actions())
        if (a->isVisible())
            menus << a->text().remove(u'&');
    EXPECT_EQ(menus,
              (QStringList{u"System"_s, u"Dokumenty"_s, u"Operacje"_s, u"Raporty"_s, u"Słowniki"_s, u"Okna"_s,
                           u"Pomoc"_s}));
    // Dokumenty and Raporty are the cashier's rights, so these two are enabled. The other menus
    // are visible, as a company is open, but stay disabled.
    EXPECT_TRUE(w.akcja(u"mnudokumenty"_s)->isEnabled());
    EXPECT_TRUE(w.akcja(u"mnuraport"_s)->isEnabled());
    EXPECT_FALSE(w.akcja(u"mnuoperacjebar"_s)->isEnabled());
    EXPECT_FALSE(w.akcja(u"mnuslowniki"_s)->isEnabled());
    EXPECT_FALSE(w.akcja(u"mnufirmadane"_s)->isEnabled());
    EXPECT_FALSE(w.akcja(u"mnuImportWin"_s)->isEnabled()) << "Import danych needs Admin";
    EXPECT_FALSE(w.akcja(u"mnuochrona"_s)->isEnabled()) << "Ochrona needs Admin";
    EXPECT_TRUE(w.StatusBar->isVisible());
    EXPECT_EQ(w.panel(3)->text(), u"Kasjerka"_s);
    EXPECT_EQ(w.panel(4)->text(), u"Orvat WELKARION"_s);
    EXPECT_EQ(g().KatalogProgramu, suite_ + u'/');
    EXPECT_EQ(g().KatalogBaz, suite_ + u"/bazy/"_s);
    EXPECT_NE(g().ObszarRoboczy, nullptr);
    EXPECT_EQ(platform::settings::GetSetting(u"Duve"_s, u"Load"_s, u"FirstLoad"_s), u"False"_s);
    for (const QString &wydruk : {u"kpkw"_s, u"rk"_s, u"raport"_s})
        EXPECT_EQ(common::printoutStatus(wydruk), common::PrintoutStatus::Ready) << wydruk.toStdString();
    EXPECT_EQ(common::printState().AplikacjaKopii, u"Duve"_s) << "the copies count under Duve/PRINT/KOPIE";

    // The answer is queued before the trigger because the question is asked while the command
    // runs.
    ScriptedUi::expectText(u"Zakończyć pracę?"_s, platform::ui::vbYes);
    w.akcja(u"mnukoniec"_s)->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(g().BazaDanych, nullptr);
    EXPECT_EQ(platform::settings::GetSetting(u"Duve"_s, u"Load"_s, u"WinState"_s), u"2"_s)
        << "the placement is stored at the end";
}

TEST_F(StartTest, ASecondCopyIsRefusedAndWithoutALoginNoRight)
{
    ModalScript script;
    // Cancelling the login does not stop the start: Uruchom still succeeds, with an empty user
    // name and the working menus disabled.
    script.on(u"frmLogowanie"_s, [](QWidget *d) { testing_support::click(d, "cmdAnuluj"); });
    auto first = program();
    ASSERT_TRUE(first->Uruchom());
    EXPECT_EQ(g().Uzytkownik, QString());
    EXPECT_FALSE(first->Okno()->akcja(u"mnudokumenty"_s)->isEnabled());
    EXPECT_TRUE(first->Okno()->FirmaOtwarta()) << "the company opens before the login";

    // The first program is still in scope here, and that is what makes this start a second copy.
    auto second = program();
    ScriptedUi::expectText(u"Nie można uruchomić drugiej kopii programu"_s, platform::ui::vbOK);
    EXPECT_FALSE(second->Uruchom());
    EXPECT_EQ(ScriptedUi::log().last().title, u"Koniec"_s);
}

// magazyn's start of kasa while kasa runs: the server's start is a second copy, refused with its
// message; no window stays, so the server ends after its answer (przelewy answers the same).
TEST_F(StartTest, UruchomZBazaWhileACopyRunsIsRefusedAsASecondCopy)
{
    ModalScript script;
    zalogujKasjerke(script);
    auto pierwszy = program();
    ASSERT_TRUE(pierwszy->Uruchom());
    std::unique_ptr<Start::Program> okno;
    ScriptedUi::expectText(u"Nie można uruchomić drugiej kopii programu"_s, platform::ui::vbOK);
    // A refusal counts as an answer, not an error: the exit code is 0 and the result is false,
    // unlike the failures further down, which give 1 and an error object.
    EXPECT_EQ(serwer(R"({"member":"UruchomZBaza","arguments":["hurtownia.mdb"]})", okno),
              (std::pair{0, QJsonObject{{u"result"_s, false}}}));
    EXPECT_EQ(ScriptedUi::log().last().title, u"Koniec"_s);
    EXPECT_EQ(okno, nullptr);
    EXPECT_TRUE(pierwszy->Okno()->FirmaOtwarta()) << "the running copy is not disturbed";
}

TEST_F(StartTest, UruchomZBazaShowsTheWindowOnThatCompanyAfterTheLogin)
{
    const QString druga = QDir(suite_).filePath(u"bazy/druga.mdb"_s);
    kasa_test::NowaFirma(druga, u"Druga Spółka"_s);
    ModalScript script;
    zalogujKasjerke(script);
    std::unique_ptr<Start::Program> okno;
    // The request holds a bare file name, which is looked up in the suite's bazy folder. The
    // company was not added to the CompanyStore here, so being on the list is not a condition for
    // opening it.
    EXPECT_EQ(serwer(R"({"member":"UruchomZBaza","arguments":["druga.mdb"]})", okno),
              (std::pair{0, QJsonObject{{u"result"_s, true}}}));
    ASSERT_NE(okno, nullptr);
    frmglowna &w = *okno->Okno();
    EXPECT_TRUE(w.isVisible());
    ASSERT_TRUE(w.FirmaOtwarta());
    EXPECT_EQ(QFileInfo(g().BazaDanych->path()), QFileInfo(druga)) << "in place of the start-up company";
    EXPECT_EQ(w.windowTitle(), u"Duve - [Druga Spółka]"_s);
    EXPECT_EQ(g().Uzytkownik, u"Kasjerka"_s) << "logged in as at a start by hand";
    EXPECT_EQ(w.panel(3)->text(), u"Kasjerka"_s);
    EXPECT_TRUE(w.akcja(u"mnudokumenty"_s)->isEnabled());
    EXPECT_FALSE(w.akcja(u"mnuslowniki"_s)->isEnabled());
}

// A company file kasa cannot work on leaves the window up without a company and is answered
// with its reason, the file named; the box is kasa's caller's to show.
TEST_F(StartTest, UruchomZBazaOnAFileKasaCannotWorkOnAnswersWhy)
{
    const QString druga = QDir(suite_).filePath(u"bazy/druga.mdb"_s);
    // The file exists but holds plain text, so the open fails on its content and not on a missing
    // path. It is closed before the request so that the text is on disk.
    QFile tekst(druga);
    ASSERT_TRUE(tekst.open(QIODevice::WriteOnly));
    tekst.write("to nie jest baza\r\n");
    tekst.close();
    ModalScript script;
    zalogujKasjerke(script);
    std::unique_ptr<Start::Program> okno;
    const auto [kod, odpowiedz] = serwer(R"({"member":"UruchomZBaza","arguments":["druga.mdb"]})", okno);
    EXPECT_EQ(kod, 1);
    const QJsonObject blad = odpowiedz.value(u"error"_s).toObject();
    EXPECT_EQ(blad.value(u"number"_s).toInt(), platform::shell::ServerErrors::Failed);
    EXPECT_EQ(blad.value(u"text"_s).toString(), u"Plik „%1” nie jest bazą danych programu Duve."_s.arg(druga));
    // The request has failed with exit code 1, yet the program is handed over and goes on running
    // without a company.
    ASSERT_NE(okno, nullptr);
    EXPECT_TRUE(okno->Okno()->isVisible());
    EXPECT_FALSE(okno->Okno()->FirmaOtwarta());
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// magazyn's "Duve" with no company set leaves kasa on the company its start opened; a folder in
// place of a company file is named as a folder, not as a file that is missing.
TEST_F(StartTest, UruchomZBazaWithoutAFileNameSaysWhatItGot)
{
    {
        // The block ends the first program before the second request; were it still running, that
        // request would be refused as a second copy. The window is declared after the script and
        // so goes first.
        ModalScript script;
        zalogujKasjerke(script);
        std::unique_ptr<Start::Program> okno;
        EXPECT_EQ(serwer(R"({"member":"UruchomZBaza","arguments":[""]})", okno),
                  (std::pair{0, QJsonObject{{u"result"_s, true}}}));
        ASSERT_NE(okno, nullptr);
        ASSERT_TRUE(okno->Okno()->FirmaOtwarta());
        EXPECT_EQ(QFileInfo(g().BazaDanych->path()), QFileInfo(baza_));
        okno->Okno()->CloseDB();
    }
    ModalScript script;
    zalogujKasjerke(script);
    std::unique_ptr<Start::Program> okno;
    const QString folder = QDir(suite_).filePath(u"bazy"_s);
    // The request is built as JSON objects, not as literal text, so that the folder's path is
    // escaped properly.
    const QJsonObject zadanie{{u"member"_s, u"UruchomZBaza"_s}, {u"arguments"_s, QJsonArray{folder}}};
    const auto [kod, odpowiedz] = serwer(QJsonDocument(zadanie).toJson(QJsonDocument::Compact), okno);
    EXPECT_EQ(kod, 1);
    EXPECT_EQ(odpowiedz.value(u"error"_s).toObject().value(u"text"_s).toString(),
              u"„%1” to folder, a nie plik bazy danych firmy. Podaj ścieżkę pliku bazy danych."_s.arg(folder));
}

// The server's one box, when it stores a KP slip, bears the program's title.
TEST_F(StartTest, TheServersBoxBearsTheProgramsTitle)
{
    ParametryPlatnosci p;
    p.baza = baza_;
    p.zapisz = true;
    p.rodzaj = u"KP"_s;
    p.nazwa = u"Hurtownia"_s;
    p.rodzajDokumentu = u"FVS"_s;
    p.dokument = u"FV/1/2024 z dnia: 30-12-2024"_s;
    p.kwota = Currency::fromUnits(10);
    p.data = QDate(2024, 12, 30);
    p.kasa = 1;
    // The proxy's own function lays out the arguments, so the test does not repeat their order.
    const QJsonObject zadanie{{u"member"_s, u"WystawPlatnosc"_s},
                              {u"arguments"_s, QJsonArray{KasaServerProxy::Pozycje(p)}}};
    ScriptedUi::expectText(u"Zapis dokumentu KP do kasy"_s, platform::ui::vbOK);
    std::unique_ptr<Start::Program> okno;
    const auto [kod, odpowiedz] = serwer(QJsonDocument(zadanie).toJson(QJsonDocument::Compact), okno);
    EXPECT_EQ(kod, 0) << QJsonDocument(odpowiedz).toJson().toStdString();
    // One box in all: the slip is stored without any other question, and no login is scripted
    // here.
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().first().title, u"Duve"_s);
}

} // namespace
