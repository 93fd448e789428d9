#include "platform/shell/SystemPrinters.h"

#include "platform/shell/ShellState.h"

#include <QPrinterInfo>

namespace platform::shell {

QStringList printerNames()
{
    if (detail::state().printers)
        return *detail::state().printers;
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinterName()
{
    if (detail::state().printers)
        return detail::state().defaultPrinter;
    return QPrinterInfo::defaultPrinterName();
}

int printerPosition(const QStringList &printers, const QString &current, int stored)
{
    if (stored == -1) {
        if (const int i = int(printers.indexOf(current)); i >= 0 && !current.isEmpty())
            return i;
    } else if (stored >= 0 && stored < printers.size()) {
        return stored;
    }
    return printers.isEmpty() ? -1 : 0;
}

} // namespace platform::shell
