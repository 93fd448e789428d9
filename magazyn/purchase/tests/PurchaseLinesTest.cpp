// Line computation, selling prices by margin, totals per rate and the issue-button rule of
// the purchase and order grids, without a window or a database.

#include "magazyn/core/Globals.h"
#include "magazyn/purchase/PurchaseLines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace magazyn {
namespace {

namespace K = KolumnaZakupu;

// Checks the arithmetic of the purchase and order grids on plain rows of cells. A test fills a row
// as typed text, calls afterColUpdate for the column edited last and compares the cells it
// rewrote; finished rows are then turned into a column table for gridTotals and gridPositions. Two
// kinds of state steer the results: the settings in g(), and the calculation direction that a
// PurchaseLines or OrderLines object carries from one row to the next. A test that needs an
// undecided direction therefore has to start with a new object.
Currency kw(const char *t)
{
    return Currency::fromDecimalText(QString::fromUtf8(t));
}

// Builds a row as the user would leave it, with amounts as text and a decimal comma. The column
// count chooses the purchase or the order grid, since both use the same indices for the cells
// filled here. The gross price defaults to 0, so a net price given alone is the only price in the
// row.
GridLine line(int kolumn, const char *ilosc, const char *netto, const QString &stawka, const char *brutto = "0")
{
    GridLine l(kolumn, QString());
    l[K::Nazwa] = u"Śruba 'M8' żółta"_s;
    l[K::Ilosc] = QString::fromUtf8(ilosc);
    l[K::Netto] = QString::fromUtf8(netto);
    l[K::Vat] = stawka;
    l[K::Brutto] = QString::fromUtf8(brutto);
    return l;
}

// Resets the global settings on both sides of a test, so that a test which changes the price base
// or the rates leaves nothing to the next one.
class LinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        g().CenyOdNetto = true;
        g().MiejscaIlosci = 2;
        // Price level k gets a default margin of 10 x k percent, so level 2 has 20 and level 5 has
        // 50. Levels count from 1.
        for (int k = 1; k <= 5; ++k)
            g().MarzeZakupu[std::size_t(k)] = Currency::fromUnits(10 * k);
    }
    void TearDown() override { resetGlobals(); }
};

// One typed row and the cells expected from it. The column in edited decides which price drives
// the calculation; the other price is given as 0 and has to be worked out.
struct LineCase {
    const char *name;
    int edited; // column typed last
    const char *ilosc, *netto, *brutto;
    QString stawka;
    const char *expNetto, *expBrutto, *expWN, *expWV, *expWB;
};

class PurchaseLineValues : public LinesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PurchaseLineValues, ComputesFromTheTypedPrice)
{
    const LineCase &c = GetParam();
    PurchaseLines p;
    GridLine l = line(K::LiczbaZakupu, c.ilosc, c.netto, c.stawka, c.brutto);
    p.afterColUpdate(l, c.edited, false);
    EXPECT_EQ(lineAmount(l, K::Netto), kw(c.expNetto));
    EXPECT_EQ(lineAmount(l, K::Brutto), kw(c.expBrutto));
    EXPECT_EQ(lineAmount(l, K::WartNetto), kw(c.expWN));
    EXPECT_EQ(lineAmount(l, K::WartVat), kw(c.expWV));
    EXPECT_EQ(lineAmount(l, K::WartBrutto), kw(c.expWB));
}

