#include "przelewy/reports/ListyPrzelewow.h"

#include "przelewy/transfers/basPrzelewy.h"

#include "common/print/basPrint.h"
#include "common/procedures/basForm.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"

using namespace Qt::StringLiterals;

namespace przelewy {

namespace {

const QString Crlf = u"\r\n"_s;
const QString Odstep = QString(20, u' ');

bool maListe(qint16 ktory) { return ktory >= 0 && ktory < IloscListPrzelewow; }

// The company's name and its address line; empty texts where the row gives none.
QStringList adresFirmy(platform::db::Database &db)
{
    QStringList pola(6);
    try {
        auto rs =
            db.query(u"SELECT NAZWA, KOD, MIASTO, ULICA, NR_DOMU, NR_LOKALU FROM FIRMA ORDER BY rowid LIMIT 1"_s);
        for (int i = 0; !rs.eof() && i < 6; ++i)
            pola[i] = rs.getString(i);
    } catch (const platform::db::DbError &) {
        // the heading is built all the same
    }
    return pola;
}

} // namespace

QList<common::ListColumn> KolumnyListyPrzelewow()
{
    return {{u"LP"_s, 800, 0},
            {u"Data"_s, 1100, 0},
            {u"Kontrahent"_s, 2500, 0},
            {u"Treść"_s, 2500, 0},
            {u"Wartość"_s, 1200, 1}};
}

QString NaglowekListyPrzelewow(platform::db::Database &db, qint16 ktory, const common::KryteriaRaportu &k,
                               QDate dzis)
{
    const QStringList f = adresFirmy(db);
    QString t = f.at(0) + Crlf;
    t += f.at(1) + u' ' + f.at(2) + u',' + f.at(3) + u' ' + f.at(4) + u' ' + f.at(5) + Crlf + Crlf + Odstep;
    if (maListe(ktory))
        t += u"Raport "_s + u"Dadudude bankowe"_s; // one title for all four lists
    t += Odstep + u"Na dzień "_s + common::basForm::DataTekst(dzis) + Crlf;
    t += u"KRYTERIA: "_s + Crlf;
    if (!k.SqlDatyOpis.isEmpty())
        t += u"  (OKRES - "_s + k.SqlDatyOpis + u')';
    if (!k.SQLKontrahenci.isEmpty())
        t += Crlf + u"  (Kontrahenci - "_s + k.SQLKontrahenci + u')';
    return t;
}

void WypelnijListePrzelewow(platform::db::Database &db, qint16 ktory, const common::KryteriaRaportu &k,
                            common::ReportRows &wiersze)
{
    if (maListe(ktory)) {
        const common::SqlFragment sql =
            common::SqlFragment(u"SELECT DATA_DOKUMENTU, KLIENT_NAZWA, ZA_DOKUMENT_NAZWA, WARTOSC FROM PRZELEWY "
                                "WHERE RODZAJ = ?"_s,
                                {int(ktory) + 1})
            + common::andClause(k.SqlDaty(u"DATA_DOKUMENTU"_s)) + u" ORDER BY DATA_DOKUMENTU, ID"_s;
        Currency suma;
        int lp = 1;
        for (auto rs = db.query(sql.sql, sql.params); !rs.eof(); rs.next(), ++lp) {
            // the total adds the amounts as they are shown
            const Currency kwota = basPrzelewy::KwotaZPola(rs.value(3)).roundHalfAwayFromZero(2);
            suma += kwota;
            wiersze.DodajWiersz(QString::number(lp),
                                {common::basForm::DataTekst(rs.getDate(0)), rs.value(1), rs.value(2),
                                 common::basPrint::FormatKwoty(kwota)});
        }
        wiersze.DodajPodsumowanie(u"Ogółem"_s, {common::basForm::KwotaTekst(QVariant::fromValue(suma))});
    }
    db.execute(u"UPDATE KONTRAHENCI SET WYBRANY = ? WHERE WYBRANY <> ?"_s, {false, false});
}

} // namespace przelewy
