#pragma once
// The checks the automation servers of przelewy and kasa make on the items of a call, each
// before anything is opened: a text (null reads as ""), a Boolean that is one, an amount of a
// payment, the company database file, a desk number. Each answers the value or why not.

#include "platform/text/Currency.h"

#include <QJsonValue>
#include <QString>
#include <optional>

namespace pozycje {

// A value, or why the item is not one.
template <class T>
struct Wynik {
    T wartosc{};
    QString odmowa; // "" when the item is good
};

// A text item; Null is the empty text, anything else but a text is refused.
std::optional<QString> tekst(const QJsonValue &v);
// Only true or false.
Wynik<bool> logiczna(const QJsonValue &v, int pozycja);
// The amount of a payment as the wire gives it, refused at or below zero once rounded to grosze.
Wynik<Currency> kwotaPlatnosci(const QJsonValue &v, int pozycja);
// The path of a company database file that is there.
Wynik<QString> plikBazy(const QJsonValue &v, int pozycja);
// A whole number from `od` to `do_`, the range named when it is not.
Wynik<qint32> liczbaZZakresu(const QJsonValue &v, const QString &co, qint32 od, qint32 do_);
// A text of at most `ile` characters, `co` naming it when it is longer.
std::optional<QString> zaDlugi(const QString &tekst, const QString &co, int ile);

} // namespace pozycje