// From a net price the VAT is added: 3 x 12,50 = 37,50, VAT 8,625 rounds to 8,63, gross 46,13.
// From a gross price it is taken out: 3 x 15,38 = 46,14, VAT 46,14 x 23 / 123 = 8,63, and the net
// is the remainder, 37,51.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseLineValues,
    ::testing::Values(
        LineCase{"net", K::Netto, "3", "12,50", "0", u"23"_s, "12.50", "15.375", "37.50", "8.63", "46.13"},
        LineCase{"gross", K::Brutto, "3", "0", "15,38", u"23"_s, "12.5041", "15.38", "37.51", "8.63", "46.14"},
        LineCase{"exempt", K::Netto, "2", "10", "0", u"zw"_s, "10", "10", "20", "0", "20"},
        // 4,5 x 6,6611 = 29,97495 is rounded once: 29,97, never 29,9750 and then 29,98
        LineCase{"a product rounded once", K::Netto, "4,5", "6,6611", "0", u"23"_s, "6.6611", "8.1932", "29.97",
                 "6.89", "36.86"},
        LineCase{"gross from a round price", K::Brutto, "1", "0", "10", u"8"_s, "9.2593", "10", "9.26", "0.74",
                 "10"},
        // Every value to the grosz as the grid shows it, the VAT on the line's rounded value; the other
        // unit price made from the typed one by the rate, to the ten-thousandth.
        LineCase{"net to the grosz", K::Netto, "3,5", "4,19", "0", u"5"_s, "4.19", "4.3995", "14.67", "0.73",
                 "15.40"},
        LineCase{"gross to the grosz", K::Brutto, "3,5", "0", "4,39", u"5"_s, "4.181", "4.39", "14.64", "0.73",
                 "15.37"},
        // A typed price keeps four decimals, as its partner does; each value the product rounded once.
        LineCase{"typed price keeps four decimals", K::Netto, "3,5", "4,195", "0", u"23"_s, "4.195", "5.1598",
                 "14.68", "3.38", "18.06"},
        LineCase{"typed gross keeps four decimals", K::Brutto, "10", "0", "15,1844", u"23"_s, "12.345", "15.1844",
                 "123.45", "28.39", "151.84"},
        LineCase{"typed price beyond four decimals", K::Netto, "1", "4,56789", "0", u"0"_s, "4.5679", "4.5679",
                 "4.57", "0", "4.57"}),
    [](const ::testing::TestParamInfo<LineCase> &tp) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so the
        // spaces are replaced; the names must also differ from each other.
        QString n = QString::fromUtf8(tp.param.name);
        n.replace(u' ', u'_');
        return n.toStdString();
    });

TEST_F(LinesTest, DirectionIsTheWindowsNotTheLines)
{
    PurchaseLines p;
    // The last price kind says net, yet the gross price typed below overrides it.
    p.OstatniaCenaNetto = true;
    GridLine a = line(K::LiczbaZakupu, "1", "0", u"23"_s, "12,30");
    p.afterColUpdate(a, K::Brutto, false);
    // A quantity typed on another line now computes from that line's gross price.
    GridLine b = line(K::LiczbaZakupu, "2", "99", u"23"_s, "24,60");
    // The net price of 99 is stale and gets replaced: 24,60 / 1,23 = 20, and the value is 2 x
    // 24,60 = 49,20.
    p.afterColUpdate(b, K::Ilosc, false);
    EXPECT_EQ(p.KierunekLiczenia, 2);
    EXPECT_EQ(lineAmount(b, K::Netto), kw("20"));
    EXPECT_EQ(lineAmount(b, K::WartBrutto), kw("49.20"));
}

TEST_F(LinesTest, FirstQuantityEditFollowsTheLastTypedPriceKind)
{
    for (const bool odNetto : {true, false}) {
        PurchaseLines p;
        p.OstatniaCenaNetto = odNetto;
        // The two prices contradict each other on purpose, so the value tells which one was used:
        // 10 net gives 12,30 gross, while the gross price gives 100.
        GridLine l = line(K::LiczbaZakupu, "1", "10", u"23"_s, "100");
        p.afterColUpdate(l, K::Ilosc, false);
        // Direction 1 computes from the net price, 2 from the gross price.
        EXPECT_EQ(p.KierunekLiczenia, odNetto ? 1 : 2);
        EXPECT_EQ(lineAmount(l, K::WartBrutto), odNetto ? kw("12.30") : kw("100"));
    }
}

