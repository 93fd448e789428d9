#include "platform/shell/ShellState.h"
#include "platform/shell/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::shell::SingleInstance;

namespace {

// What a copy of the program may have left in the runtime folder before this one starts.
enum class Left { Nothing, LiveCopyHere, DeadCopyHere, CopyOnAnotherComputer, OurNameFromAnotherComputer };

struct LockCase {
    const char *what;
    Left left;
    bool starts;
};

class Lock : public ::testing::TestWithParam<LockCase> {
protected:
    void TearDown() override { platform::shell::ResetForTests(); }

    // The lock file as a copy writes it: its process, its program, its computer.
    static void writeLock(const QString &path, qint64 pid, const QString &program, const QString &host)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n');
    }


    QTemporaryDir dir_;
};

TEST_P(Lock, OnlyALiveCopyOfThisComputerRefusesTheStart)
{
    const LockCase &c = GetParam();
    platform::shell::SetRuntimeFolderForTests(dir_.path());
    const QString here = QSysInfo::machineHostName();
    const QString app = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString ours = platform::shell::lockPath(u"przelewy"_s, dir_.path(), here);
    SingleInstance running(u"przelewy"_s);
    switch (c.left) {
    case Left::Nothing:
        break;
    case Left::LiveCopyHere:
        ASSERT_TRUE(running.tryLock());
        break;
    case Left::DeadCopyHere: {
        QProcess child;
        child.start(u"true"_s, {});
        ASSERT_TRUE(child.waitForStarted());
        const qint64 pid = child.processId();
        ASSERT_TRUE(child.waitForFinished());
        writeLock(ours, pid, app, here);
        break;
    }
    case Left::CopyOnAnotherComputer:
        writeLock(platform::shell::lockPath(u"przelewy"_s, dir_.path(), u"biurko2"_s),
                  QCoreApplication::applicationPid(), app, u"biurko2"_s);
        break;
    case Left::OurNameFromAnotherComputer:
        writeLock(ours, QCoreApplication::applicationPid(), app, u"biurko2"_s);
        break;
    }
    SingleInstance second(u"przelewy"_s);
    EXPECT_EQ(second.path(), ours);
    EXPECT_EQ(second.tryLock(), c.starts) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lock,
    ::testing::Values(LockCase{"no lock", Left::Nothing, true},
                      LockCase{"a live copy of the same user here", Left::LiveCopyHere, false},
                      LockCase{"a copy here that died", Left::DeadCopyHere, true},
                      LockCase{"a copy running on another computer", Left::CopyOnAnotherComputer, true},
                      LockCase{"a lock under our name written on another computer",
                               Left::OurNameFromAnotherComputer, true}));

TEST(LockPlace, TheRuntimeFolderPerProgramAndComputer)
{
    QTemporaryDir dir;
    platform::shell::SetRuntimeFolderForTests(dir.path());
    SingleInstance magazyn(u"magazyn"_s), przelewy(u"przelewy"_s);
    EXPECT_TRUE(magazyn.tryLock());
    EXPECT_TRUE(przelewy.tryLock()) << "each program has its own lock";
    EXPECT_EQ(przelewy.path(), platform::shell::lockPath(u"przelewy"_s, dir.path(), QSysInfo::machineHostName()));
    platform::shell::ResetForTests();
    EXPECT_NE(QFileInfo(SingleInstance(u"x"_s).path()).path(), dir.path());
}

TEST(LockPlace, ReleasedWhenTheCopyEnds)
{
    QTemporaryDir dir;
    {
        SingleInstance first(u"kasa"_s, dir.path());
        ASSERT_TRUE(first.tryLock());
    }
    EXPECT_TRUE(SingleInstance(u"kasa"_s, dir.path()).tryLock());
}

} // namespace
