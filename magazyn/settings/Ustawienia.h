#pragma once
// The settings window's work without the window: the settings row `tparametry` and the
// numbering of warehouse 1 shown by control name, the fonts tried, the printer list, the
// checks before OK and the save of both rows in one transaction with the program-wide values
// set after it. The rate periods are OkresyStawek.h.

#include "magazyn/settings/StanKontrolek.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn::Ustawienia {

// What the settings row shows, in the controls of the window.
struct Wczytane {
    StanKontrolek stan;
    QStringList drukarki;     // the system's printers, in the system's order
    QStringList brakiFontow;  // the "Brak fontu" message of each font not installed, in order
};

// The settings row (a column that cannot be read leaves its control out), the two fonts tried
// against the installed ones, and the printer list with its choice; the chosen printer becomes
// the program's printer unless it is the program's printer already.
Wczytane Wczytaj(platform::db::Database &db);
// The cash desk and interest-note fields of warehouse 1 and the document counters of the
// counters' row (Liczniki::WierszLicznikow: the current warehouse's with roz_z_mag) into
// `stan`; false (the fields left out) when either row is missing.
bool WczytajNumeracje(platform::db::Database &db, StanKontrolek &stan);

// The path shown for a database of kasa or przelewy not set yet: firma1.mdb in the suite's
// databases folder.
QString DomyslnaSciezka();
// "Arial", "Times New Roman" and "Courier New", exactly so written, become their " CE" faces;
// any other name stays as it is.
QString CzcionkaCE(const QString &nazwa);
// True when the print layer finds an installed face for the name (" CE" faces included).
bool CzcionkaZainstalowana(const QString &nazwa);
// The texts of rates 1 to 4 that "Stawki VAT obowiązujące od 2011r." puts in.
QStringList StawkiOd2011();
// The top margin the logo box puts in: "30" ticked, "1" cleared.
QString MarginesLogo(bool logo);
// The 23 frames and panels the window locks in browse mode, in their order.
QStringList BlokowaneRamki();

// The first field OK refuses: its message (title "Błąd"), the control and its tab.
struct Blad {
    QString komunikat;
    QString kontrolka;
    int zakladka = 0;
};
// Everything OK writes, checked in the order of the tabs: the counters and the interest-note
// number as whole numbers and its suffix within its column (only with `numeracja`, the row of
// warehouse 1 shown), the margins as amounts, rates 1 to 5 as numbers or empty, the top margin
// as a whole number unless the logo sets it, and every text within its column.
std::optional<Blad> Sprawdz(platform::db::Database &db, const StanKontrolek &stan, bool numeracja);

struct Wynik {
    bool leweMenu = false; // the side panel is to be shown
    QString liczniki;      // the counters moved past numbers already used, as a message; "" none
};
// Writes the settings row and (with `numeracja`) row 1 of magazyny and the counters' row in
// one transaction: a counter at or below a number of its series already used this year becomes
// the next free number. After the commit sets the program-wide values: margins, VAT-rate slots, price
// direction, fonts, NumerTekstowy, MiejscaIlosci, DrukLogo, MarginesGornyDokumentu, and the
// printer. A failure throws the database's error with nothing written and nothing set.
Wynik Zapisz(platform::db::Database &db, const StanKontrolek &stan, bool numeracja);

} // namespace magazyn::Ustawienia
