/*
 * Checks the rules of the goods card: the net and gross price pair, the values derived from the
 * name and the barcode, the check of the goods code, and the save with its effect on quantities
 * and totals. The first tests call plain functions; the rest save cards through ZapiszTowar and
 * read the rows back. A save takes the warehouse, its mode, the card, the id of the changed row or
 * none, and the current day. Most of them start from one valid card made by input() and alter what
 * the case is about.
 */
#include "MasterDataTestSupport.h"

#include "magazyn/masterdata/KartaTowaru.h"
#include "magazyn/masterdata/Listy.h"
#include "tests/support/StoredLots.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn_masterdata_test;

namespace {

// One typed price: the VAT rate as text, the price, whether it is the gross one, then the price as
// shown after rounding and the other price of the pair.
struct PairCase {
    const char *rate;
    const char *price;
    bool fromGross;
    const char *shown;
    const char *partner;
};

class PriceParts : public ::testing::TestWithParam<PairCase> {};

TEST_P(PriceParts, PartnerThroughTheRate)
{
    const PairCase &c = GetParam();
    const PricePair p = PartnerCeny(QString::fromUtf8(c.rate), cur(c.price), c.fromGross);
    EXPECT_EQ(p.typed, cur(c.shown));
    EXPECT_EQ(p.partner, cur(c.partner));
}

// Net to gross multiplies and gross to net divides: 10 gross at 23 is 10 / 1.23 = 8.13 net. Both
// prices are rounded to the grosz, with a half going up: 10.005 is shown as 10.01, and its gross
// is 12.31. At 0.01 the pair can be equal, as 0.0123 rounds back to 0.01. The rates zw and np add
// nothing, and spaces around a rate are ignored.
INSTANTIATE_TEST_SUITE_P(Cases, PriceParts,
                         ::testing::Values(PairCase{"23", "10", false, "10", "12.30"},
                                           PairCase{"23", "10", true, "10", "8.13"},
                                           PairCase{"23", "12.30", true, "12.30", "10"},
                                           PairCase{"23", "0.01", false, "0.01", "0.01"},
                                           PairCase{" 8 ", "10", false, "10", "10.80"},
                                           PairCase{"zw", "10", false, "10", "10"},
                                           PairCase{"np", "10", true, "10", "10"},
                                           PairCase{"23", "10.005", false, "10.01", "12.31"}));

TEST(KartaTowaru, DerivedNamesBarcodeLimitsAndExpiry)
{
    // The short name is cut to 12 characters, so the last letter of these 13 is lost; the index
    // drops the spaces and keeps the rest.
    EXPECT_EQ(NazwaSkrocona(u"Mleko 3,2% 1l"_s), u"Mleko 3,2% 1"_s);
    EXPECT_EQ(IndeksZNazwy(u"Mleko 3,2% 1l"_s), u"Mleko3,2%1l"_s);
    // The digits are taken as raw units of the Currency, not as a whole amount, and the leading
    // zeros go. An empty code gives zero, while a code with a letter gives no value, so the two
    // can be told apart.
    EXPECT_EQ(PluZKodu(u"0012345"_s), Currency::fromUnits(12345));
    EXPECT_EQ(PluZKodu(u""_s), Currency());
    EXPECT_EQ(PluZKodu(u"12a"_s), std::nullopt);
    // The minimum comes first, the maximum second; equal limits are allowed. Goods are still good
    // on their expiry day, and a missing date never counts as expired.
    EXPECT_TRUE(StanyNiezgodne(cur("10"), cur("5")));
    EXPECT_FALSE(StanyNiezgodne(cur("5"), cur("5")));
    const QDate today(2026, 3, 10);
    EXPECT_TRUE(Przeterminowany(today.addDays(-1), today));
    EXPECT_FALSE(Przeterminowany(today, today));
    EXPECT_FALSE(Przeterminowany(QDate(), today));
}

class KartaTowaruTest : public MasterDataTest {
protected:
    // A card that passes the checks: 5 pieces at 10,00 net and 12,30 gross, delivered on 1
    // February 2026. The numbers are texts, as in the boxes of the card.
    GoodsCardInput input(const QString &nazwa, const QString &indeks)
    {
        GoodsCardInput in;
        in.NAZWA = nazwa;
        in.INDEKS = indeks;
        in.VAT_S = u"23"_s;
        in.VAT_Z = u"23"_s;
        in.CENA_ZAKUPU_N = u"10,00 zł"_s;
        in.CENA_ZAKUPU_B = u"12,30 zł"_s;
        in.ILOSC = u"5,00"_s;
        in.ILOSC_CALKOWITA = u"5,00"_s;
        in.KOD_KRESKOWY = u"0012345"_s;
        in.DATA_DOSTAWY = u"01-02-2026"_s;
        return in;
    }
    // A fixed day handed to the save, so that the results do not depend on the clock.
    const QDate today{2026, 3, 10};
};

// Modes 1 and 3 refuse a code that the warehouse already has, ignoring case and outer spaces; mode
// 2 lets lots share it. Another warehouse does not matter. A changed row may keep its own code
// even when a second lot has it, as a and b do, but may not take over the code of other goods.
TEST_F(KartaTowaruTest, IndexCheckByWarehouseMode)
{
    const qint32 a = towar(u"Cement"_s, u"CEM"_s, "1");
    const qint32 b = towar(u"Cement"_s, u"CEM"_s, "2");
    towar(u"Wapno"_s, u"WAP"_s, "1");
    struct Case {
        qint32 magazyn, tryb;
        const char *indeks;
        std::optional<qint32> changed;
        bool refused;
    };
    const Case cases[] = {
        {1, 1, "CEM", std::nullopt, true},  {1, 3, " cem ", std::nullopt, true}, {1, 2, "CEM", std::nullopt, false},
        {2, 1, "CEM", std::nullopt, false}, {1, 1, "CEM", a, false},             {1, 1, "CEM", b, false},
        {1, 1, "WAP", a, true},             {1, 1, "NOWY", a, false},           {1, 2, "WAP", a, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SprawdzIndeks(*db, c.magazyn, c.tryb, QString::fromUtf8(c.indeks), c.changed), c.refused)
            << c.magazyn << " " << c.tryb << " " << c.indeks;
}

TEST_F(KartaTowaruTest, NewRowStoresEveryRule)
{
    const GoodsSaveResult r = ZapiszTowar(*db, 3, 1, input(u"Mleko"_s, u"MLE"_s), std::nullopt, today);
    ASSERT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    auto rs = db->query(u"SELECT * FROM TOWARY WHERE ID=?"_s, {r.id});
    ASSERT_FALSE(rs.eof());
    // The VAT of one piece, 12.30 - 10.00 = 2.30, not of the 5 pieces.
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_VAT"), cur("2.30"));
    EXPECT_EQ(rs.getCurrency(u"PLU"), Currency::fromUnits(12345));
    // The barcode keeps its leading zeros as text, beside the PLU, which loses them.
    EXPECT_EQ(rs.getString(u"KOD_KRESKOWY"), u"0012345"_s);
    EXPECT_EQ(rs.getInt(u"NR_MAGAZYNU"), 3);
    EXPECT_EQ(rs.getString(u"RODZAJ_TOWARU"), u"H"_s);
    // For a new row the purchase date is the typed delivery date and not the current day.
    EXPECT_EQ(rs.getDate(u"DATA_ZAKUPU"), QDate(2026, 2, 1));
    EXPECT_TRUE(rs.isNull(u"DATA_WAZNOSCI"_s)) << "no expiry date typed, none stored";
    EXPECT_EQ(rs.getCurrency(u"ILOSC"), cur("5"));
}

// Each case spoils one field of a card for a stored row and expects the row unchanged. The card
// uses the row's own code, so the check of the code cannot refuse first. The message counts prices
// from 1: CENA_SN[2] is the third.
TEST_F(KartaTowaruTest, TooLongOrUnreadableValuesAreRefusedNamingTheField)
{
    struct Case {
        void (*set)(GoodsCardInput &);
        const char *message;
    };
    const Case cases[] = {
        {[](GoodsCardInput &in) { in.SWW = u"1234567890123456"_s; }, "Pole „CN” – tekst za długi (najwyżej 15 znaków)."},
        {[](GoodsCardInput &in) { in.CENA_SN[2] = u"12x"_s; }, "Pole „Cena sprzedaży 3 netto” – '12x' nie jest kwotą."},
        {[](GoodsCardInput &in) { in.DATA_WAZNOSCI = u"31-02-2026"_s; }, "Pole „Data ważności” – '31-02-2026' nie jest datą."},
        {[](GoodsCardInput &in) { in.KOD_KRESKOWY = u"12 a"_s; }, "Pole „Kod kreskowy” – '12 a' nie jest liczbą całkowitą."},
        {[](GoodsCardInput &in) { in.NAZWA = u"  "_s; }, "To pole nie może być puste"},
    };
    const qint32 id = towar(u"Stary"_s, u"STA"_s, "1", 1, {{u"SWW"_s, u"111"_s}});
    for (const Case &c : cases) {
        GoodsCardInput in = input(u"Nowy"_s, u"STA"_s);
        c.set(in);
        const GoodsSaveResult r = ZapiszTowar(*db, 1, 1, in, id, today);
        EXPECT_EQ(r.id, 0);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(db->scalar(u"SELECT SWW FROM TOWARY WHERE ID=?"_s, {id}).toString(), u"111"_s);
        EXPECT_EQ(db->scalar(u"SELECT NAZWA FROM TOWARY WHERE ID=?"_s, {id}).toString(), u"Stary"_s);
    }
}

TEST_F(KartaTowaruTest, ChangeUpdatesTheRowKeepsItsPurchaseDateAndNeverAppends)
{
    const qint32 id = towar(u"Cement"_s, u"CEM"_s, "1", 1, {{u"DATA_ZAKUPU"_s, QDate(2025, 5, 5)}});
    towar(u"Cement"_s, u"CEM"_s, "2");
    GoodsCardInput in = input(u"Cement portlandzki"_s, u"CEM"_s);
    // The card passes on the purchase date that the row already had. The row keeps it although the
    // card holds a delivery date of 1 February 2026.
    in.dataZakupuWiersza = QDate(2025, 5, 5);
    const GoodsSaveResult r = ZapiszTowar(*db, 1, 1, in, id, today);
    ASSERT_EQ(r.id, id) << r.message.toStdString();
    EXPECT_EQ(count(u"SELECT count(*) FROM TOWARY"_s), 2);
    EXPECT_EQ(db->scalar(u"SELECT NAZWA FROM TOWARY WHERE ID=?"_s, {id}).toString(), u"Cement portlandzki"_s);
    EXPECT_EQ(db->scalar(u"SELECT DATA_ZAKUPU FROM TOWARY WHERE ID=?"_s, {id}).toDate(), QDate(2025, 5, 5));

    // The same code without an id is a new row, which mode 1 refuses, and the count stays at 2.
    const GoodsSaveResult taken = ZapiszTowar(*db, 1, 1, input(u"Inny"_s, u"CEM"_s), std::nullopt, today);
    EXPECT_EQ(taken.id, 0);
    EXPECT_EQ(taken.message, KomunikatIndeksu());
    EXPECT_EQ(count(u"SELECT count(*) FROM TOWARY"_s), 2);
}

} // namespace

namespace {

// The card showed a lot of 10 (12 with the code's other lot); 3 were sold meanwhile. Saving the
// edited card keeps the 7 the lot holds, whatever quantities the card's boxes hold, and says
// what changed since the card read it; a card whose figures still stand says nothing.
TEST_F(KartaTowaruTest, SavingAChangedLotWritesNoQuantityAndTellsWhatChangedMeanwhile)
{
    const qint32 id = towar(u"Cement"_s, u"CEM"_s, "10");
    // Moves the lot and its total together, as a document issuing from the only lot of a code
    // would.
    const auto ilosci = [&](const char *ilosc) {
        suite_test::SetLotQuantity(*db, id, cur(ilosc));
        db->execute(u"UPDATE TOWARY SET ILOSC_CALKOWITA=? WHERE ID=?"_s, {QVariant::fromValue(cur(ilosc)), id});
    };
    ilosci("10");
    GoodsCardInput in = input(u"Cement szary"_s, u"CEM"_s);
    in.ILOSC = u"10,00"_s;
    in.ILOSC_CALKOWITA = u"10,00"_s;
    // What the card read when it was opened. The save compares these two with the row, not with
    // the texts in the boxes.
    in.pokazanaIlosc = cur("10");
    in.pokazanaIloscCalkowita = cur("10");
    ilosci("7"); // a sale of 3

    GoodsSaveResult r = ZapiszTowar(*db, 1, 1, in, id, today);
    ASSERT_EQ(r.id, id) << r.message.toStdString();
    EXPECT_EQ(db->scalar(u"SELECT NAZWA FROM TOWARY WHERE ID=?"_s, {id}).toString(), u"Cement szary"_s);
    EXPECT_EQ(db->scalar(u"SELECT ILOSC FROM TOWARY WHERE ID=?"_s, {id}).value<Currency>(), cur("7"));
    EXPECT_EQ(db->scalar(u"SELECT ILOSC_CALKOWITA FROM TOWARY WHERE ID=?"_s, {id}).value<Currency>(), cur("7"));
    EXPECT_EQ(r.uwaga, u"Od otwarcia karty zmienił się stan towaru:\r\nIlość było: 10, jest: 7\r\n"
                       "Ilość całkowita było: 10, jest: 7\r\n\r\n"
                       "Kartę zapisano bez zmiany ilości – ilości zmieniają tylko dokumenty."_s);

    // The card now agrees with the row, so there is no note, even though the box says 99; that
    // text is neither stored nor compared.
    in.pokazanaIlosc = in.pokazanaIloscCalkowita = cur("7");
    in.ILOSC = u"99"_s; // typed into a box the changed card does not write
    r = ZapiszTowar(*db, 1, 1, in, id, today);
    ASSERT_EQ(r.id, id) << r.message.toStdString();
    EXPECT_EQ(r.uwaga, QString());
    EXPECT_EQ(db->scalar(u"SELECT ILOSC FROM TOWARY WHERE ID=?"_s, {id}).value<Currency>(), cur("7"));
}

// A lot its card started with 5 at 10,00 (12,30 gross); the card saved again at 11,00 (13,53) gives
// the 5 it holds the new price: its records say 55,00 (67,65), as its quantity at its prices does.
TEST_F(KartaTowaruTest, APurchasePriceTypedOnTheCardRevaluesWhatTheLotHolds)
{
    GoodsCardInput in = input(u"Mleko"_s, u"MLE"_s);
    const qint32 id = ZapiszTowar(*db, 1, 1, in, std::nullopt, today).id;
    ASSERT_GT(id, 0);
    in.CENA_ZAKUPU_N = u"11,00 zł"_s;
    in.CENA_ZAKUPU_B = u"13,53 zł"_s;
    ASSERT_EQ(ZapiszTowar(*db, 1, 1, in, id, today).id, id);
    // The records of the lot are summed with receipts positive and issues negative, less what was
    // returned. Quantity and price both carry four decimals as whole numbers, so the product is
    // divided by 10000: 50000 * 110000 / 10000 = 550000, which is 55.0000.
    auto rs = db->query(u"SELECT SUM(CASE WHEN PRZYJECIE <> 0 THEN 1 ELSE -1 END * (ILOSC - ZWROCONO) * CENA_N) "
                        u"/ 10000 AS \"n [CURRENCY]\", SUM(CASE WHEN PRZYJECIE <> 0 THEN 1 ELSE -1 END * (ILOSC - "
                        u"ZWROCONO) * CENA_B) / 10000 AS \"b [CURRENCY]\" FROM POBRANIA_PARTII WHERE NR_TOWARU=?"_s,
                        {id});
    EXPECT_EQ(rs.getCurrency(0), cur("55"));
    EXPECT_EQ(rs.getCurrency(1), cur("67.65"));
}

// A lot its card started with 5: its deletion is refused for that stock, which the card recorded
// as what the lot started with, not as a document's line.
TEST_F(KartaTowaruTest, ALotStartedWithStockByItsCardIsRefusedForItsStock)
{
    // The unit is set because the refusal quotes it, along with the value 5 * 10,00 = 50,00.
    GoodsCardInput in = input(u"Mleko"_s, u"MLE"_s);
    in.JM = u"l"_s;
    const GoodsSaveResult r = ZapiszTowar(*db, 1, 1, in, std::nullopt, today);
    ASSERT_TRUE(r.message.isEmpty()) << r.message.toStdString();
    const Usuniecie u = UsunTowar(*db, r.id);
    EXPECT_EQ(u.wynik, WynikUsuniecia::Odmowa);
    EXPECT_EQ(u.komunikat,
              u"Towar ma stan w magazynie: 5 l o wartości 50,00 zł (w cenach zakupu netto). Nie można go "
              u"usunąć – stan zdejmuje dokument RW lub protokół zniszczenia."_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM TOWARY WHERE ID=?"_s, {r.id}), 1);
}

// Lots A1 of 5 and 7; the second lot's code changed to A2 on its card: each code's lots carry
// their own sum as the total, in the card's save; a new lot of a code joins its total.
TEST_F(KartaTowaruTest, ACodesChangeCountsTheTotalsOfTheOldAndTheNewCode)
{
    const qint32 first = towar(u"Klej"_s, u"A1"_s, "5");
    const qint32 second = towar(u"Klej"_s, u"A1"_s, "7");
    db->execute(u"UPDATE TOWARY SET ILOSC_CALKOWITA=?"_s, {QVariant::fromValue(cur("12"))});
    const auto total = [&](qint32 id) {
        return db->scalar(u"SELECT ILOSC_CALKOWITA FROM TOWARY WHERE ID=?"_s, {id}).value<Currency>();
    };
    GoodsCardInput in = input(u"Klej"_s, u"A2"_s);
    in.pokazanaIlosc = cur("7");
    in.pokazanaIloscCalkowita = cur("12");
    // Mode 2, because lots may share a code there and the card could otherwise not be saved under
    // a code in use later in this test.
    const GoodsSaveResult r = ZapiszTowar(*db, 1, 2, in, second, today);
    ASSERT_EQ(r.id, second) << r.message.toStdString();
    EXPECT_EQ(total(first), cur("5"));
    EXPECT_EQ(total(second), cur("7"));

    GoodsCardInput nowy = input(u"Klej"_s, u"A1"_s);
    nowy.ILOSC = u"2"_s;
    nowy.ILOSC_CALKOWITA = u"2"_s;
    const GoodsSaveResult added = ZapiszTowar(*db, 1, 2, nowy, std::nullopt, today);
    ASSERT_NE(added.id, 0) << added.message.toStdString();
    // The new lot of 2 joins the 5 left under A1, and both rows get 7, whatever total was typed on
    // the card. The 7 of the second lot is its own quantity under A2 and only happens to be equal.
    EXPECT_EQ(total(first), cur("7"));
    EXPECT_EQ(total(added.id), cur("7"));
    EXPECT_EQ(total(second), cur("7"));
}

} // namespace
