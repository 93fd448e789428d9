#pragma once
// The goods grid of the purchase-priced line editors (receipts and issues, destruction
// protocols): its columns with widths kept per user, a line read back from it, a goods row
// put into the current line, and the line computation after a cell edit.

#include "magazyn/dbservice/Dokumenty.h"
#include "magazyn/dbservice/Wydania.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;
class QRect;
class QWidget;

namespace platform::db {
class RecordSet;
}

namespace magazyn {

class UnbGrid;

namespace magazynowe {

struct GridColumn {
    const char *caption; // UTF-8
    int width, type, alignment;
    const char *format = "";
    const char *defaultValue = ""; // nullptr: the standard VAT rate
    bool button = false;
    int maxLength = 0;
    bool locked = false;
};

// The goods grid of `page` with its caption and the net total in a box beside "Razem (Cena
// zakupu netto):" (`labelName`); the total follows every line change and the button of the
// name column (and of the code column while its list is empty) calls `pickList`. Rectangles in twips.
UnbGrid *addGoodsGrid(QWidget *page, const QRect &grid, const char *labelName, const QRect &label, const QRect &total,
                      QLabel *&totalBox, const std::function<void()> &pickList);
// The net total of the grid (column 7) in the box.
void showNetTotal(const UnbGrid &grid, QLabel *totalBox);
// Adds the ten columns of a purchase-priced line (name and code locked when `namesLocked`),
// then `more`; each width from the settings section (keys "C1".. of the program) or its
// default. Loads the units list on column 3 and stores a resized column's width in the section.
void addGridColumns(UnbGrid *grid, const QString &section, bool namesLocked, std::initializer_list<GridColumn> more);
// Columns 0 to 9 of a line: name, code, quantity, unit, net, rate, gross and the three values.
PozycjaDokumentu gridLine(const UnbGrid &grid, int line);
// The cells of columns 0 to 9 of a stored line, for the grid's line array.
QVariantList gridCells(const PozycjaDokumentu &p);
// Goods row `id` into the current line: name, code, quantity 0, unit, purchase prices and
// purchase rate, then what `more` sets from the row; the window is activated and the grid
// takes the focus in the quantity cell. A row that cannot be read leaves the line as it was. False without a row.
bool pickGoods(UnbGrid *grid, qint32 id, const std::function<void(const platform::db::RecordSet &)> &more = {});
// After an edit of `column` in the current line: a name fills the list of its codes, a code
// picks its goods through `pick`, a quantity, price or rate recomputes the line in the
// window's price `direction` (chosen by the first such edit). True when the line was recomputed.
bool afterGridEdit(UnbGrid *grid, int column, int &direction, const std::function<void(qint32)> &pick);
// The unit prices and the three values of `p` into the current line.
void showPrices(UnbGrid *grid, const PozycjaDokumentu &p);
// The current line of an issue priced as its save will price it: by what its quantity takes
// from the lots of warehouse `magazyn` (0: the current one) (KosztWydania, WycenaWydania). What it
// takes, and from which lot first; none for a line out of the grid or a code without lots.
std::optional<KosztWydaniaZPartii> showIssueCost(UnbGrid *grid, qint32 magazyn = 0);

} // namespace magazynowe
} // namespace magazyn
