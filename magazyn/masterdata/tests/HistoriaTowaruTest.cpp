/*
 * Checks that ZbudujHistorie lists the movements of a goods code in one warehouse, day by day,
 * with a running stock that ends at the stored total. Before each test the fixture stores three
 * lots of one code in two warehouses and a set of documents, and a test may add its own on top.
 * rows() turns a result into lines of text that are compared whole. The opening stock follows from
 * the stored total and the movements, so a changed quantity in the fixture shifts the expected
 * figures of several tests.
 */
#include "tests/support/CompanyFileCheck.h"
#include "MasterDataTestSupport.h"

#include "magazyn/masterdata/HistoriaTowaru.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn_masterdata_test;

namespace {

using FV = platform::db::FieldValues;

// Header of a document that belongs to one warehouse. A korekta of 0 means it corrects nothing,
// another value is the id of the corrected document, and std::nullopt leaves the column out, as
// the PW and RW headers need. Transfers name two warehouses, so SetUp writes their headers out
// itself.
FV doc(const char *rodzaj, const char *nr, QDate data, qint32 magazyn = 1, std::optional<qint32> korekta = 0)
{
    FV v{{u"RODZAJ"_s, QString::fromUtf8(rodzaj)},
         {u"NR_ROZSZERZENIE"_s, QString::fromUtf8(nr)},
         {u"DATA_DOKUMENTU"_s, data},
         {u"NR_MAGAZYNU"_s, magazyn}};
    if (korekta)
        v.append({u"KOREKTA_DO_DOKUMENTU"_s, *korekta});
    return v;
}

class HistoriaTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        suite_test::WaiveCompanyFileRule(u"stock.total"_s, u"the stored total is set apart from the lots, as the "
                                                            u"history reads it"_s);
        lot = towar(u"Cement"_s, u"CEM"_s, "30", 1, {{u"PLU"_s, QVariant::fromValue(cur("5"))}});
        lot2 = towar(u"Cement"_s, u"CEM"_s, "10", 1);
        source = towar(u"Cement"_s, u"CEM"_s, "50", 2, {{u"PLU"_s, QVariant::fromValue(cur("5"))}});
        // The lots of warehouse 1 add up to 30 + 10 = 40, but their stored total is set to 25. A
        // running stock that ends at 25 therefore shows that the history starts from the total and
        // not from the lots. Warehouse 2 keeps its 50.
        db->execute(u"UPDATE TOWARY SET ILOSC_CALKOWITA=? WHERE NR_MAGAZYNU=1"_s, {QVariant::fromValue(cur("25"))});
        const suite_test::StoredByHandScope byHand(*db,
                                                   u"the history's documents are stored by hand, out of order, "
                                                   u"one pointing at a document that is gone"_s);
        const QDate d1(2026, 1, 10), d2(2026, 1, 11), d3(2026, 1, 12);
        const QString zakup = u"DOKUMENTY_ZAKUPU"_s, lz = u"LISTY_TOWAROWE_ZAKUPU"_s;
        const QString sprz = u"DOKUMENTY_SPRZEDAZY"_s, ls = u"LISTY_TOWAROWE_SPRZEDAZY"_s;
        const QString mw = u"DOK_MAG_WEW"_s, lm = u"LISTA_TOWAROWA_MAG_WEW"_s;
        // entered out of order on purpose: the sale before the purchase of the same day
        const qint32 sale = dokument(sprz, ls, doc("FVS", "1/2026", d2), {{lot, u"CEM"_s, "10"}});
        dokument(zakup, lz, doc("FVZ", "7/2026", d1), {{lot, u"CEM"_s, "20"}});
        dokument(zakup, lz, doc("FVZ", "8/2026", d2), {{lot2, u"CEM"_s, "4"}});
        // The line of a correction holds the quantity as it is after the correction: 7 against the
        // 10 sold gives a movement of -3, which puts 3 back. The sale has to be stored first,
        // because its id goes into this header.
        dokument(sprz, ls, doc("FVSK", "1/K/2026", d3, 1, sale), {{lot, u"CEM"_s, "7"}});
        // With no document under the id 999999 there is nothing to subtract, so the full 2 counts
        // as issued.
        dokument(sprz, ls, doc("FVSK", "2/K/2026", d3, 1, 999999), {{lot, u"CEM"_s, "2"}});
        FV proforma = doc("FPS", "3/2026", d2);
        // This flag keeps the proforma out of the movements: its 100 must appear in no expected
        // list.
        proforma.append({u"SCIAGA_Z_MAG"_s, false});
        dokument(sprz, ls, proforma, {{lot, u"CEM"_s, "100"}});
        // The line names a lot of warehouse 1, but the header says warehouse 2. The sale is
        // expected in the history of warehouse 2 and not in that of warehouse 1, so the header
        // decides.
        dokument(sprz, ls, doc("FVS", "9/2026", d2, 2), {{lot, u"CEM"_s, "100"}});
        dokument(mw, lm, doc("PW", "2/2026", d1, 1, std::nullopt), {{lot, u"CEM"_s, "6"}});
        dokument(mw, lm, doc("RW", "3/2026", d3, 1, std::nullopt), {{lot, u"CEM"_s, "1"}});
        // A transfer line names the lot of the sending warehouse. Warehouse 1 must still show this
        // one as received, so the receiving side cannot be matched by the ids of its own lots.
        dokument(u"MM"_s, u"LISTA_MM"_s,
                 {{u"NR_ROZSZERZENIE"_s, u"4/2026"_s}, {u"DATA_DOKUMENTU"_s, d2}, {u"Z_MAGAZYNU"_s, 2},
                  {u"DO_MAGAZYNU"_s, 1}},
                 {{source, u"CEM"_s, "12"}});
        dokument(u"MM"_s, u"LISTA_MM"_s,
                 {{u"NR_ROZSZERZENIE"_s, u"5/2026"_s}, {u"DATA_DOKUMENTU"_s, d3}, {u"Z_MAGAZYNU"_s, 1},
                  {u"DO_MAGAZYNU"_s, 2}},
                 {{lot, u"CEM"_s, "3"}});
    }

    // One line per movement: day of the month, order number of the kind, document, quantity, stock
    // after it. The month is left out, so the documents of one test should stay within a month or
    // be told apart by their days.
    QStringList rows(const HistoriaTowaru &h)
    {
        QStringList out;
        for (const RuchTowaru &r : h.ruchy)
            out.append(u"%1 %2 %3 %4 %5"_s.arg(r.data.toString(u"dd"_s)).arg(r.rodzaj).arg(r.dokument,
                       r.ilosc.toPlainString(), r.stan.toPlainString()));
        return out;
    }

    qint32 lot = 0, lot2 = 0, source = 0;
};

