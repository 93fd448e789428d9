/*
 * Rebuilds a stock history by running one query per movement kind, gathering the rows in one list,
 * sorting it and walking it backwards from the present total. The table of kinds carries what
 * differs between document types: the SQL, the status text and the kind number. ZbudujHistorie
 * fills in the placeholders, binds the values and derives the stock figures; it reads the database
 * and does not write to it. The sort has to finish before the walk, because each stock depends on
 * the movements after it.
 */
#include "magazyn/masterdata/HistoriaTowaru.h"

#include "platform/db/Database.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace magazyn {
namespace {

// One kind of movement: a query of documents joined with their lines. "%C" stands for
// the line condition on the lines' alias l.
struct Kind {
    int rodzaj;
    const char16_t *status;
    // A fourth column, KOLEJNOSC, follows these three. ZbudujHistorie reads the columns by
    // position, so each query must keep this order.
    const char16_t *sql; // columns: date, document text, quantity
    bool lineCondition;  // takes the line condition and its value
    bool warehouse;      // takes the warehouse as the last value
};

// Quantity of a correction: its line less the same goods on the corrected document;
// the whole line when that document has no such goods.
// A purchase is a PZ to the clerk, whatever kind of invoice came with it.
#define PURCHASE u"CASE d.RODZAJ WHEN 'FVZ' THEN 'PZ' WHEN 'FVZK' THEN 'PZ korekta' ELSE d.RODZAJ END"

// With 10 pieces on the corrected document and 7 on the correction this gives 7 - 10 = -3; without
// a matching line COALESCE gives 0 and the 7 stands whole. %C2 comes before the %C of the WHERE
// clause in the finished SQL, which fixes the order the values are bound in.
#define CORRECTED(docs, lines)                                                                          \
    u"l.ILOSC - COALESCE((SELECT l2.ILOSC FROM " docs u" d2 JOIN " lines u" l2 ON "                    \
    u"d2.LISTA_TOWAROWA=l2.NR_LISTY WHERE d2.ID=d.KOREKTA_DO_DOKUMENTU AND %C2 ORDER BY l2.ID LIMIT 1), 0)"

// Purchases and sales are each split by KOREKTA_DO_DOKUMENTU, zero or not, so a document falls
// under one kind. A plain sale counts only when SCIAGA_Z_MAG is set. A move between warehouses has
// two entries: a receipt by DO_MAGAZYNU and an issue by Z_MAGAZYNU. The warehouse is the last ? of
// every query.
const Kind Kinds[] = {
    {RuchZakup, u"[dokumenty zakupu]",
     u"SELECT d.DATA_DOKUMENTU, " PURCHASE u" || ' ' || COALESCE(d.NR_ROZSZERZENIE,''), l.ILOSC, l.KOLEJNOSC "
     u"FROM DOKUMENTY_ZAKUPU d JOIN LISTY_TOWAROWE_ZAKUPU l ON d.LISTA_TOWAROWA=l.NR_LISTY "
     u"WHERE %C AND d.KOREKTA_DO_DOKUMENTU=0 AND d.NR_MAGAZYNU=?",
     true, true},
    {RuchZakupKorekta, u"[dokumenty zakupu korygujące]",
     u"SELECT d.DATA_DOKUMENTU, " PURCHASE u" || ' ' || COALESCE(d.NR_ROZSZERZENIE,''), "
     CORRECTED(u"DOKUMENTY_ZAKUPU", u"LISTY_TOWAROWE_ZAKUPU")
     u", l.KOLEJNOSC FROM DOKUMENTY_ZAKUPU d JOIN LISTY_TOWAROWE_ZAKUPU l ON d.LISTA_TOWAROWA=l.NR_LISTY "
     u"WHERE %C AND d.KOREKTA_DO_DOKUMENTU<>0 AND d.NR_MAGAZYNU=?",
     true, true},
    {RuchPW, u"[dokumenty PW]",
     u"SELECT d.DATA_DOKUMENTU, d.RODZAJ || ' ' || COALESCE(d.NR_ROZSZERZENIE,''), l.ILOSC, l.KOLEJNOSC "
     u"FROM DOK_MAG_WEW d JOIN LISTA_TOWAROWA_MAG_WEW l ON d.LISTA_TOWAROWA=l.NR_LISTY "
     u"WHERE d.RODZAJ='PW' AND %C AND d.NR_MAGAZYNU=?",
     true, true},
    {RuchMMWe, u"[dokumenty MM wchodzące]",
     u"SELECT d.DATA_DOKUMENTU, 'MM (we) ' || COALESCE(d.NR_ROZSZERZENIE,''), l.ILOSC, l.KOLEJNOSC "
     u"FROM MM d JOIN LISTA_MM l ON d.LISTA_TOWAROWA=l.NR_LISTY WHERE %C AND d.DO_MAGAZYNU=?",
     true, true},
    {RuchSprzedaz, u"[dokumenty sprzedaży]",
     u"SELECT d.DATA_DOKUMENTU, d.RODZAJ || ' ' || COALESCE(d.NR_ROZSZERZENIE,''), l.ILOSC, l.KOLEJNOSC "
     u"FROM DOKUMENTY_SPRZEDAZY d JOIN LISTY_TOWAROWE_SPRZEDAZY l ON d.LISTA_TOWAROWA=l.NR_LISTY "
     u"WHERE %C AND d.KOREKTA_DO_DOKUMENTU=0 AND d.SCIAGA_Z_MAG<>0 AND d.NR_MAGAZYNU=?",
     true, true},
    {RuchSprzedazKorekta, u"[dokumenty sprzedaży korygujące]",
     u"SELECT d.DATA_DOKUMENTU, d.RODZAJ || ' ' || COALESCE(d.NR_ROZSZERZENIE,''), "
     CORRECTED(u"DOKUMENTY_SPRZEDAZY", u"LISTY_TOWAROWE_SPRZEDAZY")
     u", l.KOLEJNOSC FROM DOKUMENTY_SPRZEDAZY d JOIN LISTY_TOWAROWE_SPRZEDAZY l ON d.LISTA_TOWAROWA=l.NR_LISTY "
     u"WHERE %C AND d.KOREKTA_DO_DOKUMENTU<>0 AND d.NR_MAGAZYNU=?",
     true, true},
    {RuchRW, u"[dokumenty RW]",
     u"SELECT d.DATA_DOKUMENTU, d.RODZAJ || ' ' || COALESCE(d.NR_ROZSZERZENIE,''), l.ILOSC, l.KOLEJNOSC "
     u"FROM DOK_MAG_WEW d JOIN LISTA_TOWAROWA_MAG_WEW l ON d.LISTA_TOWAROWA=l.NR_LISTY "
     u"WHERE d.RODZAJ='RW' AND %C AND d.NR_MAGAZYNU=?",
     true, true},
    {RuchMMWy, u"[dokumenty MM wychodzące]",
     u"SELECT d.DATA_DOKUMENTU, 'MM (wy) ' || COALESCE(d.NR_ROZSZERZENIE,''), l.ILOSC, l.KOLEJNOSC "
     u"FROM MM d JOIN LISTA_MM l ON d.LISTA_TOWAROWA=l.NR_LISTY WHERE %C AND d.Z_MAGAZYNU=?",
     true, true},
    {RuchProtokol, u"[dokumenty protokół zniszczenia]",
     u"SELECT d.DATA_DOKUMENTU, COALESCE(d.NAZWA,''), l.ILOSC, l.KOLEJNOSC "
     u"FROM PROTOKOL_ZNISZCZENIA d JOIN LISTA_PROTOKOL l ON d.LISTA_TOWAROWA=l.NR_LISTY "
     u"WHERE %C AND d.NR_MAGAZYNU=?",
     true, true},
};
#undef CORRECTED
#undef PURCHASE

} // namespace

