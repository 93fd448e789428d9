#include "tests/support/CompanyFileCheck.h"

#include "tests/support/WatchedCompanyFiles.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace suite_test {

namespace {

// One rule: its name, the table its lines name, the tables and columns ("TABLE.COLUMN") it reads,
// and a query giving one text per breach. A file without some of them (one older than they are) is
// checked by what it has (OlderFile).
struct Rule {
    QString name, table;
    QStringList reads;
    QString sql;
};

// Amounts and quantities as the lines show them (CURRENCY columns hold ten-thousandths).
QString zl(const QString &e) { return u"printf('%.2f', COALESCE(%1, 0) / 10000.0)"_s.arg(e); }
QString qty(const QString &e) { return u"printf('%.4f', COALESCE(%1, 0) / 10000.0)"_s.arg(e); }

// Half a grosz in ten-thousandths: a sum rounded to the grosz is within it of the exact sum.
constexpr int HalfGrosz = 50;

// Every amount of `columns` of `table` (a row named `what` and its `key`) is in whole grosze.
Rule wholeGrosze(const QString &table, const QString &what, const QStringList &columns,
                 const QString &key = QStringLiteral("ID"))
{
    QStringList parts;
    for (const QString &c : columns)
        parts << u"SELECT '%1 ' || %4 || ': %2 ' || printf('%.4f', %2 / 10000.0) FROM %3 WHERE %2 % 100 <> 0"_s
                     .arg(what, c, table, key);
    return Rule{u"money.whole-grosze"_s, table, {table}, parts.join(u" UNION ALL "_s)};
}

// ---- magazyn ------------------------------------------------------------------------------------

// A document table, its item-list table and the columns of a line's net and gross value.
struct Documents {
    QString table, lines, net, gross;
};

const Documents Sales{u"DOKUMENTY_SPRZEDAZY"_s, u"LISTY_TOWAROWE_SPRZEDAZY"_s, u"W_CENA_SPRZEDAZY_N"_s,
                      u"W_CENA_SPRZEDAZY_B"_s};
const Documents Purchases{u"DOKUMENTY_ZAKUPU"_s, u"LISTY_TOWAROWE_ZAKUPU"_s, u"W_CENA_ZAKUPU_N"_s,
                          u"W_CENA_ZAKUPU_B"_s};

// Every document table with its lines (a header's LISTA_TOWAROWA is its lines' NR_LISTY).
const QList<std::pair<QString, QString>> ItemLists = {
    {u"DOKUMENTY_SPRZEDAZY"_s, u"LISTY_TOWAROWE_SPRZEDAZY"_s},
    {u"DOKUMENTY_ZAKUPU"_s, u"LISTY_TOWAROWE_ZAKUPU"_s},
    {u"DOKUMENTY_ZAMOWIENIA"_s, u"LISTY_TOWAROWE_ZAMOWIENIA"_s},
    {u"DOK_MAG_WEW"_s, u"LISTA_TOWAROWA_MAG_WEW"_s},
    {u"MM"_s, u"LISTA_MM"_s},
    {u"PROTOKOL_ZNISZCZENIA"_s, u"LISTA_PROTOKOL"_s},
};

// The sales documents in the register and those a collective invoice took out of it and keeps
// whole (ZRODLA_ZBIORCZE.WIERSZ), with the columns the rules read of them.
QString keptColumn(const char *name) { return u"json_extract(WIERSZ, '$.\"%1\"')"_s.arg(QLatin1String(name)); }
const QString SalesWithKept = u"(SELECT ID, RODZAJ, NUMER, NR_ROZSZERZENIE, NR_MAGAZYNU, DATA_DOKUMENTU, LISTA_TOWAROWA, "
                              "0 AS kept FROM DOKUMENTY_SPRZEDAZY UNION ALL SELECT %1, %2, %3, %4, %5, %6, %7, 1 "
                              "FROM ZRODLA_ZBIORCZE WHERE WIERSZ IS NOT NULL)"_s.arg(
                                  keptColumn("ID"), keptColumn("RODZAJ"), keptColumn("NUMER"),
                                  keptColumn("NR_ROZSZERZENIE"), keptColumn("NR_MAGAZYNU"),
                                  keptColumn("DATA_DOKUMENTU"), keptColumn("LISTA_TOWAROWA"));

QList<Rule> stockRules()
{
    QList<Rule> r;
    // Every lot carries its code's total in its warehouse (codes compared as the database does).
    r << Rule{u"stock.total"_s, u"TOWARY"_s, {u"TOWARY"_s},
              u"SELECT 'lot ' || t.ID || ' (' || COALESCE(t.INDEKS, '') || ', warehouse ' || COALESCE(t.NR_MAGAZYNU, '') "
              "|| '): total ' || %1 || ', its lots hold ' || %2 FROM TOWARY t JOIN "
              "(SELECT INDEKS, NR_MAGAZYNU, SUM(ILOSC) AS suma FROM TOWARY GROUP BY INDEKS, NR_MAGAZYNU) s "
              "ON s.INDEKS IS t.INDEKS AND s.NR_MAGAZYNU IS t.NR_MAGAZYNU "
              "WHERE COALESCE(t.ILOSC_CALKOWITA, 0) <> COALESCE(s.suma, 0) ORDER BY t.ID"_s.arg(
                  qty(u"t.ILOSC_CALKOWITA"_s), qty(u"s.suma"_s))};
    // The file records no consent to a stock below zero: a test whose user gave it waives this.
    r << Rule{u"stock.below-zero"_s, u"TOWARY"_s, {u"TOWARY"_s},
              u"SELECT 'lot ' || ID || ' (' || COALESCE(INDEKS, '') || ', warehouse ' || COALESCE(NR_MAGAZYNU, '') "
              "|| ') holds ' || %1 FROM TOWARY WHERE ILOSC < 0 ORDER BY ID"_s.arg(qty(u"ILOSC"_s))};
    // Each lot pickup belongs to a line of the list it names and to a lot.
    QStringList lineExists;
    for (const auto &[documents, lines] : ItemLists)
        lineExists << u"(p.LISTA = '%1' AND EXISTS (SELECT 1 FROM %1 l WHERE l.ID = p.LINIA))"_s.arg(lines);
    // a lot's own move names the lot; an opening balance's record, the balance
    lineExists << u"(p.LISTA = 'TOWARY' AND p.LINIA = p.NR_TOWARU)"_s
               << u"(p.LISTA = 'BILANSE_OTWARCIA' AND EXISTS (SELECT 1 FROM BILANSE_OTWARCIA b WHERE b.ID = p.LINIA "
                  "AND b.NR_MAGAZYNU = (SELECT t.NR_MAGAZYNU FROM TOWARY t WHERE t.ID = p.NR_TOWARU)))"_s;
    QStringList allLists;
    for (const auto &[documents, lines] : ItemLists)
        allLists << lines;
    allLists << u"BILANSE_OTWARCIA"_s << u"TOWARY"_s;
    r << Rule{u"links.pickup-line"_s, u"POBRANIA_PARTII"_s, QStringList{u"POBRANIA_PARTII"_s} + allLists,
              u"SELECT 'pickup ' || p.ID || ' of line ' || COALESCE(p.LINIA, '') || ' of ' || COALESCE(p.LISTA, '') "
              "FROM POBRANIA_PARTII p WHERE NOT ("_s
                  + lineExists.join(u" OR "_s) + u") ORDER BY p.ID"_s};
    r << Rule{u"links.pickup-lot"_s, u"POBRANIA_PARTII"_s, {u"POBRANIA_PARTII"_s, u"TOWARY"_s},
              u"SELECT 'pickup ' || p.ID || ' of line ' || p.LINIA || ' of ' || p.LISTA || ' from lot ' || "
              "COALESCE(p.NR_TOWARU, '') FROM POBRANIA_PARTII p WHERE NOT EXISTS "
              "(SELECT 1 FROM TOWARY t WHERE t.ID = p.NR_TOWARU) ORDER BY p.ID"_s};
    // What an issuing line took from the lots adds up to its quantity, and a line received into a
    // lot put its quantity there (a line recorded with no lots took or put nothing: a document
    // that moves no stock, or one stored before lots were recorded). A sales document saved
    // without taking stock took at most a line's quantity: its sources issued the rest (below).
    for (const auto &[documents, lines] : ItemLists) {
        const bool sales = lines == Sales.lines;
        const QString part = sales ? u" AND (p.s < 0 OR p.s > COALESCE(l.ILOSC, 0) OR NOT EXISTS (SELECT 1 FROM "
                                     "DOKUMENTY_SPRZEDAZY d WHERE d.LISTA_TOWAROWA = l.NR_LISTY AND "
                                     "COALESCE(d.SCIAGA_Z_MAG, -1) = 0))"_s
                                   : QString();
        r << Rule{u"stock.line-pickups"_s, lines,
                  sales ? QStringList{lines, u"POBRANIA_PARTII"_s, documents} : QStringList{lines, u"POBRANIA_PARTII"_s},
                  u"SELECT 'line ' || l.ID || ' of list ' || COALESCE(l.NR_LISTY, '') || ' (' || COALESCE(l.INDEKS, '') "
                  "|| '): quantity ' || %1 || ', ' || CASE p.PRZYJECIE WHEN 0 THEN 'taken from' ELSE 'put into' END || "
                  "' its lots ' || %2 FROM %3 l JOIN (SELECT LINIA, COALESCE(PRZYJECIE, 0) <> 0 AS PRZYJECIE, "
                  "SUM(ILOSC) AS s FROM POBRANIA_PARTII WHERE LISTA = '%3' GROUP BY LINIA, COALESCE(PRZYJECIE, 0) <> 0) "
                  "p ON p.LINIA = l.ID WHERE COALESCE(l.ILOSC, 0) <> p.s%4 ORDER BY l.ID"_s.arg(
                      qty(u"l.ILOSC"_s), qty(u"p.s"_s), lines, part)};
    }
    // A sales document saved without taking stock took of each code from the lots what its lines
    // sell beyond what its sources issued (a collective), nothing when it has no sources.
    const QString ownPart = u"CASE WHEN EXISTS (SELECT 1 FROM ZRODLA_ZBIORCZE x WHERE x.ZBIORCZY = o.doc) THEN "
                            "MAX(0, o.q - COALESCE(z.q, 0)) ELSE 0 END"_s;
    r << Rule{u"stock.collective-own"_s, Sales.table,
              {Sales.table, Sales.lines, u"POBRANIA_PARTII"_s, u"ZRODLA_ZBIORCZE"_s},
              u"SELECT 'document ' || o.doc || ' (' || COALESCE(o.kod, '') || '): its lines took ' || %1 || ' from the lots, "
              "beyond its sources they sell ' || %2 FROM (SELECT d.ID AS doc, l.INDEKS AS kod, SUM(l.ILOSC) AS q, "
              "SUM(COALESCE((SELECT SUM(p.ILOSC) FROM POBRANIA_PARTII p WHERE p.LISTA = 'LISTY_TOWAROWE_SPRZEDAZY' AND "
              "p.LINIA = l.ID AND COALESCE(p.PRZYJECIE, 0) = 0), 0)) AS taken FROM DOKUMENTY_SPRZEDAZY d JOIN "
              "LISTY_TOWAROWE_SPRZEDAZY l ON l.NR_LISTY = d.LISTA_TOWAROWA WHERE COALESCE(d.SCIAGA_Z_MAG, -1) = 0 AND "
              "COALESCE(l.USLUGA_JEST, 0) = 0 GROUP BY d.ID, l.INDEKS) o LEFT JOIN (SELECT z.ZBIORCZY AS doc, l.INDEKS AS "
              "kod, SUM(l.ILOSC) AS q FROM ZRODLA_ZBIORCZE z JOIN %3 s ON s.ID = z.ZRODLO JOIN LISTY_TOWAROWE_SPRZEDAZY l "
              "ON l.NR_LISTY = s.LISTA_TOWAROWA WHERE COALESCE(l.USLUGA_JEST, 0) = 0 GROUP BY z.ZBIORCZY, l.INDEKS) z "
              "ON z.doc = o.doc AND z.kod = o.kod WHERE o.taken <> %4 ORDER BY o.doc"_s.arg(
                  qty(u"o.taken"_s), qty(ownPart), SalesWithKept, ownPart)};
    // A lot's records since its last opening balance (which records what the lot held then and
    // starts its count again): what each put in (PRZYJECIE) or took out, less what of it went back.
    const QString sinceBalance =
        u"FROM POBRANIA_PARTII p LEFT JOIN (SELECT NR_TOWARU AS lot, MAX(ID) AS od FROM POBRANIA_PARTII WHERE LISTA = "
        "'BILANSE_OTWARCIA' GROUP BY NR_TOWARU) b ON b.lot = p.NR_TOWARU WHERE p.ID >= COALESCE(b.od, 0)"_s;
    const QString moved = u"(COALESCE(p.ILOSC, 0) - COALESCE(p.ZWROCONO, 0))"_s;
    // A lot holds what its records put in less what they took out.
    r << Rule{u"stock.lot-records"_s, u"TOWARY"_s, {u"TOWARY"_s, u"POBRANIA_PARTII"_s},
              u"SELECT 'lot ' || t.ID || ' (' || COALESCE(t.INDEKS, '') || ', warehouse ' || COALESCE(t.NR_MAGAZYNU, '') "
              "|| '): quantity ' || %1 || ', its records ' || %2 FROM TOWARY t LEFT JOIN (SELECT p.NR_TOWARU, "
              "SUM(CASE WHEN COALESCE(p.PRZYJECIE, 0) <> 0 THEN %3 ELSE -%3 END) AS s %4 GROUP BY p.NR_TOWARU) r "
              "ON r.NR_TOWARU = t.ID WHERE COALESCE(t.ILOSC, 0) <> COALESCE(r.s, 0) ORDER BY t.ID"_s.arg(
                  qty(u"t.ILOSC"_s), qty(u"r.s"_s), moved, sinceBalance)};
    // What may go back into a lot is what its records took out and did not give back.
    r << Rule{u"stock.returnable"_s, u"TOWARY"_s, {u"TOWARY"_s, u"POBRANIA_PARTII"_s},
              u"SELECT 'lot ' || t.ID || ' (' || COALESCE(t.INDEKS, '') || ', warehouse ' || COALESCE(t.NR_MAGAZYNU, '') "
              "|| '): returnable ' || %1 || ', its issues recorded ' || %2 FROM TOWARY t LEFT JOIN (SELECT p.NR_TOWARU, "
              "SUM(%3) AS s %4 AND COALESCE(p.PRZYJECIE, 0) = 0 GROUP BY p.NR_TOWARU) r ON r.NR_TOWARU = t.ID "
              "WHERE COALESCE(t.PROG_ZWROTU, 0) <> COALESCE(r.s, 0) ORDER BY t.ID"_s.arg(
                  qty(u"t.PROG_ZWROTU"_s), qty(u"r.s"_s), moved, sinceBalance)};
    // A lot is worth what its records brought in less what they took out, each at its own
    // prices: its net value and its gross value each within half a grosz. A lot averaged (its
    // records at more than one price, or naming the prices the lot held around a receipt) takes
    // each of its two prices to the ten-thousandth at every averaging, which moves that value by
    // at most half a ten-thousandth on each piece the lot then held; the averagings its records
    // show are allowed that much on top, each value on its own:
    //   - a receipt into it (one naming the prices around it), on what the lot held after it:
    //     at most what the records up to it leave, counting every receipt whole (what of it went
    //     back later was there then) and every issue less what came back of it (which may have
    //     come back before);
    //   - a return into it, or a receipt taken back out of it (a record with something gone
    //     back), on the most the records ever leave in it, as it may have come at any time since.
    // The price the company reckons from is averaged and the other made from it by the lot's rate,
    // which moves the other value by up to four half ten-thousandths on each piece instead (the two
    // roundings, the first one scaled by the rate, and the receipts' own pairs).
    // Its issues average nothing. An averaging whose records are gone with their document (a
    // receipt deleted after goods moved) leaves its rounding to the half grosz. A lot whose
    // records carry no price (kept by an older file) says nothing of its value.
    const QString in = u"COALESCE(p.PRZYJECIE, 0) <> 0"_s;
    const QString signedMove = u"CASE WHEN %1 THEN 1 ELSE -1 END * %2"_s.arg(in, moved);
    const QString heldAfter = u"SUM(CASE WHEN %1 THEN COALESCE(p.ILOSC, 0) ELSE -%2 END) OVER (PARTITION BY "
                              "p.NR_TOWARU ORDER BY p.ID)"_s.arg(in, moved);
    r << Rule{u"stock.lot-value"_s, u"TOWARY"_s, {u"TOWARY"_s, u"POBRANIA_PARTII"_s, u"TPARAMETRY"_s},
              u"SELECT 'lot ' || t.ID || ' (' || COALESCE(t.INDEKS, '') || ', warehouse ' || "
              "COALESCE(t.NR_MAGAZYNU, '') || '): value ' || printf('%.4f', vn / 100000000.0) || ' net, ' || "
              "printf('%.4f', vb / 100000000.0) || ' gross; its records ' || printf('%.4f', r.n / 100000000.0) || "
              "' net, ' || printf('%.4f', r.b / 100000000.0) || ' gross, its averagings'' roundings ' || "
              "printf('%.4f', r.zaokraglenia / 100000000.0) || ' at most' FROM (SELECT t.*, COALESCE(t.ILOSC, 0) * "
              "COALESCE(t.CENA_ZAKUPU_N, 0) AS vn, COALESCE(t.ILOSC, 0) * COALESCE(t.CENA_ZAKUPU_B, 0) AS vb "
              "FROM TOWARY t) t JOIN (SELECT NR_TOWARU, n, b, bez_ceny, CASE WHEN srednia THEN (przyjecia + zwroty * "
              "najwiecej) / 2 ELSE 0 END AS zaokraglenia FROM (SELECT p.NR_TOWARU, SUM(p.ruch * p.CENA_N) AS n, "
              "SUM(p.ruch * p.CENA_B) AS b, SUM(CASE WHEN p.przyjecie AND p.CENA_PO_N IS NOT NULL THEN "
              "MAX(p.stan, 0) ELSE 0 END) AS przyjecia, SUM(COALESCE(p.ZWROCONO, 0) <> 0) AS zwroty, "
              "MAX(MAX(p.stan), 0) AS najwiecej, COUNT(DISTINCT p.CENA_N) > 1 OR COUNT(DISTINCT p.CENA_B) > 1 OR "
              "COUNT(p.CENA_PO_N) > 0 AS srednia, SUM(p.CENA_N IS NULL OR p.CENA_B IS NULL) AS bez_ceny FROM "
              "(SELECT p.NR_TOWARU, p.CENA_N, p.CENA_B, p.CENA_PO_N, p.ZWROCONO, %2 AS przyjecie, %1 AS ruch, %3 AS "
              "stan %4) p GROUP BY p.NR_TOWARU)) r ON r.NR_TOWARU = t.ID CROSS JOIN (SELECT COALESCE((SELECT "
              "COALESCE(KIERUNEK_CEN_OD_NETTO, 1) <> 0 FROM TPARAMETRY LIMIT 1), 1) AS od_netto) k WHERE r.bez_ceny = 0 "
              "AND (ABS(CASE WHEN k.od_netto THEN vn - r.n ELSE vb - r.b END) > %5 * 10000 + r.zaokraglenia OR "
              "ABS(CASE WHEN k.od_netto THEN vb - r.b ELSE vn - r.n END) > %5 * 10000 + 4 * r.zaokraglenia) "
              "ORDER BY t.ID"_s.arg(signedMove, in, heldAfter, sinceBalance)
                  .arg(HalfGrosz)};
    // A receipt line is worth what its records brought in, net and gross: what its lot still holds
    // of it, what its issues took and what was taken back, whatever price change it met since (a
    // receipt re-priced passes the difference on to the issues that took its pieces; no lowering is
    // made up from another line's delivery). A line whose records carry no price (an older file)
    // says nothing of it. A move's line keeps its net price alone.
    for (const QString &lines : {u"LISTY_TOWAROWE_ZAKUPU"_s, u"LISTA_TOWAROWA_MAG_WEW"_s, u"LISTA_MM"_s}) {
        const QString gross = lines == u"LISTA_MM"_s
            ? QString()
            : u" OR COALESCE(l.ILOSC, 0) * COALESCE(l.CENA_ZAKUPU_B, 0) <> p.b"_s;
        r << Rule{u"stock.receipt-line-records"_s, lines, {lines, u"POBRANIA_PARTII"_s},
                  u"SELECT 'line ' || l.ID || ' of list ' || COALESCE(l.NR_LISTY, '') || ' (' || COALESCE(l.INDEKS, '') "
                  "|| '): received ' || %1 || ' at ' || %2 || ' net, ' || %3 || ' gross; its records brought ' || "
                  "printf('%.4f', p.n / 100000000.0) || ' net, ' || printf('%.4f', p.b / 100000000.0) || ' gross' "
                  "FROM %4 l JOIN (SELECT LINIA, SUM(ILOSC * CENA_N) AS n, SUM(ILOSC * CENA_B) AS b FROM "
                  "POBRANIA_PARTII WHERE LISTA = '%4' AND COALESCE(PRZYJECIE, 0) <> 0 GROUP BY LINIA HAVING "
                  "SUM(CENA_N IS NULL OR CENA_B IS NULL) = 0) p ON p.LINIA = l.ID WHERE "
                  "COALESCE(l.ILOSC, 0) * COALESCE(l.CENA_ZAKUPU_N, 0) <> p.n%5 ORDER BY l.ID"_s.arg(
                      qty(u"l.ILOSC"_s), qty(u"l.CENA_ZAKUPU_N"_s), qty(u"l.CENA_ZAKUPU_B"_s), lines, gross)};
    }
    // An issuing line of a warehouse document or a sale is worth what it took from its lots, each
    // at the price it left at: its stored value (a move's quantity times its price) within half a
    // grosz of its records', with half a ten-thousandth for each record's own rounding (a line whose
    // records carry no price, kept by an older file, says nothing of what it took). A collective's
    // lines (a sales document with sources) are worth what their sources' lines took and what they
    // took themselves (their share of the sources' where they sell less of a code than the sources
    // issued): held below for each code (a file older than the records says nothing).
    const QString collective =
        u"EXISTS (SELECT 1 FROM %1 d JOIN ZRODLA_ZBIORCZE x ON x.ZBIORCZY = d.ID WHERE d.LISTA_TOWAROWA = l.NR_LISTY)"_s
            .arg(Sales.table);
    const std::pair<QString, QString> issueValues[] = {
        {u"LISTY_TOWAROWE_SPRZEDAZY"_s, u"l.WARTOSC_CENA_ZAKUPU_N * 10000"_s},
        {u"LISTA_TOWAROWA_MAG_WEW"_s, u"l.W_CENA_ZAKUPU_N * 10000"_s},
        {u"LISTA_PROTOKOL"_s, u"l.W_CENA_ZAKUPU_N * 10000"_s},
        {u"LISTA_MM"_s, u"l.ILOSC * l.CENA_ZAKUPU_N"_s},
    };
    // A sales correction's line is settled against the document it corrects (what those lines
    // count, rounded to the grosz, with what it took or gave back, rounded once), which may itself
    // be a correction settled so: it differs from its own records by at most half a grosz for each
    // line of its list and of every document up its chain of corrections.
    const QString settled =
        u"COALESCE((SELECT %1 * ((SELECT COUNT(*) FROM %2 x WHERE x.NR_LISTY = l.NR_LISTY) + (WITH RECURSIVE "
        "chain(doc) AS (SELECT d.KOREKTA_DO_DOKUMENTU UNION SELECT p.KOREKTA_DO_DOKUMENTU FROM %3 p JOIN chain ON "
        "p.ID = chain.doc WHERE COALESCE(p.KOREKTA_DO_DOKUMENTU, 0) <> 0) SELECT COUNT(*) FROM %2 o JOIN %3 k ON "
        "k.LISTA_TOWAROWA = o.NR_LISTY JOIN chain ON k.ID = chain.doc)) FROM %3 d WHERE d.LISTA_TOWAROWA = "
        "l.NR_LISTY AND COALESCE(d.KOREKTA_DO_DOKUMENTU, 0) <> 0), 0)"_s.arg(HalfGrosz)
            .arg(Sales.lines, Sales.table);
    for (const auto &[lines, value] : issueValues) {
        const bool sales = lines == Sales.lines;
        r << Rule{u"stock.issue-value"_s, lines,
                  sales ? QStringList{lines, u"POBRANIA_PARTII"_s, Sales.table, u"ZRODLA_ZBIORCZE"_s}
                        : QStringList{lines, u"POBRANIA_PARTII"_s},
                  u"SELECT 'line ' || l.ID || ' of list ' || COALESCE(l.NR_LISTY, '') || ' (' || COALESCE(l.INDEKS, '') "
                  "|| '): value ' || printf('%.4f', (%1) / 100000000.0) || ', its lots gave ' || "
                  "printf('%.4f', p.s / 100000000.0) FROM %2 l JOIN (SELECT LINIA, SUM(ILOSC * CENA_N) AS s, COUNT(*) "
                  "AS n FROM POBRANIA_PARTII WHERE LISTA = '%2' AND COALESCE(PRZYJECIE, 0) = 0 GROUP BY LINIA "
                  "HAVING MIN(COALESCE(CENA_N, 0)) > 0) p "
                  "ON p.LINIA = l.ID WHERE ABS(COALESCE(%1, 0) - p.s) > %3 * 10000 + p.n * 5000 + %4 * 10000%5 "
                  "ORDER BY l.ID"_s.arg(value, lines)
                      .arg(HalfGrosz)
                      .arg(sales ? settled : u"0"_s, sales ? u" AND NOT "_s + collective : QString())};
    }
    // What a sales line's records took, with their count and those of them without a price.
    const QString taken = u"(SELECT LINIA, SUM(ILOSC * CENA_N) AS s, COUNT(*) AS n, SUM(COALESCE(CENA_N, 0) = 0) AS bez "
                          "FROM POBRANIA_PARTII WHERE LISTA = '%1' AND COALESCE(PRZYJECIE, 0) = 0 GROUP BY LINIA)"_s.arg(
                              Sales.lines);
    r << Rule{u"stock.issue-value"_s, Sales.table,
              {Sales.lines, u"POBRANIA_PARTII"_s, Sales.table, u"ZRODLA_ZBIORCZE"_s},
              u"SELECT 'document ' || c.doc || ' (' || COALESCE(c.kod, '') || '): its lines worth ' || "
              "printf('%.4f', c.v / 100000000.0) || ', its own records gave ' || printf('%.4f', c.s / 100000000.0) || "
              "' and its sources'' ' || printf('%.4f', COALESCE(z.s, 0) / 100000000.0) || ' for ' || printf('%.4f', "
              "COALESCE(z.q, 0) / 10000.0) || ' of its ' || printf('%.4f', c.q / 10000.0) || ' (lines ' || c.ids || ')' "
              "FROM (SELECT d.ID AS doc, l.INDEKS AS kod, group_concat(l.ID, ', ') AS ids, "
              "SUM(COALESCE(l.WARTOSC_CENA_ZAKUPU_N, 0)) * 10000 AS v, SUM(COALESCE(l.ILOSC, 0)) AS q, COUNT(*) AS nl, "
              "COALESCE(SUM(o.s), 0) AS s, "
              "COALESCE(SUM(o.n), 0) AS n, COALESCE(SUM(o.bez), 0) AS bez FROM %1 d JOIN %2 l ON l.NR_LISTY = "
              "d.LISTA_TOWAROWA LEFT JOIN %3 o ON o.LINIA = l.ID WHERE EXISTS "
              "(SELECT 1 FROM ZRODLA_ZBIORCZE x WHERE x.ZBIORCZY = d.ID) AND COALESCE(l.USLUGA_JEST, 0) = 0 "
              "GROUP BY d.ID, l.INDEKS) c LEFT JOIN (SELECT z.ZBIORCZY AS doc, l.INDEKS AS kod, COALESCE(SUM(o.s), 0) AS s, "
              "SUM(COALESCE(l.ILOSC, 0)) AS q, "
              "COALESCE(SUM(o.n), 0) AS n, COALESCE(SUM(o.bez), 0) AS bez FROM ZRODLA_ZBIORCZE z JOIN %4 src ON src.ID = z.ZRODLO JOIN %2 l "
              "ON l.NR_LISTY = src.LISTA_TOWAROWA LEFT JOIN %3 o ON o.LINIA = l.ID WHERE COALESCE(l.USLUGA_JEST, 0) = 0 "
              "GROUP BY z.ZBIORCZY, l.INDEKS) z ON z.doc = c.doc AND z.kod = c.kod "
              "WHERE c.n + COALESCE(z.n, 0) > 0 AND c.bez = 0 AND COALESCE(z.bez, 0) = 0 AND ABS(c.v - c.s - CASE WHEN "
              "c.q < z.q THEN z.s * c.q / z.q ELSE COALESCE(z.s, 0) END) > "
              "%5 * 10000 + (c.nl + c.n + COALESCE(z.n, 0)) * 5000 ORDER BY c.doc"_s.arg(
                  Sales.table, Sales.lines, taken, SalesWithKept)
                  .arg(HalfGrosz)};
    // A sale's goods line holds the gross purchase value of what its records took (ZAKUP_BRUTTO),
    // each record at the gross price it left at (one kept without a gross price, at its lot's
    // purchase rate: its net value with that rate's VAT, its net value under a rate without VAT); within
    // two ten-thousandths a record (its own roundings). A line whose records carry no price, kept
    // by an older file, says nothing of it; a line of a document saved without taking stock (a
    // collective's, which took from the lots only what its sources did not issue) holds at least
    // what its records took, its sources' share on top; a sales correction's line within the
    // roundings it settles (above).
    r << Rule{u"stock.sale-gross-cost"_s, Sales.lines,
              {Sales.lines, u"POBRANIA_PARTII"_s, u"TOWARY"_s, Sales.table},
              u"SELECT 'line ' || l.ID || ' of list ' || COALESCE(l.NR_LISTY, '') || ' (' || COALESCE(l.INDEKS, '') "
              "|| '): gross purchase value ' || printf('%.4f', COALESCE(l.ZAKUP_BRUTTO, 0) / 10000.0) || "
              "', its lots gave ' || printf('%.4f', p.s / 10000.0) FROM %1 l JOIN (SELECT r.LINIA, "
              "SUM(CASE WHEN COALESCE(r.CENA_B, 0) <> 0 OR COALESCE(TRIM(t.VAT_Z), '') = '' THEN r.ILOSC * r.CENA_B / 10000.0 "
              "WHEN TRIM(t.VAT_Z) GLOB '[0-9]*' THEN r.ILOSC * r.CENA_N / 10000.0 * "
              "(100 + CAST(REPLACE(TRIM(t.VAT_Z), ',', '.') AS REAL)) / 100 "
              "ELSE r.ILOSC * r.CENA_N / 10000.0 END) AS s, COUNT(*) AS n FROM POBRANIA_PARTII r "
              "LEFT JOIN TOWARY t ON t.ID = r.NR_TOWARU WHERE r.LISTA = '%1' AND COALESCE(r.PRZYJECIE, 0) = 0 "
              "GROUP BY r.LINIA HAVING MIN(COALESCE(r.CENA_N, 0)) > 0) p ON p.LINIA = l.ID "
              "WHERE COALESCE(l.USLUGA_JEST, 0) = 0 AND ABS(COALESCE(l.ZAKUP_BRUTTO, 0) - p.s) > 2 * p.n + %3 AND "
              "(COALESCE(l.ZAKUP_BRUTTO, 0) < p.s OR NOT EXISTS (SELECT 1 FROM %2 d WHERE d.LISTA_TOWAROWA = "
              "l.NR_LISTY AND COALESCE(d.SCIAGA_Z_MAG, -1) = 0)) ORDER BY l.ID"_s
                  .arg(Sales.lines, Sales.table, settled)};
    // Each line belongs to a document (a collective invoice's kept sources keep their lines).
    for (const auto &[documents, lines] : ItemLists) {
        const QString holders = documents == Sales.table ? SalesWithKept : documents;
        QStringList reads{documents, lines};
        if (documents == Sales.table)
            reads << u"ZRODLA_ZBIORCZE"_s;
        r << Rule{u"links.line-document"_s, lines, reads,
                  u"SELECT 'line ' || l.ID || ' of list ' || COALESCE(l.NR_LISTY, '') FROM %1 l WHERE NOT EXISTS "
                  "(SELECT 1 FROM %2 d WHERE d.LISTA_TOWAROWA = l.NR_LISTY) ORDER BY l.ID"_s.arg(lines, holders)};
    }
    return r;
}

// The six rate slots of a sales or purchase header as rows (ID, k, VAT, NETTO, VAT_W, BRUTTO).
QString rateSlots(const QString &table)
{
    QStringList s;
    for (int k = 1; k <= 6; ++k)
        s << u"SELECT ID, %1 AS k, VAT%1 AS vat, COALESCE(NETTO%1, 0) AS netto, COALESCE(VAT%1_W, 0) AS vat_w, "
             "COALESCE(BRUTTO%1, 0) AS brutto FROM %2"_s.arg(k)
                 .arg(table);
    return u"("_s + s.join(u" UNION ALL "_s) + u")"_s;
}

QString documentName(const QString &alias)
{
    return u"%1.ID || ' (' || COALESCE(%1.RODZAJ, '') || ' ' || COALESCE(%1.NR_ROZSZERZENIE, '') || ')'"_s.arg(alias);
}

QList<Rule> moneyRules()
{
    QList<Rule> r;
    for (const Documents &d : {Sales, Purchases}) {
        // The header's totals are the sums of its rate totals, and each rate's net and VAT make its gross.
        r << Rule{u"money.rate-totals"_s, d.table, {d.table},
                  u"SELECT 'document ' || %1 || ': net ' || %2 || ', VAT ' || %3 || ', gross ' || %4 || "
                  "' against rate totals ' || %5 || ', ' || %6 || ', ' || %7 FROM %8 d JOIN "
                  "(SELECT ID, SUM(netto) AS n, SUM(vat_w) AS v, SUM(brutto) AS b, "
                  "SUM(CASE WHEN netto + vat_w <> brutto THEN 1 ELSE 0 END) AS zle FROM %9 GROUP BY ID) s "
                  "ON s.ID = d.ID WHERE COALESCE(d.WARTOSC_NETTO, 0) <> s.n OR COALESCE(d.WARTOSC_VAT, 0) <> s.v OR "
                  "COALESCE(d.WARTOSC_BRUTTO, 0) <> s.b OR s.zle > 0 ORDER BY d.ID"_s.arg(
                      documentName(u"d"_s), zl(u"d.WARTOSC_NETTO"_s), zl(u"d.WARTOSC_VAT"_s),
                      zl(u"d.WARTOSC_BRUTTO"_s), zl(u"s.n"_s), zl(u"s.v"_s), zl(u"s.b"_s), d.table, rateSlots(d.table))};
        // Each rate's net and VAT are the sums of its lines': both, not the gross alone, and to the
        // grosz but for the lines' own roundings (the rate rounded once, each line on its own, differ
        // by less than half a grosz for each line and one more), and every rate of the lines has its slot.
        r << Rule{u"money.lines"_s, d.table, {d.table, d.lines},
                  u"SELECT 'document ' || %1 || ', rate ' || COALESCE(l.vat, '') || ': lines net ' || %2 || ', VAT ' "
                  "|| %3 || ' against its rate totals' FROM %4 d JOIN (SELECT NR_LISTY, VAT_STAWKA AS vat, "
                  "SUM(COALESCE(%5, 0)) AS n, SUM(COALESCE(W_VAT_WARTOSC, 0)) AS v, SUM(COALESCE(%6, 0)) AS b, "
                  "COUNT(*) AS ile FROM %7 GROUP BY NR_LISTY, VAT_STAWKA) l ON l.NR_LISTY = d.LISTA_TOWAROWA "
                  "WHERE (l.n <> 0 OR l.b <> 0) AND NOT EXISTS (SELECT 1 FROM %8 s WHERE s.ID = d.ID AND "
                  "s.vat = l.vat COLLATE PL AND ABS(s.netto - l.n) < %9 * (l.ile + 1) AND ABS(s.vat_w - l.v) < %9 * (l.ile + 1)) "
                  "ORDER BY d.ID"_s.arg(documentName(u"d"_s), zl(u"l.n"_s), zl(u"l.v"_s), d.table, d.net, d.gross,
                                        d.lines, rateSlots(d.table))
                      .arg(HalfGrosz)};
        r << Rule{u"money.lines"_s, d.table, {d.table, d.lines},
                  u"SELECT 'document ' || %1 || ', rate ' || COALESCE(s.vat, '') || ': rate totals ' || %2 || ', ' || %3 "
                  "|| ' with no line of that rate' FROM %4 d JOIN %5 s ON s.ID = d.ID WHERE (s.netto <> 0 OR "
                  "s.brutto <> 0) AND NOT EXISTS (SELECT 1 FROM %6 l WHERE l.NR_LISTY = d.LISTA_TOWAROWA AND "
                  "l.VAT_STAWKA = s.vat COLLATE PL) ORDER BY d.ID, s.k"_s.arg(
                      documentName(u"d"_s), zl(u"s.netto"_s), zl(u"s.brutto"_s), d.table, rateSlots(d.table), d.lines)};
    }
    // A correction stores the whole document as it stands after it: its difference is not a
    // stored figure, so it is not checked here.
    return r;
}

// The last correction of each sales or purchase document (itself when it has none): the newest
// correction pointing at it, followed while that one is corrected too, as (ID, ostatni).
QString lastCorrections(const QString &table)
{
    return u"(WITH RECURSIVE ch(ID, cur) AS (SELECT ID, ID FROM %1 UNION ALL SELECT ch.ID, "
           "(SELECT MAX(k.ID) FROM %1 k WHERE k.KOREKTA_DO_DOKUMENTU = ch.cur) FROM ch WHERE EXISTS "
           "(SELECT 1 FROM %1 k WHERE k.KOREKTA_DO_DOKUMENTU = ch.cur)) SELECT ID, MAX(cur) AS ostatni FROM ch "
           "GROUP BY ID)"_s.arg(table);
}

QList<Rule> paymentRules()
{
    QList<Rule> r;
    for (const Documents &d : {Sales, Purchases}) {
        const QString lower = d.table.toLower();
        // What a document counts as paid is the sum of its payment rows; a corrected document's
        // payments live on its last correction, which counts them: it keeps none of its own.
        r << Rule{u"payments.paid-rows"_s, d.table, {d.table, u"WPLATY_DOKUMENTOW"_s},
                  u"SELECT 'document ' || %1 || ' counts ' || %2 || ' paid, its payment rows ' || %3 FROM %4 d "
                  "JOIN %6 o ON o.ID = d.ID LEFT JOIN (SELECT DOKUMENT, SUM(KWOTA) AS s FROM WPLATY_DOKUMENTOW "
                  "WHERE TABELA = '%5' GROUP BY DOKUMENT) w ON w.DOKUMENT = d.ID WHERE o.ostatni = d.ID AND "
                  "COALESCE(d.ILE_ZAPLACONO, 0) <> COALESCE(w.s, 0) "
                  "ORDER BY d.ID"_s.arg(documentName(u"d"_s), zl(u"d.ILE_ZAPLACONO"_s), zl(u"w.s"_s), d.table, lower,
                                       lastCorrections(d.table))};
        r << Rule{u"payments.paid-rows"_s, d.table, {d.table, u"WPLATY_DOKUMENTOW"_s},
                  u"SELECT 'document ' || %1 || ' is corrected by ' || o.ostatni || ', yet keeps payment rows of ' "
                  "|| %2 FROM %3 d JOIN %5 o ON o.ID = d.ID JOIN (SELECT DOKUMENT, SUM(KWOTA) AS s, COUNT(*) AS n "
                  "FROM WPLATY_DOKUMENTOW WHERE TABELA = '%4' GROUP BY DOKUMENT) w ON w.DOKUMENT = d.ID WHERE "
                  "o.ostatni <> d.ID ORDER BY d.ID"_s.arg(documentName(u"d"_s), zl(u"w.s"_s), d.table, lower,
                                                        lastCorrections(d.table))};
        // What was handed to kasa and przelewy for a document, signed as the money went (a sale's
        // KP and pay-in forms in, its KW and transfers out; a purchase's KW and transfers out to
        // the supplier, its KP and pay-in forms back), never exceeds in złoty what its last
        // correction counts as paid; each handed amount was rounded to the grosz on its own.
        const QString signedAmount = d.table == Sales.table
            ? u"CASE WHEN p.RODZAJ IN ('KP', 'WPLATA') THEN p.KWOTA ELSE -p.KWOTA END"_s
            : u"CASE WHEN p.RODZAJ IN ('KP', 'WPLATA') THEN -p.KWOTA ELSE p.KWOTA END"_s;
        const QString paidInZloty = d.table == Sales.table
            ? u"CASE WHEN k.EKSPORT = 1 AND UPPER(TRIM(COALESCE(k.SYMBOL, ''))) <> 'PLN' AND COALESCE(k.KURS, 0) > 0 "
              "THEN COALESCE(k.ILE_ZAPLACONO, 0) * ROUND(k.KURS / 100.0) / 10000.0 ELSE COALESCE(k.ILE_ZAPLACONO, 0) END"_s
            : u"COALESCE(k.ILE_ZAPLACONO, 0)"_s;
        r << Rule{u"payments.handed-over"_s, u"PLATNOSCI_PRZEKAZANE"_s, {d.table, u"PLATNOSCI_PRZEKAZANE"_s},
                  u"SELECT 'document ' || %1 || ': handed over ' || %2 || ', paid ' || %3 FROM (SELECT ID_DOKUMENTU, "
                  "SUM(%4) AS s, COUNT(*) AS n FROM PLATNOSCI_PRZEKAZANE p WHERE p.TABELA = '%5' GROUP BY ID_DOKUMENTU) h "
                  "JOIN %6 d ON d.ID = h.ID_DOKUMENTU JOIN %7 o ON o.ID = d.ID JOIN %6 k ON k.ID = o.ostatni "
                  "WHERE h.s > %8 + 100 * h.n ORDER BY d.ID"_s.arg(documentName(u"d"_s), zl(u"h.s"_s),
                                                                  zl(u"k.ILE_ZAPLACONO"_s), signedAmount, lower, d.table,
                                                                  lastCorrections(d.table), paidInZloty)};
    }
    // No payment row and no handed-over row without its document (a source a collective invoice
    // keeps whole is one: its deletion puts it back).
    r << Rule{u"links.payment-document"_s, u"WPLATY_DOKUMENTOW"_s,
              {u"WPLATY_DOKUMENTOW"_s, Sales.table, Purchases.table, u"ZRODLA_ZBIORCZE"_s},
              u"SELECT 'payment ' || w.ID || ' of ' || COALESCE(w.TABELA, '') || ' ' || COALESCE(w.DOKUMENT, '') FROM "
              "WPLATY_DOKUMENTOW w WHERE NOT ((w.TABELA = 'dokumenty_sprzedazy' AND EXISTS (SELECT 1 FROM "
              "DOKUMENTY_SPRZEDAZY d WHERE d.ID = w.DOKUMENT UNION ALL SELECT 1 FROM ZRODLA_ZBIORCZE z WHERE "
              "z.WIERSZ IS NOT NULL AND z.ZRODLO = w.DOKUMENT)) OR (w.TABELA = 'dokumenty_zakupu' AND EXISTS "
              "(SELECT 1 FROM DOKUMENTY_ZAKUPU d WHERE d.ID = w.DOKUMENT))) ORDER BY w.ID"_s};
    r << Rule{u"links.handed-over-document"_s, u"PLATNOSCI_PRZEKAZANE"_s,
              {u"PLATNOSCI_PRZEKAZANE"_s, Sales.table, Purchases.table, u"ZRODLA_ZBIORCZE"_s},
              u"SELECT 'handed over ' || p.ID || ' (' || COALESCE(p.RODZAJ, '') || ') of ' || COALESCE(p.TABELA, '') || "
              "' ' || COALESCE(p.ID_DOKUMENTU, '') FROM PLATNOSCI_PRZEKAZANE p WHERE NOT ((p.TABELA = "
              "'dokumenty_sprzedazy' AND EXISTS (SELECT 1 FROM DOKUMENTY_SPRZEDAZY d WHERE d.ID = p.ID_DOKUMENTU UNION ALL "
              "SELECT 1 FROM ZRODLA_ZBIORCZE z WHERE z.WIERSZ IS NOT NULL AND z.ZRODLO = p.ID_DOKUMENTU)) OR "
              "(p.TABELA = 'dokumenty_zakupu' AND EXISTS (SELECT 1 FROM DOKUMENTY_ZAKUPU d WHERE d.ID = "
              "p.ID_DOKUMENTU))) ORDER BY p.ID"_s};
    return r;
}

// The counters of MAGAZYNY: column, kind code (empty: every row of the table) and document table.
struct Counter {
    QString column, kind, table;
};

const QList<Counter> Counters = {
    {u"Paragon"_s, u"PAS"_s, Sales.table},           {u"Rachunek"_s, u"RUS"_s, Sales.table},
    {u"Faktura"_s, u"FVS"_s, Sales.table},           {u"Paragon_kor"_s, u"PASK"_s, Sales.table},
    {u"Rachunek_kor"_s, u"RUSK"_s, Sales.table},     {u"Faktura_kor"_s, u"FVSK"_s, Sales.table},
    {u"Zakup"_s, u"FVZ"_s, Purchases.table},         {u"Zakup_kor"_s, u"FVZK"_s, Purchases.table},
    {u"PW"_s, u"PW"_s, u"DOK_MAG_WEW"_s},            {u"RW"_s, u"RW"_s, u"DOK_MAG_WEW"_s},
    {u"MM"_s, QString(), u"MM"_s},                   {u"FakturaProforma"_s, u"FPS"_s, Sales.table},
    {u"WZ"_s, u"WZS"_s, Sales.table},                {u"WZ_kor"_s, u"WZSK"_s, Sales.table},
    {u"ZamowienieDoDostawcy"_s, u"ZDD"_s, u"DOKUMENTY_ZAMOWIENIA"_s},
    {u"ZamowienieDlaOdbiorcy"_s, u"ZDO"_s, u"DOKUMENTY_ZAMOWIENIA"_s},
};

QList<Rule> numberRules()
{
    QList<Rule> r;
    // No two documents of a kind print one full number (a collective invoice's kept sources too).
    const QList<std::pair<QString, QString>> printed = {
        {Sales.table, SalesWithKept}, {Purchases.table, Purchases.table},
        {u"DOKUMENTY_ZAMOWIENIA"_s, u"DOKUMENTY_ZAMOWIENIA"_s}, {u"DOK_MAG_WEW"_s, u"DOK_MAG_WEW"_s}};
    for (const auto &[table, rows] : printed) {
        QStringList reads{table};
        if (table == Sales.table)
            reads << u"ZRODLA_ZBIORCZE"_s;
        r << Rule{u"numbers.printed-twice"_s, table, reads,
                  u"SELECT COALESCE(RODZAJ, '') || ' ' || NR_ROZSZERZENIE || ': documents ' || group_concat(ID, ', ') "
                  "FROM %1 WHERE COALESCE(NR_ROZSZERZENIE, '') <> '' GROUP BY RODZAJ COLLATE BINARY, "
                  "NR_ROZSZERZENIE COLLATE BINARY HAVING COUNT(*) > 1 ORDER BY MIN(ID)"_s.arg(rows)};
    }
    r << Rule{u"numbers.printed-twice"_s, u"MM"_s, {u"MM"_s},
              u"SELECT 'MM ' || NR_ROZSZERZENIE || ': documents ' || group_concat(ID, ', ') FROM MM WHERE "
              "COALESCE(NR_ROZSZERZENIE, '') <> '' GROUP BY NR_ROZSZERZENIE COLLATE BINARY HAVING COUNT(*) > 1 "
              "ORDER BY MIN(ID)"_s};
    r << Rule{u"numbers.printed-twice"_s, u"NOTY_KORYGUJACE"_s, {u"NOTY_KORYGUJACE"_s},
              u"SELECT 'note ' || NUMER || ': notes ' || group_concat(ID, ', ') FROM NOTY_KORYGUJACE "
              "GROUP BY NUMER HAVING COUNT(*) > 1 ORDER BY MIN(ID)"_s};
    // A counter (the next number it offers) is above the highest number of its series stored this
    // year (a collective invoice's kept sources count in theirs): when the setting roz_z_mag is on,
    // each warehouse's own series in its row, else one series in row 1; correction notes are one
    // series of every year in row 1. A warehouse's series holds the documents whose printed number
    // carries its number suffix, and those of its own (or of no known warehouse) that carry no
    // warehouse's suffix, as the program numbers them.
    const QString perWarehouse =
        u"COALESCE((SELECT roz_z_mag FROM tParametry LIMIT 1), -1) <> 0"_s;
    const QString thisYear = u"CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)"_s;
    const auto carries = [](const QString &suffix) {
        return u"(TRIM(COALESCE(%1, '')) <> '' AND instr('/' || COALESCE(d.NR_ROZSZERZENIE, '') || '/', '/' || "
               "TRIM(%1) || '/') > 0)"_s.arg(suffix);
    };
    for (const Counter &c : Counters) {
        const QString documents = c.table == Sales.table ? SalesWithKept : c.table;
        const QString warehouse = c.table == u"MM"_s ? u"Z_MAGAZYNU"_s : u"NR_MAGAZYNU"_s;
        QString kind = c.kind.isEmpty() ? QString() : u" AND d.RODZAJ = '%1' COLLATE BINARY"_s.arg(c.kind);
        if (c.table == Purchases.table)
            kind += u" AND COALESCE(d.CZY_RR, 0) = 0"_s; // VAT RR invoices are numbered in a series of their own
        const auto inSeries = [&](const QString &w) {
            return u"(%1 OR ((d.%2 = %4.ID OR COALESCE(d.%2, 0) = 0) AND NOT EXISTS (SELECT 1 FROM MAGAZYNY x WHERE "
                   "%3)))"_s.arg(carries(w + u".DOKUMENT_ROZSZERZENIE"_s), warehouse, carries(u"x.DOKUMENT_ROZSZERZENIE"_s), w);
        };
        const QString series = u"%1 d WHERE YEAR(d.DATA_DOKUMENTU) = %2%3"_s.arg(documents, thisYear, kind);
        QStringList reads{u"MAGAZYNY"_s, c.table, u"tParametry"_s};
        if (c.table == Sales.table)
            reads << u"ZRODLA_ZBIORCZE"_s;
        // the line names the documents at or above the counter
        r << Rule{u"numbers.counter"_s, c.table, reads,
                  u"SELECT 'warehouse ' || m.ID || ': counter %1 at ' || COALESCE(m.%1, 0) || ', highest %2 of the "
                  "year ' || h.n || ' (documents ' || (SELECT group_concat(d.ID, ', ') FROM %3 AND (NOT (%4) OR %5) "
                  "AND d.NUMER >= COALESCE(m.%1, 0)) || ')' FROM MAGAZYNY m JOIN (SELECT w.ID, (SELECT MAX(d.NUMER) "
                  "FROM %3 AND (NOT (%4) OR %6)) AS n FROM MAGAZYNY w) h ON h.ID = m.ID WHERE (%4 OR m.ID = 1) AND "
                  "h.n IS NOT NULL AND COALESCE(m.%1, 0) <= h.n ORDER BY m.ID"_s.arg(
                      c.column, c.kind.isEmpty() ? c.table : c.kind, series, perWarehouse, inSeries(u"m"_s),
                      inSeries(u"w"_s))};
    }
    r << Rule{u"numbers.counter"_s, u"NOTY_KORYGUJACE"_s, {u"MAGAZYNY"_s, u"NOTY_KORYGUJACE"_s},
              u"SELECT 'counter Nota_kor at ' || COALESCE(m.Nota_kor, 0) || ', highest note ' || h.n || ' (notes ' || "
              "(SELECT group_concat(ID, ', ') FROM NOTY_KORYGUJACE WHERE NUMER >= COALESCE(m.Nota_kor, 0)) || ')' FROM MAGAZYNY m, "
              "(SELECT MAX(NUMER) AS n FROM NOTY_KORYGUJACE) h WHERE m.ID = 1 AND h.n IS NOT NULL AND "
              "COALESCE(m.Nota_kor, 0) <= h.n"_s};
    // Every receipt marked as taken into a collective is linked to one that stands, and every link
    // points at a collective that stands and at a source it keeps or a marked one in the register.
    r << Rule{u"collective.marked"_s, Sales.table, {Sales.table, u"ZRODLA_ZBIORCZE"_s},
              u"SELECT 'document ' || %1 || ' is marked used by no collective that stands' FROM DOKUMENTY_SPRZEDAZY d "
              "WHERE COALESCE(d.Do_DOK_WYK, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM ZRODLA_ZBIORCZE z JOIN "
              "DOKUMENTY_SPRZEDAZY c ON c.ID = z.ZBIORCZY WHERE z.ZRODLO = d.ID) ORDER BY d.ID"_s.arg(
                  documentName(u"d"_s))};
    r << Rule{u"collective.link"_s, u"ZRODLA_ZBIORCZE"_s, {Sales.table, u"ZRODLA_ZBIORCZE"_s},
              u"SELECT 'link ' || z.ID || ' of collective ' || COALESCE(z.ZBIORCZY, '') || ' to source ' || "
              "COALESCE(z.ZRODLO, '') || CASE WHEN NOT EXISTS (SELECT 1 FROM DOKUMENTY_SPRZEDAZY c WHERE c.ID = "
              "z.ZBIORCZY) THEN ': no such collective' ELSE ': the source is neither kept nor marked in the register' "
              "END FROM ZRODLA_ZBIORCZE z WHERE NOT EXISTS (SELECT 1 FROM DOKUMENTY_SPRZEDAZY c WHERE c.ID = "
              "z.ZBIORCZY) OR (z.WIERSZ IS NULL AND NOT EXISTS (SELECT 1 FROM DOKUMENTY_SPRZEDAZY s WHERE s.ID = "
              "z.ZRODLO AND COALESCE(s.Do_DOK_WYK, 0) <> 0)) ORDER BY z.ID"_s};
    return r;
}

QList<Rule> magazynRules() { return stockRules() + moneyRules() + paymentRules() + numberRules(); }

// ---- kasa ----------------------------------------------------------------------------------------

QList<Rule> kasaRules()
{
    QList<Rule> r;
    const QString net = u"CASE WHEN s.RODZAJ = 'KP' THEN s.WARTOSC WHEN s.RODZAJ = 'KW' THEN -s.WARTOSC ELSE 0 END"_s;
    // (the line names the desk's slips: one stored by hand leaves the balance apart from them)
    r << Rule{u"cash.balance"_s, u"KASY"_s, {u"KASY"_s, u"KPKW"_s},
              u"SELECT 'desk ' || k.ID || ': balance ' || %1 || ', its KP less its KW ' || %2 || COALESCE(' (slips ' "
              "|| s.ids || ')', '') FROM KASY k LEFT JOIN (SELECT NR_KASY, SUM(COALESCE(%3, 0)) AS s, group_concat(ID, "
              "', ') AS ids FROM KPKW s GROUP BY NR_KASY) s ON s.NR_KASY = k.ID WHERE COALESCE(k.STAN, 0) <> "
              "COALESCE(s.s, 0) ORDER BY k.ID"_s.arg(zl(u"k.STAN"_s), zl(u"s.s"_s), net)};
    r << Rule{u"cash.slip-lines"_s, u"KPKW"_s, {u"KPKW"_s, u"KPKW_LISTA"_s},
              u"SELECT 'slip ' || s.ID || ' (' || COALESCE(s.RODZAJ, '') || ' ' || COALESCE(s.NUMER, '') || "
              "COALESCE(s.NUMER_R, '') || '): value ' || %1 || ', its lines ' || %2 FROM KPKW s LEFT JOIN "
              "(SELECT KPKW_ID, SUM(COALESCE(WARTOSC, 0)) AS s FROM KPKW_LISTA GROUP BY KPKW_ID) l ON l.KPKW_ID = s.ID "
              "WHERE COALESCE(s.WARTOSC, 0) <> COALESCE(l.s, 0) ORDER BY s.ID"_s.arg(zl(u"s.WARTOSC"_s),
                                                                                     zl(u"l.s"_s))};
    r << Rule{u"links.slip-line"_s, u"KPKW_LISTA"_s, {u"KPKW"_s, u"KPKW_LISTA"_s},
              u"SELECT 'line ' || l.ID || ' of slip ' || COALESCE(l.KPKW_ID, '') FROM KPKW_LISTA l WHERE NOT EXISTS "
              "(SELECT 1 FROM KPKW s WHERE s.ID = l.KPKW_ID) ORDER BY l.ID"_s};
    // A cash report closes at its opening plus the KP less the KW of its period (each rounded to
    // the grosz as the report is), and opens at the closing of the desk's report before it.
    r << Rule{u"cash.report"_s, u"RK"_s, {u"RK"_s, u"KPKW"_s},
              u"SELECT 'report ' || r.ID || ' (RK ' || COALESCE(r.NUMER, '') || COALESCE(r.NUMER_R, '') || ', desk ' || "
              "COALESCE(r.NR_KASY, '') || '): opening ' || %1 || ', KP ' || %2 || ', KW ' || %3 || ', closing ' || %4 "
              "|| ', slips of its period KP ' || %5 || ', KW ' || %6 FROM RK r LEFT JOIN (SELECT r2.ID, "
              "SUM(CASE WHEN s.RODZAJ = 'KP' THEN s.WARTOSC ELSE 0 END) AS kp, SUM(CASE WHEN s.RODZAJ = 'KW' THEN "
              "s.WARTOSC ELSE 0 END) AS kw FROM RK r2 JOIN KPKW s ON s.NR_KASY = r2.NR_KASY AND s.DATA_DOKUMENTU >= "
              "r2.OD_DNIA AND s.DATA_DOKUMENTU < date(r2.DO_DNIA, '+1 day') GROUP BY r2.ID) o ON o.ID = r.ID WHERE "
              "COALESCE(r.STAN_KASY_O, 0) <> COALESCE(r.STAN_KASY_P, 0) + COALESCE(r.OBROTY_P, 0) - "
              "COALESCE(r.OBROTY_R, 0) OR COALESCE(r.OBROTY_P, 0) <> ROUND(COALESCE(o.kp, 0) / 100.0) * 100 OR "
              "COALESCE(r.OBROTY_R, 0) <> ROUND(COALESCE(o.kw, 0) / 100.0) * 100 ORDER BY r.ID"_s.arg(
                  zl(u"r.STAN_KASY_P"_s), zl(u"r.OBROTY_P"_s), zl(u"r.OBROTY_R"_s), zl(u"r.STAN_KASY_O"_s),
                  zl(u"o.kp"_s), zl(u"o.kw"_s))};
    r << Rule{u"cash.report-chain"_s, u"RK"_s, {u"RK"_s},
              u"SELECT 'report ' || r.ID || ' of desk ' || COALESCE(r.NR_KASY, '') || ' opens at ' || %1 || ', report ' "
              "|| p.ID || ' before it closed at ' || %2 FROM RK r JOIN RK p ON p.ID = (SELECT q.ID FROM RK q WHERE "
              "q.NR_KASY = r.NR_KASY AND q.ID <> r.ID AND (q.DO_DNIA < r.DO_DNIA OR (q.DO_DNIA = r.DO_DNIA AND q.ID < "
              "r.ID)) ORDER BY q.DO_DNIA DESC, q.ID DESC LIMIT 1) WHERE COALESCE(r.STAN_KASY_P, 0) <> "
              "COALESCE(p.STAN_KASY_O, 0) ORDER BY r.ID"_s.arg(zl(u"r.STAN_KASY_P"_s), zl(u"p.STAN_KASY_O"_s))};
    r << Rule{u"numbers.printed-twice"_s, u"KPKW"_s, {u"KPKW"_s},
              u"SELECT COALESCE(RODZAJ, '') || ' ' || COALESCE(NUMER, '') || COALESCE(NUMER_R, '') || ' of desk ' || "
              "COALESCE(NR_KASY, '') || ' in ' || COALESCE(YEAR(DATA_DOKUMENTU), '') || ': slips ' || "
              "group_concat(ID, ', ') FROM KPKW GROUP BY RODZAJ, NR_KASY, YEAR(DATA_DOKUMENTU), NUMER, NUMER_R "
              "HAVING COUNT(*) > 1 ORDER BY MIN(ID)"_s};
    r << Rule{u"numbers.printed-twice"_s, u"RK"_s, {u"RK"_s},
              u"SELECT 'RK ' || COALESCE(NUMER, '') || COALESCE(NUMER_R, '') || ' of desk ' || COALESCE(NR_KASY, '') || "
              "' in ' || COALESCE(YEAR(DO_DNIA), '') || ': reports ' || group_concat(ID, ', ') FROM RK "
              "GROUP BY NR_KASY, YEAR(DO_DNIA), NUMER, NUMER_R HAVING COUNT(*) > 1 ORDER BY MIN(ID)"_s};
    // Cash is counted in whole grosze: every slip, its lines, a desk's balance and a report's figures.
    r << wholeGrosze(u"KPKW"_s, u"slip"_s, {u"WARTOSC"_s});
    r << wholeGrosze(u"KPKW_LISTA"_s, u"slip line"_s, {u"WARTOSC"_s});
    r << wholeGrosze(u"KASY"_s, u"desk"_s, {u"STAN"_s});
    r << wholeGrosze(u"RK"_s, u"report"_s, {u"STAN_KASY_P"_s, u"STAN_KASY_O"_s, u"OBROTY_P"_s, u"OBROTY_R"_s});
    return r;
}

// ---- przelewy ------------------------------------------------------------------------------------

QList<Rule> przelewyRules()
{
    QList<Rule> r;
    // The company data window sets an account's balance itself and the file keeps no opening, so
    // the balance against the opening less the transfers cannot be read from the file alone.
    r << Rule{u"recurring.transfer"_s, u"PRZELEWY"_s, {u"PRZELEWY.ID_CYKLICZNEJ"_s, u"CYKLICZNE"_s},
              u"SELECT 'transfer ' || p.ID || ' of recurring payment ' || p.ID_CYKLICZNEJ || ' for month ' || "
              "COALESCE(p.MIESIAC_CYKLICZNEJ, '') FROM PRZELEWY p WHERE p.ID_CYKLICZNEJ IS NOT NULL AND (NOT EXISTS "
              "(SELECT 1 FROM CYKLICZNE c WHERE c.ID = p.ID_CYKLICZNEJ) OR COALESCE(p.MIESIAC_CYKLICZNEJ, 0) NOT "
              "BETWEEN 1 AND 12) ORDER BY p.ID"_s};
    r << Rule{u"recurring.mark"_s, u"CYKLICZNE"_s, {u"PRZELEWY.ID_CYKLICZNEJ"_s, u"CYKLICZNE"_s},
              u"SELECT 'recurring payment ' || c.ID || ' (' || COALESCE(c.NAZWA, '') || ') marked issued for month ' || "
              "c.LASTWYSTAWM || ' by no transfer' FROM CYKLICZNE c WHERE COALESCE(c.LASTWYSTAWM, 0) <> 0 AND NOT "
              "EXISTS (SELECT 1 FROM PRZELEWY p WHERE p.ID_CYKLICZNEJ = c.ID AND p.MIESIAC_CYKLICZNEJ = "
              "c.LASTWYSTAWM) ORDER BY c.ID"_s};
    // A recurring payment is issued once a month: one transfer for each month of each year (the
    // year of a transfer stored before its year was kept is its date's).
    r << Rule{u"recurring.once"_s, u"PRZELEWY"_s, {u"PRZELEWY"_s},
              u"SELECT 'recurring payment ' || ID_CYKLICZNEJ || ', month ' || MIESIAC_CYKLICZNEJ || ' of ' || r || "
              "': transfers ' || group_concat(ID, ', ') FROM (SELECT ID, ID_CYKLICZNEJ, MIESIAC_CYKLICZNEJ, "
              "COALESCE(ROK_CYKLICZNEJ, CAST(substr(DATA_DOKUMENTU, 1, 4) AS INTEGER)) AS r FROM PRZELEWY WHERE "
              "ID_CYKLICZNEJ IS NOT NULL ORDER BY ID) GROUP BY ID_CYKLICZNEJ, r, MIESIAC_CYKLICZNEJ HAVING COUNT(*) > 1 "
              "ORDER BY MIN(ID)"_s};
    // Transfers and recurring payments are in whole grosze, as are the accounts' balances.
    r << wholeGrosze(u"PRZELEWY"_s, u"transfer"_s, {u"WARTOSC"_s});
    r << wholeGrosze(u"CYKLICZNE"_s, u"recurring payment"_s, {u"WARTOSC"_s});
    r << wholeGrosze(u"FIRMA"_s, u"company"_s, {u"STAN_KONTA1"_s, u"STAN_KONTA2"_s, u"STAN_KONTA3"_s}, u"rowid"_s);
    return r;
}

// ---- running ------------------------------------------------------------------------------------

// Rules held by the check (its own tests try each) that the suite does not yet meet at the end of
// every test: the check after each test passes them over (CompanyFileCheckOptions::pending runs
// them). Each waits for what is named beside it; a rule mended everywhere leaves this list.
const QStringList Pending = {};

QList<Rule> rulesOf(Database &db)
{
    if (db.tableExists(u"DOKUMENTY_SPRZEDAZY"_s) || db.tableExists(u"TOWARY"_s))
        return magazynRules();
    if (db.tableExists(u"KPKW"_s))
        return kasaRules();
    if (db.tableExists(u"PRZELEWY"_s))
        return przelewyRules();
    return {};
}

// A file older than a table or column a rule reads is checked by what it has: a rule's statement
// reads such a table through a subquery that gives what it lacks as Null, and a table the file
// has not as no rows. The file itself is only read.
class OlderFile {
public:
    explicit OlderFile(Database &db) : m_db(db) {}

