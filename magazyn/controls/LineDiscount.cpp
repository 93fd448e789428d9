#include "magazyn/controls/LineDiscount.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

// An amount as its two-decimal text holds it.
Currency cents(Currency v) { return v.roundHalfAwayFromZero(2); }

// p less p percent, in whole grosze.
Currency discounted(Currency price, Currency percent) { return cents(price - price * (percent / 100)); }

__extension__ using Wide = __int128;

} // namespace

std::optional<Currency> priceBeforeDiscount(Currency price, Currency percent)
{
    // In ten-thousandths: price x 100 / (100 - percent) is raw x 10^6 / (10^6 - percent raw), and
    // its count of grosze raw x 10^4 / (10^6 - percent raw).
    Wide rest = Wide(Currency::fromUnits(100).raw()) - percent.raw();
    if (rest == 0)
        return std::nullopt;
    Wide num = Wide(price.raw()) * 10000;
    if (rest < 0) {
        num = -num;
        rest = -rest;
    }
    Wide grosze = num / rest;
    const Wide remainder = num % rest;
    if (2 * (remainder < 0 ? -remainder : remainder) >= rest)
        grosze += num < 0 ? -1 : 1;
    const Wide raw = grosze * 100;
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw CurrencyError("Przepełnienie kwoty.");
    return Currency::fromRaw(std::int64_t(raw));
}

DiscountOutcome recomputeDiscount(DiscountLine &line, Currency previous, Currency current, bool pricesNet,
                                  const VatFunction &vat)
{
    const Currency base = pricesNet ? line.netPrice : line.grossPrice;
    const Currency zero;

    // the price before the old discount: remembered, or worked back to whole grosze
    const auto undiscounted = [&]() -> std::optional<Currency> {
        if (line.listPrice)
            return line.listPrice;
        return priceBeforeDiscount(base, previous);
    };

    std::optional<Currency> price; // the new unit price N
    std::optional<Currency> list;  // the undiscounted price U
    if (previous == zero) {
        list = base;
        price = discounted(base, current);
    } else if (previous > zero && current == zero) {
        list = undiscounted();
        price = list;
    } else if (current > zero && current != previous) {
        list = undiscounted();
        if (list)
            price = discounted(*list, current);
    } else {
        return {};
    }
    if (!price)
        return {false, u"Przy rabacie 100% nie można odtworzyć ceny sprzed rabatu. Wpisz cenę towaru ponownie."_s};

    if (pricesNet) {
        line.netPrice = *price;
        line.grossPrice = cents(*price + vat(line.rate, line.netPrice, 0));
        line.netValue = cents(line.quantity * line.netPrice);
        line.vatValue = cents(vat(line.rate, line.netValue, 0));
        line.grossValue = line.netValue + line.vatValue;
    } else {
        line.netPrice = cents(*price - vat(line.rate, *price, 1));
        line.grossPrice = *price;
        line.grossValue = cents(line.quantity * line.grossPrice);
        line.vatValue = vat(line.rate, cents(line.grossValue), 1);
        line.netValue = cents(line.quantity * line.netPrice);
    }
    line.listPrice = current == zero ? std::nullopt : list;
    return {true, {}};
}

} // namespace magazyn
