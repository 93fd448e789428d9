#pragma once
// The work of the customer card without widgets: the field checks, the NIP duplicate
// search and the save of one customer.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <optional>

namespace magazyn {

// Texts of the card's fields, as typed (each member is the column it is written to).
struct CustomerCardInput {
    QString NAZWA, NAZWA2, ULICA, KOD, MIASTO, TELEFON, FAX, TELEX, PRZEDSTAWICIEL, KONTAKT;
    QString RODZ_DOW, WYST_PRZEZ, NR_DOW, WYDANO_DNIA;
    bool PLATNIK_VAT = false, NIP_TMP = false, PRAWNA_FIZYCZNA = false;
    QString NIP2, FORMA_PRAWNA, REGON, NR_ZEZWOLENIA, OPIS;
    QString BANK_NAZWA, bank_konto, DOSTAWA_NAZWA, DOSTAWA_ULICA, DOSTAWA_KOD, DOSTAWA_MIASTO, EMAIL;
    QString MAX_KREDYT, RABAT, SALDO_ROZLICZEN, TERMIN, FORMA_PLATNOSCI;
    std::optional<qint32> GRUPA; // empty: keep the stored group (a new customer gets 0)
};

// Field checks of the card, each with the message of its failure. An empty field passes.
enum class CustomerField { MaxKredyt, Rabat, Saldo, Termin, Regon };
struct FieldCheck {
    CustomerField field;
    QString message; // empty when it passed
};
FieldCheck SprawdzPoleKontrahenta(CustomerField field, const QString &text);
// The column of CustomerCardInput the field checks ("MAX_KREDYT", ...).
QString KolumnaPolaKontrahenta(CustomerField field);
// Every check in card order: the first failure, or nullopt.
std::optional<FieldCheck> SprawdzPolaKontrahenta(const CustomerCardInput &in);

// The NAZWA of another customer whose NIP2 is `nip` trimmed (the first in name order);
// nullopt for an empty NIP or none. `wlasnyId` is the customer being changed.
std::optional<QString> DuplikatNIP(platform::db::Database &db, const QString &nip,
                                   std::optional<qint32> wlasnyId);
// The question asked for such a duplicate.
QString PytanieDuplikatNIP(const QString &nazwa);

struct CustomerSaveResult {
    qint32 id = 0;   // the row written, 0 when nothing was written
    QString message; // why nothing was written
    QString title;
    QString column; // the column of the field refused, when one was
};

// Customer `id` as the card shows it for a change: the values of the columns its save writes;
// nothing when there is no such customer.
std::optional<platform::db::FieldValues> WczytajKontrahenta(platform::db::Database &db, qint32 id);

// Appends a customer (id empty) or rewrites customer `id`; refuses over-long texts, values
// that do not read, and postal codes, NIPs (not one marked temporary) and accounts against their
// rules, naming the field (a change keeps the numbers `wczytany` holds as they are). One transaction. Given `wczytany` (as
// WczytajKontrahenta read it when the card showed the customer), a change writes nothing when
// the customer stored is no longer that one (another desk changed it meanwhile; compared inside
// the transaction) and says what is stored.
CustomerSaveResult ZapiszKontrahenta(platform::db::Database &db, const CustomerCardInput &in,
                                     std::optional<qint32> id,
                                     const platform::db::FieldValues *wczytany = nullptr);

// ID of the group named `nazwa` (trimmed); nullopt for an empty name, 0 when not found.
std::optional<qint32> IdGrupy(platform::db::Database &db, const QString &nazwa);

} // namespace magazyn
