#pragma once
// The recurring payments of the company (table CYKLICZNE) without windows: their names, one
// payment, the save with its reasons for a refusal, and the delete, each found by its name.

#include "common/company/RecordInput.h"
#include "platform/text/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace platform::db {
class Database;
}

namespace przelewy::ZaplatyTerminowe {

// The payments' names in the order they were stored.
QStringList Nazwy(platform::db::Database &db);

// One payment as the window shows it; a text without value is "".
struct Zaplata {
    QString NAZWA;
    qint16 RODZAJ = 0;
    std::array<bool, 12> M{};
    qint32 DZIEN_PLATNOSCI = 0, DZIEN_ALARMU = 0;
    QString BANK_FIRMY, KONTO_FIRMY;
    QString KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO, Klient_NIP, KLIENT_BANK,
        KLIENT_KONTO, ZA_DOKUMENT_NAZWA;
    Currency WARTOSC;
    bool operator==(const Zaplata &) const = default;
};
// The payment of that name (in any letter case, as the key matches); none when it is gone.
std::optional<Zaplata> Czytaj(platform::db::Database &db, const QString &nazwa);

// The largest day of a month.
inline constexpr int OstatniDzien = 31;

// Why a save was refused.
struct Zapis {
    bool zapisana = false;
    bool nazwaZajeta = false; // another payment has the name: "Taka zapłata już istnieje"
    QString blad;             // otherwise what was wrong, for a message
    int pole = -1;            // the refused field's index in `pola`, -1 for none
};
// Stores the fields (columns NAZWA, RODZAJ, M1..M12, DZIEN_PLATNOSCI, DZIEN_ALARMU, ...): a new
// payment without `staraNazwa`, else the payment of that name, over the payment as the window
// read it (`wczytana`, as Czytaj read it). A day above 31, a text longer than its column, a name
// another payment has, a payment gone meanwhile or one another desk changed meanwhile (the text
// gives the stored payment), a payee's postal code, NIP or account against its rule unless it is
// the one in `numery` (as the stored payment or payee filled the window in): nothing is stored and
// the reason comes back.
Zapis Zapisz(platform::db::Database &db, const std::optional<QString> &staraNazwa,
             const QList<common::InputField> &pola, const Zaplata *wczytana = nullptr,
             const platform::db::FieldValues &numery = {});

// Deletes the payment of that name over the payment as the window showed it (`wczytana`, as Czytaj
// read it; none: only a payment gone is refused), in one transaction: the refusal when another
// desk changed or deleted it meanwhile (nothing deleted then), "" when deleted.
QString Usun(platform::db::Database &db, const QString &nazwa, const Zaplata *wczytana = nullptr);

} // namespace przelewy::ZaplatyTerminowe
