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

} // namespace platform::shell
