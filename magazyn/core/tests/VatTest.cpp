/*
 * Pins down the VAT arithmetic of sales and purchases: the VAT of one amount, the sums per rate,
 * rounding to whole units, and the table of rate slots. The free-standing tests call basMain and
 * basMagazyn with values only and need no program state. The StawkiVatTest cases write the slots
 * through Module1 and read them back directly, through a combo box or through basMain's list. They
 * share the program's globals, so they use a fixture that resets them before and after each test.
 */
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/CoreTestSupport.h"
#include "tests/support/CurrencyText.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

// Amounts stay text until cur() turns them into Currency, so a case such as 0.05 is never written
// as a binary fraction here.
struct VatCase {
    const char *rate;
    const char *amount;
    int direction;
    const char *vat;
};

class ObliczVatTest : public ::testing::TestWithParam<VatCase> {};

TEST_P(ObliczVatTest, GivesTheRoundedVat)
{
    const VatCase c = GetParam();
    EXPECT_EQ(basMain::ObliczVat(QString::fromUtf8(c.rate), cur(c.amount), c.direction), cur(c.vat))
        << c.rate << " " << c.amount << " direction " << c.direction;
}

// Direction 0 adds VAT to a net amount, amount * rate / 100; direction 1 takes it out of a gross
// one, amount * rate / (100 + rate). For 23 and 100 that is 23 in the first case and 2300 / 123 =
// 18.699, rounded to 18.70, in the second. Rates that are not numbers give zero in both
// directions. The pair -24.70 and 24.70 shows that exact halves go toward plus infinity, not away
// from zero.
INSTANTIATE_TEST_SUITE_P(Rates, ObliczVatTest,
                         ::testing::Values(VatCase{"23", "100", 0, "23"},        // net
                                           VatCase{"23", "100", 1, "18.70"},     // gross 18,699..
                                           VatCase{" 8 ", "100", 0, "8"},        // blanks around the rate
                                           VatCase{"8", "0.05", 0, "0"},         // 0,004
                                           VatCase{"8", "0.07", 0, "0.01"},      // 0,0056
                                           VatCase{"23", "-10.05", 0, "-2.31"},  // -2,3115
                                           VatCase{"5", "-24.70", 0, "-1.23"},   // -1,235: half goes up
                                           VatCase{"5", "-24.72", 0, "-1.24"},   // -1,236
                                           VatCase{"5", "24.70", 0, "1.24"},     // 1,235
                                           VatCase{"8,5", "200", 0, "17"},       // decimal rate
                                           VatCase{"0", "100", 1, "0"},
                                           VatCase{"zw", "100", 0, "0"},
                                           VatCase{"zw", "100", 1, "0"},
                                           VatCase{"np", "100", 0, "0"},
                                           VatCase{"nd", "100", 1, "0"},
                                           VatCase{"--", "100", 0, "0"},
                                           VatCase{"   ", "100", 0, "0"},
                                           VatCase{"", "100", 1, "0"},
                                           VatCase{"-100", "100", 1, "0"})); // no division by zero

TEST(ObliczVat, AnOtherDirectionIsReportedAndGivesZero)
{
    // The expected message and its answer must be queued before the call that shows the box.
    ScriptedUi::expectText(u"BLAD 2"_s, platform::ui::vbOK);
    EXPECT_EQ(basMain::ObliczVat(u"23"_s, cur("100"), 2), Currency());
    EXPECT_EQ(ScriptedUi::log().at(0).text, u"BLAD 2"_s);
}

// Column 0 is only a filler, which puts net, rate and gross in columns 1, 2 and 3, the indexes the
// tests pass on to SumujWgStawek. The parameters are variants so that a test can mix Currency,
// double, text and null in one row.
QVariantList line(const QVariant &net, const QVariant &rate, const QVariant &gross)
{
    return {u"towar"_s, net, rate, gross};
}

TEST(SumujWgStawek, GroupsByRateInOrderOfFirstOccurrence)
{
    const QList<QVariantList> lines = {line(QVariant::fromValue(cur("100")), u"23"_s, QVariant::fromValue(cur("123"))),
                                       line(QVariant::fromValue(cur("10")), u"8"_s, QVariant::fromValue(cur("10.80"))),
                                       line(QVariant::fromValue(cur("-50")), u"23"_s, QVariant::fromValue(cur("-61.50"))),
                                       line(QVariant::fromValue(cur("7")), QString(), QVariant::fromValue(cur("7"))),
                                       line(QVariant::fromValue(cur("5")), u"zw"_s, QVariant::fromValue(cur("5"))),
                                       line(3.5, QVariant(), u"3,5"_s)};
    // Positions count from 1, and in Sumy the second index is 1 for net and 2 for gross. Rate 23
    // occurs twice, so its net is 100 - 50 = 50 and its gross 123 - 61.50 = 61.50.
    const auto s = basMain::SumujWgStawek(lines, 1, 2, 3);
    EXPECT_EQ(s.Stawki[1], u"23"_s);
    EXPECT_EQ(s.Stawki[2], u"8"_s);
    EXPECT_EQ(s.Stawki[3], u"zw"_s);
    // The rows with an empty and with a null rate open no position of their own.
    EXPECT_TRUE(s.Stawki[4].isEmpty());
    EXPECT_EQ(s.Sumy[1][1], cur("50"));
    EXPECT_EQ(s.Sumy[1][2], cur("61.50"));
    EXPECT_EQ(s.Sumy[2][1], cur("10"));
    EXPECT_EQ(s.Sumy[3][2], cur("5"));
    EXPECT_EQ(s.Sumy[4][1], Currency());
    // Rows without a rate are not counted as left out; the counter is for rates that found no free
    // position.
    EXPECT_EQ(s.PominieteWiersze, 0);
}

