#pragma once
// Repricing of a goods line when its discount changes: the new unit price from the line's
// price and the old and new discount, then the unit prices and the line's net, VAT and gross
// values. No widgets here; the sales grid runs it.

#include "platform/text/Currency.h"

#include <QString>
#include <functional>
#include <optional>

namespace magazyn {

// VAT of an amount at a rate text, direction 0 net / 1 gross, rounded to 0,01.
using VatFunction = std::function<Currency(const QString &rate, Currency amount, int direction)>;

struct DiscountLine {
    Currency quantity;   // column 2
    Currency netPrice;   // column 4
    QString rate;        // column 5
    Currency grossPrice; // column 6
    Currency netValue;   // column 7
    Currency vatValue;   // column 8
    Currency grossValue; // column 9
    // The price before any discount, while it is known; kept so that removing a discount
    // gives back exactly that price.
    std::optional<Currency> listPrice;
};

struct DiscountOutcome {
    bool repriced = false; // the line got new prices and values
    QString message;       // not empty: the line could not be repriced (it stays as it was)
};

// The price before a discount of `percent` % that gave `price`: price x 100 / (100 - percent),
// worked out exactly and rounded to whole grosze, halves away from zero; none for 100 %.
// Throws CurrencyError when the result does not fit.
std::optional<Currency> priceBeforeDiscount(Currency price, Currency percent);

// `previous` is the discount the line had, `current` the one it has now (percent);
// `pricesNet` chooses the price the discount applies to (net when true, else gross).
// Every new unit price is in whole grosze: a discount given, replaced or removed.
DiscountOutcome recomputeDiscount(DiscountLine &line, Currency previous, Currency current, bool pricesNet,
                                  const VatFunction &vat);

} // namespace magazyn
