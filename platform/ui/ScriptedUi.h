#pragma once
// Test hook of platform/ui. While scripted mode is on (every test binary turns it on), no
// dialog is shown: each MsgBox, InputBox, file or font dialog takes the next scripted answer and
// is written to the log. A dialog with no scripted answer left, or one that does not match what
// was scripted, is reported to the failure handler (the test main makes it a test failure that
// quotes the dialog's text) and gets a harmless answer: Cancel, else No, else the first button;
// the empty text for input, file and font dialogs. A test that ends with scripted answers
// left over fails as well. Scripted answers and the log start empty in every test.
//
//   ScriptedUi::expect(vbYes);                       // next message box answers Yes
//   ScriptedUi::expectText(u"Zakończyć"_s, vbNo);    // ... and must contain that text
//   ScriptedUi::expectText(u"Kontynuować"_s, vbYes, [] { ... }); // ... and meanwhile this runs
//   ScriptedUi::expectInput(u"12,5"_s);              // next input box
//   ScriptedUi::expectFile(path);                    // next open/save dialog ("" = cancel)
//   EXPECT_EQ(ScriptedUi::log().size(), 1);

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::ui {

enum class DialogKind { Message, Input, OpenFile, SaveFile, Font };

// One dialog as it was shown, with its answer.
struct ShownDialog
{
    DialogKind kind = DialogKind::Message;
    QString text;        // message or prompt; filter of a file dialog
    QString title;       // title as shown (the application title when none was given)
    int flags = 0;       // message box flags
    QString defaultText; // proposed answer of an input box, file name or font
    int answer = 0;      // message box answer
    QString answerText;  // input, path or font answered ("" = cancelled)
};

class ScriptedUi
{
public:
    ScriptedUi() = delete;

    // Scripted mode on or off. Off shows real dialogs (for a test that drives one itself).
    static void setActive(bool on);
    static bool active();

    // Next message box answers `answer`.
    static void expect(int answer);
    // Next message box must contain `part` in its text, and answers `answer`; `whileShown`, when
    // given, runs while the box is up, before the answer (what happens elsewhere meanwhile:
    // another program saving into the same company while the user reads the box).
    static void expectText(const QString &part, int answer, std::function<void()> whileShown = {});
    // Next input box answers `text` ("" = Cancel).
    static void expectInput(const QString &text);
    // Next input box must contain `part` in its prompt, and answers `text`; `whileShown` as above.
    static void expectInputText(const QString &part, const QString &text, std::function<void()> whileShown = {});
    // Next open or save dialog answers `path` ("" = Cancel).
    static void expectFile(const QString &path);
    // Next font dialog answers `family` ("" = Cancel).
    static void expectFont(const QString &family);

    // Dialogs shown since the last clear, oldest first.
    static const QList<ShownDialog> &log();
    // Their texts only.
    static QStringList shownTexts();
    // Scripted answers not used yet.
    static qsizetype pending();
    // Drops the scripted answers and the log.
    static void clear();

    // Receives the report of an unexpected or mismatched dialog. Without a handler such a
    // dialog throws std::logic_error with the report.
    using FailureHandler = std::function<void(const QString &report)>;
    static void setFailureHandler(FailureHandler handler);

    // A rule every dialog must keep, asked before each one is answered: a non-empty result
    // says how the dialog breaks it and goes to the failure handler with the dialog; the
    // dialog is then answered as scripted. (The test main: no box while a write transaction
    // is open.) Kept over ResetForTests.
    using Rule = std::function<QString()>;
    static void setRule(Rule rule);

    // Report text of a dialog for failure messages: kind, title and text.
    static QString describe(const ShownDialog &dialog);
};

// Puts every program-wide value of platform/ui back to its start: application title, busy
// count (pointer restored), scripted mode off, scripted answers, log, failure handler.
void ResetForTests();

} // namespace platform::ui
