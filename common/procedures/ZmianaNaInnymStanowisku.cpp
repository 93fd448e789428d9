#include "common/procedures/ZmianaNaInnymStanowisku.h"

using namespace Qt::StringLiterals;

namespace common {

QString TekstZmianyNaInnymStanowisku(const QString &ten, Rodzaj rodzaj, const QString &zapisany)
{
    const QString zostal = rodzaj == Rodzaj::Meski ? u"został"_s
        : rodzaj == Rodzaj::Zenski                 ? u"została"_s
                                                   : u"zostały"_s;
    const QString zmieniony = rodzaj == Rodzaj::Meski ? u"zmieniony"_s
        : rodzaj == Rodzaj::Zenski                    ? u"zmieniona"_s
                                                      : u"zmienione"_s;
    return u"%1 %2 w międzyczasie %3 na innym stanowisku. Zmiany nie zostały zapisane.\r\n%4"_s.arg(
        ten, zostal, zmieniony, zapisany);
}

QString OpisZapisanego(const QString &zapisany, const QStringList &czesci)
{
    QStringList niepuste;
    for (const QString &c : czesci)
        if (!c.trimmed().isEmpty())
            niepuste << c.trimmed();
    return u"%1: %2."_s.arg(zapisany, niepuste.join(u", "_s));
}

QString CzescOpisu(const QString &przed, const QString &wartosc)
{
    return wartosc.trimmed().isEmpty() ? QString() : przed + u' ' + wartosc.trimmed();
}

} // namespace common
