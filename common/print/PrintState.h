#pragma once
// The print state shared by the print entry, the page primitives, the preview window and
// every printout, the request a print run carries, and the table of printouts by name.
// One instance for the program, reached through common::printState(); tests start from a
// clean one with common::resetPrintState().

#include "platform/print/PrintTypes.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

namespace platform::print {
class PrintDevice;
}

namespace common {

// What a window hands to a printout besides the name and parameter: a read-only copy of
// what it shows (report rows, the opening balance grid, ...). Each printout knows its type.
class PrintSnapshot {
public:
    virtual ~PrintSnapshot() = default;
};

// One print request. Everything a run needs travels with it, so a reprint from the
// preview prints the same, also after the window that asked for it has closed.
struct PrintRequest {
    QString NazwaWydruku;   // printout name, exact case
    QString ParametrWydruku; // as a rule the id of the document row, as text
    int DrukDuplikatu = 0;  // 1: the sales document prints as a duplicate
    QDate DataDuplikatu;    // date after "Duplikat z dnia: "
    std::shared_ptr<const PrintSnapshot> snapshot;
    // How the preview window's print button prints this request again; without it, through
    // basPrint::Drukuj on the printer with the preview's copies.
    std::function<void(const PrintRequest &request, int copies)> reprint;

    // The snapshot as the printout's type; null when there is none or it is another type.
    template <typename T>
    const T *data() const { return dynamic_cast<const T *>(snapshot.get()); }
};

struct PrintState {
    QString NazwaWydruku;    // name of the running (or last) printout
    QString ParametrWydruku; // its parameter as text
    int TrybDruku = 1;       // 0 printer, 1 preview, any other value: nothing is drawn
    int NrKopii = 1;         // copy being printed, 1 = the first
    int ZapisPol = 0;        // -1 during the preview window's save pass
    double PoczatekX = 0;    // print origin, twips
    double PoczatekY = 0;
    double MarginesLewy = 0; // extra margins in millimetres (0 in every program)
    double MarginesGorny = 0;
    int OrientacjaWydruku = 1; // 1 portrait, 2 landscape: the paper of the last run of the forms entry
    int NrKartki = 0;        // current preview page, from 0
    int IloscKartek = 1;     // preview pages of the last preview run
    QString CzcionkaDruku = QStringLiteral("Arial");    // font when a printout names none (printer)
    QString CzcionkaPodgladu = QStringLiteral("Arial"); // the same on the preview
    // Settings application under which the copies dialog keeps "PRINT"/"KOPIE".
    QString AplikacjaKopii = QStringLiteral("Dezevov");

    // Told by the end of a preview run (the preview window shows page 1 of n).
    std::function<void(int pages)> previewEnded;
    // The open preview window, or null.
    QWidget *previewWindow = nullptr;
    // Shows a new preview window as a child of the program's main window; without one
    // the window shows on its own.
    std::function<void(QWidget *window)> previewHost;
};

PrintState &printState();
// Back to the state of a program that has just started; the program's printer and the
// table of printouts are cleared too.
void resetPrintState();

// ---- the program's printer ------------------------------------------------------------
// Set by the program's shell from its printer setting. Until then the system's default
// printer is used; null when there is none (the preview then works on A4 with the margins a PDF keeps).
void SetProgramPrinter(std::unique_ptr<platform::print::PrintDevice> printer);
// A printer owned elsewhere (tests).
void SetProgramPrinter(platform::print::PrintDevice *printer);
platform::print::PrintDevice *ProgramPrinter();
// The printer at a position of the system's printer list becomes the program's printer; false
// (the printer in use stays) when the list has none there or it cannot be used.
bool SetProgramPrinterAt(qint32 position);

// ---- printouts by name ----------------------------------------------------------------
// Thrown by a printout that finds nothing to print (a document without lines, a document
// deleted meanwhile, an empty list): the print entry shows its message and reports that
// nothing was printed.
class NothingToPrint : public platform::print::PrintError {
public:
    using PrintError::PrintError;
};

using Printout = std::function<void(const PrintRequest &request, platform::print::PrintDevice &device)>;

// Enters (or replaces) the printout of that name.
void registerPrintout(const QString &name, Printout printout);
// Enters a name whose printout is not built yet; a registered printout is kept.
void registerPendingPrintout(const QString &name);

// How a printout titles its document ("PZ 12/2026"): the name a PDF file of it is proposed under.
using DocumentTitle = std::function<QString(const PrintRequest &request)>;
// Enters (or replaces) the title of the documents of the printout of that name.
void registerDocumentTitle(const QString &name, DocumentTitle title);
// The document's title as its printout gives it, its kind named once ("WZ WZ/7/2026" is
// "WZ/7/2026"); the printout's name and parameter for a printout without one, or when its
// document cannot be read.
QString documentTitle(const PrintRequest &request);

enum class PrintoutStatus { Unknown, Pending, Ready };
PrintoutStatus printoutStatus(const QString &name);
// Thrown by a printout that has told the user why it prints nothing (nothing to print, Cancel at
// its own question): the print entry abandons the job without a further message.
class WydrukPrzerwany : public std::runtime_error {
public:
    WydrukPrzerwany() : std::runtime_error("printout abandoned") {}
};

// Runs the printout of the request's name: the dispatcher. Throws PrintError for a name
// without a printout.
void WykonajWydruk(const PrintRequest &request, platform::print::PrintDevice &device);

} // namespace common
