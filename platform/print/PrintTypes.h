#pragma once
// Value types of the print device: font state, line styles, page geometry and the
// primitives a page is made of. All positions and sizes are twips (1440 an inch).

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <stdexcept>

namespace platform::print {

inline constexpr double TwipsPerInch = 1440.0;
inline constexpr double TwipsPerMm = 56.7;
inline constexpr double TwipsPerPoint = 20.0;

// What a common office printer leaves unprinted at each edge of the sheet. A PDF file keeps
// these margins, so that it loses nothing when it is printed later, and a preview without a
// printer shows them.
inline constexpr double OfficePrinterMarginMm = 5.0;

// A device failure (no printer, a picture that does not load, a job that cannot start).
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

enum class Orientation { Portrait = 1, Landscape = 2 };

// Line styles by their old numbers: 0 solid ... 6 inside solid.
enum class DrawStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Invisible = 5, InsideSolid = 6 };

// The device font. Each attribute is set on its own and stays set.
struct FontState {
    QString name = QStringLiteral("Arial");
    double size = 10.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool transparent = true; // false: the text cell is painted white first

    bool operator==(const FontState &) const = default;
};

// Paper, orientation and the margins the device cannot print on.
struct PageGeometry {
    QPageSize paper = QPageSize(QPageSize::A4);
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins; // twips, in the page's orientation

    static PageGeometry a4() { return {}; }
    // A4 with the margins of a common office printer (OfficePrinterMarginMm all round).
    static PageGeometry officeA4();
    static QMarginsF officeMargins();
    QSizeF sheet() const;     // whole sheet in the orientation, twips
    QRectF printable() const; // printable area on the sheet, twips

    bool operator==(const PageGeometry &) const = default;
};

enum class Kind { Text, Line, Box, FilledBox, Picture };

// One drawing on a page. Coordinates are relative to the printable area's top-left.
struct Primitive {
    Kind kind = Kind::Text;
    int page = 0;          // 1-based page of its document
    QPointF from;          // text: top-left of the cell; line: start; box, picture: first corner
    QPointF to;            // line: end; box, picture: opposite corner; text: bottom-right of the cell
    QString text;          // Text
    FontState font;        // the font when it was drawn
    double ascent = 0;     // Text: top of the cell to the baseline
    DrawStyle style = DrawStyle::Solid;
    int drawWidth = 1;     // device pixels
    double penTwips = 0;   // drawWidth on the recording device, in twips
    QColor color = Qt::black;
    QImage image;          // Picture

    QRectF rect() const { return QRectF(from, to).normalized(); }
    double width() const { return to.x() - from.x(); }
    double height() const { return to.y() - from.y(); }
};

struct Page {
    int number = 1;
    PageGeometry geometry;
    QList<Primitive> items;
};

} // namespace platform::print
