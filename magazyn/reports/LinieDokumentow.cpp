/*
 * Document lines are read in two passes over the same tables: first those of the chosen documents,
 * then those of the documents that chosen corrections replace. The callback gets every line as it
 * is read and must apply the sign itself. For a line corrected from 10 pieces to 8 it sees 8 with
 * 1, then 10 with -1, which sums to -2.
 */
#include "magazyn/reports/LinieDokumentow.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;
using common::SqlFragment;

namespace magazyn {

QString zKorygowanym(const QString &dokumenty)
{
    return u" LEFT JOIN %1 p ON d.KOREKTA_DO_DOKUMENTU <> 0 AND p.ID = d.KOREKTA_DO_DOKUMENTU"_s.arg(dokumenty);
}

void czytajLinie(platform::db::Database &db, const OdczytLinii &o,
                 const std::function<void(const platform::db::RecordSet &rs, int znak)> &wiersz)
{
    // The columns' own "%1" is replaced beforehand, because arg does not look for markers inside
    // the texts it inserts.
    const SqlFragment chosen =
        SqlFragment{u"SELECT %1 FROM %2 d INNER JOIN %3 l ON l.NR_LISTY = d.LISTA_TOWAROWA%4 WHERE "_s.arg(
            QString(o.kolumny).replace(u"%1"_s, u"d"_s), o.dokumenty, o.linie, o.zlaczenia)}
        + o.warunek;
    for (auto rs = db.query(chosen.sql, chosen.params); !rs.eof(); rs.next())
        wiersz(rs, 1);
    // The condition still tests d, the correction, while the lines come from the list of p, so the
    // correction's date decides the period.
    const SqlFragment corrected =
        SqlFragment{u"SELECT %1 FROM %2 d INNER JOIN %2 p ON p.ID = d.KOREKTA_DO_DOKUMENTU"
                    " INNER JOIN %3 l ON l.NR_LISTY = p.LISTA_TOWAROWA%4 WHERE d.KOREKTA_DO_DOKUMENTU <> 0 AND "_s.arg(
                        QString(o.kolumny).replace(u"%1"_s, u"p"_s), o.dokumenty, o.linie, o.zlaczenia)}
        + o.warunek;
    for (auto rs = db.query(corrected.sql, corrected.params); !rs.eof(); rs.next())
        wiersz(rs, -1);
}

} // namespace magazyn
