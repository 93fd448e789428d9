#pragma once
// The programs speak Polish, also in what Qt itself shows: the file dialogs, the context menus
// of the edit fields, the standard buttons. Every program loads Qt's Polish translation at start.

class QCoreApplication;
class QTranslator;

namespace platform::ui {

// Installs Qt's Polish translation (qtbase_pl) from Qt's translations folder, else from the
// "translations" folder beside the program; the translation belongs to `app`. Null when neither
// holds it: Qt's texts stay English (the file dialogs keep their Polish captions).
QTranslator *SetProgramLanguage(QCoreApplication &app);

} // namespace platform::ui
