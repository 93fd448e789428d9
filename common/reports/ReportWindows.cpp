/*
 * Shows report windows inside an MDI area or on their own, and hides them again. In an area the
 * widget sits inside a QMdiSubWindow frame, so showing, raising and hiding must act on that frame
 * and not on the widget alone.
 */
#include "common/reports/ReportWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace common {

QMdiArea *mdiAreaOf(const QWidget *window)
{
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<const QMdiSubWindow *>(w))
            return sub->mdiArea();
    return nullptr;
}

void showInArea(QMdiArea *area, QWidget *window)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    // A window that already has a frame is not added again, whichever area is passed. With neither
    // an area nor a frame, sub stays null and the window comes up on its own.
    if (area && !sub) {
        sub = area->addSubWindow(window,
                                 Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                     | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                     | Qt::WindowCloseButtonHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(window->windowTitle());
        sub->adjustSize();
    }
    window->show();
    if (sub) {
        sub->show();
        sub->raise();
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        window->raise();
    }
}

void hideWindow(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->hide();
    window->hide();
}

} // namespace common
