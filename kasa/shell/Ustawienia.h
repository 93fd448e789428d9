#pragma once
// What the settings window shows and stores, without the window: the desk count, the number
// texts and two slips a page of the company (its tWersja row), the next numbers of one desk,
// and the user's print output, printer, fonts, margins and account hint.

#include "common/company/UstawieniaWydruku.h"

#include <QString>
#include <array>
#include <optional>

namespace platform::db {
class Database;
}

namespace kasa::Ustawienia {

// The user's printing, and:
struct Stan : common::UstawieniaWydruku {
    QString ileKas;                   // desks in use, as typed
    bool podpowiadajKonto = false;    // "Podpowiadać konto z NIP-u"
    bool dwaNaStr = false;            // two slips a page
    int kasa = 0;                     // the desk whose numbers are shown (list position + 1), 0 none
    std::array<QString, 3> numery;    // its next KP, KW and RK numbers, as typed
    QString nrR1, nrR2;               // the number texts
};

// The settings in force and the company's row (the desk numbers are the window's).
Stan Wczytaj(platform::db::Database &db);
// The next KP, KW and RK numbers of the desk's series of this year as stored now, as the window
// shows them (OK stores them for this year's series).
std::array<QString, 3> NumeryKasy(platform::db::Database &db, int kasa);

// The field a refusal names.
enum class Pole { IleKas, MarginesLewy, MarginesGorny, NrKP, NrKW, NrRK };
struct Blad {
    QString komunikat;
    Pole pole;
};
// What OK refuses before it stores anything: a desk count that is no whole number or above
// 399 ("Za dużo"), a margin that is no whole number from -32768 to 32767, a next number of the
// chosen desk that is no whole number from 1 to 2147483647.
std::optional<Blad> Sprawdz(const Stan &s);
// The desk count OK stores: 99 for an empty box, 1 for 0.
int IleKasDoZapisu(const QString &tekst);

// Stores the settings: the company's row and the desk's numbers in one transaction (the desk
// cache follows), then the user's settings, and puts them into force. With `wczytane` (the
// settings as the window showed them: Wczytaj's, with the desk and its NumeryKasy) only the desk
// numbers the user changed are written, and a company row or such a number another desk changed
// meanwhile is not saved over: OdmowaZapisu with what is stored; once stored, `wczytane` holds
// the company's row and the desk's numbers as stored, read inside the save, for the window's
// next change. Throws the database's error with nothing of the company changed; false when a setting
// of the user could not be written.
bool Zapisz(platform::db::Database &db, const Stan &s, Stan *wczytane = nullptr);

} // namespace kasa::Ustawienia
