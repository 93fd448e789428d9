/*
 * Turns typed text into cell values and cell values into amounts, and holds the lines as a table
 * of columns, each a list of cells by line. The number of real lines, m_rows, is kept apart from
 * the column length, since columns may run past it with spare lines. List prices sit in a parallel
 * list indexed by line, so whatever adds, removes or reloads lines must change both.
 */
#include "magazyn/controls/UnbGridStore.h"

#include "common/checks/FieldChecks.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;

namespace magazyn {

// Gives nullopt when the text does not fit the type; empty text fits every type and is kept as an
// empty string.
std::optional<QVariant> typedCell(int type, const QString &text)
{
    if (text.isEmpty())
        return QVariant(QString());
    switch (type) {
    case TypInteger:
    case TypLong:
    case TypCurrency: {
        const auto n = common::readNumber(text);
        if (!n)
            return std::nullopt;
        if (type == TypCurrency)
            return QVariant::fromValue(*n);
        // whole-number columns keep a fraction as the amount it is
        if (*n != n->floorUnits() || n->abs() > Currency::fromUnits(type == TypInteger ? 32767 : 2147483647))
            return QVariant::fromValue(*n);
        return QVariant(int(n->raw() / Currency::Scale));
    }
    case TypDate:
        if (const auto d = platform::text::parseDate(text))
            return QVariant(*d);
        return std::nullopt;
    case TypYesNo: {
        const QString u = text.toUpper();
        if (u != u"TAK"_s && u != u"NIE"_s)
            return std::nullopt;
        return QVariant(text);
    }
    default:
        return QVariant(text);
    }
}

bool fitsType(int type, const QString &text) { return typedCell(type, text).has_value(); }

QVariant tableCell(const QList<QVariantList> &table, int column, int line)
{
    return column >= 0 && column < table.size() ? table[column].value(line) : QVariant();
}

QString tableText(const QList<QVariantList> &table, int column, int line)
{
    const QVariant v = tableCell(table, column, line);
    return v.isNull() ? QString() : v.toString();
}

Currency tableAmount(const QList<QVariantList> &table, int column, int line)
{
    return cellAmount(tableCell(table, column, line)).value_or(Currency());
}

// Blank text counts as 0, but a cell never written (an invalid QVariant) gives nullopt, as does
// text that is no number.
std::optional<Currency> cellAmount(const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull())
        return std::nullopt;
    if (cell.metaType() == QMetaType::fromType<Currency>())
        return cell.value<Currency>();
    switch (cell.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Currency::fromUnits(cell.toLongLong());
    case QMetaType::Double:
        try {
            return Currency::fromDouble(cell.toDouble());
        } catch (const CurrencyError &) {
            return std::nullopt;
        }
    default:
        break;
    }
    const QString t = cell.toString();
    if (t.trimmed().isEmpty())
        return Currency();
    return common::readNumber(t);
}

void UnbGridStore::setData(const Table &table, int count)
{
    m_cells = table;
    const int lines = table.isEmpty() ? 0 : int(table.first().size());
    for (QVariantList &column : m_cells)
        column.resize(lines);
    // Without a count the table's last line is taken as spare: 4 lines give 3 rows. A count of 6
    // grows the same table to 6 lines.
    m_rows = count > 0 ? count : std::max(0, lines - 1);
    if (m_rows > lines)
        resizeLines(m_rows);
    m_listPrices = QList<std::optional<Currency>>(std::max(lines, m_rows));
}

void UnbGridStore::clear(int columns)
{
    m_cells = Table(columns, QVariantList(1));
    m_rows = 0;
    m_listPrices = QList<std::optional<Currency>>(1);
}

QVariant UnbGridStore::cell(int column, int line) const
{
    if (column < 0 || column >= m_cells.size() || line < 0 || line >= m_cells.at(column).size())
        return {};
    return m_cells.at(column).at(line);
}

// Grows the table as needed but leaves m_rows alone, so a cell written past the last row sits in a
// spare line, and addLine overwrites it.
void UnbGridStore::setCell(int column, int line, const QVariant &value)
{
    if (column < 0 || line < 0)
        return;
    if (column >= m_cells.size()) {
        const int lines = m_cells.isEmpty() ? line + 1 : int(m_cells.first().size());
        m_cells.resize(column + 1, QVariantList(lines));
    }
    if (line >= m_cells.at(column).size())
        resizeLines(line + 1);
    m_cells[column][line] = value;
}

void UnbGridStore::resizeLines(int lines)
{
    for (QVariantList &column : m_cells)
        if (column.size() < lines)
            column.resize(lines);
    if (m_listPrices.size() < lines)
        m_listPrices.resize(lines);
}

int UnbGridStore::addLine(const QVariantList &values, const QVariantList &defaults)
{
    const int line = m_rows;
    ++m_rows;
    if (m_cells.size() < defaults.size())
        m_cells.resize(defaults.size(), QVariantList(line));
    // the store keeps exactly its lines (a spare line left by DataAllSet is taken)
    for (QVariantList &column : m_cells)
        column.resize(m_rows);
    m_listPrices.resize(std::max<qsizetype>(m_listPrices.size(), m_rows));
    // The slot may hold a price set while the line was still spare.
    m_listPrices[line].reset();
    for (int c = 0; c < m_cells.size(); ++c) {
        const QVariant v = values.value(c);
        // Only an invalid value falls back to the default; a valid empty string stays empty.
        m_cells[c][line] = v.isValid() ? v : defaults.value(c, QVariant(QString()));
    }
    return line;
}

void UnbGridStore::removeLine(int line)
{
    if (line < 0 || line >= m_rows)
        return;
    for (QVariantList &column : m_cells)
        if (line < column.size())
            column.removeAt(line);
    if (line < m_listPrices.size())
        m_listPrices.removeAt(line);
    --m_rows;
    // no line left: one empty line stays
    const int lines = std::max(1, m_rows);
    // Cuts spare lines as well: 3 rows in columns of 4 become 2 rows in columns of 2.
    for (QVariantList &column : m_cells)
        column.resize(lines);
    m_listPrices.resize(lines);
}

// All or nothing: one cell without an amount, or a CurrencyError while adding, makes the whole sum
// 0, so 5, "x", 7 gives 0 and not 12.
Currency UnbGridStore::sum(int column) const
{
    if (column < 0 || column >= m_cells.size())
        return {};
    Currency total;
    try {
        for (int line = 0; line < m_rows; ++line) {
            const auto a = cellAmount(cell(column, line));
            if (!a)
                return {};
            total += *a;
        }
    } catch (const CurrencyError &) {
        return {};
    }
    return total;
}

// A line outside the list gives an empty optional, the same as a line with no price set.
std::optional<Currency> UnbGridStore::listPrice(int line) const { return m_listPrices.value(line); }

void UnbGridStore::setListPrice(int line, std::optional<Currency> price)
{
    if (line < 0)
        return;
    if (line >= m_listPrices.size())
        m_listPrices.resize(line + 1);
    m_listPrices[line] = price;
}

} // namespace magazyn
