#pragma once
// kasa's amount in words on a slip: the zloty in words with their form, the grosze as "nn/100"
// only when there are some, printed wrapped at blanks over at most five lines.

#include "platform/text/Currency.h"

#include <QString>

namespace platform::print {
class PrintDevice;
}

namespace kasa::basSlownie {

// The words of the amount's absolute value rounded half up to the grosz ("jeden złoty 1/100",
// "zero złotych 5/100"); "" when it rounds to 0,00. Past 999 999 999 999,99 the range message, and the
// amount in digits after a blank.
QString Slownie(Currency kwota);

// Prints the words from (x, y), y moving down the full height of "Wy" a line. A line takes as
// many characters as the text's average character width lets into `width`, broken at the last
// blank at or before that count. Text left after five lines is reported and not printed. Throws
// PrintError for a width of 0 or less, or a word longer than a line (lines printed stay).
void DrukSlownie(platform::print::PrintDevice &dev, Currency kwota, double x, double &y, double width);

} // namespace kasa::basSlownie
