#pragma once
// The amount in words of przelewy: the zloty as the other programs speak them, then the grosze
// in words with their own noun ("dwanaście złotych trzydzieści cztery grosze").

#include "platform/text/Currency.h"

#include <QString>

namespace platform::print {
class PrintDevice;
}

namespace przelewy::basSlownie {

// The words of the amount's absolute value rounded half up to the grosz; "" for 0,00, "zero
// złotych pięć groszy" below a zloty. Past
// 999 999 999 999,99 the range message, and the amount in digits.
QString Slownie(Currency kwota);
// The words printed from (x, y) in lines of `width`, at most five; y comes back below them.
void DrukSlownie(platform::print::PrintDevice &dev, Currency kwota, double x, double &y, double width);

} // namespace przelewy::basSlownie
