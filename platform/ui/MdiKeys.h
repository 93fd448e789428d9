#pragma once
// The keyboard of a main window with child windows, as in any Windows program: an Alt letter
// is first the active child window's (the control underlined with it), only then the menu
// bar's; F10 that no window takes puts the keyboard on the menu bar, its first menu
// highlighted, as a tap of Alt does (which reaches it whatever the child takes); Ctrl+Tab and
// Ctrl+Shift+Tab turn the tabs the focus is in (else the window's only tabs); Ctrl+F4 that the
// child does not take closes it, on every desktop; and a child window that closes or hides hands
// the keys to the one used before it, or to the main window.

#include <QList>

class QMainWindow;
class QMdiArea;
class QWidget;

namespace platform::ui {

// Wires these for the window and its area of child windows while the window lives.
void keysOfMainWindow(QMainWindow *window, QMdiArea *area);

// The controls of `window` that Alt with `key` reaches: the shown, enabled buttons underlined
// with the letter, the buddies of labels underlined with it, and a tab bar once for each of its
// tabs underlined with it. More than one take turns.
QList<QWidget *> mnemonicTargets(QWidget *window, int key);

} // namespace platform::ui
