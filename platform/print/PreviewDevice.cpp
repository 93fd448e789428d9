#include "platform/print/PreviewDevice.h"

#include "platform/print/PageRenderer.h"

#include <QPainter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace platform::print {

const Page &PreviewDevice::pageAt(int page) const
{
    if (page < 1 || page > pageCount())
        throw PrintError(u"Nie ma strony %1 podglądu."_s.arg(page));
    return pages().at(page - 1);
}

QSizeF PreviewDevice::sheetSize(int page) const
{
    return pageAt(page).geometry.sheet();
}

void PreviewDevice::render(QPainter &painter, int page, double scale) const
{
    const Page &p = pageAt(page);
    painter.fillRect(QRectF(QPointF(), p.geometry.sheet() * scale), Qt::white);
    paintPage(painter, p, p.geometry.printable().topLeft() * scale, scale);
}

QImage PreviewDevice::image(int page, double dpi) const
{
    const double scale = dpi / TwipsPerInch;
    const QSizeF size = sheetSize(page) * scale;
    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    render(painter, page, scale);
    return image;
}

} // namespace platform::print
