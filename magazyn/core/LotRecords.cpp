/*
 * Keeps the records of POBRANIA_PARTII in step with what moves through a lot, and values sales
 * lines from them. Returns are noted on the line's own records first; whatever those cannot hold
 * goes through recordOwnMove, as do the differences recordUnexplained finds. A sales line's gross
 * value comes from its records when each is priced, otherwise from the values stored with the
 * line. settleCorrectionCosts then fits a correction's lines to the rounded costs of the corrected
 * document. No transaction is opened here, so the caller's has to hold these writes together.
 */
#include "magazyn/core/LotRecords.h"

#include "magazyn/core/PurchasePrices.h"

#include "platform/db/Database.h"
#include "platform/db/PolishCollator.h"
#include "platform/text/PolishFormat.h"

#include <QHash>
#include <QList>

#include <array>
#include <vector>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::LotRecords {

namespace {

QString ofKind(bool in) { return in ? u"COALESCE(PRZYJECIE, 0) <> 0"_s : u"COALESCE(PRZYJECIE, 0) = 0"_s; }

// The lot goes in twice, as line and as goods, because an own move has no document line to name. A
// move going back is a further negative record, not a note in ZWROCONO.
void insertOwnMove(Database &db, qint32 lot, bool in, Currency quantity, Currency net, Currency gross)
{
    db.execute(u"INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, CENA_N, CENA_B, PRZYJECIE, ZWROCONO) "
               u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
               {OwnMoves, lot, lot, QVariant::fromValue(quantity), QVariant::fromValue(net), QVariant::fromValue(gross),
                in, QVariant::fromValue(Currency())});
}

Currency amount(const RecordSet &rs, int column) { return rs.isNull(column) ? Currency() : rs.getCurrency(column); }

struct FromRecords {
    Currency value;
    bool priced = true;
};

// What the records of the sales goods lines `condition` (on the line l) chooses took, at the gross
// prices they left at, by line; whether each record carries its prices.
QHash<qint64, FromRecords> saleRecordsGross(Database &db, const QString &condition, const QVariantList &params)
{
    QHash<qint64, FromRecords> fromRecords;
    for (RecordSet rs = db.query(u"SELECT p.LINIA, p.ILOSC, p.CENA_N, p.CENA_B FROM LISTY_TOWAROWE_SPRZEDAZY l "
                                 u"JOIN POBRANIA_PARTII p ON p.LISTA = 'LISTY_TOWAROWE_SPRZEDAZY' AND p.LINIA = l.ID "
                                 u"AND COALESCE(p.PRZYJECIE, 0) = 0 WHERE "_s
                                     + condition,
                                 params);
         !rs.eof(); rs.next()) {
        FromRecords &r = fromRecords[rs.getLong(0)];
        const Currency quantity = amount(rs, 1), net = amount(rs, 2);
        // One record without a net price, Null included, makes the whole line unpriced, although
        // it is the gross price that is summed. Records of 2 at 12,30 and 1 at 10,00 gross give
        // 34,60.
        r.priced = r.priced && net > Currency();
        r.value += quantity * amount(rs, 3);
    }
    return fromRecords;
}

// The gross purchase values of the sales goods lines `condition` (on the line l) chooses, written:
// from their records where each carries its prices, else from the line's net value at its lot's rate.
void writeSaleGrossCosts(Database &db, const QString &condition, const QVariantList &params)
{
    const QHash<qint64, FromRecords> fromRecords = saleRecordsGross(db, condition, params);
    // Gathered first and written after the reading ends, since the updates change the table being
    // read and, for fillSaleGrossCosts, the very column its condition tests.
    QList<std::pair<qint64, Currency>> values;
    for (RecordSet rs = db.query(u"SELECT l.ID, l.WARTOSC_CENA_ZAKUPU_N, l.WARTOSC_CENA_ZAKUPU_B, t.VAT_Z FROM "
                                 u"LISTY_TOWAROWE_SPRZEDAZY l LEFT JOIN towary t ON t.ID = l.NR_TOWARU WHERE "_s
                                     + condition,
                                 params);
         !rs.eof(); rs.next()) {
        const auto r = fromRecords.constFind(rs.getLong(0));
        // A line without records has no entry and is treated like an unpriced one. Where the LEFT
        // JOIN finds no lot the rate is empty, and grossCost returns the stored gross value.
        values.append({rs.getLong(0), r != fromRecords.cend() && r->priced
                                          ? r->value
                                          : grossCost(amount(rs, 1), amount(rs, 2),
                                                      rs.isNull(3) ? QString() : rs.getString(3))});
    }
    for (const auto &[line, value] : std::as_const(values))
        db.execute(u"UPDATE LISTY_TOWAROWE_SPRZEDAZY SET ZAKUP_BRUTTO=? WHERE ID=?"_s, {QVariant::fromValue(value), line});
}

// A Null flag counts as goods. The query using this must give the lines table the alias l.
const QString GoodsLine = u"COALESCE(l.USLUGA_JEST, 0) = 0"_s;

} // namespace

