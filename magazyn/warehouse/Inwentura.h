#pragma once
// Stock-taking: the lots of the current warehouse with their book and counted quantities,
// the shortages and surpluses of every row and the totals. Nothing is written.

#include "platform/text/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace magazyn::inwentura {

struct WierszInw {
    QString nazwa, indeks, jm, vat;
    Currency cenaN, cenaB, ksiegowy, faktyczny;
    Currency wartoscKsiegowa() const { return ksiegowy * cenaN; }
    Currency wartoscFaktyczna() const { return faktyczny * cenaN; }
    Currency niedobor() const { return faktyczny < ksiegowy ? ksiegowy - faktyczny : Currency(); }
    Currency nadwyzka() const { return faktyczny > ksiegowy ? faktyczny - ksiegowy : Currency(); }
    // The 16 cells of the grid (row number first, column 1 empty).
    QStringList komorki(int lp) const;
};

struct Sumy {
    Currency ksiegowa, faktyczna, niedobory, nadwyzki;
};

class Inwentura {
public:
    // Lots of the current warehouse by name, code and delivery date (only those above zero
    // with `bezZerowych`); counted = book.
    void Wypelnij(platform::db::Database &db, bool bezZerowych);
    // A counted quantity, kept to MiejscaIlosci decimals.
    void UstawFaktyczny(int wiersz, Currency ilosc);
    Sumy sumy() const;

    QList<WierszInw> wiersze;
};

} // namespace magazyn::inwentura
