/*
 * Holds the shell's test replacements and the list of running servers in one object, made on the
 * first call of state(). The setters fill it and ResetForTests() starts it afresh.
 */
#include "platform/shell/ShellState.h"

#include <QProcess>

namespace platform::shell {

namespace detail {

ShellState &state()
{
    static ShellState s;
    return s;
}

} // namespace detail

void ResetForTests()
{
    for (QProcess *p : std::as_const(detail::state().runningServers)) {
        // Otherwise the finished handler set by keepRunning() would change the list during this
        // loop and schedule a second deletion of p.
        QObject::disconnect(p, nullptr, nullptr, nullptr);
        p->kill();
        p->waitForFinished(3000);
        delete p;
    }
    detail::state() = detail::ShellState();
}

QList<QProcess *> RunningServers() { return detail::state().runningServers; }

void SetRuntimeFolderForTests(const QString &folder) { detail::state().runtimeFolder = folder; }

void SetPrintersForTests(const QStringList &names, const QString &defaultName)
{
    // An empty list still fills the optional, which differs from never having set one.
    detail::state().printers = names;
    detail::state().defaultPrinter = defaultName;
}

void SetOpenAddressForTests(std::function<bool(const QString &)> open) { detail::state().openAddress = std::move(open); }

} // namespace platform::shell
