/*
 * Turns an amount into Polish words and prints them, taking the zloty text and the number words
 * from the common module and adding the grosze with the noun form that fits their count.
 */
#include "przelewy/print/Slownie.h"

#include "common/print/basSlownie.h"

using namespace Qt::StringLiterals;
namespace wspolne = common::basSlownie;

namespace przelewy::basSlownie {

QString Slownie(Currency kwota)
{
    // Tested after rounding, so 0,004 gives the empty text just as 0,00 does.
    if (kwota.abs().roundHalfAwayFromZero(2).isZero())
        return {};
    int grosze = 0;
    const QString zlote = wspolne::SlownieZlotych(kwota, grosze);
    if (grosze <= 0)
        return zlote;
    const QString slowaGroszy =
        wspolne::SlowaLiczby(grosze) + u' ' + wspolne::Slowo(wspolne::FormaGroszy, wspolne::FormaLiczby(grosze));
    return zlote + u' ' + slowaGroszy;
}

void DrukSlownie(platform::print::PrintDevice &dev, Currency kwota, double x, double &y, double width)
{
    wspolne::DrukSlownie(dev, Slownie(kwota), x, y, width);
}

} // namespace przelewy::basSlownie
