// Loading a stored purchase document and an order into grid arrays.

#include "magazyn/core/LotRecords.h"
#include "magazyn/purchase/PurchaseLoad.h"
#include "magazyn/purchase/tests/PurchaseFixture.h"
#include "tests/support/CompanyFileCheck.h"

using namespace Qt::StringLiterals;

namespace magazyn::test {
namespace {

using PurchaseLoadTest = PurchaseTest;

// Stores purchases and orders, adjusts their rows with SQL and loads them back into the column
// tables of the editors. A loaded purchase combines two sources: its own lines give quantities and
// values, and the lots in towary give selling prices and barcodes. An order loads either as
// stored, through loadOrder, or reckoned again as purchase lines, through loadOrderForPurchase.
// The last test passes such lines on to savePurchase. The loaders return an empty optional for an
// ID that is not stored.
TEST_F(PurchaseLoadTest, StoredLinesWithTheirLotsPricesAndMargins)
{
    GridLine zero = typed(u"Gratis"_s, u"G0"_s, "1", "0");
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Śruba 'M8' żółta"_s, u"ŚR-8"_s, "3", "10"),
                                           typed(u"Nakrętka"_s, u"N1"_s, "1,5", "2"), zero})));
    const qint32 id = lastId();
    // The lots are changed after the purchase was saved, so the values expected below can only
    // come from towary. The selling price of 12,50 over the purchase price of 10 gives the 25 %
    // margin.
    db->execute(u"UPDATE towary SET CENA_SN_1=?, KOD_KRESKOWY=? WHERE INDEKS=?"_s,
                {QVariant::fromValue(kw("12.50")), u"5901"_s, u"ŚR-8"_s});
    db->execute(u"UPDATE towary SET CENA_SN_1=? WHERE INDEKS=?"_s, {QVariant::fromValue(kw("3")), u"G0"_s});

    const auto p = loadPurchase(*db, id);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->wierszy, 3);
    ASSERT_EQ(p->linie.size(), K::KomorekZakupu); // the grid's columns and the price each line was typed by
    // Three lines and one blank row after them, so the columns are one longer than wierszy.
    EXPECT_EQ(p->linie[K::Nazwa].size(), 4);
    EXPECT_EQ(p->linie[K::Nazwa][3].toString(), QString());
    EXPECT_EQ(p->linie[K::Nazwa][0].toString(), u"Śruba 'M8' żółta"_s);
    EXPECT_EQ(cellAmount(p->linie[K::Ilosc][1]), kw("1.5"));
    EXPECT_EQ(cellAmount(p->linie[K::WartBrutto][0]), kw("36.90"));
    EXPECT_EQ(cellAmount(p->linie[K::marza(1)][0]), kw("25"));
    EXPECT_EQ(cellAmount(p->linie[K::cenaS(1)][0]), kw("12.50"));
    EXPECT_EQ(p->linie[K::KodKreskowy][0].toString(), u"5901"_s);
    // A zero purchase price gives the prices but no margins.
    EXPECT_EQ(cellAmount(p->linie[K::cenaS(1)][2]), kw("3"));
    // The margin cell is left blank, which differs from a margin of 0 %.
    EXPECT_EQ(p->linie[K::marza(1)][2].toString(), QString());
    EXPECT_EQ(p->PartieWczytane.size(), 3);
    // Index 1 is the second line, as rows count from 0.
    EXPECT_EQ(p->IlosciWczytane.value(1), kw("1.5"));
    EXPECT_EQ(p->kontrahent[0], u"Hurtownia 'Łąka'"_s);
    EXPECT_EQ(p->terminDni, u"14"_s);
    EXPECT_EQ(p->rodzaj, u"FVZ"_s);
    EXPECT_FALSE(p->czyRR);
}

