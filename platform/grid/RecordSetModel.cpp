/*
 * Holds rows in memory as a Qt table model and writes one edited row at a time back to its table.
 * openTable, openQuery and openRows gather their rows first and pass them to load, which swaps the
 * state inside one model reset. setData collects typed text by column in m_typed for row m_edited;
 * storeRow converts and writes it, then reads the row back, while cancelRow drops it. The new row
 * has no entry in m_rows: its index is m_rows.size(), so rowCount depends on m_rows, m_add and
 * m_edited, and changes to them must keep to the begin/end calls.
 */
#include "platform/grid/RecordSetModel.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/text/ValueText.h"
#include "platform/ui/Dialogs.h"

#include <QTime>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform::grid {

using platform::db::Database;
using platform::db::DbError;
using platform::db::FieldInfo;
using platform::db::FieldType;
using platform::db::quoteIdentifier;

QString displayText(const QVariant &v) { return platform::text::formatValue(v, platform::text::BoolText::TakNie); }

namespace {

// The typed text as it goes to the database, which converts it to the column's type
// and refuses what the column cannot take. An empty cell is Null (the empty text in a
// Text column that takes it); a date with a time is read here, in the Polish order.
QVariant valueToStore(const FieldInfo &field, const QString &typed)
{
    const bool text = field.type == FieldType::Text || field.type == FieldType::Memo;
    // Blanks alone count as empty outside text columns: "  " typed for a price becomes Null, while
    // in a Text column it is stored as typed.
    if (typed.isEmpty() || (!text && typed.trimmed().isEmpty()))
        return text && field.allowZeroLength ? QVariant(u""_s) : QVariant();
    if (field.type == FieldType::Date) {
        const QString t = typed.trimmed();
        // "05-03-2016 07:08:09" is split at its first blank. When either part cannot be read, as
        // with a date alone, the typed text goes on unchanged.
        const auto date = platform::text::parseDate(t.section(u' ', 0, 0));
        const QTime time = QTime::fromString(t.section(u' ', 1).trimmed(), u"HH:mm:ss"_s);
        if (date && time.isValid())
            return QDateTime(*date, time);
    }
    return typed;
}

QString refusalText(const DbError &e) { return u"Baza danych nie przyjęła zmiany.\n%1"_s.arg(e.text()); }

QStringList quoted(const QStringList &names)
{
    QStringList q;
    for (const QString &n : names)
        q << quoteIdentifier(n);
    return q;
}

} // namespace

RecordSetModel::RecordSetModel(QObject *parent) : QAbstractTableModel(parent) {}

// Values come in the order of m_columns. An empty list means that no row has this id, and storeRow
// then falls back on the typed text.
QVariantList RecordSetModel::readRow(qint64 rowid) const
{
    auto rs = m_db->query(u"SELECT %1 FROM %2 WHERE rowid = ?"_s.arg(quoted(m_columns).join(u", "_s), quoteIdentifier(m_table)),
                          {rowid});
    return rs.eof() ? QVariantList() : rs.values();
}

// Callers finish their queries before coming here, so a DbError leaves the rows now shown
// untouched. Typing not yet stored is dropped. The database is kept as a plain pointer and has to
// outlive its use here.
void RecordSetModel::load(Database *db, const QString &table, const QStringList &columns,
                          const QList<FieldInfo> &fields, QList<Row> rows, bool open)
{
    beginResetModel();
    m_db = db;
    m_open = open;
    m_alignments.clear();
    m_table = table;
    m_columns = columns;
    m_fields = fields;
    m_rows = std::move(rows);
    m_edited = -1;
    m_typed.clear();
    // Rights given earlier carry over to the next table, but are lost once something without a
    // table is loaded.
    if (table.isEmpty())
        m_add = m_edit = m_remove = false;
    endResetModel();
}

void RecordSetModel::openTable(Database *db, const QString &table)
{
    const auto fields = db->fields(table);
    QStringList columns;
    for (const FieldInfo &f : fields)
        columns << f.name;
    QList<Row> rows;
    {
        auto rs = db->query(u"SELECT rowid, %1 FROM %2 ORDER BY rowid"_s.arg(quoted(columns).join(u", "_s), quoteIdentifier(table)));
        for (; !rs.eof(); rs.next()) {
            QVariantList v = rs.values();
            // Taking the row id off the front makes the remaining values line up with the columns.
            const qint64 rowid = v.takeFirst().toLongLong();
            rows.append({rowid, v});
        }
    }
    load(db, table, columns, fields, std::move(rows));
}

