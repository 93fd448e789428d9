#pragma once
// One line per control of a window built in code:
//
//     chkdokumenty = make<QCheckBox>(this, "chkdokumenty", u"Dokumenty"_s);
//
// The control is made with its parent and its object name (which the tests find it by),
// and given its caption: the text of buttons, boxes and labels, the title of a group box.

#include "platform/ui/Twips.h"

#include <QString>
#include <QVariant>
#include <array>
#include <cstddef>

class QAbstractButton;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform::ui {

// An option button of a group (its button group, else the option buttons of its parent) that Tab
// reaches only while it is the chosen one, so Tab lands on the option shown chosen and the arrows
// from there choose, whatever the group was given or had focused before. A group with none chosen
// keeps every button on the Tab path.
void tabToChosenOption(QAbstractButton *option);

template <typename T>
T *make(QWidget *parent, const char *objectName, const QString &caption = QString())
{
    auto *control = new T(parent);
    control->setObjectName(QString::fromLatin1(objectName));
    if constexpr (requires { control->setAutoExclusive(true); }) // an option button takes the rule of its group
        if (control->autoExclusive())
            tabToChosenOption(control);
    if (!caption.isNull()) {
        if constexpr (requires { control->setText(caption); })
            control->setText(caption);
        else if constexpr (requires { control->setTitle(caption); })
            control->setTitle(caption);
        else
            control->setWindowTitle(caption);
    }
    return control;
}

// Element `index` of a control array: the array's object name, its index in the property
// "Index", as the old arrays' elements are:
//
//     chkmiesiac[i] = make<QCheckBox>(ramka, "chkmiesiac", i, NazwaMiesiaca(i + 1));
template <typename T>
T *make(QWidget *parent, const char *arrayName, int index, const QString &caption = QString())
{
    T *control = make<T>(parent, arrayName, caption);
    control->setProperty("Index", index);
    return control;
}

// A control array: one control per caption, all of the object name `name` with their index in
// the property "Index", one below another from (left, top), `step` twips apart.
template <typename T, std::size_t N>
void controlArray(QWidget *parent, const char *name, const QString (&captions)[N], std::array<T *, N> &controls,
                  int left, int top, int step, int width, int height = 300)
{
    for (std::size_t i = 0; i < N; ++i) {
        controls[i] = make<T>(parent, name, int(i), captions[i]);
        controls[i]->setGeometry(twRect(left, top + step * int(i), width, height));
    }
}

// Gives a text field laid out by a layout at least the width that its length needs: its
// maximum length in digits of its font, or `shown` digits for a longer (or unlimited) text.
void fitToLength(QLineEdit *field, int shown = 24);

// Shows a stored text whole: a field's length limit holds only what is typed, so a longer
// text grows the limit instead of being cut (and then stored cut); a text within the limit
// the field was made with brings that limit back.
void setWholeText(QLineEdit *field, const QString &text);

// A field the user does not change (disabled), shown on a grey background in the normal text
// colour, so its value stays readable.
void showGreyedReadable(QWidget *field);

// A box of several lines takes no tab character: Tab and Shift+Tab leave it for the next or the
// previous field, and so do Ctrl+Tab and Ctrl+Shift+Tab (which switch no window from there).
void tabLeavesBox(QPlainTextEdit *box);

} // namespace platform::ui
