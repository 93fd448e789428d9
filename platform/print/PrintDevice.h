#pragma once
// The page device the printouts draw on: the old printer object and the preview
// picture boxes behind one interface. Positions are twips from the top-left corner of
// the printable area; printing a text draws its cell at the current position and moves
// to the start of the next line.

#include "platform/print/PrintTypes.h"
#include "platform/print/TextMetrics.h"

#include <QList>
#include <QString>

namespace platform::print {

class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    PrintDevice(const PrintDevice &) = delete;
    PrintDevice &operator=(const PrintDevice &) = delete;

    // Current position.
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    // Font; every attribute stays set, also over new pages and documents.
    const FontState &font() const { return m_font; }
    void setFont(const FontState &state);
    void setFontName(const QString &name) { m_font.name = name; }
    void setFontSize(double points); // throws PrintError when not above 0
    void setFontBold(bool on) { m_font.bold = on; }
    void setFontItalic(bool on) { m_font.italic = on; }
    void setFontUnderline(bool on) { m_font.underline = on; }
    void setFontStrikethrough(bool on) { m_font.strikethrough = on; }
    void setFontTransparent(bool on) { m_font.transparent = on; }

    // Measures in the current font.
    double textWidth(const QString &text) const;
    // How many characters from the text's start fit in `width` twips in the current font.
    qsizetype fittingLength(const QString &text, double width) const;
    // One line height for each line of the text ("\n" separated).
    double textHeight(const QString &text = QStringLiteral("Wy")) const;

    // Draws the text with its cell's top-left at the current position, then
    // x = 0 and y = y + line height.
    void print(const QString &text);

    // Line style and width (device pixels) for lines and box outlines; both stay set.
    // A width above 1 draws the dashed and dotted styles solid, as the old device did.
    DrawStyle drawStyle() const { return m_style; }
    void setDrawStyle(DrawStyle style) { m_style = style; }
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels); // throws PrintError below 1

    // Line, box outline, box filled and outlined in the colour. Each leaves the
    // current position at the end point.
    void line(QPointF from, QPointF to, const QColor &color = Qt::black);
    void box(QPointF from, QPointF to, const QColor &color = Qt::black);
    void filledBox(QPointF from, QPointF to, const QColor &color = Qt::black);

    // Picture scaled into the rectangle; the current position does not move.
    // Throws PrintError for a null picture or a file that does not load.
    void drawPicture(const QImage &image, const QRectF &target);
    void drawPicture(const QString &file, const QRectF &target);

    // Pages. The first drawing opens page 1; newPage adds the next page and puts the
    // position at 0,0. endDoc ends the document (the printer sends it); the next drawing
    // starts a new one. killDoc abandons the document: nothing of it is output.
    void newPage();
    void endDoc();
    void killDoc();
    // Pages of the document being drawn, or of the one ended last.
    const QList<Page> &pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }
    int currentPage() const { return m_pages.isEmpty() ? 0 : m_pages.last().number; }

    // Job settings. Each returns false when the device refuses the value and then
    // keeps the one it had. A new paper or orientation applies to the current page
    // while nothing is drawn on it, else from the next page.
    int copies() const { return m_copies; }
    bool setCopies(int copies);
    Orientation orientation() const { return geometry().orientation; }
    bool setOrientation(Orientation orientation);
    bool setPaperSize(const QPageSize &paper);

    virtual PageGeometry geometry() const { return m_geometry; }
    double pageWidth() const { return geometry().sheet().width(); }
    double pageHeight() const { return geometry().sheet().height(); }
    double scaleWidth() const { return geometry().printable().width(); }
    double scaleHeight() const { return geometry().printable().height(); }

protected:
    explicit PrintDevice(const PageGeometry &geometry = PageGeometry::a4()) : m_geometry(geometry) {}

    virtual const TextMetrics &metrics() const = 0;
    // One device pixel in twips: the unit of the draw width.
    virtual double pixelTwips() const { return 15.0; }
    // Puts a paper and orientation into effect; false when refused.
    virtual bool applyLayout(const QPageSize &paper, Orientation orientation);
    virtual bool acceptCopies(int copies) { return true; }
    // The document has ended with these pages (at least one).
    virtual void documentEnded(const QList<Page> &pages) {}
    virtual void documentKilled() {}

private:
    Page &page();
    void add(Primitive primitive);
    void addShape(Kind kind, QPointF from, QPointF to, const QColor &color);
    void layoutChanged();

    double m_x = 0;
    double m_y = 0;
    FontState m_font;
    DrawStyle m_style = DrawStyle::Solid;
    int m_drawWidth = 1;
    int m_copies = 1;
    PageGeometry m_geometry;
    QList<Page> m_pages;
    bool m_ended = false;
};

} // namespace platform::print
