#pragma once
// The printout "raport": the report window's heading, its list in the list's own columns and
// its totals, as text pages numbered "strona nr: " on every page that another follows.

#include "common/print/ReportSnapshots.h"

#include <QPointF>

namespace platform::print {
class PrintDevice;
}

namespace common::basPrint {

// What the programs' report pages differ in.
struct UkladRaportu {
    // Width of the rules, measured once the origin is set.
    qint64 (*szerokosc)(platform::print::PrintDevice &dev) = nullptr;
    // The page number of a page the rows leave: right edge as the width less x, and y.
    QPointF numerWierszy{2000, 700};
};

// Prints the copy from the origin (250, 500) in the orientation the caller set. A list wider than
// the page has its text columns narrowed to fit it; a text longer than its column is cut where a
// word ends, marked "…". Rows break the page once one has started below the bottom limit; totals
// that do not fit below the rows start a new page and go on over further pages as they need.
void DrukRaportu(platform::print::PrintDevice &dev, const RaportSnapshot &raport, const UkladRaportu &uklad);

// Puts the report's paper in the orientation asked for (1 portrait, 2 landscape) whatever its
// width (DrukRaportu narrows the list to it). Asked for neither: the paper's own orientation when
// the columns of both its lists fit the printable width right of the origin (250, 500), else the
// other when they fit there; columns that fit neither print landscape after the user is told that
// the report is wider than the page.
void OrientacjaRaportu(platform::print::PrintDevice &dev, const RaportSnapshot &raport, int zadana);

// The printout "raport": parameter 0 portrait, 1 landscape, another keeps the paper in the
// orientation its columns fit (OrientacjaRaportu); przelewy's pages, or another program's by its
// layout.
void DrukRaport(const PrintRequest &request, platform::print::PrintDevice &dev);
void DrukRaportUkladem(const PrintRequest &request, platform::print::PrintDevice &dev, const UkladRaportu &uklad);

} // namespace common::basPrint
