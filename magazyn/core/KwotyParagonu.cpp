/*
 * Forms receipt amounts from gross: a rounded unit price times quantity, and a gross sum split
 * into VAT and net.
 */
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/core/KwotyParagonu.h"

#include "magazyn/core/basMain.h"

using namespace Qt::StringLiterals;

namespace magazyn::KwotyParagonu {

bool jestParagonem(const QString &rodzaj) { return rodzaj == u"PAS"_s || rodzaj == u"PASK"_s; }

bool odBrutto(const QString &rodzaj, bool kierCenNetto) { return !kierCenNetto || jestParagonem(rodzaj); }

Currency cena(Currency cenaBrutto) { return cenaBrutto.roundHalfEven(2); }

Currency wartosc(Currency cenaBrutto, Currency ilosc)
{
    // Rounding the price before multiplying matters: 0.125 times 10 gives 1.20, not 1.25.
    return roundedProduct(ilosc, cena(cenaBrutto));
}

Kwoty zBrutto(const QString &stawka, Currency brutto)
{
    const Currency vat = basMain::ObliczVat(stawka, brutto, 1);
    // Net is the remainder, so net plus VAT always equals the gross exactly.
    return {brutto - vat, vat, brutto};
}

} // namespace magazyn::KwotyParagonu