TEST_F(PurchaseLoadTest, RRInvoiceDocumentWithoutLinesAndAMissingOne)
{
    // The RR number travels in the global settings, not in the form, so it has to be set before
    // the save; the full number 12/2026 is made from it.
    g().DokumentRR = true;
    g().NumerRR = 12;
    PurchaseForm f = form({typed(u"Zboże"_s, u"Z1"_s, "1", "10")});
    f.dowod = {u"DO"_s, u"ABC 1"_s, u"Wójt"_s, u"02-02-2020"_s};
    ASSERT_TRUE(savePurchase(serwer, f));
    // a document stored without lines by an older version
    suite_test::StoredByHand(u"dokumenty_zakupu"_s, lastId(),
                             u"the document's lines are removed by hand, as an older version left it"_s);
    db->execute(u"DELETE FROM listy_towarowe_zakupu WHERE NR_LISTY=(SELECT LISTA_TOWAROWA FROM dokumenty_zakupu "
                "WHERE ID=?)"_s,
                {lastId()});
    // nor the record of its receipt: its lot holds what it holds by itself, as the upgrade records it
    db->execute(u"DELETE FROM POBRANIA_PARTII WHERE LISTA='LISTY_TOWAROWE_ZAKUPU'"_s);
    magazyn::LotRecords::recordUnexplained(*db);
    const auto p = loadPurchase(*db, lastId());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->czyRR);
    EXPECT_EQ(p->NumerRR, 12);
    EXPECT_EQ(p->NumerPelnyRR, u"12/2026"_s);
    EXPECT_EQ(p->dowod[2], u"Wójt"_s);
    EXPECT_EQ(p->przedstawiciel, u"Jan Żuk"_s);
    EXPECT_EQ(p->wierszy, 0);
    // Only the blank row is left, so the columns exist even when the document has no lines.
    EXPECT_EQ(p->linie[K::Nazwa].size(), 1);
    EXPECT_FALSE(loadPurchase(*db, lastId() + 1));
}

TEST_F(PurchaseLoadTest, OrderLinesForAPurchaseAndForTheOrderEditor)
{
    const qint32 id = zamowienie(u"ZDD"_s, 3, {Wiersz{u"T'1"_s, "2", 0, false, u"Śruba 'M8' żółta"_s}});
    db->execute(u"UPDATE DOKUMENTY_ZAMOWIENIA SET KLIENT_NAZWA=?, NR_KLIENTA=?, PRZEDSTAWICIEL=? WHERE ID=?"_s,
                {u"Dostawca"_s, 4, u"Ala"_s, id});
    // There is no WHERE here or in the similar updates below: they reach the intended line only
    // because the test's database holds no other order line.
    db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, VAT_STAWKA=?"_s,
                {QVariant::fromValue(kw("5")), u"23"_s});
    // The caller chooses the width of the table. The shared columns hold the same data in both
    // widths, and the last column stays blank.
    for (const int kolumn : {21, 12}) {
        const auto o = loadOrder(*db, id, kolumn);
        ASSERT_TRUE(o);
        // ZDD is read back as type 1, the reverse of what saveOrder stores for it.
        EXPECT_EQ(o->TypDokumentu, 1);
        // The supplier's number is kept as text.
        EXPECT_EQ(o->klientTag, u"4"_s);
        EXPECT_EQ(o->przedstawiciel, u"Ala"_s);
        EXPECT_EQ(o->wierszy, 1);
        ASSERT_EQ(o->linie.size(), kolumn);
        EXPECT_EQ(o->linie[K::Indeks][0].toString(), u"T'1"_s);
        EXPECT_EQ(cellAmount(o->linie[K::Netto][0]), kw("5"));
        EXPECT_EQ(o->linie[kolumn - 1][0].toString(), QString());
    }
    EXPECT_FALSE(loadOrder(*db, id + 1, 12));
}

// An order's lines become a purchase's as the purchase grid reckons a line: 12 x 0,37 at 23 % is
// 4,44 with VAT 1,02, whatever VAT the order stored (12 x 0,09 = 1,08); by net or by gross prices.
TEST_F(PurchaseLoadTest, OrderLinesAreReckonedAgainForAPurchase)
{
    const qint32 id = zamowienie(u"ZDD"_s, 3, {Wiersz{u"T1"_s, "12"}});
    // The stored VAT of 1,08 agrees with neither expected result, so a loader that copied the
    // stored values would fail in both directions.
    db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, CENA_B=?, VAT_STAWKA=?, W_CENA_N=?, "
                "W_VAT_WARTOSC=?, W_CENA_B=?"_s,
                {QVariant::fromValue(kw("0.37")), QVariant::fromValue(kw("0.46")), u"23"_s,
                 QVariant::fromValue(kw("4.44")), QVariant::fromValue(kw("1.08")), QVariant::fromValue(kw("5.52"))});
    // By net prices 12 x 0,37 = 4,44 and the VAT is added. By gross prices 12 x 0,46 = 5,52
    // contains 1,03, which leaves 4,49 net although the order stored 4,44.
    const struct {
        bool odNetto;
        const char *wn, *wv, *wb;
    } cases[] = {{true, "4.44", "1.02", "5.46"}, {false, "4.49", "1.03", "5.52"}};
    for (const auto &c : cases) {
        const auto o = loadOrderForPurchase(*db, id, c.odNetto, false);
        ASSERT_TRUE(o);
        ASSERT_EQ(o->linie.size(), K::KomorekZakupu);
        EXPECT_EQ(o->linie[K::KierunekCeny][0].toInt(), c.odNetto ? 1 : 2) << "priced in the company's direction";
        EXPECT_EQ(cellAmount(o->linie[K::WartNetto][0]), kw(c.wn)) << c.odNetto;
        EXPECT_EQ(cellAmount(o->linie[K::WartVat][0]), kw(c.wv)) << c.odNetto;
        EXPECT_EQ(cellAmount(o->linie[K::WartBrutto][0]), kw(c.wb)) << c.odNetto;
    }
    EXPECT_FALSE(loadOrderForPurchase(*db, id + 1, true, false));
}

