#include "platform/ui/MdiKeys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace platform::ui {

namespace {

bool takesMnemonic(const QWidget *w)
{
    return w->isVisible() && w->isEnabled();
}

bool underlined(const QString &text, int key)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    return !mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(key);
}

bool altLetter(const QKeyEvent *k)
{
    return (k->modifiers() & ~Qt::ShiftModifier) == Qt::AltModifier && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_Z;
}

bool typesText(const QObject *o)
{
    return qobject_cast<const QLineEdit *>(o) || qobject_cast<const QPlainTextEdit *>(o)
        || qobject_cast<const QTextEdit *>(o) || qobject_cast<const QAbstractSpinBox *>(o);
}

class Keys final : public QObject {
public:
    Keys(QMainWindow *window, QMdiArea *area) : QObject(window), m_window(window), m_area(area)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Ctrl+F4 comes as a key, whatever the system's key scheme binds to "Close" (Ctrl+W
            // alone on some desktops), and closes the child below
            if (closesChild(k) && inWindow(watched)) {
                k->accept();
                return true;
            }
            return shortcutOverride(k);
        }
        if (event->type() == QEvent::Hide)
            if (auto *sub = qobject_cast<QMdiSubWindow *>(watched); sub && sub->mdiArea() == m_area)
                QTimer::singleShot(0, this, [this] { keepOneActive(); });
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (m_pending && k->key() == m_key) {
                press(m_pending);
                m_pending = nullptr;
                return true;
            }
            // Alt with a letter no control and no menu took (its button greyed) types nothing
            if (altLetter(k) && typesText(watched))
                return true;
            // Ctrl+Tab in a window with tabs turns its tabs, not the windows
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)
                && turnTabs(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier)))
                return true;
            // Ctrl+F4 closes the child window the focus is in (else the active one), before any
            // control takes it (a list opens its drop-down on F4); the child may still ask and
            // stay, as by its close button
            if (closesChild(k) && inWindow(watched)) {
                QMdiSubWindow *sub = frameOf(QApplication::focusWidget());
                if (!sub)
                    sub = m_area->activeSubWindow();
                if (sub)
                    sub->close();
                return true;
            }
            // F10 that went up to the main window untaken: the menu bar, as Alt gives it
            if (watched == m_window && k->key() == Qt::Key_F10 && k->modifiers() == Qt::NoModifier) {
                tapAlt();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool closesChild(const QKeyEvent *k)
    {
        return k->key() == Qt::Key_F4 && k->modifiers() == Qt::ControlModifier;
    }

    bool inWindow(const QObject *o) const
    {
        const auto *w = qobject_cast<const QWidget *>(o);
        return w && w->window() == m_window;
    }

    // The child window's frame `w` is in, or null.
    QMdiSubWindow *frameOf(QWidget *w) const
    {
        if (!w || w->window() != m_window)
            return nullptr;
        for (; w && w != m_window; w = w->parentWidget())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
                return sub;
        return nullptr;
    }

    // The active child window where the focus is, or null.
    QWidget *activeChild() const
    {
        QMdiSubWindow *sub = frameOf(QApplication::focusWidget());
        return sub ? sub->widget() : nullptr;
    }

    bool shortcutOverride(QKeyEvent *k)
    {
        m_pending = nullptr;
        if ((k->modifiers() & ~Qt::ShiftModifier) != Qt::AltModifier || k->key() < Qt::Key_0
            || k->key() > Qt::Key_Z)
            return false;
        QWidget *child = activeChild();
        if (!child)
            return false;
        const QList<QWidget *> found = mnemonicTargets(child, k->key());
        if (found.isEmpty())
            return false;
        // several take turns, as their shortcuts do: the one after the focused one
        const qsizetype at = found.indexOf(QApplication::focusWidget());
        QWidget *target = found.at(at < 0 ? 0 : (at + 1) % found.size());
        // the key comes as a key press, which goes to the child's control, not to the menu bar
        k->accept();
        m_pending = target;
        m_shared = found.size() > 1;
        m_key = k->key();
        return true;
    }

    // The tabs around the focus in the active child window (else its only tabs shown) one on
    // (back with `back`), to the next one shown and enabled; false where there are none.
    bool turnTabs(bool back) const
    {
        QWidget *child = activeChild();
        QTabWidget *tabs = nullptr;
        for (QWidget *w = QApplication::focusWidget(); child && w && !tabs; w = w == child ? nullptr : w->parentWidget())
            tabs = qobject_cast<QTabWidget *>(w);
        // the focus beside the tabs (a field above them, a button below): the window's one set of tabs
        if (!tabs && child) {
            QList<QTabWidget *> shown;
            for (QTabWidget *t : child->findChildren<QTabWidget *>())
                if (t->isVisible())
                    shown << t;
            if (shown.size() == 1)
                tabs = shown.first();
        }
        if (!tabs || tabs->count() < 2)
            return false;
        const int n = tabs->count();
        for (int step = 1; step < n; ++step) {
            const int i = ((tabs->currentIndex() + (back ? -step : step)) % n + n) % n;
            if (tabs->isTabVisible(i) && tabs->isTabEnabled(i)) {
                tabs->setCurrentIndex(i);
                if (QWidget *page = tabs->widget(i); page && !page->isAncestorOf(QApplication::focusWidget()))
                    tabs->tabBar()->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }

    // As a control's own shortcut: the focus to it, a button pressed; a letter shared only
    // moves the focus.
    void press(QWidget *target) const
    {
        if (target->focusPolicy() & Qt::TabFocus)
            target->setFocus(Qt::ShortcutFocusReason);
        if (auto *b = qobject_cast<QAbstractButton *>(target); b && !m_shared && b->isEnabled())
            b->click();
        if (auto *t = qobject_cast<QTabBar *>(target)) // the tab of the letter after the current one
            for (int n = 1; n <= t->count(); ++n)
                if (const int i = (t->currentIndex() + n) % t->count();
                    t->isTabVisible(i) && t->isTabEnabled(i) && underlined(t->tabText(i), m_key)) {
                    t->setCurrentIndex(i);
                    break;
                }
    }

    // After a child window closed or hid: the one used last of those left takes the keys
    // (never a disabled one, such as the background picture); with none, the main window.
    void keepOneActive() const
    {
        const auto takesKeys = [](const QMdiSubWindow *sub) {
            return sub && sub->isVisible() && sub->isEnabled() && !sub->isMinimized();
        };
        if (takesKeys(m_area->activeSubWindow()) || QApplication::activePopupWidget()
            || QApplication::activeModalWidget())
            return;
        const QList<QMdiSubWindow *> used = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = used.crbegin(); it != used.crend(); ++it)
            if (takesKeys(*it)) {
                m_area->setActiveSubWindow(*it);
                return;
            }
        m_area->setActiveSubWindow(nullptr);
        m_window->setFocus();
    }

    void tapAlt()
    {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(m_window, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &up);
    }

    QMainWindow *m_window;
    QMdiArea *m_area;
    QPointer<QWidget> m_pending;
    bool m_shared = false;
    int m_key = 0;
};

} // namespace

void keysOfMainWindow(QMainWindow *window, QMdiArea *area) { new Keys(window, area); }

QList<QWidget *> mnemonicTargets(QWidget *window, int key)
{
    QList<QWidget *> found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!takesMnemonic(w))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && underlined(b->text(), key))
            found << b;
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy() && takesMnemonic(l->buddy())
                                                       && underlined(l->text(), key))
            found << l->buddy();
        else if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && t->isTabEnabled(i) && underlined(t->tabText(i), key))
                    found << t;
    }
    return found;
}

} // namespace platform::ui
