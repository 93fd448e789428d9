#pragma once
// The services dictionary without widgets: the pick list's rows, one service, adding a
// service under an index of its own, deleting one, and the price of the other side.

#include "platform/text/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn::SlownikUslug {

struct Usluga {
    qint32 ID = 0;
    QString Nazwa, Indeks, sww, vat_s, jm, nazwa_skrocona;
    Currency Cena_SN, cena_Sb;
    std::array<QString, 3> Tresc;    // Nazwa_2 .. Nazwa_4
    std::array<QString, 3> Naglowek; // Nazwa_2_opis .. Nazwa_4_opis
    qint32 GTU = 0;
    bool operator==(const Usluga &) const = default;
};

// The pick list's columns: [0] IDs, [1] names; by short name, or by index.
QList<QVariantList> Lista(platform::db::Database &db, bool wgIndeksu = false);
// The service of `id` with Null texts empty and a Null GTU 0; nothing when it is gone.
std::optional<Usluga> Czytaj(platform::db::Database &db, qint32 id);
// Headers a new service starts with: opis2 .. opis4 of the settings row.
std::array<QString, 3> NaglowkiDomyslne(platform::db::Database &db);

// A refusal box, or none.
struct Odmowa {
    QString tekst, tytul;
    enum Pole { Nazwa, Indeks } pole = Nazwa; // the field refused
};
// Appends a new service (its ID is new); refuses an empty name or index and an index the
// dictionary has already in any letter case. An empty rate is stored as "0"; the short
// name is the first 100 characters of the name.
std::optional<Odmowa> Dodaj(platform::db::Database &db, const Usluga &u, qint32 *noweId = nullptr);
// Deletes the service of `id` over the service as the window showed it (`wczytana`, as Czytaj
// read it; none: only a service gone is refused), in one transaction: the refusal when another
// desk changed or deleted it meanwhile (nothing deleted then), "" when deleted. Database errors
// propagate.
QString Usun(platform::db::Database &db, qint32 id, const Usluga *wczytana = nullptr);

// The price of the other side: from the net (`zBrutto` false) the gross, from the gross the
// net, with the VAT of `stawka` rounded as on documents (a rate that is not a number, 0).
Currency CenaDrugiejStrony(const QString &stawka, Currency cena, bool zBrutto);

} // namespace magazyn::SlownikUslug
