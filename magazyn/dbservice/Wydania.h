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
    WideAmount nettoDokladnie = 0, bruttoDokladnie = 0; // the same made exactly, in hundred-millionths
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

// An internal issue's line priced by what it takes from the lots (`netto` and `brutto`, the sums of
// the takings' quantity x the lots' net and gross purchase prices, made exactly): each value rounded
// once to the grosz (4,5 x 6,6611 = 29,97495 is 29,97; 82 x 6,20 gross is 508,40, what the lot
// loses), the VAT their difference; the unit prices those sums over the quantity, to four decimals
// (never a price made back from a value rounded to the grosz). A quantity of 0 keeps its prices.
void WycenaWydania(PozycjaDokumentu &p, WideAmount netto, WideAmount brutto);

// The number of the next goods list that moves stock (KOLEJNOSC of the lines): above that of
// every list saved before, so the movements of one day keep the order they happened in.
qint32 KolejnyRuch(platform::db::Database &db);

} // namespace magazyn
