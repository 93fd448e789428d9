#pragma once
// The system's installed printers, as the settings windows list them.

#include <QString>
#include <QStringList>

namespace platform::shell {

// Device names of the installed printers, in the system's order.
QStringList printerNames();
// The system's default printer; "" when there is none.
QString defaultPrinterName();

} // namespace platform::shell
