#pragma once
// Text measures of a device, in twips.

#include "platform/print/PrintTypes.h"

#include <QFontMetricsF>
#include <QImage>
#include <array>
#include <optional>

class QPaintDevice;

namespace platform::print {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double width(const FontState &font, const QString &text) const = 0;
    // How many characters from the text's start fit in `width`: the longest beginning no wider.
    virtual qsizetype fitting(const FontState &font, const QString &text, double width) const;
    // Height of one line: cell height plus the font's leading; the step of a printed line.
    virtual double lineHeight(const FontState &font) const = 0;
    // Top of the cell to the baseline.
    virtual double ascent(const FontState &font) const = 0;
};

// Measures of the installed font on a paint device (the printer), or at 1440 dots
// an inch when no device is given, so that one device unit is one twip.
class FontMetrics final : public TextMetrics {
public:
    explicit FontMetrics(const QPaintDevice *device = nullptr);
    FontMetrics(const FontMetrics &) = delete;
    FontMetrics &operator=(const FontMetrics &) = delete;

    double width(const FontState &font, const QString &text) const override;
    // Added up from the characters' own widths, in one pass.
    qsizetype fitting(const FontState &font, const QString &text, double width) const override;
    double lineHeight(const FontState &font) const override;
    double ascent(const FontState &font) const override;

private:
    const QFontMetricsF &metricsFor(const FontState &font) const;
    double charWidth(const QFontMetricsF &metrics, QChar c) const;

    QImage m_twipsDevice;
    const QPaintDevice *m_device;
    mutable std::optional<FontState> m_lastFont;
    mutable std::optional<QFontMetricsF> m_last;
    // The texts measured last in that font: a line of cells measures its texts to place and cut
    // them and again when each is printed.
    static constexpr int Remembered = 16;
    struct Measured {
        QString text;
        double width = 0;
    };
    mutable Measured m_measured[Remembered];
    mutable int m_next = 0;
    // The widths of the characters up to U+017F (Latin with the Polish letters) in that font,
    // below 0 while not measured.
    static constexpr int Chars = 0x180;
    mutable std::array<double, Chars> m_chars;
};

// Measures that depend on no installed font, for tests:
// width = characters x size x charWidthPerPoint, line height = size x lineHeightPerPoint.
class FixedMetrics final : public TextMetrics {
public:
    double charWidthPerPoint = 10.0;  // 10 pt: 100 twips a character
    double lineHeightPerPoint = 23.0; // 10 pt: 230 twips a line
    double ascentShare = 0.8;

    double width(const FontState &font, const QString &text) const override;
    double lineHeight(const FontState &font) const override;
    double ascent(const FontState &font) const override;
};

} // namespace platform::print
