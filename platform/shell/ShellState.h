#pragma once
// Program-wide values of platform/shell, in one place; ResetForTests() puts them back.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QProcess;

namespace platform::shell {

// Back to the system's runtime folder, printers and address opening; the servers left running
// by callServer are ended.
void ResetForTests();

// The servers started by callServer that still run with their windows.
QList<QProcess *> RunningServers();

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
    QList<QProcess *> runningServers; // not owned: a server outlives the program that started it
};

ShellState &state();

} // namespace detail

} // namespace platform::shell
