#pragma once
// What the settings window shows and stores, without the window: the print output, the font
// names, the print offsets, the printer of the list, the working date, the amount style, the
// print switches of the transfer forms and the home-banking file.

#include "common/company/UstawieniaWydruku.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace platform::db {
class Database;
}

namespace przelewy::Ustawienia {

// The user's printing (the margins the print offsets of the company), and:
struct Stan : common::UstawieniaWydruku {
    QString dataDzis;                  // the working date, dd-mm-yyyy
    int drukZlGr = 0;                  // amount style 0, 1, 2
    bool data = false, wstawiany = false, stareWzory = false, czteryOdcinki = false, czteryNaStronie = false,
         szary = false, eliksir = false;
};

// The settings in force: the program's values, the user's store and the company's two rows.
Stan Wczytaj(platform::db::Database &db);
// "Przelew - 4 odcinki" shows unless the old forms are ticked; "4 odcinki na jednej stronie"
// also needs the four parts ticked.
bool WidoczneCzteryOdcinki(const Stan &s);
bool WidoczneCzteryNaStronie(const Stan &s);

// What OK refuses before it stores anything: an offset that is no whole number from -32768 to
// 32767, a working date that is no date. The message, and which (0, 1 the offsets, 2 the date).
struct Blad {
    QString komunikat;
    int pole = 0;
};
std::optional<Blad> Sprawdz(const Stan &s);
// Stores the settings (the company's rows in one transaction, then the user's store) and puts
// them into force. With `wczytane` (Wczytaj's, as the window showed them) company rows another
// desk changed meanwhile are not saved over: OdmowaZapisu with what is stored; once stored,
// `wczytane` is the settings as stored, read inside the save, for the window's next change.
// Throws the database's error before anything is stored or set.
void Zapisz(platform::db::Database &db, const Stan &s, Stan *wczytane = nullptr);

} // namespace przelewy::Ustawienia
