/*
 * Keeps the rows beside lower-cased keys built once at loading, so that a search only compares
 * prefixes.
 */
#include "common/lists/MemoryList.h"

namespace common {

void MemoryList::clear()
{
    m_rows.clear();
    m_keys.clear();
    m_end = 0;
}

void MemoryList::setRows(QList<ListRow> rows)
{
    m_rows = std::move(rows);
    m_keys.clear();
    m_keys.reserve(m_rows.size());
    // Means that no empty name was found yet; the first one fixes the stop, and without one it
    // becomes the row count.
    m_end = -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        ListRow &r = m_rows[i];
        QStringList keys;
        keys.reserve(r.cells.size());
        for (QString &c : r.cells) {
            c = c.trimmed();
            keys.append(c.toLower());
        }
        if (m_end < 0 && (r.cells.isEmpty() || r.cells.first().isEmpty()))
            m_end = int(i);
        m_keys.append(std::move(keys));
    }
    if (m_end < 0)
        m_end = int(m_rows.size());
}

QList<int> MemoryList::search(const QList<int> &columns, QStringView text) const
{
    const QString needle = text.trimmed().toString().toLower();
    QList<int> out;
    for (int i = 0; i < m_end; ++i) {
        const QStringList &keys = m_keys[i];
        for (int c : columns) {
            if (c < keys.size() && keys[c].startsWith(needle)) {
                out.append(i);
                // One matching column is enough; going on could list the row twice.
                break;
            }
        }
    }
    return out;
}

} // namespace common
