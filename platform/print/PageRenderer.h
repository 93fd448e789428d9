#pragma once
// Paints the primitives of a page with a QPainter, twips converted to device units.

#include "platform/print/PrintTypes.h"

class QPainter;

namespace platform::print {

// origin: where the printable area's top-left falls on the device; scale: device
// units per twip. The page background is not painted.
void paintPage(QPainter &painter, const Page &page, QPointF origin, double scale);

} // namespace platform::print
