#pragma once
// The current row of a list read again.

#include <QVariant>

class QTreeWidget;

namespace magazyn {

// Where the keyboard starts in a list read again: the row whose first column's user data is
// `biezacy` when it is still there, else the first row, current (nothing ticked), with the focus
// in the list.
void startAtRow(QTreeWidget *lista, const QVariant &biezacy);
// The first column's user data of the list's current row (Null without one), for startAtRow.
QVariant currentRowKey(const QTreeWidget *lista);

} // namespace magazyn
