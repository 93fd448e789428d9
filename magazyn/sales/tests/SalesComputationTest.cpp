/*
 * Checks sales document arithmetic at three levels, comparing displayed text instead of raw
 * numbers. Table-driven cases run a single line through recomputeLine and a whole grid through
 * computeTotals; fixture tests then drive SalesEditor, whose handlers update line cells, totals,
 * the paid amount and the issue button. Line and totals cases keep no state between them, while
 * the editor tests depend on process-wide globals that are reset around each test. Many inputs are
 * picked so that net-based and gross-based rounding differ by a grosz, which shows which path was
 * taken.
 */
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesEditor.h"

#include "magazyn/core/Globals.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace magazyn {
namespace {

struct LineCase {
    // Becomes part of the generated test name, so it must be unique in its suite and hold only
    // characters GoogleTest accepts there.
    const char *name;
    // 1 calculates from the net price, 2 from the gross price. Row values are built from net only
    // when this is 1 and netPrices is true; the other combinations in the table start from gross.
    int direction;
    bool netPrices;
    LineCells in;
    LineCells out; // quantity and rate unchanged
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, CellsAfterTheEdit)
{
    const LineCase &c = GetParam();
    LineCells l = c.in;
    // At 7 x 0,99 and 23%, the net path gives 6,93 + 1,59 = 8,52. The gross path first rounds the
    // unit price to 1,22, takes 7 x 1,22 = 8,54, extracts 8,54 x 23/123 = 1,60 VAT and leaves 6,94
    // net.
    recomputeLine(l, c.direction, c.netPrices);
    EXPECT_EQ(l.netto, c.out.netto);
    EXPECT_EQ(l.brutto, c.out.brutto);
    // These are exact string matches, so formatting counts too: net and VAT derived from a gross
    // value drop trailing zeros ("1,6", "7,5"), while net-path values keep two decimals. With an
    // empty quantity, old values must be overwritten with "0,00", not left standing.
    EXPECT_EQ(l.wartNetto, c.out.wartNetto);
    EXPECT_EQ(l.wartVat, c.out.wartVat);
    EXPECT_EQ(l.wartBrutto, c.out.wartBrutto);
}

// {quantity, net, rate, gross, net value, VAT value, gross value}
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(
        LineCase{"NetPass", 1, true, {u"7"_s, u"0,99"_s, u"23"_s, u""_s, u""_s, u""_s, u""_s},
                 {u"7"_s, u"0,99"_s, u"23"_s, u"1,22"_s, u"6,93"_s, u"1,59"_s, u"8,52"_s}},
        LineCase{"NetEditInGrossCompany", 1, false, {u"7"_s, u"0,99"_s, u"23"_s, u""_s, u""_s, u""_s, u""_s},
                 {u"7"_s, u"0,99"_s, u"23"_s, u"1,22"_s, u"6,94"_s, u"1,6"_s, u"8,54"_s}},
        LineCase{"GrossPass", 2, true, {u"7"_s, u""_s, u"23"_s, u"1,22"_s, u""_s, u""_s, u""_s},
                 {u"7"_s, u"0,99"_s, u"23"_s, u"1,22"_s, u"6,94"_s, u"1,6"_s, u"8,54"_s}},
        LineCase{"TypedPriceRoundedAndGrouped", 1, true, {u"2"_s, u"1234.565"_s, u"8"_s, u""_s, u""_s, u""_s, u""_s},
                 {u"2"_s, u"1 234,57"_s, u"8"_s, u"1 333,34"_s, u"2 469,14"_s, u"197,53"_s, u"2 666,67"_s}},
        LineCase{"EmptyQuantity", 1, true, {u""_s, u"0,99"_s, u"23"_s, u""_s, u"5"_s, u"5"_s, u"5"_s},
                 {u""_s, u"0,99"_s, u"23"_s, u"1,22"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s}},
        LineCase{"NegativeQuantity", 1, true, {u"-2"_s, u"0,99"_s, u"23"_s, u""_s, u""_s, u""_s, u""_s},
                 {u"-2"_s, u"0,99"_s, u"23"_s, u"1,22"_s, u"-1,98"_s, u"-0,46"_s, u"-2,44"_s}},
        LineCase{"ExemptRate", 1, true, {u"7"_s, u"0,99"_s, u"zw"_s, u""_s, u""_s, u""_s, u""_s},
                 {u"7"_s, u"0,99"_s, u"zw"_s, u"0,99"_s, u"6,93"_s, u"0,00"_s, u"6,93"_s}},
        LineCase{"ExemptGrossPass", 2, false, {u"3"_s, u""_s, u"zw"_s, u"2,50"_s, u""_s, u""_s, u""_s},
                 {u"3"_s, u"2,50"_s, u"zw"_s, u"2,50"_s, u"7,5"_s, u"0"_s, u"7,50"_s}}),
    [](const auto &tc) { return std::string(tc.param.name); });

