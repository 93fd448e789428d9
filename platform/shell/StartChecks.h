#pragma once
// Checks of the desktop that each program makes at start-up and only advises on.

#include <QString>

namespace platform::shell {

// The date-format check on the date rules the programs use: "1-1-99" must come back with
// "-" and "1-2-99" must be in February. The warning text when it fails, else "".
QString dateFormatWarning();
// The warning itself: four lines, the first followed by an empty line.
QString dateFormatWarningText();

} // namespace platform::shell
