#include "components/companies/CompanyStore.h"
#include "platform/db/Database.h"
#include "platform/shell/ShellState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/shell/Start.h"
#include "przelewy/shell/frmfirma.h"
#include "przelewy/shell/tests/support/ShellTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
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
        platform::shell::SetRuntimeFolderForTests(dir_.filePath(u"run"_s));
        QDir().mkpath(QDir(suite_).filePath(u"bazy"_s));
        baza_ = QDir(suite_).filePath(u"bazy/hurtownia.mdb"_s);
        przelewy_test::NowaFirma(baza_, {u"Hurtownia Żółw"_s});
        components::companies::CompanyStore companies(components::companies::Program::Przelewy);
        ASSERT_TRUE(companies.add(u"Hurtownia Żółw"_s, baza_));
        ASSERT_TRUE(companies.setStartup(companies.byPath(baza_)->suffix));
    }
    void TearDown() override { przelewy_shell_test::CzystyProgram(); }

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
    auto p = program();
    ASSERT_TRUE(p->Uruchom());
    frmglowna &w = *p->Okno();
    EXPECT_EQ(w.windowTitle(), u"Dadudude - [Hurtownia Żółw]"_s);
    QStringList menus;
    for (QAction *a : w.menuBar()->actions())
        if (a->isVisible())
            menus << a->text();
    EXPECT_EQ(menus, (QStringList{u"System"_s, u"Dokumenty"_s, u"Raporty"_s, u"Słowniki"_s, u"Ustawienia"_s,
                                  u"Okna"_s, u"Pomoc"_s}));
    EXPECT_EQ(w.panel(1)->text(), QString());
    EXPECT_EQ(g().KatalogAplikacji, QDir(suite_).filePath(u"Dadudude"_s));
    EXPECT_EQ(g().KatalogProgramu, suite_ + u'/');
    EXPECT_EQ(g().KatalogBaz, suite_ + u"/bazy/"_s);
    EXPECT_NE(g().ObszarRoboczy, nullptr);
    EXPECT_EQ(platform::ui::AppTitle(), u"Dadudude"_s);

    w.akcja(u"mnufirmadane"_s)->trigger();
    auto *firma = qobject_cast<frmfirma *>(w.Okno(u"frmfirma"_s));
    ASSERT_NE(firma, nullptr);
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(firma->cmdzmien, Qt::LeftButton);
    firma->txtnazwa->setText(u"Hurtownia O'Brien"_s);
    QTest::keyClick(firma->txtnazwa, Qt::Key_F10);
    EXPECT_EQ(g().BazaDanych->scalar(u"SELECT NAZWA FROM FIRMA"_s).toString(), u"Hurtownia O'Brien"_s);
    EXPECT_EQ(w.windowTitle(), u"Dadudude - [Hurtownia O'Brien]"_s);
    components::companies::CompanyStore companies(components::companies::Program::Przelewy);
    EXPECT_EQ(companies.byPath(baza_)->name, u"Hurtownia O'Brien"_s) << "the company list follows";

    ScriptedUi::expectText(u"Zakończyć pracę?"_s, platform::ui::vbYes);
    w.akcja(u"mnukoniec"_s)->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(g().BazaDanych, nullptr);
}

TEST_F(StartTest, ASecondStartOfTheSameUserHereIsRefused)
{
    auto first = program();
    ASSERT_TRUE(first->Uruchom());
    auto second = program();
    ScriptedUi::expectText(u"Nie można uruchomić drugiej kopii programu"_s, platform::ui::vbOK);
    EXPECT_FALSE(second->Uruchom());
    EXPECT_EQ(ScriptedUi::log().last().title, u"Koniec"_s);
    EXPECT_EQ(ScriptedUi::log().last().flags, platform::ui::vbInformation);
    EXPECT_FALSE(second->Okno()->isVisible());
    EXPECT_TRUE(first->Okno()->FirmaOtwarta()) << "the running copy is not disturbed";
}

TEST_F(StartTest, TheServerSwitchAnswersWithoutSplashLockOrWindow)
{
    auto running = program();
    ASSERT_TRUE(running->Uruchom());
    QBuffer in, out;
    in.setData(R"({"member":"WystawPrzelew","arguments":[]})");
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(Start::Main({u"przelewy"_s, u"--server"_s}, in, out), 1);
    EXPECT_TRUE(out.data().contains("nie jest jeszcze zbudowana")) << out.data().toStdString();
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << "no box, even while another copy runs";

    int served = 0;
    g().Serwer = [&](const platform::shell::ServerRequest &) -> platform::shell::ServerResult {
        ++served;
        return {true, {}};
    };
    QBuffer request;
    request.setData(R"({"member":"X"})");
    request.open(QIODevice::ReadOnly);
    EXPECT_EQ(Start::Main({u"przelewy"_s, u"--server"_s}, request, out), 0);
    EXPECT_EQ(served, 1);
}

TEST_F(StartTest, WithoutAStartupCompanyTheProgramRunsWithItsFirstMenus)
{
    components::companies::CompanyStore(components::companies::Program::Przelewy).setStartup(QString());
    auto p = program();
    ASSERT_TRUE(p->Uruchom());
    EXPECT_FALSE(p->Okno()->FirmaOtwarta());
    EXPECT_EQ(p->Okno()->windowTitle(), u"Dadudude"_s);
    EXPECT_EQ(p->Okno()->panel(1)->text(), u"Nie została otworzona żadna firma"_s);
}

} // namespace
