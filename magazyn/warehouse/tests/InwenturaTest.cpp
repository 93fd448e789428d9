// Stock-taking: shortages, surpluses and their totals.

#include "WarehouseFixture.h"

#include "magazyn/warehouse/Inwentura.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace magazyn::test {
namespace {

// Fills a stock count from four lots, enters a counted quantity for each row, and checks the
// shortages, surpluses and their values row by row and then as totals.
class InwenturaTest : public WarehouseTest {};

TEST_F(InwenturaTest, CountedQuantitiesGiveShortagesSurplusesAndTheirSums)
{
    // Three decimal places for quantities: the count of 1.23456 below is expected as 1.235, a
    // surplus of 0.235 over the 1 in stock.
    g().MiejscaIlosci = 3;
    dodajPartie(u"A1"_s, u"Alfa"_s, "10", "2.50");
    dodajPartie(u"B1"_s, u"Beta"_s, "10", "2.50");
    dodajPartie(u"C1"_s, u"Gamma 'ż'"_s, "1", "0.3333");
    dodajPartie(u"Z1"_s, u"Zero"_s, "0", "1.00");
    inwentura::Inwentura inw;
    inw.Wypelnij(*db, false);
    ASSERT_EQ(inw.wiersze.size(), 4);
    // Filling again replaces the rows, and true leaves out the lot with 0 in stock, so rows 0 to 2
    // are the lots the cases below index.
    inw.Wypelnij(*db, true);
    ASSERT_EQ(inw.wiersze.size(), 3);

    struct Case {
        int wiersz;
        const char *liczone, *niedobor, *wartoscNiedoboru, *nadwyzka, *wartoscNadwyzki;
    } cases[] = {{0, "7", "3", "7.50", "0", "0"}, {1, "12", "0", "0", "2", "5.00"}, {2, "1.23456", "0", "0", "0.235", "0.0783"}};
    for (const Case &c : cases) {
        inw.UstawFaktyczny(c.wiersz, kw(c.liczone));
        const inwentura::WierszInw &w = inw.wiersze[c.wiersz];
        EXPECT_EQ(w.niedobor(), kw(c.niedobor));
        EXPECT_EQ(w.niedobor() * w.cenaN, kw(c.wartoscNiedoboru));
        EXPECT_EQ(w.nadwyzka(), kw(c.nadwyzka));
        // Currency keeps four decimals, so 0.235 * 0.3333 = 0.0783255 compares equal to 0.0783.
        EXPECT_EQ(w.nadwyzka() * w.cenaN, kw(c.wartoscNadwyzki));
    }
    EXPECT_EQ(inw.wiersze[2].komorki(3).value(9), u"1,235"_s);
    EXPECT_EQ(inw.wiersze[0].komorki(1).value(12), u"3,000"_s);

    const inwentura::Sumy s = inw.sumy();
    // Book value at cost: 10 * 2.50 + 10 * 2.50 + 1 * 0.3333.
    EXPECT_EQ(s.ksiegowa, kw("50.3333"));
    EXPECT_EQ(s.niedobory, kw("7.50"));          // the sum of the shortage column
    EXPECT_EQ(s.nadwyzki, kw("5.0783"));         // the sum of the surplus column
    // 50.3333 - 7.50 + 5.0783 = 47.9116, the same as the counted 7, 12 and 1.235 at their prices.
    EXPECT_EQ(s.faktyczna, s.ksiegowa - s.niedobory + s.nadwyzki);
}

} // namespace
} // namespace magazyn::test
