#pragma once
// The check of a date field when it loses the focus, shared by the report dialogs: an empty
// field passes; a text that is no date is shown in "'<text>' nie jest datą." and the field
// takes the focus back with its text selected.

class QLineEdit;
class QString;

namespace common {

// False (after the message) when the field holds a text that is no date.
bool checkDateField(QLineEdit *field);
// The message of a text that is no date, alone.
void showNotADate(const QString &text);

} // namespace common
