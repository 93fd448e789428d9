#pragma once
// The Alt letters of a main window and its windows as a clerk meets them: every menu and item
// underlined with a letter of its own in its row, and no two controls of a window sharing one
// (a shared letter only moves the focus between them).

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

// "window: letter X: a, b" of each letter several controls of the window that are not hidden
// share (buttons, labels with a buddy, tabs), enabled or not: each one's letter works once it
// is enabled.
inline QStringList windowLetterFaults(QWidget *window)
{
    QMap<QString, QStringList> byLetter;
    const auto add = [&](const QString &text, const QString &name) {
        if (const QKeySequence letter = QKeySequence::mnemonic(text); !letter.isEmpty())
            byLetter[letter.toString()] << name;
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(b->text(), b->objectName());
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            add(l->text(), l->buddy()->objectName());
        else if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    add(t->tabText(i), t->tabText(i));
    }
    QStringList faults;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        if (it.value().size() > 1)
            faults << window->objectName() + QStringLiteral(": letter ") + it.key() + QStringLiteral(": ")
                          + it.value().join(QStringLiteral(", "));
    return faults;
}

} // namespace testing_support
