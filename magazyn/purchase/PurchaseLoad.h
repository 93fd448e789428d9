#pragma once
// The loads of the purchase and order editors without their windows: a stored purchase
// document for browsing, change or a new correction, and an order's counterparty and lines,
// each read whole into typed values and a grid array ([column][line], one spare line).

#include "magazyn/controls/UnbGridStore.h"
#include "platform/db/Database.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn {

struct LoadedPurchase {
    QDate DataDokumentu, DataTransakcji;
    qint32 Numer = 0;
    QString NumerPelny;
    QString rodzaj;        // RODZAJ
    bool korekta = false;  // the stored document is a correction
    bool czyRR = false;
    qint32 NumerRR = 0;
    QString NumerPelnyRR;
    std::array<QString, 4> dowod; // the farmer's identity document
    QString dostawcaTag;          // NR_KLIENTa as text
    std::array<QString, 5> kontrahent;
    QString przedstawiciel;
    QString dokumentDostawcy, platnosc, terminDni;
    QDate terminPlatnosci; // DATA_PLATNOSCI: a correction proposes it
    Currency zaplacono, netto, vat, brutto;
    QString korektaNazwa, korektaTag;
    qint32 zamowienie = 0; // the order it was taken from (ID_ZAMOWIENIA)
    UnbGridStore::Table linie;
    int wierszy = 0;
    // The lot of each line and its quantity now (the receipt's in-place update reads them).
    QList<qint32> PartieWczytane;
    QList<Currency> IlosciWczytane;
    // The stored header as read (basDokumenty::WczytajNaglowek): a change or correction is saved
    // only over that very document.
    std::optional<platform::db::FieldValues> naglowek;
};

// The purchase document `id`; nullopt when it is not stored (any more).
std::optional<LoadedPurchase> loadPurchase(platform::db::Database &db, qint32 id);

struct LoadedOrder {
    QDate DataDokumentu;
    qint32 Numer = 0;
    QString NumerPelny;
    qint32 TypDokumentu = 1; // 1 "ZDD", 2 otherwise
    QString klientTag;
    std::array<QString, 5> kontrahent;
    QString przedstawiciel;
    UnbGridStore::Table linie;
    int wierszy = 0;
};

// The order `id` with its lines in a grid array of `kolumn` columns; nullopt when it is gone.
std::optional<LoadedOrder> loadOrder(platform::db::Database &db, qint32 id, int kolumn);
// The order `id` as the lines of a new purchase: each line's values computed again from its
// price in the program's price direction, as the purchase grid computes a line. Each line holds
// what is left of it to take (a line taken whole left out), or the whole order when `calosc`
// (the user agreed to take it again).
std::optional<LoadedOrder> loadOrderForPurchase(platform::db::Database &db, qint32 id, bool cenyOdNetto,
                                                bool calosc);

} // namespace magazyn
