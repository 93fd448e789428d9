#include "platform/ui/ScriptedUi.h"

#include "platform/ui/BusyPointer.h"
#include "platform/ui/UiState.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace platform::ui {

namespace detail {

UiState &state()
{
    static UiState s;
    return s;
}

namespace {

QString kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return u"message box"_s;
    case DialogKind::Input: return u"input box"_s;
    case DialogKind::OpenFile: return u"open-file dialog"_s;
    case DialogKind::SaveFile: return u"save-file dialog"_s;
    case DialogKind::Font: return u"font dialog"_s;
    }
    return {};
}

bool isFile(DialogKind kind)
{
    return kind == DialogKind::OpenFile || kind == DialogKind::SaveFile;
}

bool sameKind(DialogKind scripted, DialogKind shown)
{
    return scripted == shown || (isFile(scripted) && isFile(shown));
}

QString unifiedBreaks(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

void report(const QString &text)
{
    auto &handler = state().failureHandler;
    if (!handler)
        throw std::logic_error(text.toStdString());
    handler(text);
}

ScriptedUi::Rule &rule()
{
    static ScriptedUi::Rule r;
    return r;
}

} // namespace

int harmlessAnswer(const QList<int> &buttons)
{
    for (int preferred : {2 /*Cancel*/, 7 /*No*/})
        if (buttons.contains(preferred))
            return preferred;
    return buttons.isEmpty() ? 1 : buttons.first();
}

void answerScripted(ShownDialog &dialog, const QList<int> &buttons)
{
    UiState &s = state();
    if (rule()) {
        const QString broken = rule()();
        if (!broken.isEmpty())
            report(broken + u": "_s + ScriptedUi::describe(dialog));
    }
    QString problem;
    if (s.script.isEmpty()) {
        problem = u"unexpected "_s;
    } else if (!sameKind(s.script.first().kind, dialog.kind)) {
        problem = u"scripted answer is for: %1; got "_s
                      .arg(kindName(s.script.first().kind));
    } else {
        const ScriptedAnswer next = s.script.takeFirst();
        if (!next.mustContain.isEmpty()
            && !unifiedBreaks(dialog.text).contains(unifiedBreaks(next.mustContain))) {
            problem = u"expected a text containing \"%1\"; got "_s
                          .arg(next.mustContain);
        } else if (dialog.kind == DialogKind::Message && !buttons.contains(next.answer)) {
            problem = u"scripted answer %1 is not a button of "_s.arg(next.answer);
        } else {
            if (next.whileShown)
                next.whileShown();
            dialog.answer = next.answer;
            dialog.answerText = next.answerText;
            s.log.append(dialog);
            return;
        }
    }
    dialog.answer = dialog.kind == DialogKind::Message ? harmlessAnswer(buttons) : 0;
    dialog.answerText.clear();
    s.log.append(dialog);
    report(problem + ScriptedUi::describe(dialog));
}

} // namespace detail

using detail::state;

void ScriptedUi::setActive(bool on) { state().scripted = on; }

bool ScriptedUi::active() { return state().scripted; }

void ScriptedUi::expect(int answer) { expectText(QString(), answer); }

void ScriptedUi::expectText(const QString &part, int answer, std::function<void()> whileShown)
{
    state().script.append({DialogKind::Message, answer, QString(), part, std::move(whileShown)});
}

void ScriptedUi::expectInput(const QString &text) { expectInputText(QString(), text); }

void ScriptedUi::expectInputText(const QString &part, const QString &text, std::function<void()> whileShown)
{
    state().script.append({DialogKind::Input, 0, text, part, std::move(whileShown)});
}

void ScriptedUi::expectFile(const QString &path)
{
    state().script.append({DialogKind::OpenFile, 0, path, QString(), {}});
}

void ScriptedUi::expectFont(const QString &family)
{
    state().script.append({DialogKind::Font, 0, family, QString(), {}});
}

const QList<ShownDialog> &ScriptedUi::log() { return state().log; }

QStringList ScriptedUi::shownTexts()
{
    QStringList texts;
    for (const ShownDialog &d : state().log)
        texts.append(d.text);
    return texts;
}

qsizetype ScriptedUi::pending() { return state().script.size(); }

void ScriptedUi::clear()
{
    state().script.clear();
    state().log.clear();
}

void ScriptedUi::setRule(Rule r) { detail::rule() = std::move(r); }

void ScriptedUi::setFailureHandler(FailureHandler handler)
{
    state().failureHandler = std::move(handler);
}

QString ScriptedUi::describe(const ShownDialog &dialog)
{
    return u"%1 \"%2\": %3"_s
        .arg(detail::kindName(dialog.kind), dialog.title, dialog.text);
}

void ResetForTests()
{
    // Take the pointer back first: it needs the old count to know what it set.
    detail::UiState &s = state();
    s.busyCount = 0;
    RefreshBusyPointer();
    s = detail::UiState();
}

} // namespace platform::ui
