#pragma once
// The movement history of one goods item in one warehouse, built in memory: every
// receipt and issue of every document kind in date order, with the stock after each
// movement, counted back from the item's present stock.

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace magazyn {

// Kinds of movement; below 10 a receipt, above 9 an issue.
enum RodzajRuchu {
    RuchZakup = 1, RuchPW = 2, RuchMMWe = 3, RuchZakupKorekta = 4,
    RuchSprzedaz = 10, RuchRW = 11, RuchMMWy = 12, RuchProtokol = 13, RuchSprzedazKorekta = 14,
};
inline bool JestPrzychodem(int rodzaj) { return rodzaj < 10; }

struct RuchTowaru {
    QDate data;
    int rodzaj = 0;
    QString dokument;
    Currency ilosc; // a correction may be negative
    Currency stan;  // stock after this movement
    qint32 kolejnosc = 0; // the order its list was saved in (KOLEJNOSC); 0 not known
};

struct HistoriaTowaru {
    bool znaleziony = false; // the goods row is in the warehouse
    QString nazwa;
    Currency stanPoczatkowy; // stock before the first movement
    QList<RuchTowaru> ruchy;
};

// Every lot of the item's code in the warehouse, in every warehouse mode, as the code's total
// there is counted back from: each receipt, issue and move of the code. Order: date, the order the lists were saved in, then (where that is not known) kind and
// document text.
HistoriaTowaru ZbudujHistorie(platform::db::Database &db, qint32 idTowaru, qint32 magazyn);

// The status text shown before a kind is read ("[dokumenty zakupu]" ...).
QString OpisRodzaju(int rodzaj);

} // namespace magazyn
