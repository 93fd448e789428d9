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

// A delivery note (WZ) and its correction take no payment and owe nothing: the goods' debt begins
// with their invoice. Whether the sales kind `rodzaj` is one, and the condition (" AND ...") on the
// kind column `kolumna` of sales documents that leaves them out of what is owed.
inline bool bezNaleznosci(const QString &rodzaj)
{
    return rodzaj == QStringLiteral("WZS") || rodzaj == QStringLiteral("WZSK");
}
inline QString zNaleznoscia(const QString &kolumna)
{
    return QStringLiteral(" AND COALESCE(%1, '') NOT IN ('WZS', 'WZSK')").arg(kolumna);
}

} // namespace magazyn