    // `sql` reading what the file lacks through its stand-ins.
    QString apply(const QString &sql) const
    {
        if (m_added.isEmpty())
            return sql;
        QString out;
        qsizetype from = 0;
        for (auto it = named().globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString table = m.captured(2).toUpper();
            if (!m_added.contains(table))
                continue;
            QString alias = m.captured(4);
            if (alias.isEmpty() || notAlias(alias))
                alias = m.captured(2);
            out += sql.mid(from, m.capturedStart(2) - from) + standIn(table) + u" AS "_s + alias;
            from = alias == m.captured(2) ? m.capturedEnd(2) : m.capturedEnd(4);
        }
        return out + sql.mid(from);
    }

    // What the error of `sql` says is missing, supplied; false when it names nothing missing.
    bool supply(const QString &sql, const QString &error)
    {
        static const QRegularExpression noTable(u"no such table: (?:main\\.)?(\\w+)"_s);
        static const QRegularExpression noColumn(u"no such column: (?:(\\w+)\\.)?(\\w+)"_s);
        if (const auto m = noTable.match(error); m.hasMatch()) {
            const QString table = m.captured(1).toUpper();
            if (m_added.contains(table) || inFile(table))
                return false;
            m_added.insert(table, {});
            return true;
        }
        const auto m = noColumn.match(error);
        if (!m.hasMatch())
            return false;
        const QString alias = m.captured(1).toUpper(), column = m.captured(2).toUpper();
        QStringList tables;
        for (auto it = named().globalMatch(sql); it.hasNext();) {
            const auto t = it.next();
            if (alias.isEmpty() || t.captured(4).toUpper() == alias || t.captured(2).toUpper() == alias)
                tables << t.captured(2).toUpper();
        }
        tables.removeDuplicates();
        bool supplied = false;
        for (const QString &table : std::as_const(tables)) {
            if ((!inFile(table) && !m_added.contains(table)) || columnsOf(table).contains(column))
                continue;
            m_added[table].append(column);
            supplied = true;
        }
        return supplied;
    }

private:
    // A table after FROM or JOIN and the alias it may be given.
    static const QRegularExpression &named()
    {
        static const QRegularExpression r(u"\\b(FROM|JOIN)\\s+(\\w+)\\b(\\s+(?:AS\\s+)?(\\w+))?"_s,
                                          QRegularExpression::CaseInsensitiveOption);
        return r;
    }
    static bool notAlias(const QString &word)
    {
        static const QStringList keywords = {u"WHERE"_s, u"ON"_s,    u"JOIN"_s,  u"LEFT"_s,   u"INNER"_s, u"CROSS"_s,
                                             u"ORDER"_s, u"GROUP"_s, u"LIMIT"_s, u"UNION"_s,  u"USING"_s, u"HAVING"_s,
                                             u"EXCEPT"_s, u"NATURAL"_s, u"OUTER"_s, u"WINDOW"_s};
        return keywords.contains(word.toUpper());
    }
    QString standIn(const QString &table) const
    {
        QStringList nulls;
        for (const QString &c : m_added.value(table))
            nulls << u"NULL AS %1"_s.arg(c);
        const QString more = nulls.isEmpty() ? QString() : u", "_s + nulls.join(u", "_s);
        if (inFile(table))
            return u"(SELECT rowid AS rowid, *%1 FROM main.%2)"_s.arg(more, table);
        return u"(SELECT NULL AS ID%1 WHERE 0)"_s.arg(more);
    }
    bool inFile(const QString &table) const
    {
        return m_db.scalar(u"SELECT COUNT(*) FROM main.sqlite_master WHERE type = 'table' AND name = ? "
                           "COLLATE NOCASE"_s, {table}).toInt() > 0;
    }
    QStringList columnsOf(const QString &table) const
    {
        QStringList columns = m_added.value(table);
        for (auto rs = m_db.query(u"SELECT name FROM pragma_table_info(?, 'main')"_s, {table}); !rs.eof(); rs.next())
            columns << rs.value(0).toString().toUpper();
        return columns;
    }

