/*
 * Makes the missing net or gross price from the typed one, and rounds exact products and quotients
 * of amounts. Intermediate values stay in 128-bit integers, so each result is rounded only once.
 * Prices round half to even at the ten-thousandth, products halves away from zero at the grosz.
 */
#include "magazyn/core/PurchasePrices.h"

#include "platform/text/PolishFormat.h"

namespace magazyn {

Currency exactQuotient(WideAmount numerator, WideAmount denominator)
{
    WideAmount q = numerator / denominator;
    // The division truncates towards zero and the remainder takes the numerator's sign, hence the
    // step away from zero below. 5 / 2 stays at the even 2, 7 / 2 becomes 4 and -7 / 2 becomes -4.
    const WideAmount remainder = numerator % denominator;
    if (remainder != 0) {
        const WideAmount twice = 2 * (remainder < 0 ? -remainder : remainder);
        if (twice > denominator || (twice == denominator && (q % 2) != 0))
            q += numerator < 0 ? -1 : 1;
    }
    return Currency::fromRaw(std::int64_t(q));
}

Currency groszOfProduct(WideAmount product)
{
    // hundred-millionths to grosze: 10^6 of them a grosz
    const WideAmount grosz = 1000000;
    // Rounding the magnitude treats both signs alike: 1500000 gives 2 grosze and -1500000 gives
    // -2. The factor 100 turns grosze back into ten-thousandths.
    const WideAmount magnitude = product < 0 ? -product : product;
    WideAmount q = magnitude / grosz;
    if (2 * (magnitude % grosz) >= grosz)
        ++q;
    return Currency::fromRaw(std::int64_t((product < 0 ? -q : q) * 100));
}

Currency otherPurchasePrice(Currency price, const QString &rate, bool fromNet)
{
    const std::optional<Currency> r = platform::text::parseAmount(rate.trimmed());
    const Currency hundred = Currency::fromUnits(100);
    // A rate of -100 or lower would make the divisor zero or negative, so the price is returned
    // unchanged.
    if (!r || hundred + *r <= Currency())
        return price;
    // one rounding of the exact quotient
    const WideAmount base = hundred.raw(), rated = (hundred + *r).raw();
    // The scale of the rate cancels out: 5,7640 net at 23 is 57640 x 1230000 / 1000000 = 70897,2,
    // held as 70897, that is 7,0897.
    return fromNet ? exactQuotient(WideAmount(price.raw()) * rated, base)
                   : exactQuotient(WideAmount(price.raw()) * base, rated);
}

std::pair<Currency, Currency> purchasePrices(Currency price, const QString &rate, bool fromNet)
{
    const Currency other = otherPurchasePrice(price, rate, fromNet);
    return fromNet ? std::pair{price, other} : std::pair{other, price};
}

} // namespace magazyn
