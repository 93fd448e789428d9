/*
 * Shows a chosen part of the loaded rows by keeping only their positions. Loading resets the
 * positions to all rows, a search replaces them, and each lookup goes from the shown row through
 * its position to the copy.
 */
#include "common/lists/MemoryListModel.h"

#include <numeric>

namespace common {

MemoryListModel::MemoryListModel(QObject *parent) : QAbstractTableModel(parent) {}

void MemoryListModel::setHeaders(const QStringList &headers)
{
    beginResetModel();
    m_headers = headers;
    endResetModel();
}

void MemoryListModel::load(QList<ListRow> rows)
{
    beginResetModel();
    m_list.setRows(std::move(rows));
    m_shown.resize(m_list.size());
    // Fills in 0, 1, 2 and so on, so each shown row stands for itself.
    std::iota(m_shown.begin(), m_shown.end(), 0);
    endResetModel();
}

// The positions must be valid for the copy now loaded; rowAt checks the shown row but not the
// position behind it.
void MemoryListModel::showRows(QList<int> positions)
{
    beginResetModel();
    m_shown = std::move(positions);
    endResetModel();
}

void MemoryListModel::filter(const QList<int> &columns, QStringView text)
{
    showRows(m_list.search(columns, text));
}

// The pointer leads into the copy, so use it before the next load.
const ListRow *MemoryListModel::rowAt(int row) const
{
    if (row < 0 || row >= m_shown.size())
        return nullptr;
    return &m_list.rows()[m_shown[row]];
}

qint32 MemoryListModel::idAt(int row) const
{
    const ListRow *r = rowAt(row);
    return r ? r->id : 0;
}

QString MemoryListModel::cellAt(int row, int column) const
{
    const ListRow *r = rowAt(row);
    return r && column >= 0 && column < r->cells.size() ? r->cells[column] : QString();
}

int MemoryListModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int MemoryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant MemoryListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    return cellAt(index.row(), index.column());
}

QVariant MemoryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= m_headers.size())
        return {};
    return m_headers[section];
}

} // namespace common
