/*
 * Builds a transfer list as plain data: columns, heading and rows come from separate calls that
 * take the list number and keep no state between them. The five values of a row follow the order
 * of the five columns, so the two must change together.
 */
#include "przelewy/reports/ListyPrzelewow.h"

#include "przelewy/transfers/basPrzelewy.h"

#include "common/print/basPrint.h"
#include "common/procedures/basForm.h"

#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"

using namespace Qt::StringLiterals;

namespace przelewy {

namespace {

bool maListe(qint16 ktory) { return ktory >= 0 && ktory < IloscListPrzelewow; }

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
    // The name must stay first: it is passed alone, and the other five fields go together as the
    // address.
    const QStringList f =
        common::PolaFirmy(db, {u"NAZWA"_s, u"KOD"_s, u"MIASTO"_s, u"ULICA"_s, u"NR_DOMU"_s, u"NR_LOKALU"_s});
    // one title for all four lists
    return common::NaglowekListy(f.at(0), f.mid(1), maListe(ktory) ? u"Dadudude bankowe"_s : QString(), dzis, k);
}

void WypelnijListePrzelewow(platform::db::Database &db, qint16 ktory, const common::KryteriaRaportu &k,
                            common::ReportRows &wiersze)
{
    if (maListe(ktory)) {
        // List 0 asks for RODZAJ = 1. Transfers of one day follow by ID.
        const common::SqlFragment sql =
            common::SqlFragment(u"SELECT DATA_DOKUMENTU, KLIENT_NAZWA, ZA_DOKUMENT_NAZWA, WARTOSC FROM PRZELEWY "
                                "WHERE RODZAJ = ?"_s,
                                {int(ktory) + 1})
            + common::andClause(k.SqlDaty(u"DATA_DOKUMENTU"_s)) + u" ORDER BY DATA_DOKUMENTU, ID"_s;
        // Summing the rounded amounts keeps the total equal to the column: twice 1,005 shows 1,01
        // + 1,01 and totals 2,02, not 2,01.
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
    // Stands outside the check, so a number without a list clears the marks too; a query that
    // throws leaves them.
    common::OdznaczKontrahentow(db);
}

} // namespace przelewy
