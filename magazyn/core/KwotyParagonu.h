#pragma once
// A receipt is gross by nature. The fiscal printer is given each line's unit gross price in
// whole grosze and its quantity, forms the line's value from them and works the VAT of each rate
// back from that rate's gross total. A receipt ("PAS") and its correction ("PASK") therefore form
// their amounts from gross, whichever price the user typed: each line's gross value is its unit
// gross price times its quantity, the gross of a rate the sum of its lines, the VAT worked back
// from that sum and the net what is left. Invoices keep the direction their prices were entered
// in. The editor, the save, the printouts and the fiscal receipt all take the rule from here.

#include "platform/text/Currency.h"

#include <QString>

namespace magazyn::KwotyParagonu {

// The editor's sales kind of a receipt (also while it holds a receipt's correction).
inline constexpr qint32 TypParagonu = 3;

// "PAS" and "PASK".
bool jestParagonem(const QString &rodzaj);

// True when the document's amounts are formed from gross: a receipt, or prices entered gross.
bool odBrutto(const QString &rodzaj, bool kierCenNetto);

// The unit gross price as the fiscal printer is given it: whole grosze, a half to the even one.
Currency cena(Currency cenaBrutto);

// The gross value of a receipt line: that price times the quantity, to the grosz (a half away
// from zero, as every amount is printed).
Currency wartosc(Currency cenaBrutto, Currency ilosc);

// A gross amount split at a rate text: the VAT worked back from it (basMain::ObliczVat, direction
// 1), the net what is left. A rate that is not a number has no VAT.
struct Kwoty {
    Currency netto, vat, brutto;
};
Kwoty zBrutto(const QString &stawka, Currency brutto);

} // namespace magazyn::KwotyParagonu
