#pragma once
// Program-wide values of platform/ui, all in one place; ResetForTests() restores them.

#include "platform/ui/ScriptedUi.h"

#include <QList>
#include <QString>

namespace platform::ui::detail {

struct ScriptedAnswer
{
    DialogKind kind = DialogKind::Message;
    int answer = 0;
    QString answerText;
    QString mustContain; // empty: any text
    std::function<void()> whileShown; // runs before the answer is given
};

struct UiState
{
    QString appTitle;              // empty: the application name
    int busyCount = 0;
    int beeps = 0;                 // beeps since the last reset, for tests
    bool overrideCursorSet = false;
    bool scripted = false;
    QList<ScriptedAnswer> script;
    QList<ShownDialog> log;
    ScriptedUi::FailureHandler failureHandler;
};

UiState &state();

} // namespace platform::ui::detail

namespace platform::ui::detail {

// Scripted mode: answers the dialog from the script (or harmlessly, after reporting it) and
// logs it. `buttons` are the answers a message box offers.
// Cancel, else No, else the first button (the answer of a box closed without a button).
int harmlessAnswer(const QList<int> &buttons);

void answerScripted(ShownDialog &dialog, const QList<int> &buttons = {});

} // namespace platform::ui::detail
