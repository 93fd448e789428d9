#pragma once
// Preview pages: every page of the document is kept, so a preview window can show
// page N at any zoom. Texts are measured with the installed fonts at 1440 dots an
// inch; lines are one screen pixel (15 twips) per draw-width unit.

#include "platform/print/PrintDevice.h"

#include <QImage>

class QPainter;

namespace platform::print {

class PreviewDevice final : public PrintDevice {
public:
    // The printable area of the chosen printer, A4 without margins by default.
    explicit PreviewDevice(const PageGeometry &geometry = PageGeometry::a4()) : PrintDevice(geometry) {}

    // Paints page n (1-based) as a white sheet with its top-left at the painter's
    // origin; scale is device units per twip.
    void render(QPainter &painter, int page, double scale) const;
    // Page n as a picture at the given resolution (dots an inch).
    QImage image(int page, double dpi) const;
    // Size of the sheet of page n, in twips.
    QSizeF sheetSize(int page) const;

protected:
    const TextMetrics &metrics() const override { return m_metrics; }

private:
    const Page &pageAt(int page) const;

    FontMetrics m_metrics;
};

} // namespace platform::print