void recordOwnMove(Database &db, qint32 lot, bool in, Currency quantity,
                   const std::optional<std::pair<Currency, Currency>> &prices)
{
    if (quantity.isZero())
        return;
    if (prices) {
        insertOwnMove(db, lot, in, quantity, prices->first, prices->second);
        return;
    }
    // Prices are copied from the lot's row as it stands now, Null as 0. When towary has no such
    // row, the SELECT yields nothing and no record is written.
    db.execute(u"INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, CENA_N, CENA_B, PRZYJECIE, ZWROCONO) "
               u"SELECT ?, ID, ID, ?, COALESCE(CENA_ZAKUPU_N, 0), COALESCE(CENA_ZAKUPU_B, 0), ?, ? FROM towary "
               u"WHERE ID=?"_s,
               {OwnMoves, QVariant::fromValue(quantity), in, QVariant::fromValue(Currency()), lot});
}

void recordRevaluation(Database &db, qint32 lot, Currency quantity, Currency fromN, Currency fromB, Currency toN,
                       Currency toB)
{
    if (quantity.isZero() || (fromN == toN && fromB == toB))
        return;
    // Both records are receipts, so their quantities cancel and the issues stay as they were. For
    // 5 pieces going from 10,00 to 12,00 they add -50,00 and 60,00: quantity 0, value +10,00.
    insertOwnMove(db, lot, true, -quantity, fromN, fromB);
    insertOwnMove(db, lot, true, quantity, toN, toB);
}

void noteReturn(Database &db, const QString &list, qint32 line, bool in, qint32 lot, Currency quantity)
{
    Currency rest = quantity;
    if (line != 0) {
        struct Row {
            qint64 id;
            Currency quantity, back;
        };
        QList<Row> rows;
        // what goes back leaves the latest records first; what moves again comes to the earliest
        for (RecordSet rs = db.query(u"SELECT ID, ILOSC, ZWROCONO FROM POBRANIA_PARTII "
                                     u"WHERE LISTA=? AND LINIA=? AND NR_TOWARU=? AND %1 ORDER BY ID %2"_s.arg(
                                         ofKind(in), quantity > Currency() ? u"DESC"_s : u"ASC"_s),
                                     {list.toUpper(), line, lot});
             !rs.eof(); rs.next())
            rows.append({rs.getLong(0), rs.isNull(1) ? Currency() : rs.getCurrency(1),
                         rs.isNull(2) ? Currency() : rs.getCurrency(2)});
        for (const Row &r : rows) {
            if (rest.isZero())
                break;
            // Room is what the record can still give back or, when goods move again, minus what
            // was noted as returned. Returning 5 over records of 3 (none back) and 4 (2 back),
            // latest first, puts 2 on the second and 3 on the first; moving 4 again then takes 3
            // off the first and 1 off the second.
            const Currency room = rest > Currency() ? r.quantity - r.back : -r.back;
            const Currency q = rest > Currency() ? std::min(rest, std::max(room, Currency()))
                                                 : std::max(rest, std::min(room, Currency()));
            if (q.isZero())
                continue;
            db.execute(u"UPDATE POBRANIA_PARTII SET ZWROCONO=? WHERE ID=?"_s, {QVariant::fromValue(r.back + q), r.id});
            rest -= q;
        }
    }
    // The sign turns because a return is an own move below zero in the same direction: 2 left over
    // are recorded as -2, and zero leaves no record.
    recordOwnMove(db, lot, in, -rest);
}

