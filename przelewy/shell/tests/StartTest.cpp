/*
 * Starts the program's own Start::Program inside the test process and drives its server entry,
 * Start::Serwer, with JSON requests held in memory. The fixture builds a suite folder with a
 * start-up company, and program() makes a copy that begins work once Uruchom is called. Message
 * boxes go to ScriptedUi: a test queues the box it expects before the step that shows it, then
 * reads the log. The globals behind g() belong to the whole process, so CzystyProgram runs before
 * and after each test. One test also starts the real program as a separate process, to have the
 * single-copy lock held from outside.
 */
#include "przelewy/shell/Start.h"
#include "components/companies/CompanyStore.h"
#include "platform/db/Database.h"
#include "platform/shell/Folders.h"
#include "platform/shell/ServerExchange.h"
#include "platform/shell/ShellState.h"
#include "platform/shell/SingleInstance.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/shell/Program.h"
#include "przelewy/shell/frmfirma.h"
#include "przelewy/shell/tests/support/ShellTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::ui::ScriptedUi;

namespace {

// A suite folder with one company, the start-up one, as an installation has it.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        przelewy_shell_test::CzystyProgram();
        ASSERT_TRUE(dir_.isValid());
        suite_ = dir_.path();
        // The lock that allows one copy at a time is looked for under this folder, so a copy
        // running on the developer's desk does not disturb the tests.
        platform::shell::SetRuntimeFolderForTests(dir_.filePath(u"run"_s));
        QDir().mkpath(QDir(suite_).filePath(u"bazy"_s));
        baza_ = QDir(suite_).filePath(u"bazy/hurtownia.mdb"_s);
        przelewy_test::NowaFirma(baza_, {u"Hurtownia Żółw"_s});
        components::companies::CompanyStore companies(components::companies::Program::Przelewy);
        ASSERT_TRUE(companies.add(u"Hurtownia Żółw"_s, baza_));
        // The start-up company is chosen by its suffix in the list, so the entry just added is
        // read back by its path. The assertion above makes sure that there is an entry to read.
        ASSERT_TRUE(companies.setStartup(companies.byPath(baza_)->suffix));
    }
    void TearDown() override { przelewy_shell_test::CzystyProgram(); }

    // Each call makes a separate copy with the same arguments, so a test can hold two at once and
    // start them in turn.
    std::unique_ptr<Start::Program> program()
    {
        return std::make_unique<Start::Program>(QStringList{u"przelewy"_s, u"--suite"_s, suite_},
                                                Start::UslugiSystemowe());
    }

    QTemporaryDir dir_;
    QString suite_;
    QString baza_;
};

TEST_F(StartTest, TheRealProgramStartsOpensItsCompanyEditsItAndEnds)
{
    // The window is still read after the program has ended below, so the copy is kept until the
    // test returns.
    auto p = program();
    ASSERT_TRUE(p->Uruchom());
    frmglowna &w = *p->Okno();
    EXPECT_EQ(w.windowTitle(), u"Dadudude - [Hurtownia Żółw]"_s);
    QStringList menus;
    // Hidden menus are left out, and the ampersands that mark the shortcut letters are removed
    // before the comparison.
    for (QAction *a : w.menuBar()->actions())
        if (a->isVisible())
            menus << a->text().remove(u'&');
    EXPECT_EQ(menus,
              (QStringList{u"System"_s, u"Dokumenty"_s, u"Raporty"_s, u"Słowniki"_s, u"Ustawienia"_s, u"Okna"_s,
                           u"Pomoc"_s}));
    EXPECT_EQ(w.panel(1)->text(), QString());
    // KatalogProgramu and KatalogBaz end with a slash and KatalogAplikacji does not; code that
    // joins a file name to them relies on the difference.
    EXPECT_EQ(g().KatalogAplikacji, QDir(suite_).filePath(u"Dadudude"_s));
    EXPECT_EQ(g().KatalogProgramu, suite_ + u'/');
    EXPECT_EQ(g().KatalogBaz, suite_ + u"/bazy/"_s);
    EXPECT_NE(g().ObszarRoboczy, nullptr);
    EXPECT_EQ(platform::ui::AppTitle(), u"Dadudude"_s);

    w.akcja(u"mnufirmadane"_s)->trigger();
    auto *firma = qobject_cast<frmfirma *>(w.Okno(u"frmfirma"_s));
    ASSERT_NE(firma, nullptr);
    // Qt matches shortcuts against the active window, and a window opened by a test is not sure to
    // be active.
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(firma->cmdzmien, Qt::LeftButton);
    firma->txtnazwa->setText(u"Hurtownia O'Brien"_s);
    // F10 saves the edited company. The new name must then appear in three places: the company
    // file, the window's title and the company list.
    QTest::keyClick(firma->txtnazwa, Qt::Key_F10);
    EXPECT_EQ(g().BazaDanych->scalar(u"SELECT NAZWA FROM FIRMA"_s).toString(), u"Hurtownia O'Brien"_s);
    EXPECT_EQ(w.windowTitle(), u"Dadudude - [Hurtownia O'Brien]"_s);
    components::companies::CompanyStore companies(components::companies::Program::Przelewy);
    EXPECT_EQ(companies.byPath(baza_)->name, u"Hurtownia O'Brien"_s) << "the company list follows";

    // Queued before the menu is triggered, because the question comes up while the trigger is
    // still running.
    ScriptedUi::expectText(u"Zakończyć pracę?"_s, platform::ui::vbYes);
    w.akcja(u"mnukoniec"_s)->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(g().BazaDanych, nullptr);
}

