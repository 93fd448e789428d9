#pragma once
// The company-data window's work without the window: the fields of the company's one row of
// `firma` by control name, what a window without a row starts with, the required fields in
// the order OK asks for them, and the save of the row as one update.

#include "magazyn/settings/StanKontrolek.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <optional>

namespace magazyn::KartaFirmy {

// How a field shows and stores its column.
enum class Rodzaj {
    T,  // text, Null empty; stored trimmed of blanks
    Tu, // text stored as typed
    D,  // date dd-mm-yyyy, Null empty; an empty field stores Null
    B,  // Yes/No behind a check box
    I,  // 0/1 behind a check box
    In, // as I, a Null read as 0
};

struct Pole {
    QString kontrolka;
    QString kolumna;
    Rodzaj rodzaj = Rodzaj::T;
    QString etykieta;   // the caption beside it
    int limit = 0;      // characters the field takes (0: a check box)
    int zakladka = 0;   // 0 "&Nazwa" .. 6 "&ZUS"
    QString poczatkowy; // what a window without a company row shows ("1" a ticked box)
};

// Every field of the window, tab by tab.
const QList<Pole> &Pola();
// The fields of a window without a company row: the initial texts and "Płatnik VAT" ticked.
StanKontrolek Poczatkowy();
// The first row of `firma`; nullopt when the table holds none. `wiersz`, when given, gets the
// row's values as read (RowValues; empty with no row), for Zapisz to compare with.
std::optional<StanKontrolek> Wczytaj(platform::db::Database &db, platform::db::FieldValues *wiersz = nullptr);

// A required field left empty (blanks only count as empty): the word OK names it by, the
// control and its tab.
struct Brak {
    QString slowo;
    QString kontrolka;
    int zakladka = 0;
};
// The first empty one of "Nazwa firmy", "Ulica", "Nr domu", "Kod pocztowy", "Nazwa banku",
// "Bank - konto", "NIP", in this order.
std::optional<Brak> PierwszyBrak(const StanKontrolek &stan);

// Stores the fields into the first row of `firma` (adding it when the table holds none) in one
// transaction. A field its column refuses (a text too long, a date that does not read) or its
// rule refuses (a postal code, the NIP unless marked temporary, an account; one stored before as
// `wczytany` holds it is kept) is named in the answer, its control in `odrzucone`, and nothing is
// stored; a database failure throws with nothing stored. With `wczytany` (the row as Wczytaj read
// it) a row another desk changed meanwhile in a column this stores is not written: the answer
// names those fields with their stored values; once stored, `wczytany` is the row as stored.
std::optional<QString> Zapisz(platform::db::Database &db, const StanKontrolek &stan,
                              platform::db::FieldValues *wczytany = nullptr, QString *odrzucone = nullptr);

} // namespace magazyn::KartaFirmy
