/*
 * Checks that a menu index given to Edytory::Sprzedaz or Edytory::Eksport yields the right
 * document settings; each result is read straight from the returned value, with no window opened.
 */
#include "magazyn/core/Globals.h"
#include "magazyn/shell/Edytory.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

TEST(Edytory, SalesItemsSetTheKindAndClearTheOtherMarks)
{
    for (int i = 0; i <= 4; ++i) {
        const auto u = Edytory::Sprzedaz(i);
        EXPECT_EQ(u.TypDokumentu, i + 1);
        EXPECT_FALSE(u.VatMarza);
        EXPECT_FALSE(u.Eksport);
        // Zero is also the kind of export index 5 below, so the Eksport flag has to be checked as
        // well.
        EXPECT_EQ(u.RodzajEksportu, 0);
        EXPECT_EQ(u.Waluta, u"PLN"_s);
    }
    const auto marza = Edytory::Sprzedaz(5);
    EXPECT_EQ(marza.TypDokumentu, 1); // an invoice, not a sixth kind
    EXPECT_TRUE(marza.VatMarza);
}

TEST(Edytory, ExportVariantsSetCaptionCurrencyAndKind)
{
    const struct {
        int index;
        // Export indexes start at 5 and the kind is index minus 5, so 7 gives 2.
        const char *caption;
        qint16 kind;
    } cases[] = {{5, "Faktura eksportowa", 0}, {6, "Dostawa wewnątrzwspólnotowa", 1}, {7, "Transakcja trójstronna", 2}};
    for (const auto &c : cases) {
        const auto u = Edytory::Eksport(c.index);
        EXPECT_EQ(u.TypDokumentu, 1);
        EXPECT_TRUE(u.Eksport);
        EXPECT_FALSE(u.VatMarza);
        // The captions hold Polish letters, which fromLatin1 would garble.
        EXPECT_EQ(u.CaptionEksportu, QString::fromUtf8(c.caption));
        EXPECT_EQ(u.RodzajEksportu, c.kind);
        EXPECT_EQ(u.Waluta, u"EUR"_s);
    }
}

} // namespace