void RecordSetModel::openQuery(Database *db, const QString &sql, const QVariantList &params)
{
    QStringList columns;
    QList<Row> rows;
    {
        auto rs = db->query(sql, params);
        columns = rs.columnNames();
        // Row id 0 is a filler: these rows are not written back.
        for (; !rs.eof(); rs.next())
            rows.append({0, rs.values()});
    }
    load(db, QString(), columns, {}, std::move(rows));
}

void RecordSetModel::openRows(const QStringList &columns, QList<QVariantList> rows,
                              const QList<Qt::Alignment> &alignments)
{
    QList<Row> held;
    held.reserve(rows.size());
    for (QVariantList &values : rows)
        held.append({0, std::move(values)});
    load(nullptr, QString(), columns, {}, std::move(held));
    // Has to follow load, which clears the alignments.
    m_alignments = alignments;
}

void RecordSetModel::close() { load(nullptr, QString(), {}, {}, {}, false); }

void RecordSetModel::setPermissions(bool add, bool edit, bool remove)
{
    // While nothing is open the rights are still accepted, and the next openTable keeps them.
    if (m_open && m_table.isEmpty())
        add = edit = remove = false;
    // the new row comes and goes with the right to add (a typed new row stays)
    const int before = rowCount();
    // The same sum as in rowCount, but with the right about to be set: one stored row and add
    // turned on give before 1 and after 2, so row 1 is inserted.
    const int after = m_open ? int(m_rows.size()) + (add || m_edited == m_rows.size() ? 1 : 0) : 0;
    if (after > before) {
        // m_add changes between begin and end because rowCount reads it.
        beginInsertRows({}, before, after - 1);
        m_add = add;
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_add = add;
        endRemoveRows();
    } else {
        m_add = add;
    }
    m_edit = edit;
    m_remove = remove;
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant RecordSetModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).values.value(column);
}

int RecordSetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_open)
        return 0;
    const bool newRow = m_add || m_edited == m_rows.size();
    return int(m_rows.size()) + (newRow ? 1 : 0);
}

int RecordSetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant RecordSetModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && role == Qt::TextAlignmentRole && index.column() < m_alignments.size())
        return QVariant::fromValue(m_alignments.at(index.column()) | Qt::AlignVCenter);
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int r = index.row(), c = index.column();
    if (r == m_edited && m_typed.contains(c))
        return m_typed.value(c);
    // Must come before m_rows.at(r), which has no entry for the new row.
    if (isNewRow(r))
        return QString();
    return displayText(m_rows.at(r).values.value(c));
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal && section >= 0 && section < m_alignments.size())
        return QVariant::fromValue(m_alignments.at(section) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_columns.value(section);
    if (section == m_edited)
        return u"✎"_s;
    if (isNewRow(section))
        return u"*"_s;
    return section + 1;
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // A new row with typing stays editable after the right to add is withdrawn, so it can still be
    // finished.
    const bool may = isNewRow(index.row()) ? (m_add || m_edited == index.row()) : m_edit;
    if (may)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int r = index.row();
    // Only one row can hold typing, so the earlier one is stored first; if it is refused, the new
    // value is not taken. Storing replaces a row in place or appends one, so r still means the
    // same row.
    if (m_edited >= 0 && m_edited != r && !storeRow())
        return false;
    const QString text = value.toString();
    // Leaving an editor untouched must not mark the row as edited, or a later storeRow would write
    // it for nothing.
    if (!(m_edited == r && m_typed.contains(index.column())) && text == data(index, Qt::EditRole).toString())
        return true; // the cell left as it was
    m_edited = r;
    m_typed.insert(index.column(), text);
    emit dataChanged(index, index);
    emit headerDataChanged(Qt::Vertical, r, r);
    return true;
}