TEST(SumujWgStawek, ASeventhRateIsLeftOutAndCounted)
{
    QList<QVariantList> lines;
    // The first six different rates fill the positions. "3" comes seventh and occurs twice, so two
    // rows are left out, while the later "23" still joins position 1 and makes its net 1 + 1 = 2
    // and its gross 2 + 2 = 4.
    for (const char *rate : {"23", "8", "5", "0", "zw", "np", "3", "23", "3"})
        lines.append(line(1.0, QString::fromLatin1(rate), 2.0));
    const auto s = basMain::SumujWgStawek(lines, 1, 2, 3);
    EXPECT_EQ(s.Stawki[6], u"np"_s);
    EXPECT_EQ(s.Sumy[1][1], cur("2"));
    EXPECT_EQ(s.Sumy[1][2], cur("4"));
    EXPECT_EQ(s.PominieteWiersze, 2);
}

TEST(SumujWgStawek, NoLinesGiveEmptyPositions)
{
    const auto s = basMain::SumujWgStawek({}, 1, 2, 3);
    for (int p = 1; p <= 6; ++p) {
        EXPECT_TRUE(s.Stawki[p].isEmpty());
        EXPECT_EQ(s.Sumy[p][1], Currency());
    }
}

TEST(ZaokraglijDoCalych, HalvesGoUp)
{
    // The negative pair marks the rule: -2.50 goes up to -2, where rounding away from zero would
    // give -3.
    const std::pair<const char *, const char *> cases[] = {
        {"2.50", "3"}, {"2.49", "2"}, {"-2.50", "-2"}, {"-2.51", "-3"}, {"0", "0"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(basMagazyn::ZaokraglijDoCalych(cur(in)), cur(out)) << in;
}

class StawkiVatTest : public magazyn_core_test::ProgramTest {};

TEST_F(StawkiVatTest, SlotsAreReadByNumberOrNumericText)
{
    Module1::SetStawkaVat(3, u"8"_s);
    // Neither a text that is no number nor the number 7 names a slot. Both writes must be ignored
    // without an error, and the loop at the end checks that "99" landed in none of the slots 0 to
    // 6.
    Module1::SetStawkaVat(u"x"_s, u"99"_s);
    Module1::SetStawkaVat(7, u"99"_s);
    EXPECT_EQ(Module1::GetStawkaVat(u"3"_s), u"8"_s);
    EXPECT_EQ(Module1::GetStawkaVat(3), u"8"_s);
    EXPECT_EQ(Module1::GetStawkaVat(u"x"_s), QString());
    EXPECT_EQ(Module1::GetStawkaVat(9), QString());
    for (int s = 0; s <= 6; ++s)
        EXPECT_NE(Module1::GetStawkaVat(s), u"99"_s);
}

TEST_F(StawkiVatTest, ComboListsTheSixRatesWithTheStandardSelected)
{
    // Slot 0 holds not a rate but the number of the slot to preselect, here 2; slots 1 to 6 hold
    // the rates themselves.
    const char *rates[] = {"2", "23", "8", "5", "0", "zw", "np"};
    for (int s = 0; s <= 6; ++s)
        Module1::SetStawkaVat(s, QString::fromLatin1(rates[s]));
    QComboBox combo;
    // An entry left from before must disappear: filling replaces the list, so the count is six and
    // not seven.
    combo.addItem(u"stary"_s);
    Module1::FillStawkiVat(&combo);
    ASSERT_EQ(combo.count(), 6);
    EXPECT_EQ(combo.itemText(0), u"23"_s);
    EXPECT_EQ(combo.currentIndex(), 1) << "slot 2, as the sales grid's default takes it";
    // The inner call gives "2", the outer one reads slot 2 by that text and gives "8", the rate
    // the combo must show.
    EXPECT_EQ(combo.currentText(), Module1::GetStawkaVat(Module1::GetStawkaVat(0)));

    for (const char16_t *inny : {u"9", u"0"}) { // no slot: items stay, nothing chosen by it
        Module1::SetStawkaVat(0, QString::fromUtf16(inny));
        Module1::FillStawkiVat(&combo);
        EXPECT_EQ(combo.count(), 6);
        // The earlier choice, index 1, must not survive the refill; the combo falls back to its
        // first entry.
        EXPECT_EQ(combo.currentIndex(), 0);
    }
}

TEST_F(StawkiVatTest, TheRateListFollowsTheSlots)
{
    // The list has six entries even when no slot is set, so that its index is the slot number less
    // one: slot 1 comes first, slot 6 last, and slot 0 is not in it.
    EXPECT_EQ(basMain::GetListaStala(2), QStringList(6, QString()));
    Module1::SetStawkaVat(1, u"23"_s);
    Module1::SetStawkaVat(6, u"zw"_s);
    const QStringList rates = basMain::GetListaStala(2);
    EXPECT_EQ(rates.first(), u"23"_s);
    EXPECT_EQ(rates.last(), u"zw"_s);
}

} // namespace