TEST_F(StartTest, ASecondStartOfTheSameUserHereIsRefused)
{
    // The first copy has to stay alive while the second one starts, as it holds the lock that the
    // second runs into.
    auto first = program();
    ASSERT_TRUE(first->Uruchom());
    auto second = program();
    ScriptedUi::expectText(u"Nie można uruchomić drugiej kopii programu"_s, platform::ui::vbOK);
    EXPECT_FALSE(second->Uruchom());
    EXPECT_EQ(ScriptedUi::log().last().title, u"Koniec"_s);
    EXPECT_EQ(ScriptedUi::log().last().flags, platform::ui::vbInformation);
    // A refused copy still has a window object, which is never shown.
    EXPECT_FALSE(second->Okno()->isVisible());
    EXPECT_TRUE(first->Okno()->FirmaOtwarta()) << "the running copy is not disturbed";
}

// One request through the server entry: the reply object, the exit code, and the program a
// UruchomZBaza leaves running.
struct Odpowiedz {
    QJsonObject reply;
    // Neither of the exit codes that the tests expect, 0 and 1.
    int code = -1;
    // Owns the program left running: it goes on for as long as the Odpowiedz is kept.
    std::unique_ptr<Start::Program> okno;
};
Odpowiedz serwer(const QStringList &argumenty, const QByteArray &request)
{
    QBuffer in, out;
    // The data is set before the buffer is opened, since QBuffer ignores setData on an open
    // buffer.
    in.setData(request);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    Odpowiedz o;
    o.code = Start::Serwer(argumenty, in, out, o.okno);
    // Output that is not one whole JSON document gives an empty object here, so anything extra
    // written to the reply makes the checks on it fail.
    o.reply = QJsonDocument::fromJson(out.data()).object();
    return o;
}

TEST_F(StartTest, TheServerSwitchAnswersWithoutSplashLockOrWindow)
{
    auto running = program();
    ASSERT_TRUE(running->Uruchom());
    // A refused transfer is still an answered call: result false with a reason, and exit code 0.
    // Code 1 with an error object is what the unknown member below gets.
    const Odpowiedz o = serwer({u"przelewy"_s, u"--server"_s}, R"({"member":"WystawPrzelew","arguments":[[]]})");
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.reply.value(u"result"_s), QJsonValue(false));
    EXPECT_EQ(o.reply.value(u"reason"_s).toString(), u"Przekazano 0 pozycji zamiast 14."_s);
    EXPECT_EQ(o.okno, nullptr);
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << "no box, even while another copy runs";

    const Odpowiedz nieznana = serwer({u"przelewy"_s, u"--server"_s}, R"({"member":"Usun"})");
    EXPECT_EQ(nieznana.code, 1);
    EXPECT_EQ(nieznana.reply.value(u"error"_s)[u"number"_s].toInt(), platform::shell::ServerErrors::UnknownMember);
}

