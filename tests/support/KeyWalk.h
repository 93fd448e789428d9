#pragma once
// A clerk's keyboard in tests: text typed key by key into a control (Polish letters too), and a
// walk through a window's fields with one key (Enter or Tab), each step naming the field the
// focus must be on before its text is typed and the key pressed.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

namespace testing_support {

// The object name of the control with the keyboard focus, "(none)" without one.
inline QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

// A key where the keyboard sends it: to an open menu, else to the control with the focus, else
// to the active window.
inline void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *w = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    QTest::keyClick(w ? w : QApplication::activeWindow(), Qt::Key(key), modifiers);
}

// Types `text` key by key, each key to the control with the focus as the keyboard sends it (a
// grid's first key opens its cell's editor, which takes the next).
inline void typeKeys(const QString &text)
{
    for (const QChar c : text) {
        QWidget *w = QApplication::focusWidget();
        if (!w) {
            ADD_FAILURE() << "no control has the focus for " << text.toStdString();
            return;
        }
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(w, char(c.unicode()));
        else // Polish letters have no key code of their own here
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

struct KeyStep {
    const char *field; // object name of the control that must have the focus
    const char *text;  // typed there (UTF-8), then the key
};

// From the control with the focus: each step's field must have the focus, gets its text and
// the key. False (with the test failed) at the first step found elsewhere.
inline bool walkKeys(std::initializer_list<KeyStep> steps, Qt::Key key)
{
    int n = 0;
    for (const KeyStep &s : steps) {
        ++n;
        QWidget *w = QApplication::focusWidget();
        if (!w || w->objectName() != QString::fromLatin1(s.field)) {
            ADD_FAILURE() << "step " << n << ": the focus is on " << focusName().toStdString() << ", not on "
                          << s.field;
            return false;
        }
        typeKeys(QString::fromUtf8(s.text));
        QTest::keyClick(w, key);
    }
    return true;
}

} // namespace testing_support