// Within a day the rows follow the number of the kind, not the order of entry: on the 11th the
// purchase (1) and the incoming transfer (3) come before the sale (10), although the sale was
// stored first. The purchase FVZ is shown as PZ.
TEST_F(HistoriaTest, EveryKindInOrderWithTheRunningStock)
{
    const HistoriaTowaru h = ZbudujHistorie(*db, lot, 1);
    ASSERT_TRUE(h.znaleziony);
    EXPECT_EQ(h.nazwa, u"Cement"_s);
    EXPECT_EQ(rows(h), (QStringList{
                           u"10 1 PZ 7/2026 20.0000 16.0000"_s,
                           u"10 2 PW 2/2026 6.0000 22.0000"_s,
                           u"11 1 PZ 8/2026 4.0000 26.0000"_s,
                           u"11 3 MM (we) 4/2026 12.0000 38.0000"_s,
                           u"11 10 FVS 1/2026 10.0000 28.0000"_s,
                           u"12 11 RW 3/2026 1.0000 27.0000"_s,
                           u"12 12 MM (wy) 5/2026 3.0000 24.0000"_s,
                           u"12 14 FVSK 1/K/2026 -3.0000 27.0000"_s,
                           u"12 14 FVSK 2/K/2026 2.0000 25.0000"_s,
                       }))
        << rows(h).join(u'\n').toStdString();
    EXPECT_EQ(h.ruchy.last().stan, cur("25"));
    // Receipts are 20 + 6 + 4 + 12 = 42 and issues 10 + 1 + 3 - 3 + 2 = 13, a net of 29. From the
    // stored 25 that leaves 25 - 29 = -4 at the start; a negative opening is reported as it is.
    EXPECT_EQ(h.stanPoczatkowy, cur("-4"));
}

