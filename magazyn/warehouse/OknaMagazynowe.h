#pragma once
// What the warehouse windows need of the main window, which fills it when it opens them,
// and the window size they switch between their list and edit states.

#include <QtGlobal>
#include <functional>

class QPushButton;
class QWidget;

namespace magazyn {

struct DictResult;

struct OknoGlowne {
    std::function<void()> InitMagazyny; // the warehouse items of the main menu are built again
    // Makes a warehouse current; true closes every child window.
    std::function<void(qint32 numer, bool zamknijWszystkie)> UstawMagazyn;
    std::function<void()> RefreshAll; // every open window reads its data again
};

// Sizes a window to `szerokosc` x `wysokosc` twips, its caption included, and centres it
// again in the main window.
void UstawRozmiarOkna(QWidget *okno, int szerokosc, int wysokosc);

// The button column of a dictionary window in `ssco`: cmdco(0..2) "&Nowy", "&Zmień" and
// "&Usuń" calling `co` with their index, "&Pomoc" (the help page) and "&Koniec" (closes
// `okno`), each `szerokosc` twips wide.
void KolumnaPrzyciskow(QWidget *okno, QWidget *ssco, int szerokosc, QPushButton *(&cmdco)[3], QPushButton *&cmdpomoc,
                       QPushButton *&cmdkoniec, const std::function<void(int)> &co);

// Shows what a dictionary operation answered (a standard message, or a box of its own);
// true when it succeeded.
bool PokazWynik(const DictResult &r);

} // namespace magazyn
