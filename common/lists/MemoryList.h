#pragma once
// The in-memory copy of a pick list: every loaded row as its cell texts and its ID, so
// that each keystroke of the search filters without reading the database.
//
// A search walks the copy from the first row and stops at the first row whose first
// cell (the name) is empty after trimming; it keeps the rows where one of the searched
// cells, lower-cased, begins with the trimmed, lower-cased search text. An empty search
// text keeps every row up to that stop.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace common {

struct ListRow {
    QStringList cells; // as shown, one text per column
    qint32 id = 0;
};

class MemoryList {
public:
    void clear();
    // Replaces the copy; the cells are kept trimmed.
    void setRows(QList<ListRow> rows);

    const QList<ListRow> &rows() const { return m_rows; }
    qsizetype size() const { return m_rows.size(); }

    // Positions in rows() of the matching rows, in copy order.
    QList<int> search(const QList<int> &columns, QStringView text) const;

private:
    QList<ListRow> m_rows;
    QList<QStringList> m_keys; // lower-cased cells, per row
    int m_end = 0;             // rows before the first empty name
};

} // namespace common
