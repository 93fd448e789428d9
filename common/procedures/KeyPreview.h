#pragma once
// Keys a window sees before its controls, a field's key filter and its check when it is left,
// as the windows of przelewy and kasa wire them.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace common {

// Hands every key pressed in the window or any of its controls (also ones added later) to
// `handler` first; a key it answers true for goes no further.
void podgladKlawiszy(QWidget *okno, std::function<bool(QKeyEvent *)> handler);
// Lets into the field only the characters basSprawdz::FiltrKlawisza passes in `tryb`.
void filtrKlawiszy(QWidget *pole, int tryb);
// Runs `sprawdz` each time the field loses the focus.
void przyWyjsciu(QWidget *pole, std::function<void()> sprawdz);
// The keys every window of przelewy and kasa answers alike: F10 presses its enabled cmdok (with
// `tryb` 4 F5..F8 also step through its tabs, basSprawdz::KlawiszeFormy), Enter moves to the next
// field (a command button keeps its Enter), Esc presses its enabled cmdanuluj and with nothing to
// cancel closes the window. True when the key is taken.
bool klawiszeOkna(QWidget *okno, QKeyEvent *event, int tryb);

} // namespace common
