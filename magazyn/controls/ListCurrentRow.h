#pragma once
// The current row of a list read again.

#include <QString>
#include <QVariant>

class QTreeWidget;

namespace magazyn {

// Where a list's current row stood: its first column's user data, its first column's text (a
// document's number, which a change that stores the document under a new key keeps) and its
// position.
struct RowPlace {
    QVariant key;
    QString text;
    int row = -1;
};

// Where the keyboard starts in a list read again: the row whose first column's user data is
// `biezacy.key` when it is still there, else the row showing its text, else the row at its
// position (the last when the list is shorter), else the first row; current (nothing ticked),
// with the focus in the list.
void startAtRow(QTreeWidget *lista, const RowPlace &biezacy);
// Where the list's current row stands (nothing without one), for startAtRow.
RowPlace currentRowPlace(const QTreeWidget *lista);

} // namespace magazyn
