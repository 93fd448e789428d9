#pragma once
// What the start-up of kasa prepares without windows: the names of the program, its per-user
// switches, the first run's defaults, and the user's stored settings put into force.

#include <QString>

namespace kasa::Program {

// The product name: the caption, the settings application and the program folder.
QString NazwaProduktu(); // "Duve"
// The executable's name (the single-instance lock).
QString NazwaAplikacji(); // "kasa"
// Version as major.minor.revision.
QString Wersja();
// The help file in the program folder.
QString PlikPomocy(); // "kasa.htm"

// A text of section "Load" of the program's settings.
QString Ustawienie(const QString &klucz, const QString &domyslna = QString());
// A switch of section "Load": true unless stored as "False" (any letter case); `brak` when it
// is not stored.
bool Przelacznik(const QString &klucz, bool brak = true);
// Stores "True" or "False"; false when it could not be written.
bool UstawPrzelacznik(const QString &klucz, bool wartosc);

// True when the first run's defaults are to be written ("FirstLoad" missing or not "False").
bool PierwszeUruchomienie();
// The first run's defaults of section "Load", in their order: "FirstLoad" "False", the main
// window's placement, the display switches, the print output, the fonts, the account hint and
// "SecEnabled". Nothing else: no user and no password.
void DomyslneUstawienia();

// The user's stored print and display settings put into force: the print output of
// "DrukujNa", the preview, print and list fonts, the extra print margins, the account hint of
// "PodpKonto", the hints of "ShowHelpBar", and the printer chosen in the settings window.
void WczytajUstawienia();

} // namespace kasa::Program
