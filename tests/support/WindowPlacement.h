#pragma once
// Where the windows that the menus of a main window open come up, after a window of the area
// was maximised (a print preview, as a user enlarges it): each at its own size, not maximised,
// its whole frame inside the MDI area and on the screen, so its title and close button are in
// reach.

#include "tests/support/WindowClosing.h"

#include <QGuiApplication>
#include <QScreen>

namespace testing_support {

// The MDI children of `area` shown now.
inline QList<QMdiSubWindow *> shownChildren(QMdiArea *area)
{
    QList<QMdiSubWindow *> s;
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->isVisible())
            s << sub;
    return s;
}

// What is wrong with the place of a shown window, one line each: its frame reaching out of its
// MDI area (an MDI child) or off the screen's available area, or the frame maximised.
inline QStringList placementFaults(QWidget *window, const QString &name)
{
    QStringList f;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto at = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3 x %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    };
    QWidget *frame = platform::ui::frameOf(window);
    QRect onScreen = frame->frameGeometry();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea()) {
        const QRect area = sub->mdiArea()->viewport()->rect();
        if (!area.contains(sub->geometry()))
            f << name + QStringLiteral(": frame ") + at(sub->geometry()) + QStringLiteral(" not inside the area ")
                    + at(area);
        onScreen = QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    }
    if (!screen.contains(onScreen))
        f << name + QStringLiteral(": frame ") + at(onScreen) + QStringLiteral(" not inside the screen ")
                + at(screen);
    if (frame->isMaximized())
        f << name + QStringLiteral(": opened maximised");
    // what the window shows lies inside it: no button cut by its lower edge
    if (const QRect inside = window->childrenRect();
        inside.right() > window->rect().right() || inside.bottom() > window->rect().bottom())
        f << name + QStringLiteral(": controls reach ") + at(inside) + QStringLiteral(" past its ")
                + at(window->rect());
    return f;
}

// Maximises the frame of `maximised` (a child of `area`), then triggers every shown command of
// the menu bar but those in `skip`, one after the other; each window a command shows (an MDI
// child, a window of its own, a modal dialog) is looked at and closed again, the maximised
// one staying. The faults of all of them, and a line for each window of `expected` (object
// names) that the walk did not meet.
inline QStringList placementAfterMaximised(QMenuBar *bar, QMdiArea *area, QWidget *maximised,
                                           const QSet<QString> &skip, const QStringList &expected)
{
    QStringList faults, seen;
    QString command;
    platform::ui::ScriptedUi::setFailureHandler([](const QString &) {});
    ModalsCancelled modals([&](QWidget *m) {
        faults << placementFaults(m, command + QStringLiteral(" > ") + m->objectName());
        seen << m->objectName();
    });
    QWidget *main = bar->window();
    // the main window's own client area on the screen (a maximised window's outer frame may
    // reach past the screen's edge)
    if (!QGuiApplication::primaryScreen()->availableGeometry().contains(main->geometry()))
        faults << main->objectName() + QStringLiteral(" reaches off the screen");
    const auto topWindows = [main] {
        QList<QWidget *> w;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != main && !qobject_cast<QMenu *>(top))
                w << top;
        return w;
    };
    const QPointer<QWidget> kept(maximised);
    for (QAction *a : menuCommands(bar)) {
        if (skip.contains(a->objectName()) || !a->isVisible() || !a->isEnabled())
            continue;
        if (!kept) {
            faults << command + QStringLiteral(" closed the maximised window");
            break;
        }
        command = a->objectName();
        QWidget *big = platform::ui::frameOf(maximised);
        big->showMaximized();
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(big));
        QApplication::processEvents();
        const QList<QMdiSubWindow *> before = shownChildren(area);
        const QList<QWidget *> topBefore = topWindows();
        a->trigger();
        QApplication::processEvents();
        QList<QWidget *> opened;
        for (QMdiSubWindow *sub : shownChildren(area))
            if (!before.contains(sub) && sub->widget())
                opened << sub->widget();
        for (QWidget *top : topWindows())
            if (!topBefore.contains(top))
                opened << top;
        for (QWidget *w : std::as_const(opened)) {
            faults << placementFaults(w, command + QStringLiteral(" > ") + w->objectName());
            seen << w->objectName();
            platform::ui::closeWindow(w);
            QApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const QString &w : expected)
        if (!seen.contains(w))
            faults << w + QStringLiteral(" not met");
    return faults;
}

// A main window as it started (maximised or not), restored, maximised and restored again as a
// user does with its title bar: a line for each time the restored frame (title bar and borders
// included) was not inside the screen's available area.
inline QStringList restoredMainWindowFaults(QWidget *main)
{
    QStringList faults;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto at = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3 x %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    };
    for (const char *time : {"first", "second"}) {
        main->showNormal();
        QApplication::processEvents();
        if (main->isMaximized() || !screen.contains(main->frameGeometry()))
            faults << QStringLiteral("restored the %1 time: frame %2 not inside %3")
                          .arg(QLatin1String(time), at(main->frameGeometry()), at(screen));
        main->showMaximized();
        QApplication::processEvents();
    }
    return faults;
}

} // namespace testing_support
