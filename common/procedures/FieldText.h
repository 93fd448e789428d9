#pragma once
// The text of a field, whatever kind of control holds it (line edit, combo box, text edit,
// label), as the checks and helpers read and write it.

#include "common/checks/FieldChecks.h"

#include <QString>

class QWidget;

namespace common {

// The control's text; the empty text for a control without one.
QString fieldText(const QWidget *control);
// Replaces the control's text; false for a control without one.
bool setFieldText(QWidget *control, const QString &text);

} // namespace common
