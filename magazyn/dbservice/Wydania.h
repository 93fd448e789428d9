#pragma once
// What an issue takes from the lots, read before it is saved, and the order in which goods
// lists move stock.

#include "magazyn/dbservice/Dokumenty.h"
#include "magazyn/dbservice/cDatabaseServer.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace platform::db {
class Database;
}

namespace magazyn {

// What an issue of `ilosc` of code `indeks` in warehouse `magazyn` would take from its lots
// today, in the issue order of the warehouse mode `tryb`: its net and gross purchase value (the
// last lot giving any rest, as the issue does) and the lot it takes from first, with that lot's
// purchase date (the line names it). As the save of a changed issue takes them: first what its
// stored version took of the code (`najpierw`, from those lots at the prices it left at), and
// after what the document's earlier lines of the code take (`wczesniej`). Writes nothing; none
// for a code without lots.
struct KosztWydaniaZPartii {
    Currency netto, brutto;
    qint32 partia = 0;
    QDate dataZakupu;
};
std::optional<KosztWydaniaZPartii> KosztWydania(platform::db::Database &db, const QString &indeks, Currency ilosc,
                                                qint32 magazyn, int tryb,
                                                const std::vector<cDatabaseServer::Pobranie> &najpierw = {},
                                                Currency wczesniej = Currency());

// The same for line `linia` of `linie` as the save of their document takes them: after the lines
// before it of its code, and first from what the stored version of a changed document (or the
// document a correction corrects) took of the code (`zapisane`, by code).
std::optional<KosztWydaniaZPartii> KosztWydaniaLinii(platform::db::Database &db, const QList<PozycjaDokumentu> &linie,
                                                     qsizetype linia, qint32 magazyn, int tryb,
                                                     const QHash<QString, std::vector<cDatabaseServer::Pobranie>> &zapisane);

// An internal issue's line priced by what it takes from the lots (`koszt`, their net purchase
// value): the net value to the grosz, the gross value made from the unrounded net one by
// otherPurchasePrice at the line's rate and then rounded (3 x 11,2345 at 23 % is 33,70 and 41,46,
// what a lot priced by that rule loses, never 33,70 with its VAT, 41,45), the VAT their
// difference; the unit net price that cost over the quantity and the unit gross price made from it
// the same way (to four decimals each, never a price made back from a value rounded to the grosz).
// A quantity of 0 keeps its prices.
void WycenaWydania(PozycjaDokumentu &p, Currency koszt);

// The number of the next goods list that moves stock (KOLEJNOSC of the lines): above that of
// every list saved before, so the movements of one day keep the order they happened in.
qint32 KolejnyRuch(platform::db::Database &db);

} // namespace magazyn
