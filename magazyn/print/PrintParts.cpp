/*
 * Shared drawing steps for the printouts, plus the rule for how many lines a page takes. Heights
 * come from the font set on the device at that moment, so each function sets its font before it
 * measures or draws.
 */
#include "magazyn/print/PrintParts.h"

#include "common/print/basPrint.h"

#include "platform/print/PrintDevice.h"

using namespace common::basPrint;

namespace magazyn::parts {

double lineHeightAt(PrintDevice &dev, int points)
{
    const platform::print::FontState kept = dev.font();
    UstawCzcionke(dev, points, false, false, false);
    const double h = double(WysokoscWiersza(dev));
    dev.setFont(kept);
    return h;
}

void signatureBlock(PrintDevice &dev, double x, double top, const QString &name, const QString &dots,
                    const QString &caption1, const QString &caption2, int first)
{
    UstawCzcionke(dev, 8, false, false, true);
    DrukTekst(dev, name, x, top, DoSrodka);
    UstawCzcionke(dev, 6, false, false, false);
    // Measured after the change to 6 points, so the offsets count 6-point lines: with `first` = 3
    // the texts sit 3, 4 and 5 such lines below the name.
    DrukTekst(dev, dots, x, top + first * double(WysokoscWiersza(dev)), DoSrodka);
    DrukTekst(dev, caption1, x, top + (first + 1) * double(WysokoscWiersza(dev)), DoSrodka);
    DrukTekst(dev, caption2, x, top + (first + 2) * double(WysokoscWiersza(dev)), DoSrodka);
}

void originalMark(PrintDevice &dev, bool on)
{
    UstawCzcionke(dev, 10, false, false, false);
    if (on)
        DrukTekst(dev, QStringLiteral("ORYGINAŁ / KOPIA"), 10500, 3 * double(WysokoscWiersza(dev)), DoPrawej);
    UstawCzcionke(dev, 8, false, false, false);
}

void itemLine(PrintDevice &dev, const QString &number, double y, std::initializer_list<Cell> cells)
{
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, number, 250, y, DoPrawej);
    UstawCzcionke(dev, 8, false);
    for (const Cell &c : cells)
        DrukTekst(dev, c.text, c.x, y, c.alignment);
}

int pageLines(int remaining, int perPage, const std::function<bool(int lines)> &closingFits)
{
    if (remaining > perPage)
        return perPage;
    // With 20 lines left, 30 a page and no room for the closing block, 19 print here and 1 goes
    // on. A single line is never held back, or the caller would get 0 and make no progress.
    if (remaining > 1 && !closingFits(remaining))
        return remaining - 1;
    return remaining;
}

} // namespace magazyn::parts
