#pragma once
// What a company open reads into the program: the company record, the settings copied into
// program-wide values, and the display settings of the working menus.

#include <QString>

namespace magazyn::Firma {

// What the main window shows from the settings, and the print fonts the shell hands to the
// print state.
struct Parametry {
    QString captionFaktury;        // first item of the sales menu
    bool leweMenu = false;         // the side panel
    bool drukarkaUstawiona = false; // the stored printer could be made current
    QString czcionkaDruku;         // printer font ("print_druk_font", default the printer's)
    QString czcionkaPodgladu;      // preview font ("print_podglad_font", default the menus')
};

// The settings copied when a company opens (company record and settings row); whether the stored
// printer could be chosen is in drukarkaUstawiona. Database errors reach the caller.
Parametry WczytajParametry();
// "Proszę wybrać drukarkę do wydruków...": the stored printer could not be chosen. The shell says
// it once the user has logged in.
void BrakDrukarki();

// MalyPodatnik from the company record; returns the company's name.
QString InitFirma();

// The display settings read when the working menus are shown (MiejscaIlosci goes to g()).
struct UstawieniaWidoku {
    bool notatki = false;     // show the notes window
    QString czcionkaDruku;    // as stored, "" when empty
    QString czcionkaPodgladu;
    int trybDruku = 1;        // first output of printouts: 1 preview, 0 printer
};
UstawieniaWidoku WczytajUstawieniaWidoku();

// What a company open loads after the structure check, in its order: the company record,
// warehouse 1 with its counters, the settings. The company's name and what the window shows.
struct Otwarcie {
    QString nazwaFirmy;
    Parametry parametry;
};
Otwarcie WczytajFirme();

} // namespace magazyn::Firma