    Database &m_db;
    QHash<QString, QStringList> m_added; // table -> the columns it lacks
};

struct TestState {
    bool skipped = false;
    QHash<QString, QString> waived; // rule -> reason
    QSet<QString> byHand;           // "TABLE:ID" of the rows the test stored by hand
};

// The rules of documents' figures, numbers, lines and paid amounts and of the desks' balances and
// cash reports: those a row stored by hand, with some of its figures alone, breaks.
const QStringList DocumentRules = {u"money.rate-totals"_s,   u"money.lines"_s,     u"numbers.printed-twice"_s,
                                   u"numbers.counter"_s,     u"links.line-document"_s, u"payments.paid-rows"_s,
                                   u"cash.balance"_s,        u"cash.slip-lines"_s, u"cash.report"_s,
                                   u"cash.report-chain"_s};
// Those a row stored by hand breaks, a lot among them (one whose issues the fixture did not store),
// an amount the fixture wrote in parts of a grosz, and a payment, a hand-over, a collective's link
// or a receipt's mark of one the fixture stored pointing at a document it did not.
const QStringList RowRules = DocumentRules
    + QStringList{u"stock.returnable"_s,       u"stock.lot-records"_s,          u"money.whole-grosze"_s,
                  u"stock.issue-value"_s,          u"stock.sale-gross-cost"_s,   u"stock.lot-value"_s,
                  u"links.payment-document"_s, u"links.handed-over-document"_s, u"collective.link"_s,
                  u"collective.marked"_s};

// The rows a breach line names, as "TABLE:ID": those of its list ("documents 5, 6" of the rule's
// table, "slips 1, 2" of KPKW, "reports" of RK, "transfers" of PRZELEWY), else the one its text
// begins with ("document 5 (...)", "line 7 of list 3").
QStringList rowsNamed(const QString &line)
{
    QString table = line.section(u": "_s, 1, 1).toUpper();
    const QString text = line.section(u": "_s, 2, -1);
    static const QRegularExpression list(u"\\b(documents|notes|slips|reports|transfers) ([0-9][0-9, ]*)"_s);
    static const QRegularExpression first(u"^[a-z]+(?: [a-z]+)? (\\d+)"_s);
    static const QHash<QString, QString> listed = {
        {u"slips"_s, u"KPKW"_s}, {u"reports"_s, u"RK"_s}, {u"transfers"_s, u"PRZELEWY"_s}};
    QStringList ids;
    if (const auto m = list.match(text); m.hasMatch()) {
        ids = m.captured(2).split(u',', Qt::SkipEmptyParts);
        table = listed.value(m.captured(1), table);
    } else if (const auto f = first.match(text); f.hasMatch()) {
        ids << f.captured(1);
    }
    QStringList rows;
    for (const QString &id : std::as_const(ids))
        rows << table + u':' + id.trimmed();
    return rows;
}

TestState &state()
{
    static TestState s;
    return s;
}

QStringList withoutWaived(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines) {
        const QString rule = line.section(u':', 0, 0);
        if (state().waived.contains(rule))
            continue;
        if (RowRules.contains(rule)) {
            const QStringList rows = rowsNamed(line);
            if (std::any_of(rows.begin(), rows.end(), [](const QString &r) { return state().byHand.contains(r); }))
                continue;
        }
        kept << line;
    }
    return kept;
}

} // namespace

