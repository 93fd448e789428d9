#pragma once
// Every window that the menus of a main window open as MDI children, closed as a user closes it:
// by its own "Koniec" or "Zamknij" button (or "Anuluj" where it has neither). The window's
// sub-window must go with it; an empty frame left in the area is a fault. Message boxes on the
// way get their harmless answer (a question the close button asks gets Yes) and modal dialogs
// are cancelled.

#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/ScriptedUi.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace testing_support {

// The button a user closes the window with: "Koniec", else "Zamknij", else "Anuluj", else "OK"
// as the first word of its caption (or of the tool-tip of a picture button; the accelerator
// ignored; only a shown and enabled button); null without one.
inline QAbstractButton *closeButton(QWidget *window)
{
    for (const QString &caption :
         {QStringLiteral("Koniec"), QStringLiteral("Zamknij"), QStringLiteral("Anuluj"), QStringLiteral("OK")})
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            QString text = b->text().isEmpty() ? b->toolTip() : b->text();
            text = text.remove(QLatin1Char('&')).simplified();
            // "Koniec >>" of a wizard goes to its last step
            if (b->isVisible() && b->isEnabled() && text.section(QLatin1Char(' '), 0, 0) == caption
                && !text.contains(QLatin1Char('>')))
                return b;
        }
    return nullptr;
}

// Every command of the menu bar, its menus and their submenus, in menu order: the named actions
// that open no menu, but the items of a window list (which carry the property "okno").
inline QList<QAction *> menuCommands(QMenuBar *bar)
{
    QList<QAction *> actions;
    const std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &list) {
        for (QAction *a : list) {
            if (a->menu())
                collect(a->menu()->actions());
            else if (!a->isSeparator() && !a->objectName().isEmpty() && !a->property("okno").isValid())
                actions.append(a);
        }
    };
    collect(bar->actions());
    return actions;
}

// While alive, a modal window left open is cancelled (a dialog rejected, another window closed)
// a moment after it shows, so that a walk over the commands never waits on one.
class ModalsCancelled {
public:
    ModalsCancelled()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                if (auto *d = qobject_cast<QDialog *>(m))
                    d->reject();
                else
                    m->close();
            }
        });
        m_timer.start(20);
    }
    ModalsCancelled(const ModalsCancelled &) = delete;
    ModalsCancelled &operator=(const ModalsCancelled &) = delete;

private:
    QTimer m_timer;
};

// What the walk met: the windows closed by their button, those without one (closed by their
// frame), and the faults, one line each (a frame left behind).
struct ClosingWalk {
    QStringList closed;
    QStringList withoutButton;
    QStringList faults;
};

// Triggers every shown action of the menu bar and its menus but those named in `skip` (and the
// items of a window list, which carry the property "okno"); each MDI child of `area` that an
// action shows is closed by its close button and must leave the area: its sub-window deleted
// or hidden.
inline ClosingWalk closeEveryMenuWindow(QMenuBar *bar, QMdiArea *area, const QSet<QString> &skip)
{
    using platform::ui::ScriptedUi;
    ScriptedUi::setFailureHandler([](const QString &) {});
    ModalsCancelled modals;
    const QList<QAction *> actions = menuCommands(bar);

    const auto shown = [area] {
        QList<QMdiSubWindow *> s;
        for (QMdiSubWindow *sub : area->subWindowList())
            if (sub->isVisible())
                s << sub;
        return s;
    };
    ClosingWalk walk;
    for (QAction *a : actions) {
        const QString command = a->objectName();
        if (skip.contains(command) || !a->isVisible() || !a->isEnabled())
            continue;
        const QList<QMdiSubWindow *> before = shown();
        a->trigger();
        QApplication::processEvents();
        for (QMdiSubWindow *sub : shown()) {
            if (before.contains(sub) || !sub->widget())
                continue;
            QPointer<QMdiSubWindow> frame(sub);
            const QString name = command + QStringLiteral(" > ") + sub->widget()->objectName();
            QAbstractButton *button = closeButton(sub->widget());
            if (!button) {
                walk.withoutButton << name;
                platform::ui::closeWindow(sub->widget());
                continue;
            }
            ScriptedUi::clear();
            ScriptedUi::expect(platform::ui::vbYes); // "close it?" is answered as the user meant
            button->click();
            QApplication::processEvents();
            ScriptedUi::clear();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (frame && frame->isVisible()) {
                walk.faults << name + QStringLiteral(": \"") + button->text()
                        + QStringLiteral("\" leaves its frame in the area");
                frame->close();
                QApplication::processEvents();
            } else {
                walk.closed << name;
            }
        }
    }
    return walk;
}

} // namespace testing_support
