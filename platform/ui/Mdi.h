#pragma once
// Windows that the main window shows as MDI children: a child lives inside a sub-window
// of its own, which is what closes and what is minimised.

class QMdiArea;
class QMenu;
class QString;
class QWidget;

namespace platform::ui {

// Closes the window: its sub-window when it is an MDI child, else the window itself.
void closeWindow(QWidget *window);

// True when the window (its sub-window, for an MDI child) is minimised.
bool isMinimised(const QWidget *window);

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

} // namespace platform::ui