QString MagazynCounterColumn(const QString &kind)
{
    for (const Counter &c : Counters)
        if (c.kind == kind || (c.kind.isEmpty() && c.table == kind))
            return c.column;
    return {};
}

QStringList CheckCompanyDatabase(Database &db, const CompanyFileCheckOptions &options)
{
    QStringList breaches;
    OlderFile older(db);
    for (const Rule &rule : rulesOf(db)) {
        if (Pending.contains(rule.name) && !options.pending)
            continue;
        for (int tries = 0;; ++tries) {
            try {
                QStringList lines;
                for (auto rs = db.query(older.apply(rule.sql)); !rs.eof(); rs.next())
                    lines << u"%1: %2: %3"_s.arg(rule.name, rule.table, rs.value(0).toString());
                breaches << lines;
                break;
            } catch (const platform::db::DbError &e) {
                if (tries < 40 && older.supply(rule.sql, e.text()))
                    continue;
                breaches << u"%1: %2: the check cannot run: %3"_s.arg(rule.name, rule.table, e.text());
                break;
            }
        }
    }
    return breaches;
}

QStringList CheckCompanyFile(const QString &path, const CompanyFileCheckOptions &options)
{
    std::unique_ptr<Database> db;
    try {
        // a file whose last write was cut off (a hot journal beside it) is rolled back as any
        // program's open would
        db = Database::open(path, QFile::exists(path + u"-journal"_s) ? platform::db::OpenMode::Existing
                                                                         : platform::db::OpenMode::ReadOnly);
        return CheckCompanyDatabase(*db, options);
    } catch (const platform::db::DbError &e) {
        return {u"file: %1: cannot be read: %2"_s.arg(path, e.text())};
    }
}

