#pragma once
// The opening balance: the stock list of one warehouse as the wizard shows and prints it,
// and the run that resets the numbering, removes the zero lots and clears the returnable
// quantities, in one transaction.

#include "platform/text/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace magazyn::bo {

struct WierszBO {
    qint32 id = 0;
    QString nazwa, indeks, jm, vat;
    Currency ilosc, cenaN, cenaB;
    Currency wartoscN() const { return cenaN * ilosc; }
    Currency wartoscB() const { return cenaB * ilosc; }
    Currency wartoscVat(bool cenyOdNetto) const;
    // The 12 cells of the grid: lp, ID, name, code, quantity, unit, net price, rate, gross
    // price (each with the decimals it carries), net value, VAT value (a bare number), gross value.
    QStringList komorki(int lp, bool cenyOdNetto) const;
};

// Lots of the warehouse by name; zero and negative lots only with `stanyZerowe`.
QList<WierszBO> Lista(platform::db::Database &db, qint32 magazyn, bool stanyZerowe);

// Counters the run sets to 1 in every warehouse.
extern const QStringList ZerowaneLiczniki;

// The run, which also dates every warehouse's last opening balance today: documents dated
// before it can no longer be deleted nor their quantities corrected. True after the commit; otherwise rolled back with "Błąd podczas transakcji -
// anuluję operacje". The current warehouse's counters are read again either way.
bool WykonajBilans(platform::db::Database &db, bool zerujNumeracje, bool kasujZerowe);

} // namespace magazyn::bo
