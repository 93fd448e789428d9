#include "platform/ui/BusyPointer.h"

#include "platform/ui/UiState.h"

#include <QApplication>
#include <QCursor>

namespace platform::ui {

using detail::state;

void RefreshBusyPointer()
{
    detail::UiState &s = state();
    const bool busy = s.busyCount > 0;
    if (busy == s.overrideCursorSet || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // One override cursor stands for any number of requests.
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
    s.overrideCursorSet = busy;
}

void StartBusy()
{
    ++state().busyCount;
    RefreshBusyPointer();
}

void StopBusy()
{
    int &count = state().busyCount;
    if (count > 0)
        --count;
    RefreshBusyPointer();
}

int BusyCount() { return state().busyCount; }

} // namespace platform::ui
