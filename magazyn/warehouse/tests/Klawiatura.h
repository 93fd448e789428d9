#pragma once
// Typing into a control key by key, Polish letters too, as the keyboard would.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace magazyn::test {

inline void wpisz(QWidget *pole, const QString &tekst)
{
    for (const QChar c : tekst) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pole, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pole, &release);
    }
}

} // namespace magazyn::test
