/*
 * Keeps the program's print state, its printer and the name tables of printouts and document
 * titles in a single object behind program(). Printouts enter themselves by name; a print entry
 * checks the name with printoutStatus and then has WykonajWydruk look up the function and call it.
 * The printer is found on first request unless one was set before.
 */
#include "common/print/PrintState.h"

#include "platform/print/PrintTypes.h"
#include "platform/print/PrinterDevice.h"
#include "platform/shell/SystemPrinters.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace common {

namespace {

// printer is the pointer in use: it points either into ownedPrinter or at a device owned
// elsewhere, in which case ownedPrinter is empty.
struct Program {
    PrintState state;
    std::unique_ptr<platform::print::PrintDevice> ownedPrinter;
    platform::print::PrintDevice *printer = nullptr;
    // Tells "not looked for yet" from "looked for, none found", both of which leave printer null.
    bool printerLookedFor = false;
    QHash<QString, Printout> printouts; // a null function: not built yet
    QHash<QString, DocumentTitle> titles;
};

Program &program()
{
    // Built on the first call, so registrations made during static initialisation find the tables
    // ready.
    static Program p;
    return p;
}

} // namespace

PrintState &printState()
{
    return program().state;
}

void resetPrintState()
{
    // Assigns in place: references from printState() stay valid, but an owned printer is destroyed
    // and printouts must be registered again.
    program() = Program();
}

void SetProgramPrinter(std::unique_ptr<platform::print::PrintDevice> printer)
{
    Program &p = program();
    // Destroys the printer owned before, so pointers obtained earlier from ProgramPrinter() must
    // not be kept across this call.
    p.ownedPrinter = std::move(printer);
    p.printer = p.ownedPrinter.get();
    p.printerLookedFor = true;
}

void SetProgramPrinter(platform::print::PrintDevice *printer)
{
    Program &p = program();
    p.ownedPrinter.reset();
    p.printer = printer;
    p.printerLookedFor = true;
}

platform::print::PrintDevice *ProgramPrinter()
{
    Program &p = program();
    if (!p.printerLookedFor) {
        // Set before the attempt, so a failed lookup is not repeated on later calls.
        p.printerLookedFor = true;
        try {
            p.ownedPrinter = platform::print::PrinterDevice::systemDefault();
            p.printer = p.ownedPrinter.get();
        } catch (const platform::print::PrintError &) {
            p.printer = nullptr;
        }
    }
    return p.printer;
}

bool SetProgramPrinterAt(qint32 position)
{
    const QStringList names = platform::shell::printerNames();
    if (position < 0 || position >= names.size())
        return false;
    try {
        // named() is evaluated first; if it throws, the printer in use has not been touched.
        SetProgramPrinter(platform::print::PrinterDevice::named(names.at(position)));
    } catch (const platform::print::PrintError &) {
        return false;
    }
    return true;
}

void registerPrintout(const QString &name, Printout printout)
{
    program().printouts.insert(name, std::move(printout));
}

void registerPendingPrintout(const QString &name)
{
    auto &table = program().printouts;
    // Makes the order of registration irrelevant: a pending entry does not displace a built
    // printout, while registerPrintout replaces a pending one.
    if (!table.contains(name))
        table.insert(name, Printout());
}

PrintoutStatus printoutStatus(const QString &name)
{
    const auto &table = program().printouts;
    const auto it = table.constFind(name);
    if (it == table.constEnd())
        return PrintoutStatus::Unknown;
    return *it ? PrintoutStatus::Ready : PrintoutStatus::Pending;
}

void registerDocumentTitle(const QString &name, DocumentTitle title)
{
    program().titles.insert(name, std::move(title));
}

namespace {

// A title names its kind once: a first word the number after it begins with ("WZ WZ/7/2026",
// "PW PW 7/2024") is left out, when the number goes on with no letter after the kind.
QString kindOnce(const QString &title)
{
    const QString t = title.simplified();
    const qsizetype blank = t.indexOf(u' ');
    if (blank <= 0)
        return t;
    const QStringView kind = QStringView(t).left(blank);
    const QStringView rest = QStringView(t).mid(blank + 1);
    // For "WZ WZ/7" the character after the repeated kind is "/", so "WZ/7" remains; in "WZ WZT 5"
    // it is the letter T, so the title stays whole.
    const bool repeated = rest.startsWith(kind, Qt::CaseInsensitive)
                          && (rest.size() == kind.size() || !rest.at(kind.size()).isLetter());
    return repeated ? rest.toString() : t;
}

} // namespace

QString documentTitle(const PrintRequest &request)
{
    const auto &titles = program().titles;
    // A missing, null, blank or throwing title falls through to the request's own words, such as
    // "FVS 12" for name "FVS" and parameter "12".
    if (const auto it = titles.constFind(request.NazwaWydruku); it != titles.constEnd() && *it) {
        try {
            if (QString title = (*it)(request); !title.trimmed().isEmpty())
                return kindOnce(title);
        } catch (const std::exception &) {
            // a document that cannot be read is named by the request
        }
    }
    QString name = request.NazwaWydruku;
    if (!request.ParametrWydruku.isEmpty())
        name += u' ' + request.ParametrWydruku;
    return name;
}

void WykonajWydruk(const PrintRequest &request, platform::print::PrintDevice &device)
{
    const auto &table = program().printouts;
    const auto it = table.constFind(request.NazwaWydruku);
    // A pending name throws just as an unknown one does, since its stored function is null.
    if (it == table.constEnd() || !*it)
        throw platform::print::PrintError(u"Nie ma wydruku „%1”."_s.arg(request.NazwaWydruku));
    const Printout printout = *it; // the table may change while it runs
    printout(request, device);
}

} // namespace common
