/*
 * Lets one copy of a program run per user and computer by holding a QLockFile. The constructor
 * only works out the path; tryLock() creates the folder and takes the lock. The lock lasts as long
 * as the object, which must therefore live until the program ends.
 */
#include "platform/shell/SingleInstance.h"

#include "platform/shell/ShellState.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace platform::shell {

namespace {

// Letters of any alphabet stay, so only separators, dots, spaces and the like turn into "_":
// pc.lan becomes pc_lan, and no name can lead out of its folder.
QString fileNamePart(QString text)
{
    for (QChar &c : text)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    return text;
}

} // namespace

QString runtimeFolder()
{
    if (!detail::state().runtimeFolder.isEmpty())
        return detail::state().runtimeFolder;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime;
    // The temporary folder may be shared by several users, so the user's name keeps their locks
    // apart.
    return QDir(QDir::tempPath()).filePath(u"welkarion-"_s + fileNamePart(userName()));
}

QString userName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return user;
}

QString instanceName(const QString &program)
{
    return program + u'@' + QSysInfo::machineHostName() + u'/' + userName();
}

QString lockPath(const QString &program, const QString &folder, const QString &host)
{
    return QDir(folder).filePath(fileNamePart(program) + u'-' + fileNamePart(host) + u".lock"_s);
}

SingleInstance::SingleInstance(const QString &program, const QString &folder)
    : m_path(lockPath(program, folder.isEmpty() ? runtimeFolder() : folder, QSysInfo::machineHostName()))
{
}

// Defined here because the header only declares QLockFile, and unique_ptr needs the full type to
// delete it.
SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock()
{
    QDir().mkpath(QFileInfo(m_path).path());
    // A repeated call replaces the QLockFile, and the old one gives up its lock as it is
    // destroyed.
    m_lock = std::make_unique<QLockFile>(m_path);
    // Age alone never makes a live copy's lock stale.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    // A dead copy of this computer is recognised by the lock itself; a lock that names
    // another computer cannot belong to a copy running here.
    qint64 pid = 0;
    QString host, application;
    // Only a lock held under another computer's name is removed. The second attempt can still fail
    // if another copy takes the lock in between.
    if (m_lock->error() == QLockFile::LockFailedError && m_lock->getLockInfo(&pid, &host, &application)
        && !host.isEmpty() && host != QSysInfo::machineHostName() && m_lock->removeStaleLockFile())
        return m_lock->tryLock(0);
    return false;
}

} // namespace platform::shell
