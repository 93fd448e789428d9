#pragma once
// The rights of the working windows: every way the shell opens one (a menu item, its shortcut,
// a side-panel button, the document browser) asks this one table first.

#include <QtGlobal>

namespace magazyn {

struct Globals;

// The working windows the shell opens, grouped by the right that guards them.
enum class Okno {
    EdytorSprzedazy,    // the sales editor
    EdytorZakupu,       // the purchase editor
    EdytorZamowien,     // the order editors
    NotaKorygujaca,     // the correction note
    Rozliczenia,        // payment completion of sales, interest notes, payment demands
    RozliczeniaZakupu,  // payment completion of the own purchase documents
    DokumentMagazynowy, // PW/RW, moves, destruction protocols, revaluation, stock-taking, opening balance
    Slownik,            // goods, customers, services and the other dictionaries
    Ustawienia,         // the settings
    DaneFirmy,          // the company's own data
};

// The right flag of the program's state that the window needs.
bool Globals::*PrawoOkna(Okno okno);

// True when the user holds the window's right; otherwise the refusal box is shown.
bool WolnoOtworzyc(Okno okno);

} // namespace magazyn
