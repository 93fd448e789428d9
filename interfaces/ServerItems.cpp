/*
 * Turns single JSON items of a call into checked values or into a refusal, most often with a
 * Polish sentence for the caller. The functions keep no state and do not call one another, so a
 * caller may run them in any order. An item's position or name is passed in just to word the
 * refusal.
 */
#include "interfaces/ServerItems.h"

#include "platform/shell/ServerExchange.h"

#include <QFileInfo>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pozycje {

std::optional<QString> tekst(const QJsonValue &v)
{
    if (v.isNull())
        return QString();
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

Wynik<bool> logiczna(const QJsonValue &v, int pozycja)
{
    if (!v.isBool())
        return {false, u"Pozycja %1 nie jest wartością logiczną (prawda albo fałsz)."_s.arg(pozycja)};
    return {v.toBool(), {}};
}

Wynik<Currency> kwotaPlatnosci(const QJsonValue &v, int pozycja)
{
    const std::optional<Currency> kwota = platform::shell::amountFromWire(v);
    if (!kwota)
        return {{}, u"Pozycja %1 nie jest kwotą."_s.arg(pozycja)};
    // Rounding decides this test and exactness the next: 0.004 rounds to 0.00 and is refused here
    // as not above zero, while 0.005 rounds to 0.01, passes, and is refused below for its third
    // decimal place.
    if (kwota->roundHalfAwayFromZero(2) <= Currency())
        return {{}, u"Kwota płatności musi być większa od zera (podano %1)."_s.arg(v.toString())};
    if (kwota->roundHalfAwayFromZero(2) != *kwota)
        return {{}, u"Kwota płatności %1 ma więcej niż dwa miejsca po przecinku."_s.arg(v.toString())};
    return {*kwota, {}};
}

Wynik<QString> plikBazy(const QJsonValue &v, int pozycja)
{
    if (!v.isString())
        return {{}, u"Pozycja %1 nie jest ścieżką bazy danych."_s.arg(pozycja)};
    const QString plik = v.toString();
    if (plik.trimmed().isEmpty())
        return {{}, u"Nie podano ścieżki bazy danych."_s};
    if (QFileInfo(plik).isDir())
        return {{}, u"„%1” to folder, a nie plik bazy danych firmy. Podaj ścieżkę pliku bazy danych."_s.arg(plik)};
    if (!QFileInfo(plik).isFile())
        return {{}, u"Nie ma pliku bazy danych „%1”."_s.arg(plik)};
    return {plik, {}};
}

Wynik<qint32> liczbaZZakresu(const QJsonValue &v, const QString &co, qint32 od, qint32 do_)
{
    const double d = v.toDouble();
    if (v.isDouble() && d >= od && d <= do_ && d == std::trunc(d))
        return {qint32(d), {}};
    const QString podano = v.isDouble() ? u" (podano %1)"_s.arg(QString::number(d, 'g', 17)) : QString();
    return {0, u"%1 musi być liczbą całkowitą od %2 do %3%4."_s.arg(co).arg(od).arg(do_).arg(podano)};
}

std::optional<QString> zaDlugi(const QString &tekst, const QString &co, int ile)
{
    if (tekst.size() <= ile)
        return std::nullopt;
    return u"%1 ma %2 znaków, a może mieć najwyżej %3."_s.arg(co).arg(tekst.size()).arg(ile);
}

} // namespace pozycje
