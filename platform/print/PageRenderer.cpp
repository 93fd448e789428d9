#include "platform/print/PageRenderer.h"

#include "platform/print/FontFaces.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace platform::print {

namespace {

// Dash patterns in screen pixels (15 twips), so a dotted rule looks alike at any resolution.
QList<qreal> dashPattern(DrawStyle style)
{
    switch (style) {
    case DrawStyle::Dash: return {18, 6};
    case DrawStyle::Dot: return {3, 3};
    case DrawStyle::DashDot: return {9, 6, 3, 6};
    case DrawStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

QPen penFor(const Primitive &p, double scale)
{
    if (p.style == DrawStyle::Invisible)
        return Qt::NoPen;
    const double width = std::max(p.penTwips * scale, 1.0);
    QPen pen(p.color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const QList<qreal> dashes = p.drawWidth > 1 ? QList<qreal>{} : dashPattern(p.style);
    if (!dashes.isEmpty()) {
        const double unit = std::max(15.0 * scale, 1.0) / width;
        QList<qreal> pattern;
        for (qreal d : dashes)
            pattern.append(d * unit);
        pen.setDashPattern(pattern);
    }
    return pen;
}

} // namespace

void paintPage(QPainter &painter, const Page &page, QPointF origin, double scale)
{
    const auto at = [&](QPointF twips) { return origin + twips * scale; };
    const double fontScale = scale * TwipsPerInch / painter.device()->logicalDpiY();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Primitive &p : page.items) {
        switch (p.kind) {
        case Kind::Text: {
            if (!p.font.transparent)
                painter.fillRect(QRectF(at(p.from), at(p.to)), Qt::white);
            painter.setFont(qtFont(p.font, fontScale));
            painter.setPen(p.color);
            painter.drawText(at(p.from + QPointF(0, p.ascent)), p.text);
            break;
        }
        case Kind::Line:
            painter.setPen(penFor(p, scale));
            painter.drawLine(at(p.from), at(p.to));
            break;
        case Kind::Box:
        case Kind::FilledBox: {
            const QRectF r(at(p.rect().topLeft()), at(p.rect().bottomRight()));
            if (p.kind == Kind::FilledBox)
                painter.fillRect(r, p.color);
            painter.setPen(penFor(p, scale));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            break;
        }
        case Kind::Picture:
            painter.drawImage(QRectF(at(p.rect().topLeft()), at(p.rect().bottomRight())), p.image);
            break;
        }
    }
    painter.restore();
}

} // namespace platform::print
