#include "platform/print/PrintDevice.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace platform::print {

void PrintDevice::setFont(const FontState &state)
{
    setFontSize(state.size);
    m_font = state;
}

void PrintDevice::setFontSize(double points)
{
    if (!(points > 0))
        throw PrintError(u"Nieprawidłowy rozmiar czcionki: %1."_s.arg(points));
    m_font.size = points;
}

void PrintDevice::setDrawWidth(int pixels)
{
    if (pixels < 1)
        throw PrintError(u"Nieprawidłowa grubość linii: %1."_s.arg(pixels));
    m_drawWidth = pixels;
}

double PrintDevice::textWidth(const QString &text) const
{
    return metrics().width(m_font, text);
}

qsizetype PrintDevice::fittingLength(const QString &text, double width) const
{
    return metrics().fitting(m_font, text, width);
}

double PrintDevice::textHeight(const QString &text) const
{
    return metrics().lineHeight(m_font) * double(text.count(QLatin1Char('\n')) + 1);
}

Page &PrintDevice::page()
{
    if (m_ended) {
        m_pages.clear();
        m_ended = false;
    }
    if (m_pages.isEmpty())
        m_pages.append(Page{1, geometry(), {}});
    return m_pages.last();
}

void PrintDevice::add(Primitive primitive)
{
    Page &current = page();
    primitive.page = current.number;
    primitive.font = m_font;
    primitive.style = m_style;
    primitive.drawWidth = m_drawWidth;
    primitive.penTwips = m_drawWidth * pixelTwips();
    current.items.append(std::move(primitive));
}

void PrintDevice::print(const QString &text)
{
    const double height = metrics().lineHeight(m_font);
    if (text.isEmpty()) {
        page(); // a blank line still starts the page
    } else {
        Primitive p;
        p.kind = Kind::Text;
        p.from = QPointF(m_x, m_y);
        p.to = p.from + QPointF(metrics().width(m_font, text), height);
        p.text = text;
        p.ascent = metrics().ascent(m_font);
        add(std::move(p));
    }
    m_x = 0;
    m_y += height;
}

void PrintDevice::addShape(Kind kind, QPointF from, QPointF to, const QColor &color)
{
    Primitive p;
    p.kind = kind;
    p.from = from;
    p.to = to;
    p.color = color;
    add(std::move(p));
    m_x = to.x();
    m_y = to.y();
}

void PrintDevice::line(QPointF from, QPointF to, const QColor &color)
{
    addShape(Kind::Line, from, to, color);
}

void PrintDevice::box(QPointF from, QPointF to, const QColor &color)
{
    addShape(Kind::Box, from, to, color);
}

void PrintDevice::filledBox(QPointF from, QPointF to, const QColor &color)
{
    addShape(Kind::FilledBox, from, to, color);
}

void PrintDevice::drawPicture(const QImage &image, const QRectF &target)
{
    if (image.isNull())
        throw PrintError(u"Nie można wczytać obrazu."_s);
    Primitive p;
    p.kind = Kind::Picture;
    p.from = target.topLeft();
    p.to = target.bottomRight();
    p.image = image;
    add(std::move(p));
}

void PrintDevice::drawPicture(const QString &file, const QRectF &target)
{
    const QImage image(file);
    if (image.isNull())
        throw PrintError(u"Nie można wczytać obrazu z pliku „%1”."_s.arg(file));
    drawPicture(image, target);
}

void PrintDevice::newPage()
{
    const int next = page().number + 1;
    m_pages.append(Page{next, geometry(), {}});
    m_x = 0;
    m_y = 0;
}

void PrintDevice::endDoc()
{
    m_x = 0;
    m_y = 0;
    if (m_ended || m_pages.isEmpty())
        return;
    m_ended = true;
    documentEnded(m_pages);
}

void PrintDevice::killDoc()
{
    m_pages.clear();
    m_ended = false;
    m_x = 0;
    m_y = 0;
    documentKilled();
}

bool PrintDevice::setCopies(int copies)
{
    if (copies < 1 || !acceptCopies(copies))
        return false;
    m_copies = copies;
    return true;
}

bool PrintDevice::setOrientation(Orientation orientation)
{
    const PageGeometry now = geometry();
    if (now.orientation == orientation)
        return true;
    if (!applyLayout(now.paper, orientation))
        return false;
    layoutChanged();
    return true;
}

bool PrintDevice::setPaperSize(const QPageSize &paper)
{
    if (!paper.isValid())
        return false;
    const PageGeometry now = geometry();
    if (now.paper.isEquivalentTo(paper))
        return true;
    if (!applyLayout(paper, now.orientation))
        return false;
    layoutChanged();
    return true;
}

bool PrintDevice::applyLayout(const QPageSize &paper, Orientation orientation)
{
    if (orientation != m_geometry.orientation) {
        // Turn the unprintable margins with the sheet.
        const QMarginsF m = m_geometry.margins;
        m_geometry.margins = orientation == Orientation::Landscape
            ? QMarginsF(m.top(), m.right(), m.bottom(), m.left())
            : QMarginsF(m.bottom(), m.left(), m.top(), m.right());
    }
    m_geometry.paper = paper;
    m_geometry.orientation = orientation;
    return true;
}

void PrintDevice::layoutChanged()
{
    if (!m_ended && !m_pages.isEmpty() && m_pages.last().items.isEmpty())
        m_pages.last().geometry = geometry();
}

} // namespace platform::print