::testing::AssertionResult ConsistentCompanyFile(const QString &path)
{
    const QStringList breaches = withoutWaived(CheckCompanyFile(path));
    if (breaches.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the company file " << path.toStdString() << " breaks its rules:\n  "
                                         << breaches.join(u"\n  "_s).toStdString();
}

void SkipCompanyFileCheck(const QString &reason)
{
    Q_UNUSED(reason);
    state().skipped = true;
}

void WaiveCompanyFileRule(const QString &rule, const QString &reason) { state().waived.insert(rule, reason); }

void StoredByHand(const QString &table, qint64 id, const QString &reason)
{
    Q_UNUSED(reason);
    state().byHand.insert(u"%1:%2"_s.arg(table.toUpper()).arg(id));
}

namespace {

// Each table of the open file with its highest rowid (0 when empty); tables without a rowid left out.
QHash<QString, qint64> highestRowids(Database &db)
{
    QStringList tables;
    for (auto rs = db.query(u"SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"_s);
         !rs.eof(); rs.next())
        tables << rs.value(0).toString();
    QHash<QString, qint64> highest;
    for (const QString &t : std::as_const(tables)) {
        try {
            highest.insert(t, db.scalar(u"SELECT COALESCE(MAX(rowid), 0) FROM main.\"%1\""_s.arg(t)).toLongLong());
        } catch (const platform::db::DbError &) {
        }
    }
    return highest;
}

} // namespace

StoredByHandScope::StoredByHandScope(Database &db, QString reason)
    : m_db(db), m_reason(std::move(reason)), m_highest(highestRowids(db))
{
}

StoredByHandScope::~StoredByHandScope()
{
    try {
        const QHash<QString, qint64> now = highestRowids(m_db);
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            const qint64 before = m_highest.value(it.key(), 0);
            if (it.value() <= before)
                continue;
            for (auto rs = m_db.query(u"SELECT rowid FROM main.\"%1\" WHERE rowid > ?"_s.arg(it.key()), {before});
                 !rs.eof(); rs.next())
                StoredByHand(it.key(), rs.value(0).toLongLong(), m_reason);
        }
    } catch (const platform::db::DbError &e) {
        ADD_FAILURE() << "the rows stored by hand could not be named: " << e.text().toStdString();
    }
}

void CheckWatchedCompanyFiles()
{
    const QList<WatchedCompanyFile> files = TakeWatchedCompanyFiles();
    if (!state().skipped) {
        for (const WatchedCompanyFile &f : files) {
            const QString path = QFile::exists(f.path) || f.link.isEmpty() ? f.path : f.link;
            if (!QFile::exists(path))
                continue;
            const QStringList breaches = withoutWaived(CheckCompanyFile(path));
            if (!breaches.isEmpty())
                ADD_FAILURE() << "the company file " << f.path.toStdString() << " breaks its rules:\n  "
                              << breaches.join(u"\n  "_s).toStdString();
        }
    }
    for (const WatchedCompanyFile &f : files)
        if (!f.link.isEmpty())
            QFile::remove(f.link);
    state() = TestState();
}

} // namespace suite_test
