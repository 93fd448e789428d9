#pragma once
// A window's controls, found by name, filled from a StanKontrolek and read back into one.

#include "magazyn/settings/StanKontrolek.h"

class QWidget;

namespace magazyn::Kontrolki {

// Texts first (a stored text longer than its field's limit is shown whole), then the boxes
// (an option box only when it is to be chosen), then the lists. A name without a control in
// `okno` is skipped.
void Pokaz(QWidget *okno, const StanKontrolek &stan);
// Every named text field, check and option box and list of `okno`.
StanKontrolek Odczytaj(const QWidget *okno);

} // namespace magazyn::Kontrolki
