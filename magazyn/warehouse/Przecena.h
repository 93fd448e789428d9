#pragma once
// Revaluation of selling prices over the goods lots of one or all warehouses and departments.

#include "platform/text/Currency.h"

#include <QString>
#include <array>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn::przecena {

struct Ustawienia {
    bool procentowa = true;          // percent, else an amount added
    bool odZakupu = true;            // basis: purchase price, else the level's selling price
    bool cenyOdNetto = true;         // net prices computed, gross derived (else the reverse)
    std::optional<qint32> magazyn;   // none: every warehouse
    std::optional<qint32> dzial;     // none: every department
    std::array<QString, 5> wartosci; // the five boxes as typed; blank: the level is left alone
};

// The check of one box: nullopt for a blank box; otherwise the refusal text, empty when the
// value passes.
std::optional<QString> Odmowa(const QString &tekst, bool procentowa, bool odZakupu);

// The new price of one level from its basis.
Currency NowaCena(Currency basis, Currency wartosc, bool procentowa);

// Checks every box again and changes the prices of every chosen row in one transaction.
// False with nothing changed when a box is refused (its message shown), when a result would
// be below zero ("Cena poniżej zera" with the goods) or on a database error (its errors shown).
bool WykonajPrzecene(platform::db::Database &db, const Ustawienia &u);

} // namespace magazyn::przecena
