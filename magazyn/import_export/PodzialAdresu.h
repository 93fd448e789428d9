#pragma once
// The DOS program kept a customer's address as one line: its split into street, postal code
// and town by the order of parts the user chose ("Ulica", "Kod", "Miasto").

#include <QString>
#include <QStringList>

namespace magazyn::PodzialAdresu {

// ",", " " and ";".
bool JestSeparatorem(QChar znak);
// Blanks trimmed, then separators dropped from both ends (blanks trimmed after each).
QString ObetnijSeparatory(const QString &tekst);

struct Wynik {
    bool odmowa = false;        // the code ends the address but "Kod" is not the last part
    QString ulica, kod, miasto; // at most 40, 6 and 30 characters
};

// Splits the address by the first three entries of `kolejnosc`; a part not among them
// counts as the first. The postal code is the first NN-NNN standing apart (at the start or after
// a separator, before a separator or the end): house numbers such as "123-125" are none. A rest
// without a separator is the town.
Wynik PodzielAdres(const QString &adres, const QStringList &kolejnosc);

} // namespace magazyn::PodzialAdresu
