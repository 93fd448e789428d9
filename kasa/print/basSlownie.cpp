/*
 * Puts an amount into words and prints them as a wrapped block. DrukSlownie takes its text from
 * Slownie, derives one character count per line from the text's average width, then cuts, prints
 * and moves y down until the text runs out. The cuts go by that count; single lines are not
 * measured.
 */
#include "kasa/print/basSlownie.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using platform::print::PrintError;

namespace kasa::basSlownie {

QString Slownie(Currency kwota)
{
    if (kwota.abs().roundHalfAwayFromZero(2).isZero())
        return {}; // a slip of nothing says nothing
    int grosze = 0;
    const QString zlote = common::basSlownie::SlownieZlotych(kwota, grosze);
    if (grosze <= 0)
        return zlote; // no grosze, or the range's digits
    return zlote + u' ' + QString::number(grosze) + u"/100"_s;
}

void DrukSlownie(platform::print::PrintDevice &dev, Currency kwota, double x, double &y, double width)
{
    QString s = Slownie(kwota);
    // Leaving before the width check means that an amount rounding to 0,00, or drawing being off,
    // neither throws nor moves y.
    if (s.isEmpty() || !common::basPrint::drawing())
        return;
    if (!(width > 0))
        throw PrintError(u"Druk słownie: szerokość wiersza musi być większa od zera."_s);
    // the ratio is held in single precision: 100 characters measuring 10 000 in 5 100 give 50
    const float stosunek = float(dev.textWidth(s)) / float(width);
    const double znakow = std::floor(double(s.size()) / double(stosunek));
    // A text measuring 0 makes the ratio 0 and the count infinite; the negated range test stops
    // infinity and NaN alike before the cast to an integer.
    if (!(znakow <= std::numeric_limits<qint16>::max() && znakow >= std::numeric_limits<qint16>::min()))
        throw PrintError(u"Druk słownie: przepełnienie przy liczeniu znaków w wierszu."_s);
    const qsizetype h = qsizetype(znakow);
    const common::PrintState &st = common::printState();
    for (int wiersz = 0; wiersz < 5; ++wiersz) {
        QString linia;
        if (s.size() <= h) {
            linia = s;
            s.clear();
        } else {
            qsizetype p = h; // from 1: the last blank at or before character h
            while (p >= 1 && s.at(p - 1) != u' ')
                --p;
            if (p < 1)
                throw PrintError(u"Druk słownie: wyraz dłuższy niż wiersz."_s);
            // The blank at p goes to neither part. With h = 9, "sto jeden złotych" steps p back to
            // 4, prints "sto" and keeps "jeden złotych": a word ending exactly at h still moves
            // down, as its blank lies beyond the count.
            linia = s.left(p - 1);
            s = s.mid(p);
        }
        dev.setCurrentX(x + st.PoczatekX);
        dev.setCurrentY(y + st.PoczatekY);
        dev.print(linia);
        y += double(common::basPrint::wholeTwips(dev.textHeight(u"Wy"_s)));
        if (s.isEmpty())
            return;
    }
    platform::ui::MsgBox(u"Druk słownie - Za mało wierszy!"_s, platform::ui::vbOKOnly);
}

} // namespace kasa::basSlownie
