/*
 * Runs the browser's query into a record-set model and turns its rows into list items. A run drops
 * the old items, opens the model, indexes the columns by upper-case name and passes the rows to
 * browserItem through one reused adapter. The model stays open afterwards, so a single document
 * can be looked up in the same rows without another query.
 */
#include "magazyn/register/BrowserResult.h"

#include <QHash>

namespace magazyn {

namespace {

// A row of the record-set model by column name.
class ModelRow final : public BrowserRow {
public:
    // Keeps references only, so the model and the column index must outlive the adapter.
    ModelRow(const platform::grid::RecordSetModel &rs, const QHash<QString, int> &columns)
        : m_rs(rs), m_columns(columns)
    {
    }
    void setRow(int row) { m_row = row; }
    QVariant value(const QString &column) const override
    {
        const auto it = m_columns.constFind(column);
        // A column the query did not select gives an invalid QVariant instead of an error.
        return it == m_columns.cend() ? QVariant() : m_rs.value(m_row, *it);
    }

private:
    const platform::grid::RecordSetModel &m_rs;
    const QHash<QString, int> &m_columns;
    int m_row = 0;
};

} // namespace

BrowserResult::Outcome BrowserResult::run(const BrowserCriteria &k, platform::db::Database &db)
{
    // Cleared before anything can fail, so a missing customer or a database error leaves no items
    // of the previous run.
    m_items.clear();
    const BrowserQuery q = buildBrowserQuery(k, db);
    if (q.customerMissing) {
        m_rs.close();
        return Outcome::CustomerMissing;
    }
    m_rs.openQuery(&db, q.sql, q.params);
    m_layout = q.layout;
    QHash<QString, int> columns;
    for (int c = 0; c < m_rs.columnCount(); ++c)
        columns.insert(m_rs.headerData(c, Qt::Horizontal).toString().toUpper(), c);
    ModelRow row(m_rs, columns);
    const int count = m_rs.rowCount();
    m_items.reserve(count);
    for (int r = 0; r < count; ++r) {
        row.setRow(r);
        m_items.append(browserItem(k, row));
    }
    return count == 0 ? Outcome::Empty : Outcome::Rows;
}

std::optional<platform::db::FieldValues> BrowserResult::wiersz(qint32 id) const
{
    int kolumnaId = -1;
    for (int c = 0; c < m_rs.columnCount(); ++c)
        if (m_rs.headerData(c, Qt::Horizontal).toString().compare(u"ID", Qt::CaseInsensitive) == 0)
            kolumnaId = c;
    if (kolumnaId < 0)
        return std::nullopt;
    for (int r = 0; r < m_rs.rowCount(); ++r) {
        const QVariant v = m_rs.value(r, kolumnaId);
        // A null ID must be skipped explicitly: toInt() makes it 0, which would match a search for
        // id 0.
        if (v.isNull() || v.toInt() != id)
            continue;
        platform::db::FieldValues w;
        for (int c = 0; c < m_rs.columnCount(); ++c)
            if (c != kolumnaId)
                w.append({m_rs.headerData(c, Qt::Horizontal).toString(), m_rs.value(r, c)});
        return w;
    }
    return std::nullopt;
}

} // namespace magazyn
