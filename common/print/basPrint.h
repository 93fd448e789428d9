#pragma once
// Page primitives of the printouts. Each drawing primitive looks at TrybDruku: 0 draws on
// the printer, 1 on the preview pages, any other value draws nothing. Positions of texts
// and lines are twips from the print origin (PoczatekX, PoczatekY) and land on whole twips,
// halves to the even neighbour.

#include "platform/text/Currency.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform::print {
class PrintDevice;
}

namespace common::basPrint {

using platform::print::PrintDevice;

// Alignments of DrukTekst: x is the left edge (none), the right edge, or the middle.
inline constexpr int BezWyrownania = 0;
inline constexpr int DoPrawej = 1;
inline constexpr int DoSrodka = 2;

// Whole twips, halves to the even neighbour (2551.5 -> 2552, 2736.5 -> 2736).
qint64 wholeTwips(double twips);
// The number a text starts with, as the old Val read it ("12 szt." -> 12, "abc" -> 0).
double leadingNumber(const QString &text);
// True while TrybDruku sends drawing to a device (printer or preview).
bool drawing();

// Print origin: margins (mm) x 56.7 + x, margins x 56.7 + y, in whole twips.
void UstawMarginesy(double x, double y);

// One line of text at x (the origin's left edge when missing) and y (the device's current
// line when missing); the device then moves to the start of the next line.
void DrukTekst(PrintDevice &dev, const QString &text, std::optional<double> x = std::nullopt,
               std::optional<double> y = std::nullopt, int alignment = BezWyrownania);
// The same after formatting the text by FormatujWartosc; the caller's text receives the
// formatted form also when nothing is drawn.
void DrukTekst(PrintDevice &dev, QString &text, std::optional<double> x, std::optional<double> y,
               int alignment, int formatKind);

// A line, or the outline of the box with these corners when `box` is given (whatever its
// value). Style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 inside
// solid; a missing style is 0. The style stays set on the device.
void DrukLinia(PrintDevice &dev, double x1, double y1, double x2, double y2,
               std::optional<bool> box = std::nullopt, std::optional<int> style = std::nullopt);
// The same in a colour (black when not given): the forms' rules and frames.
void RysujLinie(PrintDevice &dev, double x1, double y1, double x2, double y2, std::optional<bool> box = std::nullopt,
                std::optional<int> style = std::nullopt, const QColor &colour = Qt::black);
// The box with these corners filled solid in the colour.
void WypelnijProstokat(PrintDevice &dev, double x1, double y1, double x2, double y2,
                       std::optional<int> style = std::nullopt, const QColor &colour = Qt::black);

// A picture file scaled into the rectangle; x and y are device positions (no origin).
void DrukujObrazek(PrintDevice &dev, const QString &file, double x, double y, double width, double height);

// Font: name (CzcionkaDruku or CzcionkaPodgladu when missing), size, then each style given.
void UstawCzcionke(PrintDevice &dev, int size, std::optional<bool> bold = std::nullopt,
                   std::optional<bool> underline = std::nullopt, std::optional<bool> italic = std::nullopt,
                   std::optional<QString> name = std::nullopt);

// Height of "Wy" (on the preview 35 less); 0 when nothing is drawn.
qint64 WysokoscWiersza(PrintDevice &dev);
// Width of the text (on the preview 35 less); 0 when nothing is drawn.
qint64 SzerokoscTekstu(PrintDevice &dev, const QString &text);
// The text cut at its end to the longest beginning no wider than `width` twips in the current
// font, at its last blank when it has one (a number or a word is not cut in two; trailing blanks
// dropped); the whole text when it fits or nothing is drawn.
QString TekstDoSzerokosci(PrintDevice &dev, const QString &text, double width);
// The device's current line less PoczatekY.
qint64 BiezacyY(PrintDevice &dev);
// Printable height less PoczatekY less 100.
double WysokoscStrony(PrintDevice &dev);
// Printable width less PoczatekX less 100.
qint64 SzerokoscStrony(PrintDevice &dev);
// The printable width less twice PoczatekX: from the origin to as far from the printable
// area's right edge.
qint64 SzerokoscDruku(PrintDevice &dev);
// `right` less the text's width on the device; `right` while nothing is drawn.
qint64 XDoPrawej(PrintDevice &dev, const QString &text, double right);
// Half of what `width` leaves beside the text, whole twips (the text counts 0 while nothing
// is drawn).
qint64 XDoSrodka(PrintDevice &dev, const QString &text, double width);

// A new sheet; with `duplex` on the printer the pages so far go out as one job and the user
// is told to turn them over. On the preview the next page.
void NowaStrona(PrintDevice &dev, bool duplex = false);
// Ends the printout: the printer job is released; the preview shows page 1.
void KoniecWydruku(PrintDevice &dev);
// 1 portrait, 2 landscape; a refusal is reported and the printout goes on.
void UstawOrientacje(PrintDevice &dev, int orientation);

// "### ### ##0.00", surrounding blanks removed.
QString FormatKwoty(Currency amount);
// "### ### ##0.0000".
QString FormatKwoty4(Currency amount);
// Rounds the amount to two decimals (halves away from zero) and gives it as plain text
// with a decimal point: 1234.5, 12, -0.25.
QString KwotaZKropka(Currency &amount);
// 0 money ("1 234,56 zł"), 1 date dd-mm-yyyy, 2 number "1 234,56", 3 "### ### ### ###",
// 10 unchanged, any other kind the empty text.
QString FormatujWartosc(const QString &text, int kind);

} // namespace common::basPrint

namespace common::basDrukEwid {

// The same as basPrint::FormatKwoty.
QString FormatKwotyCur(Currency amount);
// Pages of a list: count / per page, one more for a remainder. A per-page value of 0 throws.
void LiczbaStron(qint64 count, int perPage, int &pages, int &remainder);
// 0 for Null, else the value as Currency; a value that is no number throws.
Currency KwotaLubZero(const QVariant &value);

} // namespace common::basDrukEwid