TEST_F(LinesTest, MarginGivesPriceAndPriceGivesMargin)
{
    PurchaseLines p;
    GridLine l = line(K::LiczbaZakupu, "1", "10", u"23"_s);
    setLineAmount(l, K::marza(1), kw("30"));
    p.afterColUpdate(l, K::marza(1), false);
    // The purchase price of 10 plus 30 % is 13,00.
    EXPECT_EQ(lineAmount(l, K::cenaS(1)), kw("13.00"));
    // All five prices follow their own margins.
    setLineAmount(l, K::marza(3), kw("12.5"));
    p.afterColUpdate(l, K::marza(3), false);
    EXPECT_EQ(lineAmount(l, K::cenaS(3)), kw("11.25"));

    // The other way round: (12,99 - 10) / 10 is 29,90 %. Typing one selling price recomputes the
    // margin of its own level, and level 3 keeps 11,25.
    l[K::cenaS(1)] = u"12,99"_s;
    p.afterColUpdate(l, K::cenaS(1), false);
    EXPECT_EQ(lineAmount(l, K::marza(1)), kw("29.90"));
    EXPECT_EQ(lineAmount(l, K::cenaS(3)), kw("11.25"));
}

TEST_F(LinesTest, GrossBaseWhenPricesAreGross)
{
    // Margins now build on the gross purchase price: 12,30 plus 10 % is 13,53, where the net base
    // would give 11,00.
    g().CenyOdNetto = false;
    PurchaseLines p;
    GridLine l = line(K::LiczbaZakupu, "1", "10", u"23"_s, "12,30");
    setLineAmount(l, K::marza(1), kw("10"));
    p.afterColUpdate(l, K::marza(1), false);
    EXPECT_EQ(lineAmount(l, K::cenaS(1)), kw("13.53"));
}

// With a purchase price of 0 a margin would turn the selling price into 0, and a selling price
// would need a division by 0 to give a margin. Both edits therefore leave the other cell as it
// was, at 7 and at 30.
TEST_F(LinesTest, ZeroBaseLeavesSellingPricesAndMarginsAlone)
{
    PurchaseLines p;
    GridLine l = line(K::LiczbaZakupu, "1", "0", u"23"_s);
    setLineAmount(l, K::marza(1), kw("30"));
    l[K::cenaS(1)] = u"7"_s;
    p.afterColUpdate(l, K::marza(1), false);
    EXPECT_EQ(lineAmount(l, K::cenaS(1)), kw("7"));
    p.afterColUpdate(l, K::cenaS(1), false);
    EXPECT_EQ(lineAmount(l, K::marza(1)), kw("30"));
}

// The last argument tells whether code filled the row. The typed row has no rate and receives 23
// and the unit; the row filled by code keeps its rate of 8. The default margins are entered in
// both.
TEST_F(LinesTest, NameStepGivesDefaultsAndMarginsUnlessFilledByCode)
{
    g().StawkiVat = {u"1"_s, u"23"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s, u"np"_s};
    PurchaseLines p;
    GridLine typed = line(K::LiczbaZakupu, "1", "1", QString());
    p.afterColUpdate(typed, K::Nazwa, false);
    EXPECT_EQ(lineText(typed, K::Jm), u"szt."_s);
    EXPECT_EQ(lineText(typed, K::Vat), u"23"_s);
    EXPECT_EQ(lineAmount(typed, K::marza(5)), kw("50"));

    GridLine filled = line(K::LiczbaZakupu, "1", "1", u"8"_s);
    p.afterColUpdate(filled, K::Nazwa, true);
    EXPECT_EQ(lineText(filled, K::Vat), u"8"_s);
    EXPECT_EQ(lineAmount(filled, K::marza(2)), kw("20"));
}

// 12,50 over 10 is a margin of 25 %. Without a purchase price the result is an empty optional, not
// 0, so a caller has to test it before use.
TEST(PurchaseMargins, MarginOfALotNeedsAPurchasePrice)
{
    EXPECT_EQ(PurchaseLines::marginOf(kw("12.50"), kw("10")), kw("25"));
    EXPECT_FALSE(PurchaseLines::marginOf(kw("12.50"), Currency()).has_value());
}

// ---- totals --------------------------------------------------------------------------------

UnbGridStore::Table table(const QList<GridLine> &lines, int kolumn)
{
    // The outer index is the column and the inner one the row. Cells are appended for each column
    // of each line, so the columns stay equally long; the number of rows is passed separately to
    // the functions that read the table.
    UnbGridStore::Table t(kolumn);
    for (const GridLine &l : lines)
        for (int c = 0; c < kolumn; ++c)
            t[c].append(l.value(c));
    return t;
}

