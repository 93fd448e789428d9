#pragma once
// The system's installed printers, as the settings windows list them.

#include <QString>
#include <QStringList>

namespace platform::shell {

// Device names of the installed printers, in the system's order.
QStringList printerNames();
// The system's default printer; "" when there is none.
QString defaultPrinterName();

// The position a printer list selects: `stored`, a position the user chose, when the list has
// it; for -1 (nothing chosen) the entry of the `current` printer; else the first entry. -1 for
// an empty list.
int printerPosition(const QStringList &printers, const QString &current, int stored);

} // namespace platform::shell
