#pragma once
// What the settings windows of przelewy and kasa show of the user's printing, without the window.

#include <QString>
#include <array>

namespace common {

struct UstawieniaWydruku {
    int drukujNa = 0;                 // 0 printer, 1 screen
    int drukarka = -1;                // position in the printer list
    std::array<QString, 3> czcionki;  // preview, printer, lists
    std::array<QString, 2> marginesy; // left and top, millimetres, as typed
};

} // namespace common
