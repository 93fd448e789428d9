#pragma once
// Program-wide values of platform/shell, in one place; ResetForTests() puts them back.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform::shell {

// Back to the system's runtime folder, printers and address opening.
void ResetForTests();

// The runtime folder tests take instead of the user's ("" = the user's).
void SetRuntimeFolderForTests(const QString &folder);

// The printers tests see instead of the system's: names in the system's order and the
// default printer's name ("" = none).
void SetPrintersForTests(const QStringList &names, const QString &defaultName);

// Opens addresses in tests instead of the system: receives the address, answers whether it opened.
void SetOpenAddressForTests(std::function<bool(const QString &address)> open);

namespace detail {

struct ShellState {
    QString runtimeFolder;
    std::optional<QStringList> printers;
    QString defaultPrinter;
    std::function<bool(const QString &)> openAddress;
};

ShellState &state();

} // namespace detail

} // namespace platform::shell
