#pragma once
// The GTU groups of goods and services as their lists show them; a row stores the position.

#include <QStringList>

class QComboBox;

namespace magazyn {

// "brak" at position 0, then "GTU 01 - ..." .. "GTU 13 - ...".
const QStringList &PozycjeGTU();

// Fills a list with the GTU groups. The list is as wide as its layout gives it (its long texts
// would make the window wider than the screen); the open list shows them whole.
void WypelnijListeGTU(QComboBox *lista);

} // namespace magazyn
