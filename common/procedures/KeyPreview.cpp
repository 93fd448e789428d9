/*
 * Attaches key and focus handling to windows and fields through Qt event filters, and gives the
 * common answers to function keys, Enter and Esc. Each filter object is a child of the widget it
 * serves, so it is deleted with that widget and nobody else has to keep it. The functions at the
 * end ask the user before typed data is dropped.
 */
#include "common/procedures/KeyPreview.h"
#include "common/procedures/UnsavedTyping.h"

#include "common/procedures/basSprawdz.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace common {

namespace {

// Sits as a filter on the window and on every widget below it, because a key press is delivered to
// the focused control and not to the window. Controls added later are picked up from the
// ChildAdded event of their watched parent.
class KeyPreview final : public QObject {
public:
    KeyPreview(QWidget *window, std::function<bool(QKeyEvent *)> handler)
        : QObject(window), m_handler(std::move(handler))
    {
        watch(window);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                watch(w);
        } else if (event->type() == QEvent::KeyPress && !m_inside && watched == receiver()) {
            // a key a control leaves goes on to its parents: the handler sees it once, where
            // the keyboard sends it
            m_inside = true; // the handler may move the focus and send keys itself
            const bool taken = m_handler(static_cast<QKeyEvent *>(event));
            // While the handler runs, key presses it sends go straight to the controls; without
            // the flag they would call the handler again from within itself.
            m_inside = false;
            if (taken)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Descends the whole subtree, so a panel added with its controls already inside is covered
    // too. Installing the filter twice on a widget does no harm, as Qt keeps it only once.
    void watch(QWidget *w)
    {
        w->installEventFilter(this);
        for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            watch(child);
    }

    // The control with the focus, or the window when none of its controls has it.
    QWidget *receiver() const
    {
        // The cast relies on the constructor having made the window this object's parent.
        auto *window = static_cast<QWidget *>(parent());
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == window || window->isAncestorOf(focus)) ? focus : window;
    }

    std::function<bool(QKeyEvent *)> m_handler;
    bool m_inside = false;
};

class CharFilter final : public QObject {
public:
    CharFilter(QWidget *field, int mode) : QObject(field), m_mode(mode) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            // Keys without text, such as the arrows, and control characters below 0x20, such as
            // Backspace (0x08) or Tab (0x09), skip the check, so editing and moving still work in
            // any mode.
            if (text.size() == 1 && text.at(0).unicode() >= 0x20
                && basSprawdz::FiltrKlawisza(text.at(0).unicode(), m_mode) == 0)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_mode;
};

// The check runs before the field handles the event itself, and the event is then passed on, so
// the check cannot hold back the loss of focus by a return value. An empty function is allowed.
class LeaveCheck final : public QObject {
public:
    LeaveCheck(QWidget *field, std::function<void()> check) : QObject(field), m_check(std::move(check)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // the focus going to another control, not to another window or a menu
        if (event->type() == QEvent::FocusOut && m_check) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_check();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_check;
};

} // namespace

void podgladKlawiszy(QWidget *okno, std::function<bool(QKeyEvent *)> handler)
{
    new KeyPreview(okno, std::move(handler));
}

void filtrKlawiszy(QWidget *pole, int tryb) { pole->installEventFilter(new CharFilter(pole, tryb)); }

void przyWyjsciu(QWidget *pole, std::function<void()> sprawdz)
{
    pole->installEventFilter(new LeaveCheck(pole, std::move(sprawdz)));
}

bool klawiszeOkna(QWidget *okno, QKeyEvent *event, int tryb)
{
    int key = event->key();
    // A result of 0 from basSprawdz means the key was used up. F5 to F10 are decided here alone:
    // one not used is reported as not taken.
    if (key >= Qt::Key_F5 && key <= Qt::Key_F10)
        return basSprawdz::KlawiszeFormy(okno, key, tryb) == 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return basSprawdz::NastepnePole(okno) == 0;
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The name is compared without regard to case. A disabled cmdanuluj is passed over, and
        // Esc then closes the window.
        for (auto *b : okno->findChildren<QAbstractButton *>())
            if (b->objectName().compare(QStringLiteral("cmdanuluj"), Qt::CaseInsensitive) == 0 && b->isEnabled()) {
                b->click();
                return true;
            }
        // nothing being typed to cancel: Esc leaves the window, as its close box does
        platform::ui::closeWindow(okno);
        return true;
    }
    return false;
}

// True means the typed data may go; with nothing typed no question is asked. `zamknac` only
// chooses the verb of the question, closing or clearing is left to the caller.
bool PorzucicWpisane(bool wpisane, const QString &coNieZapisane, bool zamknac)
{
    if (!wpisane)
        return true;
    const QString pytanie = coNieZapisane + u" nie został zapisany.\r\n"_s
                            + (zamknac ? u"Zamknąć"_s : u"Wyczyścić"_s)
                            + u" okno bez zapisania wpisanych danych?"_s;
    // "No" is the default button, so a hasty Enter keeps the data.
    return platform::ui::MsgBox(pytanie, platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2)
           == platform::ui::vbYes;
}

// Answers true even when the user chooses to keep the data, so Esc counts as handled in every
// case.
bool EscWEdytorze(QWidget *okno, bool wpisane, const QString &coNieZapisane, const std::function<void()> &anuluj)
{
    if (!wpisane)
        platform::ui::closeWindow(okno);
    else if (PorzucicWpisane(true, coNieZapisane, false))
        anuluj();
    return true;
}

} // namespace common
