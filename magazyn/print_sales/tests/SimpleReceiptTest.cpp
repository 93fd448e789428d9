// Receipts in the simple layout: 50 lines a page, page totals, "Razem:" of the stored value.
#include "SalesTestSupport.h"

#include "common/print/basPrint.h"

using namespace Qt::StringLiterals;

namespace magazyn_print_sales_test {
namespace {

class SimpleReceipt : public SalesPrintTest {};

TEST_F(SimpleReceipt, PagesOfFiftyWithRunningTotals)
{
    struct Case {
        int lines, pages;
    };
    // The counts sit on the page limit: 50 lines just fill one page, 51 open a second and 101 a
    // third. The cases share one recorder, and the count checked is that of the latest run alone.
    for (const Case c : {Case{1, 1}, Case{50, 1}, Case{51, 2}, Case{101, 3}}) {
        SCOPED_TRACE(c.lines);
        // The stored gross value matches no sum of the lines (101 x 4.98 = 502.98), so "Razem:"
        // can show 999,99 only if it is taken from the document.
        const qint64 doc = addDocument({{u"rodzaj"_s, u"PAS"_s}, {u"nr_rozszerzenie"_s, u"PA/3"_s},
                                        {u"wartosc_brutto"_s, money("999.99")}});
        addGoods(doc, c.lines, {{u"ilosc"_s, money("1.5")}, {u"cena_sprzedazy_b"_s, money("3.32")}});
        run(doc);
        ASSERT_EQ(pages(), c.pages);
        EXPECT_NE(text(u"Paragon nr: PA/3"_s, 1), nullptr);
        EXPECT_NE(text(u"%1."_s.arg(c.lines), c.pages), nullptr);
        for (int page = 1; page < c.pages; ++page) {
            // Each line is worth 1.5 x 3.32 = 4.98, and the total runs on: 249.00 after page 1,
            // 498.00 after page 2. The same sum must close one page and open the next.
            const QString sum = common::basPrint::FormatKwoty(cur("4.98") * qint64(50 * page));
            const QStringList t = textsOn(page);
            // The amount is the text drawn right after its label. If the label is missing, indexOf
            // gives -1 and the page's first text is compared instead.
            EXPECT_EQ(t.value(t.indexOf(u"STRONA RAZEM:"_s) + 1), sum);
            const QStringList next = textsOn(page + 1);
            EXPECT_EQ(next.value(next.indexOf(u"Z PRZENIESIENIA:"_s) + 1), sum);
            EXPECT_NE(text(u"Paragon nr: PA/3 -cd."_s, page + 1), nullptr);
            EXPECT_NE(text(u"Nr strony: %1"_s.arg(page + 1), page + 1), nullptr);
        }
        EXPECT_NE(text(u"4,98"_s, 1), nullptr) << "1,5 x 3,32 as an amount";
        const QStringList last = textsOn(c.pages);
        EXPECT_EQ(last.value(last.indexOf(u"Razem:"_s) + 1), u"999,99"_s) << "the stored value";
        EXPECT_NE(text(u"Anna Wystawna"_s, c.pages), nullptr);
        EXPECT_EQ(text(u"Razem:"_s)->page, c.pages);
    }
}

TEST_F(SimpleReceipt, WithoutTheSettingAReceiptPrintsInFull)
{
    // The other tests here leave this setting alone and get the simple layout.
    setSetting(u"print_paragon_prosty"_s, false);
    const qint64 doc = addDocument({{u"rodzaj"_s, u"PAS"_s}});
    addGoods(doc, 1);
    run(doc);
    EXPECT_NE(text(u"Paragon nr: FV/12/2021"_s), nullptr);
    EXPECT_NE(text(u"Nabywca:"_s), nullptr);
}

TEST_F(SimpleReceipt, LongServiceNamesTakeRowsAndPagesStillHoldEveryLine)
{
    const qint64 doc = addDocument({{u"rodzaj"_s, u"PAS"_s}});
    // Twelve words make the name too long for one row. Fifty one-row lines would fit a single
    // page, so more than one page shows that the extra rows are counted.
    QString name;
    for (int i = 0; i < 12; ++i)
        name += u"słowo%1 "_s.arg(i);
    for (int i = 0; i < 50; ++i)
        addLine(doc, {{u"USLUGA_JEST"_s, true}, {u"USLUGA_NAZWA"_s, name}});
    run(doc);
    EXPECT_GT(pages(), 1);
    EXPECT_NE(text(u"50."_s, pages()), nullptr);
    // Checks each item drawn, not just the goods rows, against the lower edge, with one unit of
    // slack.
    for (const auto &page : printer.pages()) {
        for (const Primitive &p : page.items)
            EXPECT_LE(p.rect().bottom(), printer.scaleHeight() + 1);
    }
}

} // namespace
} // namespace magazyn_print_sales_test
