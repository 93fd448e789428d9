#pragma once
// Prints of a window as it stands, one line a part, for the tests that pin a window's menus and
// labels: whatever moves, renames, shows or hides a part changes its line.

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace common_shell_test {

// Every action of the menu bar and of its menus, in order, hidden ones included:
// "name|text|flags" (c checkable, h hidden, d disabled, k and the key of a shortcut), "-" for a
// separator; a menu's items follow it indented by two blanks.
inline QStringList odciskMenu(const QMainWindow &okno)
{
    QStringList linie;
    const auto linia = [](const QAction *a, const QString &wciecie) {
        if (a->isSeparator())
            return wciecie + u'-';
        QString flagi;
        if (a->isCheckable())
            flagi += u'c';
        if (!a->isVisible())
            flagi += u'h';
        if (!a->isEnabled())
            flagi += u'd';
        if (!a->shortcut().isEmpty())
            flagi += u'k' + a->shortcut().toString();
        return wciecie + a->objectName() + u'|' + a->text() + u'|' + flagi;
    };
    for (const QAction *a : okno.menuBar()->actions()) {
        linie << linia(a, QString());
        if (const QMenu *m = a->menu())
            for (const QAction *p : m->actions())
                linie << linia(p, QStringLiteral("  "));
    }
    return linie;
}

// Every named label, button and frame of the window, by name (none of them overlaps another, so
// the order they were made in shows nowhere): "name|x,y,w,h|text" with the place in the
// window's own coordinates.
inline QStringList odciskNapisow(const QWidget &okno)
{
    QStringList linie;
    for (const QWidget *w : okno.findChildren<QWidget *>()) {
        QString tekst;
        if (const auto *l = qobject_cast<const QLabel *>(w))
            tekst = l->text();
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            tekst = b->text();
        else if (const auto *f = qobject_cast<const QGroupBox *>(w))
            tekst = f->title();
        else
            continue;
        if (w->objectName().isEmpty())
            continue;
        const QRect r(w->mapTo(&okno, QPoint(0, 0)), w->size());
        linie << QStringLiteral("%1|%2,%3,%4,%5|%6")
                     .arg(w->objectName())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(tekst);
    }
    linie.sort();
    return linie;
}

} // namespace common_shell_test
