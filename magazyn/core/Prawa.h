#pragma once
// The nine rights of magazyn and the refusal box of a command without its right.

#include <QList>
#include <QString>

namespace magazyn::Prawa {

// Names of the rights in their order, comma-separated, as the login component is given them.
QString ListaPraw();

// Sets the rights flags from the component's answer: one item grants every right, no item
// none; a list of any other length is read item by item, missing items are not granted.
void UstawPrawa(const QList<bool> &prawa);

// "Nie posiadasz uprawnień do uruchomienia tej funkcji programu." (title "Brak dostępu").
void MsgOchrona();

// True when `prawo` is held; otherwise shows the refusal and gives false.
bool Sprawdz(bool prawo);

} // namespace magazyn::Prawa
