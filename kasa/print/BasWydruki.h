#pragma once
// kasa's printouts by name: "kpkw" (a KP or KW slip, one or two to a page), "rk" (a cash report
// with its list pages and summary) and "raport" (the report window's pages); and the slip that
// the automation server prints straight on the printer.

#include "kasa/server/clsSerwer.h"

namespace common {
struct PrintRequest;
}
namespace platform::print {
class PrintDevice;
}

namespace kasa::BasWydruki {

using platform::print::PrintDevice;

// Enters "kpkw", "rk", "raport" and the server's slip in the program's table of printouts, and
// the titles of the slips and cash reports.
void ZarejestrujWydruki();

// The slip whose ID is the parameter; two to a page when the company's DwaNaStr is 1 (the
// second on a page of its own when the two would not fit one sheet). A slip that is not there
// prints nothing and ends the job with common::NothingToPrint.
void DrukKpKw(const common::PrintRequest &request, PrintDevice &dev);
// The cash report whose ID is the parameter: header, list pages of at most 55 rows (fewer when
// the sheet holds fewer), the summary of its stored figures. A missing report as above.
void DrukRaportKasowy(const common::PrintRequest &request, PrintDevice &dev);
// The titles a PDF file of a slip ("KP 7/K1/2026") or a cash report ("Raport kasowy 3/R/2026")
// is proposed under, as their printouts head them.
QString TytulKpKw(const common::PrintRequest &request);
QString TytulRaportuKasowego(const common::PrintRequest &request);
// The report window's copy: parameter 0 portrait, 1 landscape, another keeps the paper.
void DrukRaport(const common::PrintRequest &request, PrintDevice &dev);

// The server's slip print (the printout WydrukSerwera): the slip a call holds, "KP" exactly a
// receipt and anything else a payment, its name lines joined, its one line whole, the day zero
// (30-12-1899) for a slip without a date; one slip in "Arial CE", straight on `drukarka`, the
// company block when the call read one; the document is ended whatever failed on the way.
void DrukujKpKwSerwera(PrintDevice &drukarka, const DokumentSerwera &d);

// Pages of `ile` rows at `naStronie` a page and the rows on the last (a full last page holds
// `naStronie`).
void LiczbaStron(qint64 ile, int naStronie, int &stron, int &naOstatniej);

} // namespace kasa::BasWydruki
