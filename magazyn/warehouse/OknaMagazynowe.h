#pragma once
// What the warehouse windows need of the main window (OknoGlowne, which it fills when it opens
// them), and the window size they switch between their list and edit states.

#include "magazyn/core/OknoGlowne.h"

#include <QtGlobal>
#include <functional>

class QPushButton;
class QWidget;

namespace magazyn {

struct DictResult;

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
