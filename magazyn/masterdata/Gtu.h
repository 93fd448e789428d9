#pragma once
// The GTU groups of goods and services as their lists show them; a row stores the position.

#include <QStringList>

namespace magazyn {

// "brak" at position 0, then "GTU 01 - ..." .. "GTU 13 - ...".
const QStringList &PozycjeGTU();

} // namespace magazyn
