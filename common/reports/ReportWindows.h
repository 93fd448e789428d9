#pragma once
// The MDI area a criteria dialog shows its report window in. The one instance of a window
// class is platform::ui::theWindow.

#include "platform/ui/Mdi.h"

class QMdiArea;

namespace common {

// The MDI area the window is a child of, or null.
QMdiArea *mdiAreaOf(const QWidget *window);
// Shows the window as a child of the area (once; it is deleted when closed), or on its own
// without an area; brings it to the front.
void showInArea(QMdiArea *area, QWidget *window);
// Hides the window with its MDI frame; it stays loaded.
void hideWindow(QWidget *window);

} // namespace common