// A PZ made from supplier order ZDD (Olej 20 at 6,50, FIFO, the card 6,15 selling at 8,00 / 8,40)
// shows and sets the selling prices an ordinary PZ line does: the default margins over the purchase
// price, else the card's; the new lot it makes sells at them, never at 0,00.
TEST_F(PurchaseLoadTest, APurchaseFromAnOrderCarriesTheSellingPricesOfAnOrdinaryOne)
{
    g().TrybMagazynu = 2;
    const qint32 karta = dodajPartie(u"OL"_s, u"Olej"_s, "40", "6.15", QDate(2026, 1, 2));
    // The card's prices are set by hand, so they can be told apart from any price that a margin
    // over 6,50 would give.
    db->execute(u"UPDATE towary SET CENA_SN_1=?, CENA_SB_1=?, CENA_SN_2=? WHERE ID=?"_s,
                {QVariant::fromValue(kw("8.00")), QVariant::fromValue(kw("9.84")), QVariant::fromValue(kw("7.50")),
                 karta});
    const qint32 id = zamowienie(u"ZDD"_s, 1, {Wiersz{u"OL"_s, "20", karta, false, u"Olej"_s}});
    db->execute(u"UPDATE LISTY_TOWAROWE_ZAMOWIENIA SET CENA_N=?, VAT_STAWKA=?"_s,
                {QVariant::fromValue(kw("6.50")), u"23"_s});

    // All default margins are cleared first, which leaves the card as the source of the selling
    // prices.
    g().MarzeZakupu = {};
    auto o = loadOrderForPurchase(*db, id, true, true);
    ASSERT_TRUE(o);
    EXPECT_EQ(cellAmount(o->linie[K::cenaS(1)][0]), kw("8.00")) << "the card's, without default margins";
    EXPECT_EQ(cellAmount(o->linie[K::cenaS(2)][0]), kw("7.50"));
    g().MarzeZakupu[1] = kw("10");
    // The order is loaded again because the margins are applied while loading; the lines loaded
    // before still hold 8,00.
    o = loadOrderForPurchase(*db, id, true, true);
    ASSERT_TRUE(o);
    // 6,50 x 1,10 = 7,15.
    EXPECT_EQ(cellAmount(o->linie[K::cenaS(1)][0]), kw("7.15")) << "6,50 and the default margin of 10 %";

    PurchaseForm f = form({});
    // The header comes from the fixture's form and the lines from the order. The row count must be
    // copied along with them, since a form made without lines has 0.
    f.linie = o->linie;
    f.wierszy = o->wierszy;
    ASSERT_TRUE(savePurchase(serwer, f));
    // Both lots carry the index OL, so the old card is excluded by its ID to reach the lot this
    // purchase made.
    auto rs = db->query(u"SELECT CENA_ZAKUPU_N, CENA_SN_1, CENA_SB_1 FROM towary WHERE INDEKS='OL' AND ID<>?"_s, {karta});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), kw("6.50"));
    EXPECT_EQ(rs.getCurrency(1), kw("7.15"));
    // The gross selling price follows from the net one: 7,15 x 1,23 = 8,7945, rounded to 8,79, and
    // not the card's 9,84.
    EXPECT_EQ(rs.getCurrency(2), kw("8.79"));
}

} // namespace
} // namespace magazyn::test