TEST_F(LinesTest, TotalsGroupRatesInOrderOfFirstOccurrence)
{
    PurchaseLines p;
    QList<GridLine> lines;
    for (const auto &[stawka, netto] : {std::pair{u"23"_s, "10"}, {u"8"_s, "20"}, {u"23"_s, "30"}, {u"zw"_s, "5"},
                                        {QString(), "100"}}) {
        GridLine l = line(K::LiczbaZakupu, "1", netto, stawka);
        p.afterColUpdate(l, K::Netto, false);
        lines.append(l);
    }
    // The two 23 % lines join into 40 net with 9,20 VAT, the 8 % line adds 1,60 and the exempt one
    // 0, which makes 10,80. The 100 on the line without a rate enters no group and no amount.
    const GridTotals t = gridTotals(table(lines, K::LiczbaZakupu), 5, true);
    ASSERT_EQ(t.grupy.size(), 3);
    EXPECT_EQ(t.grupy[0].stawka, u"23"_s);
    EXPECT_EQ(t.grupy[1].stawka, u"8"_s);
    EXPECT_EQ(t.grupy[2].stawka, u"zw"_s);
    EXPECT_EQ(t.grupy[0].vat, kw("9.20"));
    EXPECT_EQ(t.grupy[2].vat, Currency());
    EXPECT_EQ(t.netto, kw("65"));
    EXPECT_EQ(t.vat, kw("10.80"));
    EXPECT_EQ(t.brutto, kw("75.80"));
    EXPECT_EQ(t.ilosc, kw("5")); // the line without a rate still counts
}

// One line's VAT is 0,02 x 23 % = 0,0046, which rounds to 0,00. The total takes the VAT of the
// group's net sum instead, 0,06 x 23 % = 0,0138, so 0,01; adding up the line VAT would lose it.
TEST_F(LinesTest, OrderLinesOfATinyPriceHaveNoVatWhileTheirTotalHas)
{
    OrderLines o;
    o.OdNetto = true;
    QList<GridLine> lines;
    for (int i = 0; i < 3; ++i) {
        GridLine l = line(K::LiczbaZamowienia, "1", "0,02", u"23"_s);
        o.afterColUpdate(l, K::Ilosc);
        EXPECT_EQ(lineAmount(l, K::WartVat), Currency());
        lines.append(l);
    }
    const GridTotals t = gridTotals(table(lines, K::LiczbaZamowienia), 3, true);
    EXPECT_EQ(t.netto, kw("0.06"));
    EXPECT_EQ(t.vat, kw("0.01"));
    EXPECT_EQ(t.brutto, kw("0.07"));
}

