#pragma once
// The counterparties of the company (table KONTRAHENCI) without windows: the list by name,
// one counterparty's data, the search by a fragment, the save and the delete.

#include "common/company/RecordInput.h"
#include "common/lists/ListaNazw.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {
class Database;
}

namespace przelewy::Kontrahenci {

// Adds the rows in name order to `lista`, each name with its ID.
void Wczytaj(platform::db::Database &db, common::ListaNazw &lista);

// One counterparty as the dictionary shows it; a column without value is "".
struct Kontrahent {
    qint32 ID = 0;
    QString NAZWA, NAZWA1, ULICA, KOD, MIASTO, NIP, BANK_NAZWA, BANK_KONTO;
    bool operator==(const Kontrahent &) const = default;
};
std::optional<Kontrahent> Czytaj(platform::db::Database &db, qint32 id);

// The field searched: 1 name or its continuation, 2 street, 3 city, 4 NIP.
enum Kryterium { Nazwa = 1, Ulica = 2, Miasto = 3, Nip = 4 };
// The IDs of the rows whose field holds the fragment anywhere (in any letter case; the
// fragment is plain text, an apostrophe or "*" an ordinary character), in name order. A field
// without value never matches; an empty fragment matches every field that has one.
QList<qint32> Szukaj(platform::db::Database &db, int kryterium, const QString &fragment);

// Checks the fields against the columns and stores them: a new row without `id`, else row
// `id`, over the counterparty as the dictionary read it (`wczytany`, as Czytaj read it). The ID
// stored; `blad` (and `pole`, the refused field's index) when nothing was stored: a field
// refused (a postal code, NIP or account against its rule, unless it is the one `wczytany` holds),
// a row deleted meanwhile, or one another desk changed meanwhile (the text gives the
// stored data).
struct Zapis {
    std::optional<qint32> id;
    QString blad;
    int pole = -1;
};
Zapis Zapisz(platform::db::Database &db, std::optional<qint32> id, const QList<common::InputField> &pola,
             const Kontrahent *wczytany = nullptr);

// Deletes counterparty `id` over the row as the list showed it (`wczytany`, as Czytaj read it;
// none: only a row gone is refused), in one transaction: the refusal when another desk changed or
// deleted it meanwhile (nothing deleted then), "" when deleted.
QString Usun(platform::db::Database &db, qint32 id, const Kontrahent *wczytany = nullptr);

} // namespace przelewy::Kontrahenci
