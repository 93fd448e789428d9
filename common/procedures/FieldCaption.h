#pragma once
// The caption that names a field on its window.

#include <QString>

class QWidget;

namespace common {

// The caption that names the field on its window, without its letter mark and colon: the label
// whose buddy it is, its label in a form layout, else the label standing left of it on its row;
// "" when none names it.
QString fieldCaption(const QWidget *control);
// "To pole nie może być puste", naming the field by its caption when it has one.
QString emptyFieldMessage(const QWidget *control);

} // namespace common
