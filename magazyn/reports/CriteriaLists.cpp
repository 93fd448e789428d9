/*
 * Fills the criteria lists with one query each, turning records into PozycjaListy rows in the
 * order the query gives. Goods carry several ids per row, services and customers one. The customer
 * search works on rows already read and touches no database.
 */
#include "magazyn/reports/CriteriaLists.h"
#include "magazyn/reports/ReportText.h"

#include "platform/db/Database.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace magazyn {

QList<PozycjaListy> listaTowarow(platform::db::Database &db, qint32 magazyn, bool stanyZerowe)
{
    QString sql = u"SELECT t.NAZWA, t.INDEKS, group_concat(t.ID) FROM towary t WHERE t.NR_MAGAZYNU = ?"
                  " GROUP BY t.NAZWA, t.INDEKS"_s;
    // One lot in stock keeps the whole item: with lots holding 0 and 5, the row stays and lists
    // both ids.
    if (!stanyZerowe)
        sql += u" HAVING MAX(t.ILOSC_CALKOWITA) > 0"_s;
    sql += u" ORDER BY t.NAZWA, t.INDEKS"_s;
    QList<PozycjaListy> rows;
    for (auto rs = db.query(sql, {magazyn}); !rs.eof(); rs.next()) {
        PozycjaListy p{tekstPola(rs.value(0)), tekstPola(rs.value(1)), {}};
        for (const QString &id : rs.getString(2).split(u','))
            p.ids << id.toInt();
        // group_concat promises no order here, so "7,3" becomes 3, 7.
        std::sort(p.ids.begin(), p.ids.end());
        rows.append(std::move(p));
    }
    return rows;
}

QList<PozycjaListy> listaUslug(platform::db::Database &db)
{
    QList<PozycjaListy> rows;
    for (auto rs = db.query(u"SELECT ID, NAZWA, INDEKS FROM uslugi ORDER BY INDEKS"_s); !rs.eof(); rs.next())
        rows.append({tekstPola(rs.value(1)), tekstPola(rs.value(2)), {rs.getInt(0)}});
    return rows;
}

QList<PozycjaListy> listaKontrahentow(platform::db::Database &db)
{
    QList<PozycjaListy> rows;
    for (auto rs = db.query(u"SELECT ID, NAZWA FROM kontrahenci ORDER BY NAZWA"_s); !rs.eof(); rs.next())
        rows.append({tekstPola(rs.value(1)), QString(), {rs.getInt(0)}});
    return rows;
}

// The results are indexes into lista, so they hold only while that list is unchanged.
QList<int> szukajKontrahentow(const QList<PozycjaListy> &lista, const QString &szukany)
{
    QList<int> found;
    for (int i = 0; i < lista.size(); ++i)
        if (szukany.isEmpty() || lista.at(i).nazwa.contains(szukany, Qt::CaseInsensitive))
            found << i;
    return found;
}

} // namespace magazyn
