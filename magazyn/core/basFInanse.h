#pragma once
// The standard message boxes of the dictionary windows and the main menu, by code.

#include <QtGlobal>

namespace magazyn::basFInanse {

// Beeps and shows the box of the code. Codes of 1000 and above return the button pressed
// (6 Yes, 7 No for 1001); lower codes return 0.
qint16 Komunikat(qint16 kod);

} // namespace magazyn::basFInanse
