#pragma once
// Table model of a pick list over its in-memory copy: shows all loaded rows, or the
// rows a search kept, without copying their texts.

#include "common/lists/MemoryList.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace common {

class MemoryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MemoryListModel(QObject *parent = nullptr);

    void setHeaders(const QStringList &headers);
    MemoryList &copy() { return m_list; }
    const MemoryList &copy() const { return m_list; }

    // Replaces the copy and shows every row of it.
    void load(QList<ListRow> rows);
    // Shows the copy's rows at these positions.
    void showRows(QList<int> positions);
    // Shows the rows the search keeps.
    void filter(const QList<int> &columns, QStringView text);

    // The shown row's ID and cell text (0 and "" out of range).
    qint32 idAt(int row) const;
    QString cellAt(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ListRow *rowAt(int row) const;

    QStringList m_headers;
    MemoryList m_list;
    QList<int> m_shown;
};

} // namespace common
