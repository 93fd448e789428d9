#pragma once
// Message boxes, input boxes, file and font choice. Every one of them goes through here so
// that tests can answer them (see ScriptedUi.h).

#include <QList>
#include <QString>

namespace platform::ui {

// Buttons (flags & 7).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// Icons (flags & 0x70).
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// Default button (flags & 0x300).
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Title of boxes shown without one of their own (an empty title). Until set it is the
// application name of QCoreApplication.
void SetAppTitle(const QString &title);
QString AppTitle();

// Modal message box; returns the answer of the button pressed (vbOK ... vbNo).
// Line breaks may be "\r\n" or "\n". The text is shown as plain text.
int MsgBox(const QString &text, int flags = vbOKOnly, const QString &title = QString());

// Modal input box; returns the typed text, or the empty text when cancelled.
QString InputBox(const QString &prompt, const QString &title = QString(),
                 const QString &defaultText = QString());

// Caption of a message-box button by its answer ("&Tak" for vbYes); empty for an unknown answer.
QString ButtonCaption(int answer);

// The answers of the buttons that a flags value shows, left to right.
QList<int> ButtonsOf(int flags);

// File choice. The filter is in the old "Description|*.ext;*.ext2|Other|*.x" form; patterns
// match regardless of case. Returns the chosen path, or the empty text when cancelled.
struct FileDialog
{
    QString title;
    QString folder;      // starting folder
    QString fileName;    // proposed file name
    QString filter;      // "Bazy *.MDB|*.MDB"
    int filterIndex = 0; // entry of the filter chosen first (0 and 1 both mean the first)
    bool mustExist = true; // open only: the file must exist
};
QString GetOpenFileName(const FileDialog &dialog);
QString GetSaveFileName(const FileDialog &dialog);

// Font choice: returns the chosen family name, or the empty text when cancelled.
QString ChooseFontName(const QString &title, const QString &currentName = QString());

// The system beep.
void Beep();
// The beeps since the last ResetForTests (ScriptedUi.h), for tests.
int BeepCount();

} // namespace platform::ui
