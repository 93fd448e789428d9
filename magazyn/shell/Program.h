#pragma once
// What the start-up of magazyn prepares without windows: the names and folders of the
// program, the per-user start-up switches, BARCODE.ini and the date-format check.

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

// The suite folder: `--suite <folder>` or `--suite=<folder>` of the command line, else the
// environment variable SUITE_DIR, else the per-user data folder of the suite.
QString FolderPakietu(const QStringList &argumenty);
// The program folder inside the suite folder ("Dezevov").
QString FolderProgramu(const QString &folderPakietu);
// The program folder less its last seven characters: the suite folder with its separator.
QString KatalogProgramu(const QString &folderProgramu);

// A start-up switch of section "Load" ("kom_roz", "show_picture", "show_porady", "status");
// true unless stored as "False".
bool Przelacznik(const QString &klucz);
// Stores a switch as "True" or "False".
void UstawPrzelacznik(const QString &klucz, bool wartosc);

// The date-format check on the program's own date rules: "1-1-99" must come back with "-"
// and "1-2-99" must be in February. The warning text when it fails, else "".
QString SprawdzFormatDaty();
QString TekstBlednegoFormatuDaty();

// The printer at a position of the system's printer list becomes the program's printer of
// the print entry; false when there is none at that position.
bool UstawDrukarkeSystemowa(qint32 pozycja);

} // namespace magazyn::Program
