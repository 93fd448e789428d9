/*
 * Holds small conversions between user text, database values and display text, with a file test
 * and a row count. Texts are trimmed before they are judged, so blanks alone count as empty in
 * paths and address parts.
 */
#include "common/procedures/basCommon.h"
#include "common/procedures/StreetAddress.h"

#include "platform/db/Database.h"
#include "platform/text/ValueText.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace common::basCommon {

bool PlikIstnieje(const QString &sciezka)
{
    QString path = UsunCudzyslowy(sciezka);
    if (path.endsWith(u'\\') || path.endsWith(u'/'))
        path.chop(1);
    // The path `C:\dane\` is tested as `C:\dane`, and a folder is turned away here.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

QString UsunCudzyslowy(const QString &tekst)
{
    const QString t = tekst.trimmed();
    // Two characters at least, or a lone quote would count as both the opening and the closing
    // one.
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2);
    return t;
}

qint16 BoolNaInt(bool wartosc) { return wartosc ? 1 : 0; }

bool IntNaBool(qint16 wartosc) { return wartosc == 1; }

qint32 IloscRekordow(platform::db::Database &db, const QString &sql, const QVariantList &parametry)
{
    return db.scalar(u"SELECT COUNT(*) FROM ("_s + sql + u")"_s, parametry).toInt();
}

QString UlicaZNumerem(const QString &ulica, const QString &dom, const QString &lokal)
{
    // The outer trim takes away the joining blank when one side is empty: no street and house "5"
    // give "5".
    QString t = (ulica.trimmed() + u' ' + dom.trimmed()).trimmed();
    if (!lokal.trimmed().isEmpty())
        t += u'/' + lokal.trimmed();
    return t;
}

QString BezNull(const QVariant &wartosc)
{
    if (!wartosc.isValid() || wartosc.isNull())
        return {};
    return platform::text::formatValue(wartosc);
}

bool RcPusty(const platform::db::RecordSet &rs) { return rs.eof(); }

} // namespace common::basCommon
