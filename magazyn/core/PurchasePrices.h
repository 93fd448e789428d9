#pragma once
// The two purchase prices of goods, net and gross, made one way for every receipt, issue, lot, move
// and report: the price typed (net, or gross in a company that reckons from gross prices) is kept
// as typed, and the other is made from it by the VAT rate, to the ten-thousandth. So one price at
// one rate is one pair of prices, whichever document brought it.

#include "platform/text/Currency.h"

#include <QString>

#include <utility>

namespace magazyn {

// The other purchase price of `price` at the VAT rate text `rate`: from a net price (`fromNet`) the
// gross one, price x (100 + rate) / 100, else the net one, price x 100 / (100 + rate), each held to
// the ten-thousandth (5,7640 net at 23 % is 7,0897 gross). A rate that is no number ("zw", "np",
// "") makes no VAT: the other price is the same.
Currency otherPurchasePrice(Currency price, const QString &rate, bool fromNet);

// Both purchase prices (net, gross) of `price` typed net (`fromNet`) or gross.
std::pair<Currency, Currency> purchasePrices(Currency price, const QString &rate, bool fromNet);

// A wide integer for exact products of amounts (ten-thousandths times ten-thousandths).
__extension__ using WideAmount = __int128;
// numerator / denominator (denominator above 0) in ten-thousandths, the exact quotient rounded once,
// half to even, as every product of amounts is.
Currency exactQuotient(WideAmount numerator, WideAmount denominator);
// An exact product of amounts (`product` in hundred-millionths: quantity x price, each in
// ten-thousandths), or a sum of them, rounded once to the grosz, halves away from zero: 4,5 x 6,6611
// = 29,97495 is 29,97, never 29,9750 first and then 29,98.
Currency groszOfProduct(WideAmount product);
// quantity x price made exactly, in hundred-millionths.
inline WideAmount exactProduct(Currency quantity, Currency price) { return WideAmount(quantity.raw()) * price.raw(); }
// quantity x price to the grosz, rounded once (groszOfProduct).
inline Currency roundedProduct(Currency quantity, Currency price) { return groszOfProduct(exactProduct(quantity, price)); }

} // namespace magazyn
