#include "platform/ui/Mdi.h"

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

} // namespace platform::ui
