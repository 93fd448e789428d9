#pragma once
// Pieces several printouts draw alike: the signature block under a document, the lines a
// page takes before its closing block, measures at a given font size.

#include <QString>
#include <functional>
#include <initializer_list>

namespace platform::print {
class PrintDevice;
}

namespace magazyn::parts {

using platform::print::PrintDevice;

inline constexpr double Mm = 56.7; // twips a millimetre

// Line height at `points` (plain), leaving the device's font as it was.
double lineHeightAt(PrintDevice &dev, int points);

// A signature block centred on x: the name in 8 points italic at `top`, then in 6 points
// the dotted line and two captions `first`, first + 1 and first + 2 line heights lower.
void signatureBlock(PrintDevice &dev, double x, double top, const QString &name, const QString &dots,
                    const QString &caption1, const QString &caption2, int first = 3);

// "ORYGINAŁ / KOPIA" at the top right in 10 points when `on`; the font is 8 points after.
void originalMark(PrintDevice &dev, bool on);

// One item line at y: its number in 8 points bold right-aligned at 250, then the cells in
// 8 points plain.
struct Cell {
    QString text;
    double x;
    int alignment = 0;
};
void itemLine(PrintDevice &dev, const QString &number, double y, std::initializer_list<Cell> cells);

// Lines to print on the current page when `remaining` are left and a page holds `perPage`.
// On the last page the closing block must fit too: when `closingFits(lines)` says it does
// not, the last line moves to a new page with the closing block.
int pageLines(int remaining, int perPage, const std::function<bool(int lines)> &closingFits);

} // namespace magazyn::parts
