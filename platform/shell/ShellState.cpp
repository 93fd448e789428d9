#include "platform/shell/ShellState.h"

namespace platform::shell {

namespace detail {

ShellState &state()
{
    static ShellState s;
    return s;
}

} // namespace detail

void ResetForTests() { detail::state() = detail::ShellState(); }

void SetRuntimeFolderForTests(const QString &folder) { detail::state().runtimeFolder = folder; }

void SetPrintersForTests(const QStringList &names, const QString &defaultName)
{
    detail::state().printers = names;
    detail::state().defaultPrinter = defaultName;
}

void SetOpenAddressForTests(std::function<bool(const QString &)> open) { detail::state().openAddress = std::move(open); }

} // namespace platform::shell
