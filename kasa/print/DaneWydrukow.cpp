/*
 * Loads a slip or a cash report into plain records, so that drawing needs no database access. Both
 * readers fetch the head row by ID, throw when it is absent, copy its columns by position and then
 * run a second query for the lines. The column numbers follow the order of each SELECT list, so
 * the two must change together.
 */
#include "kasa/print/DaneWydrukow.h"

#include "common/print/PrintState.h"
#include "kasa/core/basDatabase.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace kasa::BasWydruki {

namespace {

// Keeps Null apart from zero: a line without an amount stays empty, while the report's totals turn
// none into 0 through value_or.
std::optional<Currency> kwotaPola(const platform::db::RecordSet &rs, int kolumna)
{
    if (rs.isNull(kolumna))
        return std::nullopt;
    return rs.getCurrency(kolumna);
}

} // namespace

DokumentKpKw CzytajKpKw(platform::db::Database &db, qint32 id)
{
    auto rs =
        db.query(u"SELECT RODZAJ, NUMER, NUMER_R, DATA_DOKUMENTU, KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, "
                 "KLIENT_KOD, KLIENT_MIASTO, KLIENT_NIP, WARTOSC FROM KPKW WHERE ID = ?"_s,
                 {id});
    if (rs.eof())
        throw common::NothingToPrint(u"Nie ma dokumentu KP/KW o identyfikatorze %1."_s.arg(id));
    DokumentKpKw d;
    d.rodzaj = rs.getString(0);
    d.numer = rs.isNull(1) ? QString() : QString::number(rs.getLong(1));
    d.numerR = rs.getString(2);
    if (!rs.isNull(3))
        d.data = rs.getDate(3);
    d.nazwa = rs.getString(4);
    d.nazwa1 = rs.getString(5);
    d.ulica = rs.getString(6);
    d.kod = rs.getString(7);
    d.miasto = rs.getString(8);
    d.nip = rs.getString(9);
    d.wartosc = kwotaPola(rs, 10);
    // The head's columns are already copied into d, so rs can be reused for the lines.
    rs = db.query(u"SELECT TRESC, WARTOSC, KONTO FROM KPKW_LISTA WHERE KPKW_ID = ? ORDER BY ID"_s, {id});
    for (; !rs.eof(); rs.next()) {
        LiniaKpKw l{rs.getString(0), kwotaPola(rs, 1), std::nullopt};
        if (!rs.isNull(2))
            l.konto = rs.getString(2);
        d.linie.append(l);
    }
    return d;
}

RaportKasowy CzytajRaport(platform::db::Database &db, qint32 id)
{
    auto rs = db.query(u"SELECT NUMER, NUMER_R, OD_DNIA, DO_DNIA, NR_KASY, STAN_KASY_P, STAN_KASY_O, ILOSC_KP, "
                       "ILOSC_KW, OBROTY_P, OBROTY_R FROM RK WHERE ID = ?"_s,
                       {id});
    if (rs.eof())
        throw common::NothingToPrint(u"Nie ma raportu kasowego o identyfikatorze %1."_s.arg(id));
    RaportKasowy r;
    r.numer = rs.isNull(0) ? QString() : QString::number(rs.getLong(0));
    r.numerR = rs.getString(1);
    r.odDnia = rs.isNull(2) ? QDate() : rs.getDate(2);
    r.doDnia = rs.isNull(3) ? QDate() : rs.getDate(3);
    // A Null desk becomes 0, and that value then serves both the name lookup and the list's
    // filter.
    const qint32 kasa = rs.isNull(4) ? 0 : rs.getInt(4);
    r.stanP = kwotaPola(rs, 5).value_or(Currency());
    r.stanO = kwotaPola(rs, 6).value_or(Currency());
    r.iloscKP = rs.isNull(7) ? 0 : rs.getInt(7);
    r.iloscKW = rs.isNull(8) ? 0 : rs.getInt(8);
    r.obrotyP = kwotaPola(rs, 9).value_or(Currency());
    r.obrotyR = kwotaPola(rs, 10).value_or(Currency());
    rs = {};
    r.nazwaKasy = basDatabase::NazwaWgId(db, kasa, basDatabase::Slownik::Kasy);
    if (!r.odDnia.isValid() || !r.doDnia.isValid())
        return r; // a period without both days holds no slip
    // The upper bound is the day after the last one and is exclusive, so a slip dated on the last
    // day with a time of day still counts: 1 to 31 January reads from 1 January to before 1
    // February. L.ID settles ties, which keeps the printed row numbers the same from one print to
    // the next.
    rs = db.query(u"SELECT K.DATA_DOKUMENTU, K.RODZAJ, K.NUMER, K.NUMER_R, L.TRESC, L.WARTOSC "
                  "FROM KPKW_LISTA AS L INNER JOIN KPKW AS K ON L.KPKW_ID = K.ID "
                  "WHERE K.NR_KASY = ? AND K.DATA_DOKUMENTU >= ? AND K.DATA_DOKUMENTU < ? "
                  "ORDER BY K.DATA_DOKUMENTU, K.RODZAJ, K.NUMER, L.TRESC, L.ID"_s,
                  {kasa, r.odDnia, r.doDnia.addDays(1)});
    for (; !rs.eof(); rs.next())
        r.pozycje.append({rs.getDate(0), rs.getString(1),
                          rs.isNull(2) ? QString() : QString::number(rs.getLong(2)), rs.getString(3),
                          rs.getString(4), kwotaPola(rs, 5)});
    return r;
}

} // namespace kasa::BasWydruki
