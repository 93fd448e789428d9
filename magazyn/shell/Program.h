#pragma once
// What the start-up of magazyn prepares without windows: the names of the program, the
// per-user start-up switches and the program's printer. The folders, the single-instance
// lock and the date-format check are the suite's (platform/shell).

#include <QString>
#include <QStringList>

namespace magazyn::Program {

// The product name (login application, settings of the settings dialog, program folder).
QString NazwaProduktu();   // "Dezevov"
// The caption of the main window and the name on the splash.
QString NazwaProgramu();   // "Rurirididevi"
// The application name of the per-user start-up switches: the executable's base name.
QString NazwaAplikacji();  // "magazyn"
// Version as major.minor.revision.
QString Wersja();

// A start-up switch of section "Load" ("kom_roz", "show_picture", "show_porady", "status");
// true unless stored as "False" (common::shell::przelacznik under the executable's name).
bool Przelacznik(const QString &klucz);
// Stores a switch as "True" or "False".
void UstawPrzelacznik(const QString &klucz, bool wartosc);

// The printer at a position of the system's printer list becomes the program's printer of
// the print entry; false when there is none at that position.
bool UstawDrukarkeSystemowa(qint32 pozycja);

} // namespace magazyn::Program