QString OpisRodzaju(int rodzaj)
{
    for (const Kind &k : Kinds)
        if (k.rodzaj == rodzaj)
            return QString::fromUtf16(k.status);
    // A kind outside the table has an empty text.
    return {};
}

HistoriaTowaru ZbudujHistorie(Database &db, qint32 idTowaru, qint32 magazyn)
{
    HistoriaTowaru h;
    Currency stan;
    QString indeks;
    {
        // The ID must belong to the given warehouse; otherwise the result goes back with
        // znaleziony false and no movements.
        auto rs = db.query(u"SELECT NAZWA, INDEKS, ILOSC_CALKOWITA FROM TOWARY WHERE ID=? AND NR_MAGAZYNU=?"_s,
                           {idTowaru, magazyn});
        if (rs.eof())
            return h;
        h.znaleziony = true;
        h.nazwa = rs.getString(0);
        indeks = rs.getString(1);
        stan = rs.getCurrency(2);
    }
    // every lot of the code in the warehouse, in every mode: the stock counted back is the code's
    const QString cond = u"l.INDEKS=?"_s, cond2 = u"l2.INDEKS=?"_s;
    const QVariant key = indeks;

    for (const Kind &k : Kinds) {
        QString sql = QString::fromUtf16(k.sql);
        QVariantList params;
        // %C2 must be replaced before %C, which is its prefix: the other way round "%C2" would
        // turn into "l.INDEKS=?2". Its value is also bound first, as its ? stands earlier in the
        // SQL.
        if (sql.contains(u"%C2")) {
            sql.replace(u"%C2"_s, cond2);
            params.append(key);
        }
        if (k.lineCondition) {
            sql.replace(u"%C"_s, cond);
            params.append(key);
        } else {
            params.append(idTowaru);
        }
        params.append(magazyn);
        const bool korekta = k.rodzaj == RuchZakupKorekta || k.rodzaj == RuchSprzedazKorekta;
        for (auto rs = db.query(sql, params); !rs.eof(); rs.next()) {
            const Currency ilosc = rs.getCurrency(2);
            if (korekta && ilosc == Currency())
                continue; // a correction that changed nothing of the goods moved none
            // The stock stays empty here and is set by the backward walk. A NULL KOLEJNOSC becomes
            // 0, which sorts before the known numbers above 0 of the same date.
            h.ruchy.append({rs.getDate(0), k.rodzaj, rs.getString(1), ilosc, {}, rs.isNull(3) ? 0 : rs.getInt(3)});
        }
    }
    // Movements equal in all four keys keep the order they were read in, so the same data gives
    // the same stocks.
    std::stable_sort(h.ruchy.begin(), h.ruchy.end(), [](const RuchTowaru &a, const RuchTowaru &b) {
        if (a.data != b.data)
            return a.data < b.data;
        if (a.kolejnosc != b.kolejnosc)
            return a.kolejnosc < b.kolejnosc;
        if (a.rodzaj != b.rodzaj)
            return a.rodzaj < b.rodzaj;
        return a.dokument.compare(b.dokument, Qt::CaseInsensitive) < 0;
    });
    // Each movement gets the running stock, then its own effect is undone. From a present stock of
    // 12, a last sale of 3 shows 12 and leaves 15; a purchase of 10 before it shows 15 and leaves
    // 5. A negative correction works by its sign: undoing a purchase correction of -3 adds 3.
    for (auto it = h.ruchy.rbegin(); it != h.ruchy.rend(); ++it) {
        it->stan = stan;
        stan = JestPrzychodem(it->rodzaj) ? stan - it->ilosc : stan + it->ilosc;
    }
    // With no movements this is simply the present stock.
    h.stanPoczatkowy = stan;
    return h;
}

} // namespace magazyn
