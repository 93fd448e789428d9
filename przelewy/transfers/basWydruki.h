#pragma once
// The drawing pieces the payment forms share, in twips from the print origin through the page
// primitives: texts set one character a cell of the form's grid, text written downwards, field
// labels with their small box, triple rules; and the grid of the small transfer part, 133.5 x
// 97 mm, four of which fill a landscape page.

#include "platform/text/Currency.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <array>

namespace platform::print {
class PrintDevice;
}

namespace przelewy::basWydruki {

using platform::print::PrintDevice;

inline constexpr double TwipsNaMm = 56.7;
constexpr double mm(double milimetry) { return milimetry * TwipsNaMm; }

// The forms' colours: the light red of the form, the grey of the greyscale forms (the system's
// button face) and the white of the field windows (the system's window background).
inline const QColor KolorFormularza(255, 128, 128);
inline const QColor KolorSzary(212, 208, 200);
inline const QColor KolorOkna(255, 255, 255);

// Character i at (x + 40 + i x 283.5, y): cells of 5 mm.
void DrukKratkiSzerokie(PrintDevice &dev, const QString &tekst, double x, double y);
// Character i at (x + 40 + i x 284, y): the pitch of the drawn grids.
void DrukKratkiSiatki(PrintDevice &dev, const QString &tekst, double x, double y);
// Character i at (x + 40 + i x 255.15, y): cells of 4.5 mm.
void DrukKratki(PrintDevice &dev, const QString &tekst, double x, double y);
// Character i at (x + 40 + i x 158.76, y): narrow cells of 2.8 mm.
void DrukKratkiWaskie(PrintDevice &dev, const QString &tekst, double x, double y);
// Character i at (x, y + 140 x i).
void DrukPionowo(PrintDevice &dev, const QString &tekst, double x, double y);
// Where a label's text starts right of its anchor: past its frame, which ends at x + 100.
inline constexpr double OdstepEtykiety = 130;
// Below a label's anchor, the depth its 6-point text reaches down to its baseline: a ruling that
// starts there passes under the letters.
inline constexpr double PodEtykieta = 160;
// A field's label: the black box (x + 50, y + 40)-(x + 100, y + 140), then the text right of it at
// (x + OdstepEtykiety, y + 40).
void DrukKratke(PrintDevice &dev, const QString &tekst, double x, double y);
// The same label made smaller (down to 4 points; the font is put back after) when it would reach
// the frame of the next label of its row, the one at `xNastepnej` (0: none).
void DrukKratkeDo(PrintDevice &dev, const QString &tekst, double x, double y, double xNastepnej);
// Three lines 10 twips apart, downwards or to the right.
void PotrojnaLiniaPozioma(PrintDevice &dev, double x1, double y1, double x2, double y2,
                          const QColor &kolor = Qt::black);
void PotrojnaLiniaPionowa(PrintDevice &dev, double x1, double y1, double x2, double y2,
                          const QColor &kolor = Qt::black);

// The reference points of a small part whose top-left corner is (x, y).
struct OdcinekMaly {
    OdcinekMaly(double x, double y);
    double x, y;
    double L;      // left edge of the grid, x + 6 mm
    double T;      // top of the grid, y + 50 twips
    double R;      // right edge of the part, x + 133.5 mm
    double B;      // bottom edge, y + 97 mm
    double S;      // top of the signature area, T + 76.2 mm
    double Px, Py; // the first value line's start
    // The top of row r (0..8, 8.2 mm each) and its value line.
    double wiersz(int r) const { return T + r * mm(8.2); }
    double wartosc(int r) const { return Py + r * mm(8.2); }
};
// The four parts of a landscape page, 134 mm and 98 mm apart: parts 1, 2, 3, 4.
inline constexpr std::array<QPointF, 4> CzteryOdcinki = {QPointF(0, 0), QPointF(0, 5557), QPointF(7598, 0),
                                                         QPointF(7598, 5557)};

// The amount field: "########0.00" with a decimal comma, filled with "-" up to 12 characters
// (a longer text stays as it is).
QString PoleKwoty(Currency kwota);

} // namespace przelewy::basWydruki