QStringList recordUnexplained(Database &db)
{
    struct Lot {
        qint32 id;
        QString name, code;
        qint32 warehouse;
        Currency quantity, returnable, receipts, issues;
    };
    // Read in full before anything is written, because the inserts below go into the table these
    // sums come from. od is the ID of the lot's last balance record, which itself counts, or 0
    // where there is none.
    QList<Lot> lots;
    // the records since the lot's last opening balance, as the lot's quantity counts them
    for (RecordSet rs = db.query(
             u"SELECT t.ID, t.NAZWA, t.INDEKS, t.NR_MAGAZYNU, t.ILOSC, t.PROG_ZWROTU, "
             u"(SELECT COALESCE(SUM(ILOSC - COALESCE(ZWROCONO, 0)), 0) FROM POBRANIA_PARTII p WHERE p.NR_TOWARU = t.ID "
             u"AND COALESCE(p.PRZYJECIE, 0) <> 0 AND p.ID >= b.od) AS \"przyjeto [CURRENCY]\", "
             u"(SELECT COALESCE(SUM(ILOSC - COALESCE(ZWROCONO, 0)), 0) FROM POBRANIA_PARTII p WHERE p.NR_TOWARU = t.ID "
             u"AND COALESCE(p.PRZYJECIE, 0) = 0 AND p.ID >= b.od) AS \"wydano [CURRENCY]\" "
             u"FROM towary t JOIN (SELECT x.ID AS lot, COALESCE((SELECT MAX(p.ID) FROM POBRANIA_PARTII p WHERE "
             u"p.NR_TOWARU = x.ID AND p.LISTA = ?), 0) AS od FROM towary x) b ON b.lot = t.ID ORDER BY t.ID"_s,
             {Balance});
         !rs.eof(); rs.next())
        lots.append({rs.getInt(0), rs.getString(1), rs.getString(2), rs.isNull(3) ? 0 : rs.getInt(3),
                     rs.isNull(4) ? Currency() : rs.getCurrency(4), rs.isNull(5) ? Currency() : rs.getCurrency(5),
                     rs.getCurrency(6), rs.getCurrency(7)});
    QStringList named;
    for (const Lot &l : std::as_const(lots)) {
        // Issues are brought up to the returnable quantity, so receipts are measured against
        // returnable, not against the issues found. With quantity 7, returnable 3, receipts 8 and
        // issues 1, issued is 2 and received is 7 - (8 - 3) = 2; afterwards 10 - 3 gives 7. A
        // negative difference is recorded as going back.
        const Currency issued = l.returnable - l.issues;
        const Currency received = l.quantity - (l.receipts - l.returnable);
        if (issued.isZero() && received.isZero())
            continue;
        recordOwnMove(db, l.id, false, issued);
        recordOwnMove(db, l.id, true, received);
        named.append(u"Towar %1 (%2), partia nr %3 w magazynie %4: ilości %5 i progu zwrotu %6 nie odtworzono z "
                     u"dokumentów; zapisano je jako stan własny partii."_s.arg(l.name, l.code)
                         .arg(l.id)
                         .arg(l.warehouse)
                         .arg(platform::text::formatShortest(l.quantity), platform::text::formatShortest(l.returnable)));
    }
    return named;
}

Currency grossCost(Currency netto, Currency brutto, const QString &stawka)
{
    const QString s = stawka.trimmed();
    if (s.isEmpty())
        return brutto;
    return otherPurchasePrice(netto, s, true);
}

void writeSaleGrossCost(Database &db, qint64 line)
{
    writeSaleGrossCosts(db, GoodsLine + u" AND l.ID = ?"_s, {line});
}

std::optional<Currency> saleRecordsGrossCost(Database &db, qint64 line)
{
    const QHash<qint64, FromRecords> r = saleRecordsGross(db, GoodsLine + u" AND l.ID = ?"_s, {line});
    const auto it = r.constFind(line);
    // No records means nothing was taken, hence zero; nullopt is kept for records that exist but
    // lack a price.
    if (it == r.cend())
        return Currency();
    return it->priced ? std::optional(it->value) : std::nullopt;
}

void fillSaleGrossCosts(Database &db)
{
    writeSaleGrossCosts(db, GoodsLine + u" AND l.ZAKUP_BRUTTO IS NULL"_s, {});
}

Currency roundedCost(Currency cost) { return cost.roundHalfAwayFromZero(2); }

