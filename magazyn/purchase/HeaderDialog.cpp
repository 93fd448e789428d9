/*
 * Composes the full number from two settings, the counter value, the year and the warehouse
 * suffix.
 */
#include "magazyn/purchase/HeaderDialog.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"

#include <QDate>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace magazyn {

QString pelnyNumer(qint32 numer)
{
    // The year is today's, not a document's. Number 12 in 2030 with suffix "M1" and blank settings
    // gives "12/2030/M1".
    QStringList czesci;
    for (const QString &c : {basMain::GetParametr(u"rozszerz1"_s).toString(), QString::number(numer),
                             QString::number(QDate::currentDate().year()), g().RozszerzenieNumeru,
                             basMain::GetParametr(u"rozszerz2"_s).toString()})
        if (!c.trimmed().isEmpty())
            czesci.append(c.trimmed());
    return czesci.join(u'/');
}

} // namespace magazyn
