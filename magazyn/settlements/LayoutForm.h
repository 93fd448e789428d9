#pragma once
// Layout forms: the interest note and the payment demand laid out as printed pages. A form is
// data: text fields and lines at page positions in twips with their font, alignment and
// visibility. The fillings (Layouts.h) build it from the database; the preview window shows it;
// the print walk draws it on the program's printer. A table too long for one page goes on over
// further pages with its header; its total and the closing block follow the last row once.

#include <QList>
#include <QSize>
#include <QString>
#include <functional>

namespace platform::print {
class PrintDevice;
}

namespace magazyn {

enum class Align { Left, Right, Centre };

struct LayoutField {
    QString name;
    int left = 0, top = 0, width = 0, height = 255;
    QString text;
    Align align = Align::Left;
    bool bold = false;
    bool visible = true;
    bool label = false; // a label prints whether visible or not, 5 twips right and 10 down
    bool strikethrough = false;
    QString face = QStringLiteral("MS Sans Serif");
    double size = 9.75;
};

struct LayoutLine {
    QString name;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct LayoutPage {
    QList<LayoutField> fields;
    QList<LayoutLine> lines;

    // The field or line of that name, or null.
    LayoutField *field(const QString &name);
    const LayoutField *field(const QString &name) const;
    LayoutLine *line(const QString &name);
};

struct LayoutForm {
    QString name;       // z_podglad_wyd_01, z_podglad_wyd_02
    QString caption;    // the window's caption
    QSize windowSize;   // twips
    int pageWidth = 0;  // the page panel, twips
    int pageHeight = 0;
    QList<LayoutPage> pages;
};

// A column of a layout's table: the prefix of its row fields, its place and alignment.
struct TableColumn {
    QString prefix;
    int left = 0, width = 0;
    Align align = Align::Left;
};

// The table of a layout as designed on its first page.
struct TableDesign {
    QList<TableColumn> columns;
    int headerTop = 0;   // top of the first row of header cells
    int firstRowTop = 0; // top of row 1
    int designRows = 15; // rows of the first page
};

// The cells of one filled table row, by column prefix (a prefix left out stays hidden).
using TableRow = QList<QPair<QString, QString>>;

// Name of a row field: the column's prefix and the row number in two digits or more.
QString rowFieldName(const QString &prefix, int row);

// Puts `rows` into the table of `form`, whose first page holds the design: rows 1 to
// designRows on the first page, the rest on further pages that repeat the header cells and the
// table lines (every field of `header`, the lines Line1, Line2, pion.., pokres). The table of
// each page ends under its last row; the closing fields (podsumowanie, pods01..pods05) stay
// only on the last page, under the last row. Without rows the design stays as it is.
void fillTable(LayoutForm &form, const TableDesign &design, const QStringList &header, const QList<TableRow> &rows);

// The design's end of the table under the row whose top is `top`: the bottom line and the
// column lines end 300 below it, the closing block follows.
void endTable(LayoutPage &page, int top);

// The scroll range of the preview: the last page's height / 1.8, rounded, below the pages
// before it (8008 for one page of 14415).
int scrollMaximum(const LayoutForm &form);

// Draws the form on `dev`, page after page, and ends the document: labels at Left + 5, Top + 10;
// shown text fields at Left (+ 80 when centred; right-aligned ones from Left too), Top + 10, on
// one line; every line in 3 pixels. "Times New Roman" prints as "Times New Roman CE". Throws
// what the device throws.
void walkLayout(const LayoutForm &form, platform::print::PrintDevice &dev, const std::function<void(int)> &postep = {});

// The print of a form on the program's printer; without a printer into a PDF file the user names
// (proposed from the form's heading). True when sent; false when the file name was cancelled
// (nothing said), and on a failure of the printer "Bład drukarki !" (of the PDF file its cause).
bool drukuj_formularz(const LayoutForm &form, const std::function<void(int)> &postep = {});

} // namespace magazyn
