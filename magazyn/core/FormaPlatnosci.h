#pragma once
// What a sales or purchase document counts as paid by its payment form, as its editor sets it when
// the form is chosen and when a line changes the total: the whole total for a form paid at once,
// nothing for "Przelew", paid later. A correction keeps the paid amount it has.

#include "platform/text/Currency.h"

#include <QString>

namespace magazyn {

inline bool formaPrzelew(const QString &forma) { return forma == QStringLiteral("Przelew"); }

inline Currency zaplataWgFormy(const QString &forma, Currency brutto)
{
    return formaPrzelew(forma) ? Currency() : brutto;
}

} // namespace magazyn
