#include "platform/print/PrintTypes.h"

namespace platform::print {

QSizeF PageGeometry::sheet() const
{
    // From the paper's own definition, so A4 is 210 x 297 mm exactly, not whole points.
    QSizeF size;
    switch (paper.definitionUnits()) {
    case QPageSize::Millimeter: size = paper.definitionSize() * (TwipsPerInch / 25.4); break;
    case QPageSize::Inch: size = paper.definitionSize() * TwipsPerInch; break;
    default: size = paper.size(QPageSize::Point) * TwipsPerPoint; break;
    }
    return orientation == Orientation::Landscape ? size.transposed() : size;
}

QMarginsF PageGeometry::officeMargins()
{
    const double m = OfficePrinterMarginMm * TwipsPerInch / 25.4;
    return QMarginsF(m, m, m, m);
}

PageGeometry PageGeometry::officeA4()
{
    PageGeometry g;
    g.margins = officeMargins();
    return g;
}

QRectF PageGeometry::printable() const
{
    return QRectF(QPointF(), sheet()).marginsRemoved(margins);
}

} // namespace platform::print
