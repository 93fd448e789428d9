/*
 * Inserts rows straight into the company tables and returns their ids, so that a test can refer to
 * them in later rows. The methods lay the caller's fields over a set of defaults, and a test names
 * only what matters to it. Sales, purchases and internal documents share one path, dokument(),
 * which stores the head and its lines under a common list number; sales then have their gross
 * purchase costs filled in.
 */
#include "ReportRowsSupport.h"

#include "magazyn/core/LotRecords.h"
#include "platform/db/Transaction.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/FieldDefaults.h"
#include "tests/support/StoredLots.h"

using namespace Qt::StringLiterals;
using platform::db::FieldValues;

namespace magazyn_reports_test {

qint32 CompanyRows::grupa(const QString &nazwa)
{
    return qint32(m_db.insert(u"grupy_kontrahentow"_s, {{u"NAZWA"_s, nazwa}}));
}

qint32 CompanyRows::dzial(const QString &nazwa)
{
    return qint32(m_db.insert(u"dzialy_towarowe"_s, {{u"NAZWA"_s, nazwa}}));
}

qint32 CompanyRows::kontrahent(const QString &nazwa, qint32 grupa)
{
    return qint32(m_db.insert(u"kontrahenci"_s, {{u"NAZWA"_s, nazwa}, {u"GRUPA"_s, grupa}}));
}

// The quantity goes into both ILOSC and ILOSC_CALKOWITA. A caller who wants them to differ passes
// one of them in `fields`, which win over the defaults, as VAT_S "8" does over "23".
qint32 CompanyRows::towar(const QString &nazwa, const QString &indeks, const QString &jm, const char *ilosc,
                          const FieldValues &fields)
{
    return suite_test::StoreLot(m_db,
                                withFields({{u"NAZWA"_s, nazwa},
                                            {u"INDEKS"_s, indeks},
                                            {u"JM"_s, jm},
                                            {u"ILOSC"_s, money(ilosc)},
                                            {u"ILOSC_CALKOWITA"_s, money(ilosc)},
                                            {u"NR_MAGAZYNU"_s, 1},
                                            {u"DZIAL_TOWAROWY"_s, 1},
                                            {u"VAT_S"_s, u"23"_s}},
                                           fields));
}

// Net and gross prices are stored as given and not worked out from `vat`, so the caller has to
// keep the three consistent.
qint32 CompanyRows::usluga(const QString &nazwa, const QString &indeks, const QString &jm, const char *netto,
                           const char *brutto, const QString &vat, const FieldValues &fields)
{
    return qint32(m_db.insert(u"uslugi"_s,
                              withFields({{u"NAZWA"_s, nazwa},
                                          {u"INDEKS"_s, indeks},
                                          {u"JM"_s, jm},
                                          {u"CENA_SN"_s, money(netto)},
                                          {u"CENA_SB"_s, money(brutto)},
                                          {u"VAT_S"_s, vat}},
                                         fields)));
}

// The later fields win: first the defaults of the document's kind, then the list number, then the
// caller's own. Callers leave LISTA_TOWAROWA and NR_LISTY out, as the head and its lines are
// joined by the number chosen here.
qint32 CompanyRows::dokument(const QString &table, const QString &lines, const FieldValues &defaults,
                             const FieldValues &dokument, const QList<FieldValues> &linie)
{
    // Declared before the transaction, the scope is destroyed after it and so covers the commit
    // too.
    const suite_test::StoredByHandScope byHand(m_db, u"a document stored by hand as the reports read it"_s);
    platform::db::Transaction t(m_db);
    // The next free list number comes from the heads of this table: 1 when it is empty, 5 when the
    // highest is 4. It is read in the same transaction that stores the head and lines using it.
    const qint32 lista = m_db.scalar(u"SELECT COALESCE(MAX(LISTA_TOWAROWA), 0) + 1 FROM %1"_s.arg(table)).toInt();
    const qint32 id =
        qint32(m_db.insert(table, withFields(withFields(defaults, {{u"LISTA_TOWAROWA"_s, lista}}), dokument)));
    for (const FieldValues &l : linie)
        m_db.insert(lines, withFields({{u"NR_LISTY"_s, lista}}, l));
    t.commit();
    return id;
}

qint32 CompanyRows::sprzedaz(const FieldValues &dokument_, const QList<FieldValues> &linie)
{
    QList<FieldValues> lines;
    // A line counts as goods without a discount unless the caller says otherwise.
    for (const FieldValues &l : linie)
        lines << withFields({{u"USLUGA_JEST"_s, false}, {u"RABAT"_s, money("0")}}, l);
    // dokument() has committed the head and lines by the time it returns, so the cost step below
    // finds them in the database. That step is given the database and no id, so it is not limited
    // to this document.
    const qint32 id = dokument(u"dokumenty_sprzedazy"_s, u"listy_towarowe_sprzedazy"_s,
                               {{u"RODZAJ"_s, u"FVS"_s},
                                {u"NR_MAGAZYNU"_s, 1},
                                {u"EKSPORT"_s, 0},
                                {u"DO_DOK_WYK"_s, false},
                                {u"KORYGOWANY"_s, false},
                                {u"KOREKTA_DO_DOKUMENTU"_s, 0},
                                {u"SYMBOL"_s, u"PLN"_s},
                                {u"W_CIAGU_DNI"_s, 14},
                                {u"ILE_ZAPLACONO"_s, money("0")}},
                               dokument_, lines);
    // each goods line with its gross purchase value, as the save stores it (these lines record no
    // lots: their net value at their lot's rate)
    magazyn::LotRecords::fillSaleGrossCosts(m_db);
    return id;
}

qint32 CompanyRows::zakup(const FieldValues &dokument_, const QList<FieldValues> &linie)
{
    return dokument(u"dokumenty_zakupu"_s, u"listy_towarowe_zakupu"_s,
                    {{u"RODZAJ"_s, u"FVZ"_s},
                     {u"NR_MAGAZYNU"_s, 1},
                     {u"KORYGOWANY"_s, false},
                     {u"KOREKTA_DO_DOKUMENTU"_s, 0},
                     {u"ILE_ZAPLACONO"_s, money("0")}},
                    dokument_, linie);
}

// Internal documents have no payment or correction defaults; RODZAJ is PW unless the caller passes
// another.
qint32 CompanyRows::wewnetrzny(const FieldValues &dokument_, const QList<FieldValues> &linie)
{
    return dokument(u"dok_mag_wew"_s, u"lista_towarowa_mag_wew"_s, {{u"RODZAJ"_s, u"PW"_s}, {u"NR_MAGAZYNU"_s, 1}},
                    dokument_, linie);
}

} // namespace magazyn_reports_test
