#pragma once
// The row store of the goods-line grid: cells by (column, line), both from 0, in the order the
// host added its columns; lines 0 .. Rows()-1 are the document's lines, possibly followed by one
// spare empty line. Cells hold typed values: amounts and quantities as Currency, whole numbers
// as int, dates as QDate, everything else as text. No widgets here.

#include "platform/text/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace magazyn {

// Column data type codes of ColumnAdd.
inline constexpr int TypInteger = 2;
inline constexpr int TypLong = 3;
inline constexpr int TypCurrency = 6;
// The named format of a unit price column: two decimals, four where the price has them.
inline const QString PriceFormat = QStringLiteral("Cena");
inline constexpr int TypDate = 7;
inline constexpr int TypText = 8;
inline constexpr int TypYesNo = 11;

// A column's typed text as its cell holds it: "" stays the empty text; a number column holds
// Currency or int, a date column QDate. nullopt when the text does not fit the type.
std::optional<QVariant> typedCell(int type, const QString &text);
// Whether a text fits a column type, as the grid checks a changed cell.
bool fitsType(int type, const QString &text);
// The amount in a cell: Currency, a number or a numeric text; 0 for an empty cell.
// nullopt for anything else (a text that is no number, Null).
std::optional<Currency> cellAmount(const QVariant &cell);

// A cell of a table in the grid's layout ([column][line]); Null outside the table.
QVariant tableCell(const QList<QVariantList> &table, int column, int line);
// Its text, Null as the empty text.
QString tableText(const QList<QVariantList> &table, int column, int line);
// Its amount, 0 for an empty cell or one that holds no number.
Currency tableAmount(const QList<QVariantList> &table, int column, int line);

class UnbGridStore {
public:
    using Table = QList<QVariantList>; // [column][line]

    // DataAllSet: the caller's array; lines = `count`, or when 0 the array's last line index
    // (callers without a count end their array with one spare line).
    void setData(const Table &table, int count = 0);
    // ClearFields: one empty line of `columns` cells, no document lines.
    void clear(int columns);

    int rows() const { return m_rows; }
    int columns() const { return int(m_cells.size()); }
    const Table &data() const { return m_cells; }

    // The cell; an empty QVariant outside the store.
    QVariant cell(int column, int line) const;
    // Sets a cell of a line within the store (a column beyond it widens the store).
    void setCell(int column, int line, const QVariant &value);
    // Appends a document line: `values` per column, an invalid value taking the default of
    // `defaults`. Returns its line number.
    int addLine(const QVariantList &values, const QVariantList &defaults);
    // Removes a line; the lines below move up.
    void removeLine(int line);
    // Sum of a column over the document lines; 0 when a cell is no number or Null.
    Currency sum(int column) const;

    // The price a line had before its discount, while the grid knows it.
    std::optional<Currency> listPrice(int line) const;
    void setListPrice(int line, std::optional<Currency> price);

private:
    void resizeLines(int lines);

    Table m_cells;
    int m_rows = 0;
    QList<std::optional<Currency>> m_listPrices;
};

} // namespace magazyn
