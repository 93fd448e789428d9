/*
 * Moves, copies, deletes and sums the rows that other tables keep for a document. The constant
 * list of tables drives the moves, the deletion and the list of names, so an entry added there
 * takes part in all three. Moving goes through one template whose predicate chooses the tables,
 * while the payment functions address WPLATY_DOKUMENTOW directly. No function here opens a
 * transaction, so the caller's must hold the several statements together.
 */
#include "magazyn/core/RekordyDokumentu.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace magazyn {

namespace {

// A table of records: its name, the column naming the document and whether a correction takes
// its rows. Rows name their document's table in TABELA (lower case), but for the sources, which
// only a sales document has.
struct TabelaRekordow {
    QLatin1StringView nazwa;
    QLatin1StringView dokument;
    bool zTabela;
    bool liczonaWKorekcie;
};

constexpr TabelaRekordow Tabele[] = {
    {QLatin1StringView("WPLATY_DOKUMENTOW"), QLatin1StringView("DOKUMENT"), true, true},
    {QLatin1StringView("PLATNOSCI_PRZEKAZANE"), QLatin1StringView("ID_DOKUMENTU"), true, true},
    {QLatin1StringView("ZRODLA_ZBIORCZE"), QLatin1StringView("ZBIORCZY"), false, false},
};

QString nazwaTabeli(const QString &tabela)
{
    // Only the purchase name, in any letter case, stays itself; any other text, even an empty one,
    // counts as sales.
    return tabela.toLower() == u"dokumenty_zakupu"_s ? u"dokumenty_zakupu"_s : u"dokumenty_sprzedazy"_s;
}

bool sprzedaz(const QString &tabela) { return nazwaTabeli(tabela) == u"dokumenty_sprzedazy"_s; }

// Moves the rows of `z` to `na` in the tables `wybrane` picks.
template <typename F> void przenies(Database &db, const QString &tabela, qint32 z, qint32 na, F wybrane)
{
    for (const TabelaRekordow &t : Tabele) {
        // ZRODLA_ZBIORCZE has no TABELA to tell documents apart, so without this check moving
        // purchase document 7 would also move the sources of sales collective 7.
        if (!wybrane(t) || (!t.zTabela && !sprzedaz(tabela)))
            continue;
        // Names come from the constant list and are put into the text; the values are bound in the
        // order new id, table, old id.
        if (t.zTabela)
            db.execute(u"UPDATE %1 SET %2=? WHERE TABELA=? AND %2=?"_s.arg(t.nazwa, t.dokument),
                       {na, nazwaTabeli(tabela), z});
        else
            db.execute(u"UPDATE %1 SET %2=? WHERE %2=?"_s.arg(t.nazwa, t.dokument), {na, z});
    }
}

} // namespace

QStringList tabeleRekordowDokumentu()
{
    QStringList wynik;
    for (const TabelaRekordow &t : Tabele)
        wynik.append(t.nazwa);
    return wynik;
}

void przeniesRekordy(Database &db, const QString &tabela, qint32 z, qint32 na)
{
    przenies(db, tabela, z, na, [](const TabelaRekordow &) { return true; });
}

void policzRekordyWKorekcie(Database &db, const QString &tabela, qint32 korygowany, qint32 korekta)
{
    przenies(db, tabela, korygowany, korekta, [](const TabelaRekordow &t) { return t.liczonaWKorekcie; });
}

void oddajRekordyKorekty(Database &db, const QString &tabela, qint32 korekta, qint32 korygowany)
{
    // Works by id alone: every payment and hand-over found under the correction goes, whether
    // taken from the corrected document or added since.
    przenies(db, tabela, korekta, korygowany, [](const TabelaRekordow &t) { return t.liczonaWKorekcie; });
}

void policzRekordyZrodla(Database &db, qint32 zrodlo, qint32 zbiorczy, bool zostaje)
{
    const QString tabela = u"dokumenty_sprzedazy"_s;
    if (!zostaje) {
        policzRekordyWKorekcie(db, tabela, zrodlo, zbiorczy);
        return;
    }
    // Copies only payments, so the same amounts then count in sumaWplat of both documents, while
    // the hand-overs stay with the source. Calling it twice would add the copies twice.
    db.execute(u"INSERT INTO WPLATY_DOKUMENTOW (TABELA, DOKUMENT, DATA_ZAPLATY, KWOTA, PRZED) SELECT TABELA, ?, "
               "DATA_ZAPLATY, KWOTA, PRZED FROM WPLATY_DOKUMENTOW WHERE TABELA=? AND DOKUMENT=? ORDER BY ID"_s,
               {zbiorczy, tabela, zrodlo});
}

void usunRekordy(Database &db, const QString &tabela, qint32 id)
{
    for (const TabelaRekordow &t : Tabele) {
        if (t.zTabela)
            db.execute(u"DELETE FROM %1 WHERE TABELA=? AND %2=?"_s.arg(t.nazwa, t.dokument), {nazwaTabeli(tabela), id});
        else if (sprzedaz(tabela))
            db.execute(u"DELETE FROM %1 WHERE %2=?"_s.arg(t.nazwa, t.dokument), {id});
    }
}

void zapiszWplate(Database &db, const QString &tabela, qint32 id, Currency kwota, QDate dzien, bool bezDnia)
{
    // Only an exact zero is dropped; a negative amount is stored and lowers the sum.
    if (kwota.isZero())
        return;
    db.insert(u"WPLATY_DOKUMENTOW"_s, {{u"TABELA"_s, nazwaTabeli(tabela)},
                                       {u"DOKUMENT"_s, id},
                                       {u"DATA_ZAPLATY"_s, dzien},
                                       {u"KWOTA"_s, QVariant::fromValue(kwota)},
                                       {u"PRZED"_s, bezDnia}});
}

Currency sumaWplat(Database &db, const QString &tabela, qint32 id)
{
    const QVariant s = db.scalar(u"SELECT SUM(KWOTA) AS \"s [CURRENCY]\" FROM WPLATY_DOKUMENTOW WHERE TABELA=? AND "
                                 "DOKUMENT=?"_s,
                                 {nazwaTabeli(tabela), id});
    // SUM over no rows is Null, which becomes a zero amount here.
    return s.isNull() || !s.isValid() ? Currency() : s.value<Currency>();
}

} // namespace magazyn
