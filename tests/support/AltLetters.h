#pragma once
// The Alt letters of a main window and its windows as a clerk meets them: every menu and item
// underlined with a letter of its own in its row, and no two controls of a window sharing one
// (a shared letter only moves the focus between them), and the letters a window's own buttons
// and tabs take free of its other controls and of the menu bar.

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <algorithm>

namespace testing_support {

// "where: text" of each shown item without an Alt letter, "where: letter X: a, b" of each
// letter two shown items of one row share; the menu bar first, then each of its menus.
inline QStringList menuLetterFaults(const QMainWindow &window)
{
    QStringList faults;
    const auto row = [&](const QString &where, const QList<QAction *> &actions) {
        QMap<QString, QStringList> byLetter;
        for (const QAction *a : actions) {
            if (!a->isVisible() || a->isSeparator() || a->objectName().isEmpty())
                continue;
            const QKeySequence letter = QKeySequence::mnemonic(a->text());
            if (letter.isEmpty())
                faults << where + QStringLiteral(": ") + a->text();
            else
                byLetter[letter.toString()] << a->text();
        }
        for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
            if (it.value().size() > 1)
                faults << where + QStringLiteral(": letter ") + it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    };
    row(QStringLiteral("menu bar"), window.menuBar()->actions());
    for (const QAction *a : window.menuBar()->actions())
        if (a->isVisible() && a->menu())
            row(a->text(), a->menu()->actions());
    return faults;
}

// A caption as it is shown: its letter's '&' gone.
inline QString shownText(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    return caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The Alt letters of the controls of `window` that are not hidden (buttons, labels with a buddy,
// tabs), enabled or not, since each one's letter works once it is enabled; with `menuBar` the
// titles of its menus shown too (the main window's bar counts while its child window is open);
// with `enabledOnly` only those a letter reaches now. Each letter ("" for none) with the
// captions, as shown, that take it.
inline QMap<QString, QStringList> windowLetters(QWidget *window, const QMenuBar *menuBar = nullptr,
                                              bool enabledOnly = false)
{
    QMap<QString, QStringList> byLetter;
    const auto add = [&](const QString &text) {
        if (!text.isEmpty())
            byLetter[QKeySequence::mnemonic(text).toString()] << shownText(text);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || (enabledOnly && !w->isEnabled()))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(b->text());
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            add(l->text());
        else if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    add(t->tabText(i));
    }
    if (menuBar)
        for (const QAction *a : menuBar->actions())
            if (a->isVisible())
                add(a->text());
    return byLetter;
}

// "window: letter X: a, b" of each letter several controls of the window that are not hidden
// share (windowLetters).
inline QStringList windowLetterFaults(QWidget *window)
{
    const QMap<QString, QStringList> byLetter = windowLetters(window);
    QStringList faults;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        if (!it.key().isEmpty() && it.value().size() > 1)
            faults << window->objectName() + QStringLiteral(": letter ") + it.key() + QStringLiteral(": ")
                          + it.value().join(QStringLiteral(", "));
    return faults;
}

// "caption: no letter", "caption: letter X: a, b" or "caption: not shown" for each of `captions`
// (as shown) that has no Alt letter in `window` of its own: no other control the letter reaches
// there (shown and enabled) and no title of `menuBar` takes it.
inline QStringList ownLetterFaults(QWidget *window, const QMenuBar *menuBar, const QStringList &captions)
{
    const QMap<QString, QStringList> all = windowLetters(window, menuBar),
                                     reached = windowLetters(window, menuBar, true);
    QStringList faults;
    for (const QString &caption : captions) {
        const auto it = std::find_if(all.cbegin(), all.cend(),
                                     [&](const QStringList &takers) { return takers.contains(caption); });
        if (it == all.cend()) {
            faults << caption + QStringLiteral(": not shown");
            continue;
        }
        if (it.key().isEmpty()) {
            faults << caption + QStringLiteral(": no letter");
            continue;
        }
        QStringList others = reached.value(it.key());
        others.removeOne(caption);
        if (!others.isEmpty())
            faults << caption + QStringLiteral(": letter ") + it.key() + QStringLiteral(": ") + others.join(QStringLiteral(", "));
    }
    return faults;
}

} // namespace testing_support