// A correction that left the quantity of the goods as it was (a price corrected) moved nothing:
// it is no row of the movements, on either side.
TEST_F(HistoriaTest, ACorrectionThatMovedNothingOfTheGoodsIsNoRow)
{
    const QDate d4(2026, 1, 13);
    const QString zakup = u"DOKUMENTY_ZAKUPU"_s, lz = u"LISTY_TOWAROWE_ZAKUPU"_s;
    const QString sprz = u"DOKUMENTY_SPRZEDAZY"_s, ls = u"LISTY_TOWAROWE_SPRZEDAZY"_s;
    const qint32 purchase = dokument(zakup, lz, doc("FVZ", "20/2026", d4), {{lot, u"CEM"_s, "5"}});
    dokument(zakup, lz, doc("FVZK", "1/K/2026", d4, 1, purchase), {{lot, u"CEM"_s, "5"}});
    const qint32 sale = dokument(sprz, ls, doc("FVS", "20/2026", d4), {{lot, u"CEM"_s, "2"}});
    dokument(sprz, ls, doc("FVSK", "3/K/2026", d4, 1, sale), {{lot, u"CEM"_s, "2"}});
    const QStringList all = rows(ZbudujHistorie(*db, lot, 1));
    // The new purchase and sale add a net 3 while the stored total stays 25, so the stock before
    // the 13th is 22, then 22 + 5 = 27 and 27 - 2 = 25. Both corrections repeat the quantity of
    // their document, a difference of 0, and give no row.
    EXPECT_EQ(all.filter(QRegularExpression(u"^13 "_s)),
              (QStringList{u"13 1 PZ 20/2026 5.0000 27.0000"_s, u"13 10 FVS 20/2026 2.0000 25.0000"_s}))
        << all.join(u'\n').toStdString();
}

// Whichever lot of the code it is asked of, the history follows every lot of the code in the
// warehouse. As the modes that keep a lot per price store them: PZ 10 at 5,00 (01-09), PZ 5 at 6,00
// (05-09) into a lot of its own, FVS 12 (10-09) naming the first lot: 0 at the start, then 10, 15
// and 3, never an opening of 5 without the second PZ.
TEST_F(HistoriaTest, EveryLotOfTheCodeIsFollowed)
{
    EXPECT_EQ(rows(ZbudujHistorie(*db, lot2, 1)), rows(ZbudujHistorie(*db, lot, 1)));

    const qint32 a = towar(u"Gips"_s, u"GI"_s, "0", 1), b = towar(u"Gips"_s, u"GI"_s, "3", 1);
    db->execute(u"UPDATE TOWARY SET ILOSC_CALKOWITA=? WHERE INDEKS='GI'"_s, {QVariant::fromValue(cur("3"))});
    const suite_test::StoredByHandScope byHand(*db, u"the history's documents are stored by hand"_s);
    dokument(u"DOKUMENTY_ZAKUPU"_s, u"LISTY_TOWAROWE_ZAKUPU"_s, doc("FVZ", "31/2026", QDate(2026, 9, 1)),
             {{a, u"GI"_s, "10"}});
    dokument(u"DOKUMENTY_ZAKUPU"_s, u"LISTY_TOWAROWE_ZAKUPU"_s, doc("FVZ", "32/2026", QDate(2026, 9, 5)),
             {{b, u"GI"_s, "5"}});
    dokument(u"DOKUMENTY_SPRZEDAZY"_s, u"LISTY_TOWAROWE_SPRZEDAZY"_s, doc("FVS", "31/2026", QDate(2026, 9, 10)),
             {{a, u"GI"_s, "12"}});
    const HistoriaTowaru h = ZbudujHistorie(*db, a, 1);
    EXPECT_EQ(rows(h), (QStringList{u"01 1 PZ 31/2026 10.0000 10.0000"_s, u"05 1 PZ 32/2026 5.0000 15.0000"_s,
                                    u"10 10 FVS 31/2026 12.0000 3.0000"_s}));
    EXPECT_EQ(h.stanPoczatkowy, cur("0"));
}

// The same documents seen from warehouse 2 swap the direction of the transfers. Counting back from
// its 50 gives an opening of 50 - 3 + 12 + 100 = 159, hence 59 after the sale of 100.
TEST_F(HistoriaTest, TheOtherWarehouseAndAnItemWithoutMovements)
{
    const HistoriaTowaru other = ZbudujHistorie(*db, source, 2);
    EXPECT_EQ(rows(other), (QStringList{u"11 10 FVS 9/2026 100.0000 59.0000"_s,
                                         u"11 12 MM (wy) 4/2026 12.0000 47.0000"_s,
                                         u"12 3 MM (we) 5/2026 3.0000 50.0000"_s}));
    const qint32 quiet = towar(u"Wapno"_s, u"WAP"_s, "8");
    const HistoriaTowaru none = ZbudujHistorie(*db, quiet, 1);
    // Without movements the opening stock is simply the stored total. Asked for in a warehouse it
    // does not belong to, the same lot is reported as not found.
    EXPECT_TRUE(none.ruchy.isEmpty());
    EXPECT_EQ(none.stanPoczatkowy, cur("8"));
    EXPECT_FALSE(ZbudujHistorie(*db, quiet, 2).znaleziony);
}

} // namespace
