#include "magazyn/controls/LineDiscount.h"

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

const Currency Hundred = Currency::fromUnits(100);

// An amount as its two-decimal text holds it.
Currency cents(Currency v) { return v.roundHalfAwayFromZero(2); }

// p less p percent.
Currency discounted(Currency price, Currency percent) { return price - price * (percent / 100); }

} // namespace

DiscountOutcome recomputeDiscount(DiscountLine &line, Currency previous, Currency current, bool pricesNet,
                                  const VatFunction &vat)
{
    const Currency base = pricesNet ? line.netPrice : line.grossPrice;
    const Currency zero;

    // the price before the old discount: remembered, or worked back to whole grosze
    const auto undiscounted = [&]() -> std::optional<Currency> {
        if (line.listPrice)
            return line.listPrice;
        if (previous == Hundred)
            return std::nullopt;
        return cents(Currency::fromDouble(base.toDouble() / (1.0 - (previous / 100).toDouble())));
    };

    std::optional<Currency> price; // the new unit price N
    std::optional<Currency> list;  // the undiscounted price U
    if (previous == zero) {
        list = base;
        price = cents(discounted(base, current));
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