// An order line's VAT is the VAT of its value, as on a purchase: 12 x 0,37 is 4,44 net with 1,02
// VAT (not 12 x 0,09); a total is the sum of its rates.
TEST_F(LinesTest, OrderLineVatIsTheVatOfTheLineValue)
{
    // In the gross case 12 x 0,46 = 5,52 contains 1,03 VAT, and the net value is what is left,
    // 4,49.
    const struct {
        const char *name;
        int edited;
        const char *netto, *brutto, *expWN, *expWV, *expWB;
    } cases[] = {{"net", K::Netto, "0,37", "0", "4.44", "1.02", "5.46"},
                 {"gross", K::Brutto, "0", "0,46", "4.49", "1.03", "5.52"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OrderLines o;
        GridLine l = line(K::LiczbaZamowienia, "12", c.netto, u"23"_s, c.brutto);
        o.afterColUpdate(l, c.edited);
        EXPECT_EQ(lineAmount(l, K::WartNetto), kw(c.expWN));
        EXPECT_EQ(lineAmount(l, K::WartVat), kw(c.expWV));
        EXPECT_EQ(lineAmount(l, K::WartBrutto), kw(c.expWB));
        // Twice the line's VAT equals the VAT of the group here: 8,88 net gives 2,0424, so 2,04,
        // and 11,04 gross gives 2,06. Other amounts can differ by the rounding.
        const GridTotals t = gridTotals(table({l, l}, K::LiczbaZamowienia), 2, c.edited == K::Netto);
        EXPECT_EQ(t.vat, kw(c.expWV) + kw(c.expWV));
        EXPECT_EQ(t.brutto, t.netto + t.vat);
    }
}

TEST_F(LinesTest, OrderLineCases)
{
    OrderLines o;
    GridLine zw = line(K::LiczbaZamowienia, "2", "10", u"zw"_s);
    o.afterColUpdate(zw, K::Netto);
    EXPECT_EQ(lineAmount(zw, K::Brutto), kw("10"));
    EXPECT_EQ(lineAmount(zw, K::WartNetto), kw("20"));
    EXPECT_EQ(lineAmount(zw, K::WartVat), Currency());

    // The quantity counts with the program's decimals; the cell keeps the typing.
    GridLine q = line(K::LiczbaZamowienia, "1,005", "10", u"zw"_s);
    // With two decimals for quantities 1,005 counts as 1,01, hence 10,10, though the cell text is
    // not rewritten.
    o.afterColUpdate(q, K::Ilosc);
    EXPECT_EQ(lineAmount(q, K::WartNetto), kw("10.10"));
    EXPECT_EQ(lineText(q, K::Ilosc), u"1,005"_s);

    // After a gross price anywhere, quantities compute from the gross price.
    GridLine b = line(K::LiczbaZamowienia, "1", "0", u"23"_s, "12,30");
    // The same object is used as above, so this edit turns the direction from net to gross for the
    // rows that follow.
    o.afterColUpdate(b, K::Brutto);
    GridLine next = line(K::LiczbaZamowienia, "2", "1", u"23"_s, "24,60");
    o.afterColUpdate(next, K::Ilosc);
    EXPECT_EQ(lineAmount(next, K::Netto), kw("20"));
    EXPECT_EQ(lineAmount(next, K::WartVat), kw("9.20"));
}

// The rules differ at a zero gross total, which a purchase may have and an order may not, and at a
// negative one in mode 3, which only the purchase accepts. In mode 1 a negative total gives false,
// and a positive one gives no answer at all.
TEST(IssueButton, PurchaseAndOrderRules)
{
    struct Case {
        const char *brutto;
        qint32 tryb;
        std::optional<bool> purchase, order;
    };
    for (const Case &c : {Case{"10", 0, true, true}, Case{"0", 0, true, false}, Case{"-1", 0, false, false},
                          Case{"-1", 3, true, false}, Case{"10", 1, std::nullopt, std::nullopt},
                          Case{"-1", 1, false, false}, Case{"5", 2, true, true}}) {
        EXPECT_EQ(wystawPurchase(kw(c.brutto), c.tryb), c.purchase) << c.brutto << " " << c.tryb;
        EXPECT_EQ(wystawOrder(kw(c.brutto), c.tryb), c.order) << c.brutto << " " << c.tryb;
    }
}

// The table has two rows, but the one without a name is skipped. Price levels shift by one:
// cenaS(2) in the grid becomes CENA_S[1] in the document line, and a blank price cell becomes an
// empty optional, not a price of 0.
TEST(GridPositions, LinesWithANameBecomeDocumentLines)
{
    GridLine a = line(K::LiczbaZakupu, "2", "10", u"23"_s, "12,30");
    a[K::cenaS(2)] = u"15"_s;
    a[K::KodKreskowy] = u"590123"_s;
    GridLine empty(K::LiczbaZakupu, QString());
    const QList<PozycjaDokumentu> p = gridPositions(table({a, empty}, K::LiczbaZakupu), 2);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].NAZWA, u"Śruba 'M8' żółta"_s);
    EXPECT_EQ(p[0].ILOSC, kw("2"));
    EXPECT_EQ(p[0].CENA_B, kw("12.30"));
    EXPECT_FALSE(p[0].CENA_S[0].has_value());
    EXPECT_EQ(p[0].CENA_S[1], kw("15"));
    EXPECT_EQ(p[0].KOD_KRESKOWY, u"590123"_s);
}

} // namespace
} // namespace magazyn