namespace {

// The net and gross purchase values of one goods line of a sale.
struct LineCost {
    qint64 id = 0;
    QString code;
    // Index 0 is net and 1 gross; recordsValue and the Columns of settleCorrectionCosts follow the
    // same order.
    std::array<Currency, 2> values; // WARTOSC_CENA_ZAKUPU_N, ZAKUP_BRUTTO
};

// list is SQL text placed in the query, a bare placeholder or a subquery, with exactly one
// placeholder for param. The order by ID settles which line of a code is its last.
QList<LineCost> lineCosts(Database &db, const QString &list, const QVariant &param)
{
    QList<LineCost> costs;
    for (RecordSet rs = db.query(u"SELECT l.ID, l.INDEKS, l.WARTOSC_CENA_ZAKUPU_N, l.ZAKUP_BRUTTO FROM "
                                 u"LISTY_TOWAROWE_SPRZEDAZY l WHERE l.NR_LISTY = (%1) AND "_s.arg(list)
                                     + GoodsLine + u" ORDER BY l.ID"_s,
                                 {param});
         !rs.eof(); rs.next())
        costs.append({rs.getLong(0), rs.isNull(1) ? QString() : rs.getString(1), {amount(rs, 2), amount(rs, 3)}});
    return costs;
}

// What the records of sales line `line` took, net and gross, each taking at the prices it left at;
// none where a record carries no price (a line of an older file) or where they took less than the
// line sells.
std::optional<std::array<Currency, 2>> recordsValue(Database &db, qint64 line)
{
    std::array<Currency, 2> value;
    Currency quantity;
    for (RecordSet rs = db.query(u"SELECT ILOSC, CENA_N, CENA_B FROM POBRANIA_PARTII WHERE LISTA = "
                                 u"'LISTY_TOWAROWE_SPRZEDAZY' AND LINIA = ? AND COALESCE(PRZYJECIE, 0) = 0"_s,
                                 {line});
         !rs.eof(); rs.next()) {
        // One unpriced record discards the whole line, since a partial sum would pass for its full
        // value.
        if (rs.isNull(1) || rs.isNull(2) || rs.getCurrency(1).isZero())
            return std::nullopt;
        value[0] += amount(rs, 0) * rs.getCurrency(1);
        value[1] += amount(rs, 0) * rs.getCurrency(2);
        // ZWROCONO is not taken off, so pieces returned later still count as taken by the line.
        quantity += amount(rs, 0);
    }
    // only a line that took all its goods itself (a collective's took part from its sources)
    const QVariant held = db.scalar(u"SELECT ILOSC FROM LISTY_TOWAROWE_SPRZEDAZY WHERE ID = ?"_s, {line});
    if (quantity.isZero() || held.isNull() || held.value<Currency>() != quantity)
        return std::nullopt;
    return value;
}

} // namespace

// Works code by code, net and gross separately, and puts the rounding difference on the code's
// last line. The correction's lines are read as stored, so they must already hold what their
// records took when this is called.
void settleCorrectionCosts(Database &db, qint32 list, qint32 corrected)
{
    const QList<LineCost> own = lineCosts(db, u"?"_s, list);
    const QList<LineCost> before =
        lineCosts(db, u"SELECT LISTA_TOWAROWA FROM DOKUMENTY_SPRZEDAZY WHERE ID = ?"_s, corrected);
    const platform::db::PolishCollator collator;
    // Codes are matched by the collator, not by exact text; the pointers refer into own and
    // before, which stay unchanged.
    const auto ofCode = [&](const QList<LineCost> &lines, const QString &code) {
        QList<const LineCost *> found;
        for (const LineCost &l : lines)
            if (collator.compare(l.code, code) == 0)
                found.append(&l);
        return found;
    };
    QList<QString> settled;
    static constexpr const char16_t *Columns[] = {u"WARTOSC_CENA_ZAKUPU_N", u"ZAKUP_BRUTTO"};
    for (const LineCost &line : own) {
        if (std::any_of(settled.cbegin(), settled.cend(),
                        [&](const QString &c) { return collator.compare(c, line.code) == 0; }))
            continue;
        settled.append(line.code);
        const QList<const LineCost *> lines = ofCode(own, line.code);
        const QList<const LineCost *> was = ofCode(before, line.code);
        if (was.isEmpty())
            continue;
        // what the corrected lines took, by their records' own values (a correction's line counts
        // settled, not what its pieces left at)
        std::vector<std::array<Currency, 2>> taken;
        for (const LineCost *w : was)
            taken.push_back(recordsValue(db, w->id).value_or(w->values));
        for (size_t k = 0; k < 2; ++k) {
            Currency counted, wasValue, takenValue, othersCounted;
            for (qsizetype i = 0; i < was.size(); ++i) {
                // counted follows the stored values, rounded line by line as the reports do;
                // wasValue follows the records, unrounded.
                counted += roundedCost(was[i]->values[k]);
                wasValue += taken[std::size_t(i)][k];
            }
            for (const LineCost *l : lines)
                takenValue += l->values[k];
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                othersCounted += roundedCost(lines[i]->values[k]);
            // One piece at 15,375 corrected to two: counted is 15,38, the difference 30,75 -
            // 15,375 rounds to 15,38, and last becomes 30,76. The stored 30,75 differs, so it is
            // replaced, and 30,76 - 15,38 leaves exactly one counted piece.
            const Currency last = counted + roundedCost(takenValue - wasValue) - othersCounted;
            // lines that count so already (a code the correction left alone among them) keep theirs
            if (roundedCost(lines.last()->values[k]) != last)
                db.execute(u"UPDATE LISTY_TOWAROWE_SPRZEDAZY SET %1 = ? WHERE ID = ?"_s.arg(
                               QString::fromUtf16(Columns[k])),
                           {QVariant::fromValue(last), lines.last()->id});
        }
    }
}

} // namespace magazyn::LotRecords
