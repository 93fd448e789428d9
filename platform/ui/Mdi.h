#pragma once
// Windows that the main window shows as MDI children: a child lives inside a sub-window
// of its own, which is what closes, what is minimised and what is placed.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <functional>
#include <optional>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QString;
#include <QApplication>
#include <QWidget>

namespace platform::ui {

// The one window of class W of the program (shown or hidden), or null.
template <class W>
W *theWindow()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *x = qobject_cast<W *>(w))
            return x;
    return nullptr;
}

// Closes the window: its sub-window when it is an MDI child, else the window itself.
void closeWindow(QWidget *window);

// True when the window (its sub-window, for an MDI child) is minimised.
bool isMinimised(const QWidget *window);

// Puts the window into the area in a sub-window of its own, deleted when it closes and titled
// as the window: a window that sized itself keeps that size (the sub-window grows by its
// frame), another takes the size it asks for.
QMdiSubWindow *addChild(QMdiArea *area, QWidget *window);

// The child window of the area whose object name is `name`, or null.
QWidget *childNamed(QMdiArea *area, const QString &name);
// Closes and deletes the child windows of the area in the order they were opened, but those
// whose object names `keep` lists.
void closeChildren(QMdiArea *area, const QStringList &keep);

// The "Okna" commands of a main window over its child windows, in the order they were opened;
// the window named `keep` (the background picture) is passed over.
// Cascade: each shown window, a maximised one restored first, moves to 150 x n, 300 x n twips
// (n counting the windows moved) and comes to the front; minimised ones stay and do not count.
void cascadeWindows(QMdiArea *area, const QString &keep);
// Minimises every shown window.
void minimiseWindows(QMdiArea *area, const QString &keep);
// The minimised windows in a row along the bottom of the area.
void arrangeIcons(QMdiArea *area);
// A picture window behind the others in the lower right corner of the area: no border, no
// input. Returns its frame.
QWidget *addBackgroundWindow(QMdiArea *area, QWidget *picture);
// Ends the menu with the captions of the shown windows, each time it opens (the active one
// checked); choosing one makes it active.
void listWindowsIn(QMenu *menu, QMdiArea *area, const QString &keep);

// The frame that is placed on screen: the sub-window of an MDI child, else the window itself.
QWidget *frameOf(QWidget *window);

// The rectangle a window may take, in the coordinates its frame is placed in: the visible
// part of the MDI area for an MDI child, the parent's rectangle for another child window,
// the screen's available area for a window of its own.
QRect workArea(QWidget *window);

// Shows a main window maximised. Restored, it lies inside the screen's available area with its
// frame, the title bar in reach: at the geometry it was given (a stored placement) or, without one,
// over the whole area, fitted by restoredGeometry with the frame the window system reports (before
// a window manager framed it, the style's title bar and border); each time it is restored again it
// is kept inside the area by its real frame (keepInWorkArea). Where no window manager maximises
// it, the restored geometry is what it shows.
void showMaximisedOnScreen(QWidget *window);
// The geometry (without the frame) of a restored window of its own: `own` (the whole `area` when
// empty) made no larger than the area less its `frame` and moved inside it, so that the frame,
// title bar included, lies inside the area.
QRect restoredGeometry(const QRect &area, const QMargins &frame, const QRect &own);
// The frame a window of its own has around it: as the window system reports it, else (before a
// window manager framed it) the style's title bar and border.
QMargins windowFrameMargins(QWidget *window);

// Keeps a window inside its work area, first moved to `topLeft` when one is given (in the
// frame's coordinates). A window larger than the area is made smaller, down to its minimum
// size; one that still does not fit starts at the area's top left corner. A minimised or
// maximised window is left as it is.
void keepInWorkArea(QWidget *window, std::optional<QPoint> topLeft = std::nullopt);

// The top left corner that centres a window of `size` in `area`; never left of or above it.
QPoint centredIn(const QRect &area, const QSize &size);

// True for a window whose minimum and maximum sizes are the same.
bool hasFixedSize(const QWidget *window);

// A fixed-size MDI child never shows maximised: its sub-window has no maximise button, and a
// maximise (an MDI area maximises each newly activated child while the active one is
// maximised) is undone at once, the window kept in the work area. Nothing for other windows.
void keepFixedSizeNormal(QMdiSubWindow *sub);

// Runs `activated` each time the window becomes the active one: the active child of its MDI area
// (also when it is shown active), or, as a window of its own, the active window. A window that
// shows what others may change meanwhile reads it again so.
void whenActivated(QWidget *window, std::function<void()> activated);

} // namespace platform::ui
