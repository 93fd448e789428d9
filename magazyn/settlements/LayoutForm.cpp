/*
 * Lays table rows out over as many pages as they need and prints the result. fillTable takes the
 * first page as the pattern, fills its rows, adds pages with a repeated header and puts the
 * closing block under the last row through endTable. drukuj_formularz then lets the user choose a
 * target and has walkLayout draw the finished pages, so the table must be filled before printing.
 * Fields and lines are found by name, which makes the names part of the contract with the form's
 * design.
 */
#include "magazyn/settlements/LayoutForm.h"

#include "common/print/PrintState.h"
#include "common/print/PrintTarget.h"

#include "platform/print/PrintDevice.h"
#include "platform/ui/Dialogs.h"

#include <cmath>

using namespace Qt::StringLiterals;
using platform::print::PrintDevice;

namespace magazyn {

namespace {

// Where a continued table's header starts on a further page.
constexpr int ContinuedHeaderTop = 600;
// Distance between the tops of two rows; endTable also closes the table this far below the top of
// its last row.
constexpr int RowStep = 300;
// From the top of the last row to the bottom of the closing block (endTable's offsets).
constexpr int ClosingExtent = 350 + 680 + 240 + 240 + 600 + 420 + 255;

// The order pairs each name with the offset at the same index in endTable, so the two lists must
// change together, and ClosingExtent with them.
const QStringList ClosingFields = {u"podsumowanie"_s, u"pods01"_s, u"pods02"_s,
                                   u"pods03"_s,       u"pods04"_s, u"pods05"_s};

// Picks the lines repeated on a further page; other lines of the first page stay there alone.
bool isTableLine(const QString &name)
{
    return name == u"Line1"_s || name == u"Line2"_s || name == u"pokres"_s || name.startsWith(u"pion"_s);
}

// The row field of `page`, made hidden in its column when the page has none.
LayoutField &rowField(LayoutPage &page, const TableColumn &c, int row, int top)
{
    const QString name = rowFieldName(c.prefix, row);
    // A field already in the design keeps its own place and look; `top` matters just for one
    // created here. The returned reference holds until the page's field list changes again.
    if (LayoutField *f = page.field(name))
        return *f;
    LayoutField f;
    f.name = name;
    f.left = c.left;
    f.top = top;
    f.width = c.width;
    f.align = c.align;
    f.visible = false;
    page.fields.append(f);
    return page.fields.last();
}

// Texts are Polish, so this face is swapped for its Central European variant; other faces pass
// unchanged.
QString walkFace(const QString &face) { return face == u"Times New Roman"_s ? u"Times New Roman CE"_s : face; }

// Leaves strikethrough alone; walkLayout switches it on and off around each label.
void setFont(PrintDevice &dev, const LayoutField &f)
{
    dev.setFontName(walkFace(f.face));
    dev.setFontSize(f.size);
    dev.setFontBold(f.bold);
    dev.setFontItalic(false);
    dev.setFontUnderline(false);
}

void printAt(PrintDevice &dev, double x, double y, const QString &text)
{
    dev.setCurrentX(x);
    dev.setCurrentY(y);
    dev.print(text);
}

} // namespace

// Returns the first match, or nullptr. The pointer leads into the list, so it must not be kept
// across an append or a removal.
LayoutField *LayoutPage::field(const QString &name)
{
    for (LayoutField &f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

const LayoutField *LayoutPage::field(const QString &name) const
{
    for (const LayoutField &f : fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

LayoutLine *LayoutPage::line(const QString &name)
{
    for (LayoutLine &l : lines)
        if (l.name == name)
            return &l;
    return nullptr;
}

// Pads to two digits: prefix "poz" and row 3 give "poz03", while row 100 gives "poz100".
QString rowFieldName(const QString &prefix, int row) { return prefix + u"%1"_s.arg(row, 2, 10, QLatin1Char('0')); }

void endTable(LayoutPage &page, int top)
{
    for (LayoutLine &l : page.lines) {
        if (l.name == u"pokres"_s)
            l.y1 = l.y2 = top + RowStep;
        else if (l.name.startsWith(u"pion"_s))
            l.y2 = top + RowStep;
    }
    const int offsets[] = {350, 680, 240, 240, 600, 420};
    // The offsets add up: for a last row at 3000 the fields land at 3350, 4030, 4270, 4510, 5110
    // and 5530. A missing field still advances y, so the others keep their places.
    int y = top;
    for (int i = 0; i < ClosingFields.size(); ++i) {
        y += offsets[i];
        if (LayoutField *f = page.field(ClosingFields.at(i)))
            f->top = y;
    }
}

void fillTable(LayoutForm &form, const TableDesign &design, const QStringList &header, const QList<TableRow> &rows)
{
    if (rows.isEmpty() || form.pages.isEmpty())
        return;
    // A copy, because the first page is changed below and adding pages may move the list's
    // storage.
    const LayoutPage first = form.pages.first();
    const int shift = ContinuedHeaderTop - design.headerTop;
    const int continuedFirstRow = design.firstRowTop + shift;
    // With a page height of 16000 and the first continued row at 1000, (16000 - 2785 - 1000) / 300
    // + 1 gives 41 rows; the 41st starts at 13000 and its closing block ends at 15785. At least
    // one row goes on a page, however small it is.
    const int perPage = std::max(1, (form.pageHeight - ClosingExtent - continuedFirstRow) / RowStep + 1);

    int pageIndex = 0;
    int rowOnPage = 0;
    int lastTop = design.firstRowTop;
    for (int i = 0; i < rows.size(); ++i) {
        const bool firstPage = i < design.designRows;
        // The first page takes designRows rows, later ones perPage. Exactly designRows rows open
        // no second page, since the break waits for a further row.
        if (!firstPage && (i == design.designRows || rowOnPage == perPage)) {
            // the page filled so far ends its table; the next one repeats the header
            endTable(form.pages[pageIndex], lastTop);
            LayoutPage next;
            for (const QString &name : header)
                if (const LayoutField *f = first.field(name)) {
                    next.fields.append(*f);
                    next.fields.last().top += shift;
                }
            for (const LayoutLine &l : first.lines)
                if (isTableLine(l.name)) {
                    LayoutLine moved = l;
                    moved.y1 += shift;
                    moved.y2 += shift;
                    next.lines.append(moved);
                }
            form.pages.append(next);
            ++pageIndex;
            rowOnPage = 0;
        }
        const int top = firstPage ? design.firstRowTop + RowStep * i : continuedFirstRow + RowStep * rowOnPage;
        // Field names use the running number i + 1, which does not restart on a new page. A text
        // whose prefix matches no column is left out.
        for (const auto &[prefix, text] : rows.at(i))
            for (const TableColumn &c : design.columns)
                if (c.prefix == prefix) {
                    LayoutField &f = rowField(form.pages[pageIndex], c, i + 1, top);
                    f.text = text;
                    f.visible = true;
                }
        lastTop = top;
        ++rowOnPage;
    }
    // the closing block once, under the last row
    LayoutPage &last = form.pages[pageIndex];
    // Copied from the untouched first page before endTable runs below, which then moves the copies
    // under the last row.
    for (const QString &name : ClosingFields)
        if (!last.field(name))
            if (const LayoutField *f = first.field(name))
                last.fields.append(*f);
    for (int p = 0; p < pageIndex; ++p)
        form.pages[p].fields.removeIf([](const LayoutField &f) { return ClosingFields.contains(f.name); });
    endTable(last, lastTop);
}

int scrollMaximum(const LayoutForm &form)
{
    // Three pages of 16000 give 32000 for the first two plus 8889 for the last, 40889 in all.
    const int before = form.pageHeight * std::max<int>(0, int(form.pages.size()) - 1);
    return before + int(std::lround(form.pageHeight / 1.8));
}

void walkLayout(const LayoutForm &form, PrintDevice &dev, const std::function<void(int)> &postep)
{
    const auto progress = [&](int v) {
        if (postep)
            postep(v);
    };
    dev.setOrientation(platform::print::Orientation::Portrait);
    dev.setDrawWidth(3);
    dev.setDrawStyle(platform::print::DrawStyle::Solid);
    for (int p = 0; p < form.pages.size(); ++p) {
        const LayoutPage &page = form.pages.at(p);
        if (p > 0)
            dev.newPage();
        // Labels are printed whether visible or not; the second pass prints the remaining fields
        // if visible, and the lines come last.
        for (const LayoutField &f : page.fields) {
            if (!f.label)
                continue;
            setFont(dev, f);
            dev.setFontStrikethrough(f.strikethrough);
            printAt(dev, f.left + 5, f.top + 10, f.text);
            // Switched off again at once, because setFont does not reset it and the values printed
            // next would be struck through.
            dev.setFontStrikethrough(false);
        }
        progress(25);
        for (const LayoutField &f : page.fields) {
            if (f.label || !f.visible)
                continue;
            setFont(dev, f);
            printAt(dev, f.left + (f.align == Align::Centre ? 80 : 0), f.top + 10, f.text);
        }
        for (const LayoutLine &l : page.lines)
            dev.line(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    }
    progress(50);
    progress(75);
    dev.endDoc();
    // Reported after endDoc has returned, so a failure while finishing the document does not show
    // as complete.
    progress(100);
}

namespace {

// The name the PDF file of a form is proposed under: its heading ("NOTA ODSETKOWA NR  7"),
// else the window's caption.
QString documentName(const LayoutForm &form)
{
    if (!form.pages.isEmpty())
        if (const LayoutField *naglowek = form.pages.first().field(u"naglowek"_s); naglowek && !naglowek->text.trimmed().isEmpty())
            return naglowek->text;
    return form.caption;
}

} // namespace

// Returns true just when the whole document was printed. Without a chosen target it returns false
// with no message. An exception, one from `postep` included, drops the document and is told to the
// user: with its own text for a PDF, with a fixed one for a printer.
bool drukuj_formularz(const LayoutForm &form, const std::function<void(int)> &postep)
{
    const common::PrintTarget target = common::PrintTarget::choose(documentName(form));
    if (!target)
        return false;
    try {
        walkLayout(form, *target.device(), postep);
        return true;
    } catch (const std::exception &e) {
        target.device()->killDoc();
        if (target.isPdf())
            platform::ui::MsgBox(QString::fromUtf8(e.what()), platform::ui::vbCritical | platform::ui::vbOKOnly);
        else
            platform::ui::MsgBox(u"Bład drukarki !"_s, platform::ui::vbCritical | platform::ui::vbOKOnly);
        return false;
    }
}

} // namespace magazyn
