#pragma once
// Until the header dialog is connected: the full number of a running number and the year.

#include <QDate>
#include <QString>

namespace magazyn {
inline QString stubPelnyNumer(qint32 numer)
{
    return QString::number(numer) + QLatin1Char('/') + QString::number(QDate::currentDate().year());
}
} // namespace magazyn
