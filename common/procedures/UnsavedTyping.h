#pragma once
// What an editor of przelewy and kasa asks before typing not stored goes.

#include <QString>
#include <functional>

class QWidget;

namespace common {

// Whether an editor may drop what was typed in it and not stored: true without typing, else the
// clerk's answer to "<coNieZapisane> nie został zapisany." and the question to clear the window
// (`zamknac` false) or to close it (true); No is the default.
bool PorzucicWpisane(bool wpisane, const QString &coNieZapisane, bool zamknac);
// Esc in an editor: with typing, after PorzucicWpisane, its `anuluj`; with none it closes the
// window. Always takes the key.
bool EscWEdytorze(QWidget *okno, bool wpisane, const QString &coNieZapisane, const std::function<void()> &anuluj);

} // namespace common
