#pragma once
// What an issue takes from the lots, read before it is saved, and the order in which goods
// lists move stock.

#include "magazyn/dbservice/Dokumenty.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace platform::db {
class Database;
}

namespace magazyn {

// What an issue of `ilosc` of code `indeks` in warehouse `magazyn` would take from its lots
// today, in the issue order of the warehouse mode `tryb`: its net and gross purchase value (the
// last lot giving any rest, as the issue does) and the lot it takes from first, with that lot's
// purchase date (the line names it). Writes nothing; none for a code without lots.
struct KosztWydaniaZPartii {
    Currency netto, brutto;
    qint32 partia = 0;
    QDate dataZakupu;
};
std::optional<KosztWydaniaZPartii> KosztWydania(platform::db::Database &db, const QString &indeks, Currency ilosc,
                                                qint32 magazyn, int tryb);

// An internal issue's line priced by what it takes from the lots (`koszt`, their net purchase
// value): the net value to the grosz, its VAT by the line's rate, the gross their sum, and the
// unit prices those values over the quantity (to four decimals). A quantity of 0 keeps its prices.
void WycenaWydania(PozycjaDokumentu &p, Currency koszt);

// The number of the next goods list that moves stock (KOLEJNOSC of the lines): above that of
// every list saved before, so the movements of one day keep the order they happened in.
qint32 KolejnyRuch(platform::db::Database &db);

} // namespace magazyn
