/*
 * Builds the heading, columns and rows of two cash lists, chosen by a kind number.
 * WypelnijListeKasy picks the query by kind and appends to the caller's ReportRows, while
 * KolumnyListyKasy and NaglowekListyKasy describe the same kind for the page around those rows.
 * Cells and columns meet by position alone: the row number, first argument of DodajWiersz, stands
 * for LP, and the other cells follow in column order. A column added or moved must therefore
 * change in both places.
 */
#include "kasa/reports/ListyKasy.h"

#include "kasa/core/basDatabase.h"

#include "common/print/basPrint.h"
#include "common/procedures/basCommon.h"
#include "common/procedures/basForm.h"

#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"

using namespace Qt::StringLiterals;

namespace kasa {

namespace {

// An amount of a slip or a cash report as the list shows it: Null counts 0, rounded to the grosz.
Currency kwotaWListach(const QVariant &wartosc)
{
    // Rounding each amount before it is added keeps a printed column and its total in step: two
    // slips of 0,005 show 0,01 each and total 0,02, where summing first would give 0,01.
    return common::basDrukEwid::KwotaLubZero(wartosc).roundHalfAwayFromZero(2);
}

// "<NUMER>/<NUMER_R>", a Null part as the empty text.
QString numerDokumentu(const QVariant &numer, const QVariant &sufiks)
{
    return common::basCommon::BezNull(numer) + u'/' + common::basCommon::BezNull(sufiks);
}

void listaKpKw(platform::db::Database &db, const common::KryteriaRaportu &k, common::ReportRows &wiersze)
{
    // each slip with the text of all its lines, in the one query
    common::SqlFragment sql(u"SELECT k.RODZAJ, k.NUMER, k.NUMER_R, k.DATA_DOKUMENTU, k.KLIENT_NAZWA, k.WARTOSC, "_s +
                            basDatabase::TrescSlipuSql(u"k"_s) + u" AS \"TRESC [TEXT]\" FROM KPKW k"_s);
    // Criteria without dates give an empty fragment, and WHERE is then left out so that the query
    // stays valid and takes slips of all dates.
    if (const common::SqlFragment okres = k.SqlDaty(u"k.DATA_DOKUMENTU"_s); !okres.isEmpty())
        sql += common::SqlFragment(u" WHERE "_s) + okres;
    // ID settles the order of slips alike in date, kind and number, so the same data is numbered
    // the same way each time.
    sql += u" ORDER BY k.DATA_DOKUMENTU, k.RODZAJ COLLATE PL, k.NUMER, k.ID"_s;

    Currency sumaKP, sumaKW;
    int lp = 0;
    for (auto rs = db.query(sql.sql, sql.params); !rs.eof(); rs.next()) {
        const QString rodzaj = rs.getString(0);
        // Only the comparison is in capitals: a slip stored as "kp" counts towards the KP total
        // but is listed as "kp".
        const QString jaki = rodzaj.toUpper();
        const bool kp = jaki == u"KP"_s;
        if (!kp && jaki != u"KW"_s)
            continue; // neither listed nor numbered
        // the totals add the amounts as they are shown
        const Currency kwota = kwotaWListach(rs.value(5));
        const QString tekst = common::basPrint::FormatKwoty(kwota);
        (kp ? sumaKP : sumaKW) += kwota;
        wiersze.DodajWiersz(QString::number(++lp),
                            {rodzaj + u' ' + numerDokumentu(rs.value(1), rs.value(2)),
                             common::basForm::DataTekst(rs.getDate(3)), rs.getString(4), rs.getString(6),
                             kp ? tekst : QString(), kp ? QString() : tekst});
    }
    // each total in the place of its column among the amounts, so that it prints under them
    wiersze.DodajPodsumowanie(u"Ogółem KP"_s, {common::basForm::KwotaTekst(QVariant::fromValue(sumaKP))});
    // The empty first text holds the place of the KP column and pushes this total into the KW
    // column.
    wiersze.DodajPodsumowanie(u"Ogółem KW"_s, {QString(), common::basForm::KwotaTekst(QVariant::fromValue(sumaKW))});
}

void raportyKasowe(platform::db::Database &db, common::ReportRows &wiersze)
{
    int lp = 0;
    for (auto rs = db.query(u"SELECT NUMER, NUMER_R, OD_DNIA, DO_DNIA, OBROTY_P, OBROTY_R FROM RK "
                            "ORDER BY NUMER, ID"_s);
         !rs.eof(); rs.next())
        wiersze.DodajWiersz(QString::number(++lp),
                            {u"RK "_s + numerDokumentu(rs.value(0), rs.value(1)),
                             common::basForm::DataTekst(rs.getDate(2)), common::basForm::DataTekst(rs.getDate(3)),
                             common::basPrint::FormatKwoty(kwotaWListach(rs.value(4))),
                             common::basPrint::FormatKwoty(kwotaWListach(rs.value(5)))});
}

} // namespace

QList<common::ListColumn> KolumnyListyKasy(qint16 ktory)
{
    if (ktory == ListaKpKw)
        return {{u"LP"_s, 800, 0},          {u"Dokument"_s, 2000, 0}, {u"Data"_s, 1100, 0},
                {u"Kontrahent"_s, 2500, 0}, {u"Treść"_s, 2500, 0},    {u"Wartość KP"_s, 1200, 1},
                {u"Wartość KW"_s, 1200, 1}};
    if (ktory == RaportyKasowe)
        return {{u"LP"_s, 800, 0},       {u"Numer raportu"_s, 2000, 0}, {u"Od dnia"_s, 1100, 0},
                {u"Do dnia"_s, 1100, 0}, {u"Obroty P"_s, 1200, 1},      {u"Obroty R"_s, 1200, 1}};
    return {};
}

QString NaglowekListyKasy(platform::db::Database &db, qint16 ktory, const common::KryteriaRaportu &k, QDate dzis)
{
    // The order of the names matters: the first two are joined as the company's name, and the rest
    // pass on as the address by position, so a new field must not come before NAZWA1.
    const QStringList f = common::PolaFirmy(
        db, {u"NAZWA"_s, u"NAZWA1"_s, u"KOD"_s, u"MIASTO"_s, u"ULICA"_s, u"NR_DOMU"_s, u"NR_LOKALU"_s});
    const QString tytul = ktory == ListaKpKw ? u"Lista KP i KW"_s
        : ktory == RaportyKasowe             ? u"Raporty kasowe"_s
                                             : QString();
    return common::NaglowekListy(f.at(0) + u' ' + f.at(1), f.mid(2), tytul, dzis, k);
}

void WypelnijListeKasy(platform::db::Database &db, qint16 ktory, const common::KryteriaRaportu &k,
                       common::ReportRows &wiersze)
{
    if (ktory == ListaKpKw)
        listaKpKw(db, k, wiersze);
    else if (ktory == RaportyKasowe)
        raportyKasowe(db, wiersze); // every desk and year: the period does not apply
    // Reached for an unknown kind too, which adds no rows; an exception while the rows are read
    // skips it and leaves the marks as they were.
    common::OdznaczKontrahentow(db);
}

} // namespace kasa
