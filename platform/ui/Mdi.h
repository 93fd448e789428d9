#pragma once
// Windows that the main window shows as MDI children: a child lives inside a sub-window
// of its own, which is what closes and what is minimised.

class QWidget;

namespace platform::ui {

// Closes the window: its sub-window when it is an MDI child, else the window itself.
void closeWindow(QWidget *window);

// True when the window (its sub-window, for an MDI child) is minimised.
bool isMinimised(const QWidget *window);

} // namespace platform::ui