// The goods grid of a document: lines of {quantity, rate, net value, gross value}.
struct Row {
    const char *ilosc, *stawka, *netto, *brutto;
};

// Row values are stored as given, without recomputeLine, so a totals case depends only on the
// numbers written in its table.
MemorySalesLines grid(const QList<Row> &rows)
{
    MemorySalesLines lines;
    for (int i = 0; i < rows.size(); ++i) {
        // ColSet writes to the current line, so the line has to be selected before its cells are
        // filled.
        lines.setLine(i);
        lines.ColSet(SalesColumn::Nazwa, u"Towar"_s);
        lines.ColSet(SalesColumn::Ilosc, QString::fromUtf8(rows[i].ilosc));
        lines.ColSet(SalesColumn::Vat, QString::fromUtf8(rows[i].stawka));
        lines.ColSet(SalesColumn::WartNetto, QString::fromUtf8(rows[i].netto));
        lines.ColSet(SalesColumn::WartBrutto, QString::fromUtf8(rows[i].brutto));
    }
    return lines;
}

struct TotalsCase {
    const char *name;
    // With eksport set, VAT is zero and both net and gross equal the sum of the side chosen by
    // netPrices: 10,00 + 5,00 gives 15,00 from net, while 12,30 stays 12,30 from gross.
    bool netPrices, eksport;
    QList<Row> rows;
    const char *netto, *vat, *brutto;
};

class TotalsTest : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(TotalsTest, PerRateTotals)
{
    const TotalsCase &c = GetParam();
    const MemorySalesLines lines = grid(c.rows);
    const EditorTotals t = computeTotals(lines.MyData(), lines.Rows(), c.netPrices, c.eksport);
    EXPECT_EQ(amountText(t.netto), QString::fromUtf8(c.netto));
    EXPECT_EQ(amountText(t.vat), QString::fromUtf8(c.vat));
    EXPECT_EQ(amountText(t.brutto), QString::fromUtf8(c.brutto));
}

// VAT is rounded once per rate, not per line. Two net lines of 0,10 give 0,20 x 23% = 0,046, so
// 0,05 VAT and 0,25 gross, although the line grosses add up to 0,24. Two gross lines of 0,07 give
// 0,14 x 23/123 = 0,03 VAT and 0,11 net, not 0,12. A line with an empty rate adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Totals, TotalsTest,
    ::testing::Values(
        TotalsCase{"NetPrices", true, false, {{"1", "23", "0,10", "0,12"}, {"1", "23", "0,10", "0,12"}}, "0,20", "0,05",
                   "0,25"},
        TotalsCase{"GrossPrices", false, false, {{"1", "23", "0,06", "0,07"}, {"1", "23", "0,06", "0,07"}}, "0,11",
                   "0,03", "0,14"},
        TotalsCase{"ExportNet", true, true, {{"1", "23", "10,00", "12,30"}, {"1", "8", "5,00", "5,40"}}, "15,00",
                   "0,00", "15,00"},
        TotalsCase{"ExportGross", false, true, {{"1", "23", "10,00", "12,30"}}, "12,30", "0,00", "12,30"},
        TotalsCase{"EmptyRateLeftOut", true, false, {{"1", "23", "1,00", "1,23"}, {"1", "", "9,00", "9,00"}}, "1,00",
                   "0,23", "1,23"},
        TotalsCase{"SevenRatesAllCounted",
                   true,
                   false,
                   {{"1", "23", "1,00", "1,23"},
                    {"1", "8", "1,00", "1,08"},
                    {"1", "5", "1,00", "1,05"},
                    {"1", "0", "1,00", "1,00"},
                    {"1", "zw", "1,00", "1,00"},
                    {"1", "np", "1,00", "1,00"},
                    {"1", "7", "1,00", "1,07"}},
                   "7,00",
                   "0,43",
                   "7,43"}),
    [](const auto &tc) { return std::string(tc.param.name); });

// The editor's side of the totals: split payment, amount paid, quantity total, issue button.
class EditorTotalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset comes first so that it cannot undo the flag set next. GoogleTest constructs the
        // fixture, and with it the editor, before SetUp, so the flag is not yet set while the
        // editor is being built.
        resetGlobals();
        g().CenyOdNetto = true;
    }
    void TearDown() override { resetGlobals(); }
    SalesEditor e;
};

