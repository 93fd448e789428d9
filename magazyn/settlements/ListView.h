#pragma once
// The report-view lists of the settlements windows: columns with captions, widths in twips and
// alignment, rows of cell texts with a check box and the id of their record; and their panels'
// colours.

#include "magazyn/controls/basForm.h" // startAtFirstRow

#include <QList>
#include <QString>
#include <QStringList>

class QColor;
class QTreeWidget;
class QWidget;
class QTreeWidgetItem;

namespace magazyn {

struct ListColumn {
    QString caption;
    int width = 0; // twips; 0 keeps the list's default
    bool right = false;
};

// A list with a fixed single border, these columns and no rows; a column that is to be seen
// is widened to show its caption whole.
void setListColumns(QTreeWidget *lista, const QList<ListColumn> &kolumny);
// Appends one row (unticked when `check`) carrying `id`; returns it.
QTreeWidgetItem *addListRow(QTreeWidget *lista, const QStringList &komorki, qint32 id, bool check);
// Each column to be seen made as wide as its widest cell when that is wider than it is (a
// document's number shown whole, never cut to "FVSK 1/2…"); the list's rows all added.
void fitColumnsToRows(QTreeWidget *lista);
// The id a row carries.
qint32 rowId(const QTreeWidgetItem *item);

// A panel, sheet or window painted in one colour.
void fillBackground(QWidget *w, const QColor &kolor);

} // namespace magazyn
