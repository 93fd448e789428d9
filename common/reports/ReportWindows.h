#pragma once
// What the report windows of the programs share: their one instance, and the MDI area a
// criteria dialog shows its report window in.

#include <QApplication>
#include <QWidget>

class QMdiArea;

namespace common {

// The one window of class W of the program (shown or hidden), or null.
template <class W>
W *theWindow()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *x = qobject_cast<W *>(w))
            return x;
    return nullptr;
}

// The MDI area the window is a child of, or null.
QMdiArea *mdiAreaOf(const QWidget *window);
// Shows the window as a child of the area (once; it is deleted when closed), or on its own
// without an area; brings it to the front.
void showInArea(QMdiArea *area, QWidget *window);
// Hides the window with its MDI frame; it stays loaded.
void hideWindow(QWidget *window);

} // namespace common
