#pragma once
// The walk over every command of a main window's menus for a user without rights: each shown
// command is triggered (enabled for the moment where the rights disabled it or its menu, so that
// its own check is what is tried) and must show the refusal and open no window, unless it is one
// of the entrances the program's rights leave open. Message boxes get their harmless answer and a
// modal window left open is cancelled, so the walk never waits.

#include "platform/ui/ScriptedUi.h"
#include "tests/support/WindowClosing.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QStringList>

namespace testing_support {

// What the walk met: the commands that refused, the open entrances it went through, and the
// faults, one line each (a command that opened a window or did not refuse, an open entrance
// that refused after all).
struct RightsWalk {
    QStringList refused;
    QStringList open;
    QStringList faults;
};

// The visible windows of the area and the application's visible top-level windows but `main`.
inline QList<QWidget *> shownWindows(QMainWindow &main, QMdiArea *area)
{
    QList<QWidget *> shown;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->isVisible() && sub->widget())
            shown << sub->widget();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &main && w->isVisible() && !w->inherits("QMenu"))
            shown << w;
    return shown;
}

// Walks the commands of `main`'s menu bar but those in `notTriggered` (the ones that end or
// switch the session). `open` names the entrances that need no right; every other command must
// show `refusal` and leave no new window but one of `refusingWindows` (a window that refuses
// inside itself: the document browser opens, refuses the group and stops). Whatever a command
// shows is closed again after it. The caller sets the failure handler of the scripted boxes again
// after the walk.
inline RightsWalk walkWithoutRights(QMainWindow &main, QMdiArea *area, const QSet<QString> &open,
                                    const QSet<QString> &notTriggered, const QString &refusal,
                                    const QSet<QString> &refusingWindows = {})
{
    using platform::ui::ScriptedUi;
    RightsWalk walk;
    // an unscripted box gets its harmless answer; a box that breaks a rule (one shown inside a
    // write transaction) is a fault
    ScriptedUi::setFailureHandler([&walk](const QString &report) {
        if (!report.startsWith(QStringLiteral("unexpected ")))
            walk.faults << report;
    });
    ModalsCancelled modals;
    for (QAction *a : menuCommands(main.menuBar())) {
        const QString command = a->objectName();
        if (notTriggered.contains(command) || !a->isVisible())
            continue;
        const QList<QWidget *> before = shownWindows(main, area);
        ScriptedUi::clear();
        const bool enabled = a->isEnabled();
        a->setEnabled(true);
        a->trigger();
        QApplication::processEvents();
        a->setEnabled(enabled);
        const bool refuses = ScriptedUi::shownTexts().contains(refusal);
        QStringList opened;
        for (QWidget *w : shownWindows(main, area)) {
            if (before.contains(w))
                continue;
            if (!refusingWindows.contains(w->objectName()))
                opened << w->objectName();
            platform::ui::closeWindow(w);
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (open.contains(command)) {
            walk.open << command;
            if (refuses)
                walk.faults << command + QStringLiteral(": an open entrance refused");
            continue;
        }
        walk.refused << command;
        if (!refuses)
            walk.faults << command + QStringLiteral(": no refusal");
        if (!opened.isEmpty())
            walk.faults << command + QStringLiteral(" opened ") + opened.join(QStringLiteral(", "));
    }
    ScriptedUi::clear();
    return walk;
}

} // namespace testing_support
