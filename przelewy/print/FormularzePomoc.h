#pragma once
// Small helpers the form drawers share (not for the printouts' callers).

#include "common/checks/FieldChecks.h"
#include "common/print/basPrint.h"
#include "przelewy/print/DaneFormularza.h"
#include "przelewy/transfers/basWydruki.h"

#include <QString>

namespace przelewy::basWydruki::pomoc {

using Kratki = void (*)(PrintDevice &dev, const QString &tekst, double x, double y);

// The plain one-line text, as the cell writers' signature.
inline void Tekstem(PrintDevice &dev, const QString &tekst, double x, double y)
{
    common::basPrint::DrukTekst(dev, tekst, x, y);
}

// In the cells of `kratki` up to `najwiecej` characters, else by `inaczej`.
inline void KratkiDo(PrintDevice &dev, const QString &tekst, double x, double y, qsizetype najwiecej, Kratki kratki,
                     Kratki inaczej = Tekstem)
{
    (tekst.size() <= najwiecej ? kratki : inaczej)(dev, tekst, x, y);
}

// An account as its cells take it: a full number (26 digits, however it was grouped with blanks
// or dashes) as its digits, a digit a cell; any other text as it was typed.
inline QString KontoDoKratek(const QString &numer)
{
    const QString cyfry = common::accountDigits(numer);
    return cyfry.isEmpty() ? numer : cyfry;
}

// The amount in words as the unified form prints it: of the amount as the money format shows it.
QString SlownieFormularza(const DaneFormularza &d);

// The font of the forms' vertical texts and crosses.
inline const QString CzcionkaPionowa = QStringLiteral("Courier New CE");

} // namespace przelewy::basWydruki::pomoc
