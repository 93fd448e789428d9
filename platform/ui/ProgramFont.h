#pragma once
// The windows are laid out in the sizes of the old 8-point "MS Sans Serif" dialog font.
// Every program sets that font (through its installed metric twin) for the whole
// application at start-up, so that captions fit the fixed window sizes on every machine.

class QApplication;

namespace platform::ui {

// Makes 8-point "MS Sans Serif" (Liberation Sans where it is installed) the application font.
void SetProgramFont(QApplication &app);

} // namespace platform::ui
