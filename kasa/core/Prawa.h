#pragma once
// The six rights of kasa: what the login component answers for a user, and the refusal of a
// command without its right.

#include "kasa/core/Globals.h"

#include <QList>
#include <QString>

namespace kasa::Prawa {

// Names of the rights in their order, comma-separated, as the login component is given them.
QString ListaPraw();

// Sets the rights of the user from the component's answer. Without a login (no user) no right.
// A list of one item grants every right when that item is true and none when it is false; a
// longer list is read item by item, the items it lacks not granted.
void UstawPrawa(const QString &uzytkownik, const QList<bool> &prawa);

bool Ma(Prawo prawo);
// True when the right is held; otherwise the refusal is shown.
bool Sprawdz(Prawo prawo);

} // namespace kasa::Prawa
