#pragma once
// The per-user start-up settings of a program: section "Load" of its settings application (the
// product's name; the executable's name for magazyn).

#include <QString>

namespace common::shell {

// A text of section "Load"; `domyslna` when it is not stored.
QString ustawienie(const QString &aplikacja, const QString &klucz, const QString &domyslna = QString());
// A switch of section "Load": true unless stored as "False" (blanks round it and the letter case
// do not count); `brak` when it is not stored.
bool przelacznik(const QString &aplikacja, const QString &klucz, bool brak = true);
// Stores "True" or "False"; false when it could not be written.
bool ustawPrzelacznik(const QString &aplikacja, const QString &klucz, bool wartosc);
// The position of the program's printer in the system's list as the settings window stored it
// ("Drukarka"); -1 when none or not a number.
int zapisanaDrukarka(const QString &aplikacja);

} // namespace common::shell
