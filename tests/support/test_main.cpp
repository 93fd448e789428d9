#include "platform/db/Transaction.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ProgramFont.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/CompanyFileCheck.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::ui::ScriptedUi;

// Around every test: dialogs come from the test's script (a dialog nobody scripted fails the
// test with its text), the per-user settings live in a folder of the test's own, and the company
// files it made are checked at its end.
class TestSurroundings : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        platform::ui::ResetForTests();
        ScriptedUi::setActive(true);
        ScriptedUi::setFailureHandler(
            [](const QString &report) { ADD_FAILURE() << report.toStdString(); });
        settingsDir_ = std::make_unique<QTemporaryDir>();
        platform::settings::SetConfigDir(settingsDir_->path());
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        // every company file the test made must still add up
        suite_test::CheckWatchedCompanyFiles();
        if (ScriptedUi::active() && ScriptedUi::pending() > 0)
            ADD_FAILURE() << ScriptedUi::pending() << " scripted dialog answer(s) left unused";
        platform::ui::ResetForTests();
        platform::settings::ResetForTests();
        settingsDir_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> settingsDir_;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Windows under test get the font the programs use.
    platform::ui::SetProgramFont(app);
    // No box while a write transaction is open: the other desks would wait on the user.
    ScriptedUi::setRule([] {
        return platform::db::OpenWriteTransactions() > 0 ? QStringLiteral("box shown inside a write transaction")
                                                         : QString();
    });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestSurroundings);
    return RUN_ALL_TESTS();
}