bool RecordSetModel::storeRow()
{
    if (m_edited < 0 || !m_db)
        return true;
    const int r = m_edited;
    platform::db::FieldValues values;
    // Only typed columns are sent, so an update does not overwrite the others.
    for (auto it = m_typed.cbegin(); it != m_typed.cend(); ++it) {
        const FieldInfo &f = m_fields.at(it.key());
        values.append({f.name, valueToStore(f, it.value())});
    }

    qint64 rowid = 0;
    try {
        if (isNewRow(r)) {
            rowid = m_db->insert(m_table, values);
        } else {
            rowid = m_rows.at(r).rowid;
            m_db->update(m_table, u"rowid"_s, rowid, values);
            // the counter column is the row id itself: a changed one moves the row
            for (int c = 0; c < m_fields.size(); ++c) {
                if (!m_fields.at(c).autoIncrement || !m_typed.contains(c))
                    continue;
                // If the counter is changed from 5 to 9, the row is now found under 9; reading it
                // back by the old id would find nothing.
                const QString sql = u"SELECT rowid FROM %1 WHERE %2 = ?"_s.arg(quoteIdentifier(m_table),
                                                                                quoteIdentifier(m_fields.at(c).name));
                rowid = m_db->scalar(sql, {valueToStore(m_fields.at(c), m_typed.value(c))}).toLongLong();
            }
        }
    } catch (const DbError &e) {
        platform::ui::MsgBox(refusalText(e) + u"\nPopraw wiersz albo naciśnij Esc, aby porzucić jego zmiany."_s,
                             platform::ui::vbCritical);
        return false;
    }

    // Show the row as stored.
    QVariantList stored;
    // Caught apart from the write, which has already succeeded: a failed read must not be reported
    // as a refusal.
    try {
        stored = readRow(rowid);
    } catch (const DbError &) {
        // stored; the grid keeps what was typed until the table is opened again
    }
    if (stored.isEmpty()) {
        for (int c = 0; c < m_fields.size(); ++c)
            stored.append(m_typed.contains(c) ? QVariant(m_typed.value(c)) : QVariant());
    }
    // With one stored row the new row is row 1. After the append row 1 is stored and, with the
    // right to add, row 2 is inserted as the new one; without it the count stays 2 and no insert
    // is announced.
    if (isNewRow(r)) {
        // the typed new row becomes a stored one; a fresh new row follows while adding is allowed
        if (m_add)
            beginInsertRows({}, r + 1, r + 1);
        m_rows.append({rowid, stored});
        m_edited = -1;
        m_typed.clear();
        if (m_add)
            endInsertRows();
    } else {
        m_rows[r] = {rowid, stored};
        m_edited = -1;
        m_typed.clear();
    }
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, r, r);
    return true;
}

void RecordSetModel::cancelRow()
{
    if (m_edited < 0)
        return;
    const int r = m_edited;
    // This row exists only through m_edited, so clearing that is what removes it.
    if (isNewRow(r) && !m_add) {
        beginRemoveRows({}, r, r);
        m_edited = -1;
        m_typed.clear();
        endRemoveRows();
        return;
    }
    m_edited = -1;
    m_typed.clear();
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, r, r);
}

bool RecordSetModel::deleteRows(QList<int> rows)
{
    // Working from the highest row down keeps the remaining indexes valid, and a row listed twice
    // must not take its neighbour with it.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int r : rows) {
        if (r < 0 || r >= m_rows.size() || m_table.isEmpty())
            continue;
        try {
            m_db->remove(m_table, u"rowid"_s, m_rows.at(r).rowid);
        } catch (const DbError &e) {
            platform::ui::MsgBox(refusalText(e), platform::ui::vbCritical);
            // Rows already handled stay removed, and the lower ones are not tried.
            return false;
        }
        beginRemoveRows({}, r, r);
        m_rows.removeAt(r);
        if (m_edited == r) {
            m_edited = -1;
            m_typed.clear();
        } else if (m_edited > r) {
            // The typing follows its row: with row 3 edited, deleting row 1 makes it row 2. This
            // also keeps a typed new row at m_rows.size().
            --m_edited;
        }
        endRemoveRows();
    }
    return true;
}

} // namespace platform::grid
