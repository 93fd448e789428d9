#pragma once
// Values of the DOS program's tables as the imports take them, whatever the column's type
// there, and the report of a DOS file that cannot be read.

#include "platform/text/Currency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace platform::dbase {
class DbaseError;
}

namespace magazyn::DaneDos {

// Null gives ""; a number its shortest Polish text ("22", "12,5"); a date dd-mm-yyyy.
QString Tekst(const QVariant &wartosc);
// A number as it is, a text read as an amount; nothing for Null or a text that is no amount.
std::optional<Currency> Kwota(const QVariant &wartosc);
// A whole number of a DOS column (a warehouse number); 0 for Null or no number.
qint16 Liczba(const QVariant &wartosc);

// The reader's refusal in a box titled "Błąd".
void PokazBlad(const platform::dbase::DbaseError &blad);

// "label: count" items of the non-zero counts, joined by ", "; empty when all are zero.
QString Wyliczenie(const QList<std::pair<QString, int>> &pozycje);

} // namespace magazyn::DaneDos
