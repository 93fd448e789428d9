#pragma once
// One table (or one query) of a database as a table model, row by row, in Polish text forms.
// A table opened for editing keeps the typing of one row until the row is stored
// (storeRow); a value a column cannot take is refused with a message and the typing stays.
// The row past the last is the new row while adding is allowed.

#include "platform/db/Schema.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>

namespace platform::db {
class Database;
}

namespace platform::grid {

// The text a grid shows for a stored value: the engine's value as text
// (platform::text::formatValue) with "Tak"/"Nie" for yes/no.
QString displayText(const QVariant &value);

class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(QObject *parent = nullptr);

    // Loads the whole table, rows by their row id; throws DbError when it cannot be read.
    void openTable(platform::db::Database *db, const QString &table);
    // Loads the rows of a query (read-only); throws DbError.
    void openQuery(platform::db::Database *db, const QString &sql, const QVariantList &params = {});
    // Shows rows made elsewhere (read-only): a report's computed lines. `alignments` gives the
    // alignment of each column's cells and title (left when missing).
    void openRows(const QStringList &columns, QList<QVariantList> rows,
                  const QList<Qt::Alignment> &alignments = {});
    void close();
    QString table() const { return m_table; }

    // What the user may do (a query is never edited).
    void setPermissions(bool add, bool edit, bool remove);
    bool canAdd() const { return m_add; }
    bool canEdit() const { return m_edit; }
    bool canRemove() const { return m_remove; }

    // The stored value of a cell (Null on the new row).
    QVariant value(int row, int column) const;
    // Row with typing not stored yet; -1 when none.
    int editedRow() const { return m_edited; }
    // Stores the typed row. False (after the message) when the database refuses it.
    bool storeRow();
    // Drops the typing of the edited row (a typed new row goes unless adding is allowed).
    void cancelRow();
    // Deletes stored rows; false (after the message) when the database refuses.
    bool deleteRows(QList<int> rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    struct Row {
        qint64 rowid = 0;
        QVariantList values;
    };
    QVariantList readRow(qint64 rowid) const;
    bool isNewRow(int row) const { return row == m_rows.size(); }
    void load(platform::db::Database *db, const QString &table, const QStringList &columns,
              const QList<platform::db::FieldInfo> &fields, QList<Row> rows, bool open = true);

    platform::db::Database *m_db = nullptr;
    bool m_open = false;                // a table, a query or rows are shown
    QList<Qt::Alignment> m_alignments; // of rows shown by openRows
    QString m_table; // empty for a query
    QStringList m_columns;
    QList<platform::db::FieldInfo> m_fields;
    QList<Row> m_rows;
    bool m_add = false;
    bool m_edit = false;
    bool m_remove = false;
    int m_edited = -1;
    QMap<int, QString> m_typed; // column -> typed text of the edited row
};

} // namespace platform::grid
