#include "platform/print/TextMetrics.h"

#include "platform/print/FontFaces.h"

#include <QPaintDevice>
#include <cmath>

namespace platform::print {

namespace {
// 1440 dots an inch in dots a metre, as QImage keeps it.
constexpr int TwipsDotsPerMetre = 56693;
} // namespace

FontMetrics::FontMetrics(const QPaintDevice *device)
    : m_twipsDevice(1, 1, QImage::Format_ARGB32), m_device(device)
{
    m_twipsDevice.setDotsPerMeterX(TwipsDotsPerMetre);
    m_twipsDevice.setDotsPerMeterY(TwipsDotsPerMetre);
    if (!m_device)
        m_device = &m_twipsDevice;
}

const QFontMetricsF &FontMetrics::metricsFor(const FontState &font) const
{
    if (!m_lastFont || !(*m_lastFont == font)) {
        m_last.emplace(qtFont(font), m_device);
        m_lastFont = font;
        m_lastText.clear();
    }
    return *m_last;
}

double FontMetrics::width(const FontState &font, const QString &text) const
{
    const QFontMetricsF &metrics = metricsFor(font);
    if (text.isEmpty() || text != m_lastText) {
        m_lastWidth = metrics.horizontalAdvance(text) * TwipsPerInch / m_device->logicalDpiX();
        m_lastText = text;
    }
    return m_lastWidth;
}

double FontMetrics::lineHeight(const FontState &font) const
{
    return metricsFor(font).lineSpacing() * TwipsPerInch / m_device->logicalDpiY();
}

double FontMetrics::ascent(const FontState &font) const
{
    return metricsFor(font).ascent() * TwipsPerInch / m_device->logicalDpiY();
}

double FixedMetrics::width(const FontState &font, const QString &text) const
{
    return double(text.size()) * font.size * charWidthPerPoint;
}

double FixedMetrics::lineHeight(const FontState &font) const
{
    return font.size * lineHeightPerPoint;
}

double FixedMetrics::ascent(const FontState &font) const
{
    return lineHeight(font) * ascentShare;
}

} // namespace platform::print