TEST_F(EditorTotalsTest, PaidAmountQuantityAndIssueButton)
{
    const MemorySalesLines lines = grid({{"2,5", "23", "10,00", "12,30"}, {"1", "23", "1,00", "1,23"}});
    e.lstPlatnosc = u"Gotówka"_s;
    // Both lines share one rate: net 10,00 + 1,00 = 11,00, VAT 2,53, gross 13,53. Cash counts as
    // paid in full, and the quantities 2,5 and 1 show as 3,5.
    e.AfterUpdate(lines);
    EXPECT_EQ(e.Netto, u"11,00"_s);
    EXPECT_EQ(e.Vat, u"2,53"_s);
    EXPECT_EQ(e.Brutto, u"13,53"_s);
    EXPECT_EQ(e.txtZaplacono, u"13,53"_s);
    EXPECT_EQ(e.txtIloscRazem, u"Ilość razem: 3,5"_s);
    EXPECT_TRUE(e.cmdWystaw);

    e.lstPlatnosc = u"Przelew"_s;
    e.AfterUpdate(lines);
    EXPECT_EQ(e.txtZaplacono, u"0,00"_s);

    // On a correction the entered paid amount is kept; otherwise a transfer would have put it back
    // to 0,00 here.
    e.Korekta = true;
    e.txtZaplacono = u"5,00"_s;
    e.AfterUpdate(lines);
    EXPECT_EQ(e.txtZaplacono, u"5,00"_s);
    // nor does choosing a payment form other than a transfer
    e.lstPlatnosc = u"Gotówka"_s;
    e.lstPlatnosc_Click();
    EXPECT_EQ(e.txtZaplacono, u"5,00"_s);
}

TEST_F(EditorTotalsTest, IssueButtonByModeAndSign)
{
    const MemorySalesLines negative = grid({{"-1", "23", "-1,00", "-1,23"}});
    const MemorySalesLines positive = grid({{"1", "23", "1,00", "1,23"}});
    struct Case {
        qint32 tryb;
        bool korekta;
        const MemorySalesLines *lines;
        bool before, after;
    };
    // In mode 0 the sign of the total decides: negative disables the button, positive enables it.
    // A negative correction in mode 3 enables it. In mode 1 the button keeps its earlier state,
    // hence the two cases that differ only in that.
    const Case cases[] = {{0, false, &negative, true, false}, {3, true, &negative, false, true},
                          {1, false, &positive, false, false}, {1, false, &positive, true, true},
                          {0, false, &positive, false, true}};
    for (const Case &c : cases) {
        // A new editor per case keeps the button state and mode of one case out of the next.
        SalesEditor ed;
        ed.TrybDokumentu = c.tryb;
        ed.Korekta = c.korekta;
        ed.cmdWystaw = c.before;
        ed.AfterUpdate(*c.lines);
        EXPECT_EQ(ed.cmdWystaw, c.after) << c.tryb << c.korekta;
    }
}

// Quantity and rate edits run in the direction of the last price edited, on every later line.
TEST_F(EditorTotalsTest, EditingDirectionFollowsTheLastPriceColumn)
{
    MemorySalesLines lines;
    lines.ColSet(SalesColumn::Vat, u"23"_s);
    lines.ColSet(SalesColumn::Netto, u"0,99"_s);
    lines.ColSet(SalesColumn::Ilosc, u"7"_s);
    e.AfterColUpdate(SalesColumn::Ilosc, lines);
    EXPECT_EQ(e.KierunekEdycji, 1);
    EXPECT_EQ(lines.ColGet(SalesColumn::WartBrutto), u"8,52"_s);

    // Editing the gross price turns the direction to 2, and the same seven pieces now come to 8,54
    // instead of 8,52.
    lines.ColSet(SalesColumn::Brutto, u"1,22"_s);
    e.AfterColUpdate(SalesColumn::Brutto, lines);
    EXPECT_EQ(e.KierunekEdycji, 2);
    EXPECT_FALSE(e.KierCenNetto);
    EXPECT_EQ(lines.ColGet(SalesColumn::WartBrutto), u"8,54"_s);

    lines.setLine(1);
    lines.ColSet(SalesColumn::Vat, u"23"_s);
    lines.ColSet(SalesColumn::Brutto, u"1,22"_s);
    lines.ColSet(SalesColumn::Ilosc, u"7"_s);
    e.AfterColUpdate(SalesColumn::Ilosc, lines);
    EXPECT_EQ(e.KierunekEdycji, 2);
    EXPECT_TRUE(e.KierCenNetto); // each edit starts from the company's direction
    // 1,6 proves the gross path on the new line; the net path would give 1,59. The remembered
    // direction 2 therefore outweighs the net setting of the company.
    EXPECT_EQ(lines.ColGet(SalesColumn::WartVat), u"1,6"_s);
}

} // namespace
} // namespace magazyn
