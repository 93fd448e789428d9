#pragma once
// One running copy of a program per user and computer. The lock lies in the user's runtime
// folder under a name that holds the computer's name, so a desk sharing the suite folder
// with others never meets their locks. A lock left by a copy that died, or one written on
// another computer, is taken over; only a live copy of the same user on this computer refuses.

#include <QString>
#include <memory>

class QLockFile;

namespace platform::shell {

// The user's runtime folder (the per-user temporary folder where the system has none).
QString runtimeFolder();
// The user the program runs as, by the system's environment ("" when it names none).
QString userName();
// The one copy of `program` the lock lets run: the program, this computer and the user
// ("magazyn@KOMPUTER/jan"). A copy that stops and starts again is the same one.
QString instanceName(const QString &program);
// The lock file of a program on a computer, in `folder`.
QString lockPath(const QString &program, const QString &folder, const QString &host);

class SingleInstance {
public:
    // The lock of `program` in the runtime folder (or in `folder` when one is given).
    explicit SingleInstance(const QString &program, const QString &folder = QString());
    ~SingleInstance(); // a held lock is released
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the lock; false when a live copy holds it.
    bool tryLock();
    QString path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform::shell
