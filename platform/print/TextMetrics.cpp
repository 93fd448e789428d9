#include "platform/print/TextMetrics.h"

#include "platform/print/FontFaces.h"

#include <QPaintDevice>
#include <cmath>

namespace platform::print {

namespace {
// 1440 dots an inch in dots a metre, as QImage keeps it.
constexpr int TwipsDotsPerMetre = 56693;
} // namespace

qsizetype TextMetrics::fitting(const FontState &font, const QString &text, double width) const
{
    // the longest beginning that fits, by halving
    qsizetype fits = 0, tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        (this->width(font, text.left(middle)) <= width ? fits : tooLong) = middle;
    }
    return fits;
}

FontMetrics::FontMetrics(const QPaintDevice *device)
    : m_twipsDevice(1, 1, QImage::Format_ARGB32), m_device(device)
{
    m_chars.fill(-1);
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
        for (Measured &m : m_measured)
            m.text.clear();
        m_chars.fill(-1);
    }
    return *m_last;
}

double FontMetrics::width(const FontState &font, const QString &text) const
{
    const QFontMetricsF &metrics = metricsFor(font);
    if (text.isEmpty())
        return 0;
    // the one measured last is the likeliest, then back round the ring
    for (int i = 1; i <= Remembered; ++i) {
        const Measured &m = m_measured[(m_next - i + Remembered) % Remembered];
        if (m.text.size() == text.size() && m.text == text)
            return m.width;
    }
    Measured &m = m_measured[m_next];
    m_next = (m_next + 1) % Remembered;
    m.text = text;
    m.width = metrics.horizontalAdvance(text) * TwipsPerInch / m_device->logicalDpiX();
    return m.width;
}

double FontMetrics::charWidth(const QFontMetricsF &metrics, QChar c) const
{
    const auto u = c.unicode();
    if (u >= Chars)
        return metrics.horizontalAdvance(c) * TwipsPerInch / m_device->logicalDpiX();
    double &w = m_chars[u];
    if (w < 0)
        w = metrics.horizontalAdvance(c) * TwipsPerInch / m_device->logicalDpiX();
    return w;
}

qsizetype FontMetrics::fitting(const FontState &font, const QString &text, double width) const
{
    if (this->width(font, text) <= width)
        return text.size();
    const QFontMetricsF &metrics = metricsFor(font);
    double sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isSurrogate())
            return TextMetrics::fitting(font, text, width); // a character of two units: measured whole
        sum += charWidth(metrics, text.at(i));
        if (sum > width)
            return i;
    }
    return text.size();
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
