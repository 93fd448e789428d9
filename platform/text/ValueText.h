#pragma once
// A value as text, the way the old engine turned any value into a string (a field
// shown in a grid, a number assigned to a text field): decimal comma, no grouping,
// dates dd-mm-yyyy. The one place this conversion lives.

#include <QString>

class QVariant;

namespace platform::text {

// How a Yes/No value reads: the engine's conversion ("True"/"False") or the
// grid's words ("Tak"/"Nie").
enum class BoolText { TrueFalse, TakNie };

// Null and invalid -> ""            bool -> by `bools`
// integers -> digits                 Currency -> shortest, "1234,5"
// double/float -> 15 significant digits with a comma ("0,1", "1234,5")
// QDate -> "dd-mm-yyyy"              QDateTime -> "dd-mm-yyyy HH:mm:ss"
// QString -> itself                  anything else -> QVariant::toString()
QString formatValue(const QVariant &value, BoolText bools = BoolText::TrueFalse);

} // namespace platform::text