TEST_F(StartTest, UruchomZBazaShowsTheWindowOnThatCompanyFromTheSuitesDatabasesFolder)
{
    const QString druga = QDir(suite_).filePath(u"bazy/druga.mdb"_s);
    przelewy_test::NowaFirma(druga, {u"Druga Spółka"_s});
    // The request gives a bare file name, which is looked up in the suite's bazy folder. The
    // answer is not const because its program is ended by hand further on.
    Odpowiedz o = serwer({u"przelewy"_s, u"--suite"_s, suite_, u"--server"_s},
                         R"({"member":"UruchomZBaza","arguments":["druga.mdb"]})");
    EXPECT_EQ(o.reply, (QJsonObject{{u"result"_s, true}}));
    ASSERT_NE(o.okno, nullptr);
    EXPECT_TRUE(o.okno->Okno()->isVisible());
    ASSERT_TRUE(o.okno->Okno()->FirmaOtwarta());
    // Comparing QFileInfo objects asks whether both paths lead to the same file, however each is
    // spelt.
    EXPECT_EQ(QFileInfo(g().BazaDanych->path()), QFileInfo(druga)) << "in place of the start-up company";
    EXPECT_EQ(g().KatalogBaz, platform::shell::databasesFolder(suite_));
    EXPECT_EQ(o.okno->Okno()->windowTitle(), u"Dadudude - [Druga Spółka]"_s);
    // Needed before the next request: a copy still running would hold the lock, and the second
    // UruchomZBaza would be refused for that and not for its missing file.
    o.okno.reset(); // that copy ends

    // a database that does not open leaves the window without a company, and says why to the caller only
    const Odpowiedz brak = serwer({u"przelewy"_s, u"--suite"_s, suite_, u"--server"_s},
                                  R"({"member":"UruchomZBaza","arguments":["brak.mdb"]})");
    const QJsonObject blad = brak.reply.value(u"error"_s).toObject();
    EXPECT_EQ(blad.value(u"number"_s).toInt(), platform::shell::ServerErrors::Failed);
    EXPECT_EQ(blad.value(u"text"_s).toString(),
              u"Nie znaleziono pliku bazy danych „%1”."_s.arg(QDir(suite_).filePath(u"bazy/brak.mdb"_s)));
    // The error does not end the program here: the caller gets the text and the window stays,
    // without a company.
    ASSERT_NE(brak.okno, nullptr);
    EXPECT_FALSE(brak.okno->Okno()->FirmaOtwarta());
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// magazyn's Dodatki start of przelewy while przelewy already runs, in a process of its own: the
// start the server makes is refused as a second start by hand is (and as kasa's is), and the
// server ends after its answer, leaving no second window.
TEST_F(StartTest, UruchomZBazaWhileAnotherCopyRunsIsRefusedAsASecondCopy)
{
    // The same folder that SetUp gives to this process, so both processes look for the lock in one
    // place.
    const QString run = dir_.filePath(u"run"_s);
    QDir().mkpath(run);
    // The XDG standard wants a runtime folder that only its owner can enter, so the rights are
    // narrowed to 0700.
    QFile(run).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess dzialajacy;
    dzialajacy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    srodowisko.insert(u"XDG_RUNTIME_DIR"_s, run);
    srodowisko.insert(u"SUITE_CONFIG_DIR"_s, dir_.filePath(u"cfg"_s));
    dzialajacy.setProcessEnvironment(srodowisko);
    dzialajacy.start(QStringLiteral(SUITE_PRZELEWY_PROGRAM), {u"--suite"_s, suite_});
    ASSERT_TRUE(dzialajacy.waitForStarted(10000));
    const QString blokada = platform::shell::SingleInstance(Program::NazwaAplikacji()).path();
    QElapsedTimer czas;
    czas.start();
    // A started process does not hold its lock at once. The loop ends when the lock file appears,
    // when 20 seconds have passed or when the process is gone; the assertion after it tells the
    // first case from the others.
    while (!QFile::exists(blokada) && czas.elapsed() < 20000 && dzialajacy.state() == QProcess::Running)
        QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(blokada)) << "the running copy holds its lock";

    const QString druga = QDir(suite_).filePath(u"bazy/druga.mdb"_s);
    przelewy_test::NowaFirma(druga, {u"Druga Spółka"_s});
    // Serwer runs inside this process, so its refusal box comes to this ScriptedUi even though the
    // lock belongs to the other one.
    ScriptedUi::expectText(u"Nie można uruchomić drugiej kopii programu"_s, platform::ui::vbOK);
    const Odpowiedz o = serwer({u"przelewy"_s, u"--suite"_s, suite_, u"--server"_s},
                               R"({"member":"UruchomZBaza","arguments":["druga.mdb"]})");
    // Nothing pending means that the queued box was really shown.
    EXPECT_EQ(ScriptedUi::pending(), 0);
    ASSERT_FALSE(ScriptedUi::log().isEmpty());
    EXPECT_EQ(ScriptedUi::log().last().title, u"Koniec"_s);
    EXPECT_EQ(ScriptedUi::log().last().flags, platform::ui::vbInformation);
    // The whole reply is compared: the caller gets a plain false, with neither an error nor a
    // reason beside it.
    EXPECT_EQ(o.reply, (QJsonObject{{u"result"_s, false}}));
    EXPECT_EQ(o.okno, nullptr) << "no second window, and the server process ends";
    EXPECT_EQ(dzialajacy.state(), QProcess::Running) << "the running copy is not disturbed";

    // Killed because an ordinary end would stop at the program's closing question. The wait lets
    // the process finish before its QProcess and the temporary folder are destroyed.
    dzialajacy.kill();
    dzialajacy.waitForFinished(10000);
}

TEST_F(StartTest, WithoutAStartupCompanyTheProgramRunsWithItsFirstMenus)
{
    // An empty suffix leaves no company chosen for the start.
    components::companies::CompanyStore(components::companies::Program::Przelewy).setStartup(QString());
    auto p = program();
    // Starting without a company is not a failure: Uruchom still returns true, and the panel that
    // is empty with a company open says that there is none.
    ASSERT_TRUE(p->Uruchom());
    EXPECT_FALSE(p->Okno()->FirmaOtwarta());
    EXPECT_EQ(p->Okno()->windowTitle(), u"Dadudude"_s);
    EXPECT_EQ(p->Okno()->panel(1)->text(), u"Nie została otworzona żadna firma"_s);
}

} // namespace
