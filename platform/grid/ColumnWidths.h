#pragma once
// Column widths of a grid or list kept in the per-user settings store: under
// (application, section) the keys "COL1", "COL2", ... hold each column's width in twips.

#include <QString>

class QHeaderView;

namespace platform::grid {

// Writes every column's width; false when the store could not be written.
bool saveColumnWidths(const QString &app, const QString &section, const QHeaderView *header);
// Sets the widths stored; nothing when "COL1" is not stored. A missing or unreadable
// width keeps that column as it is.
void loadColumnWidths(const QString &app, const QString &section, QHeaderView *header);

} // namespace platform::grid
