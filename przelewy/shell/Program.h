#pragma once
// What the start-up of przelewy prepares without windows: the names of the program, its
// per-user start-up switches, and the font names and print options of the user.

#include <QString>

namespace przelewy::Program {

// The product name: the caption, the settings application and the program folder.
QString NazwaProduktu(); // "Dadudude"
// The executable's name (the single-instance lock).
QString NazwaAplikacji(); // "przelewy"
// Version as major.minor.revision.
QString Wersja();
// The help file in the program folder.
QString PlikPomocy(); // "przelewy.htm"

// A start-up switch of section "Load" ("kom_roz", "show_picture", "status"); true unless
// stored as "False" (common::shell::przelacznik under the product's name).
bool Przelacznik(const QString &klucz);
void UstawPrzelacznik(const QString &klucz, bool wartosc);

// "Arial" and "Times New Roman" as their Central European faces ("Arial CE", ...); with
// `courier` also "Courier New"; every other name, "arial" included, stays as it is.
QString CzcionkaCE(const QString &nazwa, bool courier);
// The load step's fonts and print options: the stored font names made Central European,
// the first run's defaults written, then the preview, printer and list fonts, the amount
// style and the date switch read into the program's state.
void WczytajCzcionki();

} // namespace przelewy::Program
