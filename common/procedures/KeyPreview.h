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

} // namespace common
