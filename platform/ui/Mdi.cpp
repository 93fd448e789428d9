#include "platform/ui/Mdi.h"

#include "platform/ui/Twips.h"

#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>

namespace platform::ui {

void closeWindow(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->close();
    else
        window->close();
}

bool isMinimised(const QWidget *window)
{
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(window->parentWidget()))
        return sub->isMinimized();
    return window->isMinimized();
}

void cascadeWindows(QMdiArea *area, const QString &keep)
{
    int n = 0;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible() || (sub->widget() && sub->widget()->objectName() == keep))
            continue;
        if (sub->isMaximized())
            sub->showNormal();
        if (sub->isMinimized())
            continue;
        sub->move(tw(150 * n), tw(300 * n));
        sub->raise();
        ++n;
    }
}

void minimiseWindows(QMdiArea *area, const QString &keep)
{
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->isVisible() && !(sub->widget() && sub->widget()->objectName() == keep))
            sub->showMinimized();
}

void arrangeIcons(QMdiArea *area)
{
    int left = 0;
    const int bottom = area->viewport()->height();
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized() || !sub->isVisible())
            continue;
        sub->move(left, bottom - sub->height());
        left += sub->width();
    }
}

QWidget *addBackgroundWindow(QMdiArea *area, QWidget *picture)
{
    QMdiSubWindow *sub = area->addSubWindow(picture, Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setEnabled(false);
    sub->resize(picture->size());
    sub->show();
    const QSize client = area->viewport()->size();
    sub->move(client.width() - sub->width(), client.height() - sub->height());
    sub->lower();
    return sub;
}

void listWindowsIn(QMenu *menu, QMdiArea *area, const QString &keep)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, area, keep] {
        for (QAction *a : menu->actions())
            if (a->property("okno").isValid())
                menu->removeAction(a), a->deleteLater();
        bool first = true;
        for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
            if (!sub->isVisible() || (sub->widget() && sub->widget()->objectName() == keep))
                continue;
            if (first) {
                menu->addSeparator()->setProperty("okno", true);
                first = false;
            }
            QAction *a = menu->addAction(sub->windowTitle());
            a->setProperty("okno", true);
            a->setCheckable(true);
            a->setChecked(sub == area->activeSubWindow());
            QObject::connect(a, &QAction::triggered, area, [area, sub] { area->setActiveSubWindow(sub); });
        }
    });
}

} // namespace platform::ui
