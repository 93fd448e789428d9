// The order on the recorder: pages and running sums, titles and signature blocks by kind,
// the line values and the totals, and the columns whose Null stops the printout.
#include "PurchaseTestSupport.h"

#include "magazyn/core/Globals.h"

#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;

namespace magazyn_print_purchase_test {
namespace {

// Adds a reader of the net column to the common fixture, so that page sums can be checked against
// what was actually printed and not against the stored values.
class Order : public PurchasePrintTest {
protected:
    // Net values printed in the lines of page n (right edge 7620).
    Currency printedNet(int page) const
    {
        Currency sum;
        for (const Primitive &p : printer.items(page, Kind::Text)) {
            // The right edge picks out the net column and the height leaves out what stands above
            // the first line. The net total ends at 7654, 34 twips further right, so it is not
            // counted.
            if (qAbs(p.to.x() - Origin - 7620) < 1 && p.from.y() - Origin >= 4536)
                sum += *platform::text::parseAmount(p.text);
        }
        return sum;
    }
};

// Covers a single line and both sides of the limits at 15 and 30. A last page with all 15 lines
// must still hold the totals and signatures, so 15 lines make one page and 30 make two.
TEST_F(Order, FifteenLinesAPageWithTheirBoxesAndNumbers)
{
    const struct {
        int lines;
        QStringList firsts;
    } cases[] = {{1, {u"1."_s}},
                 {15, {u"1."_s}},
                 {16, {u"1."_s, u"16."_s}},
                 {30, {u"1."_s, u"16."_s}},
                 {31, {u"1."_s, u"16."_s, u"31."_s}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        const qint64 order = addOrder();
        addOrderLines(order, c.lines);
        const auto ended = printer.documents().size();
        run(u"zamowienie"_s, order);
        const int n = pages();
        // Stops the case on a wrong page count, because the loop below looks up texts by page up
        // to n.
        ASSERT_EQ(n, c.firsts.size());
        EXPECT_EQ(firstNumbers(), c.firsts);
        EXPECT_EQ(printer.documents().size(), ended + 1);
        // The totals may stand only on the last page; the pages before it end with the page sum.
        EXPECT_EQ(text(u"RAZEM:"_s)->page, n);
        for (int page = 1; page <= n; ++page) {
            EXPECT_NE(text(u"Nr strony: %1"_s.arg(page), page), nullptr) << "every page, one page too";
            EXPECT_NE(text(page == 1 ? u"Zamówienie do dostawcy nr: ZDD/3/2024"_s
                                     : u"Zamówienie do dostawcy nr: ZDD/3/2024 -cd."_s,
                           page),
                      nullptr);
            const Primitive *continued = text(u"Ciąg dalszy na następnej stronie"_s, page);
            EXPECT_EQ(continued != nullptr, page < n);
            // The last page has no continuation text, so the checks below would read through a
            // null pointer there.
            if (page == n)
                continue;
            EXPECT_NEAR(continued->to.x() - Origin, double(printer.scaleWidth()) - 500 - 100 - 1000, 0.5)
                << "right-aligned at the width less 1000";
            // The box shows the sum so far, not that of its page alone: 300 after 15 lines, then
            // 600 after 30.
            EXPECT_EQ(after(u"STRONA RAZEM:"_s, page),
                      platform::text::formatMoney(Currency::fromUnits(300 * page)));
            // The next page must open with exactly the amount that this one closed with.
            EXPECT_EQ(after(u"Z PRZENIESIENIA:"_s, page + 1), after(u"STRONA RAZEM:"_s, page));
        }
    }
}

// Checks what depends on the kind of order. ZDD is addressed to a supplier and has two signature
// blocks; ZDO is addressed to a recipient and has one. The unknown kind has neither a name nor a
// label, but keeps its number and the issuer's block. The ZDO case with NumerTekstowy at 1 shows
// that an order's number is not rearranged, unlike that of the PZ note.
TEST_F(Order, TitleLabelAndSignaturesFollowTheKind)
{
    const struct {
        const char *kind;
        bool sheltered;
        int numerTekstowy;
        QVariant number;
        const char *title;
        const char *label;
        int blocks;
    } cases[] = {
        {"ZDD", false, 0, u"ZDD/3/2024"_s, "Zamówienie do dostawcy nr: ZDD/3/2024", "Dostawca:", 2},
        {"ZDO", true, 0, u"ZDO/4/2024"_s, "Zamówienie do odbiorcy ZPChr nr: ZDO/4/2024", "Odbiorca:", 1},
        {"ZDO", false, 1, u"ZDO/4/2024"_s, "Zamówienie do odbiorcy nr: ZDO/4/2024", "Odbiorca:", 1},
        {"ZDD", false, 0, QVariant(), "Zamówienie do dostawcy nr: ", "Dostawca:", 2},
        {"ZXX", false, 0, u"7"_s, " nr: 7", "", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        setFirma({{u"zaklad_chroniony"_s, c.sheltered}});
        magazyn::g().NumerTekstowy = qint16(c.numerTekstowy);
        const qint64 order =
            addOrder({{u"rodzaj"_s, QString::fromLatin1(c.kind)}, {u"nr_rozszerzenie"_s, c.number}});
        addOrderLines(order, 1);
        run(u"zamowienie"_s, order);
        EXPECT_NE(text(QString::fromUtf8(c.title)), nullptr) << textsOn(1).join(u" | "_s).toStdString();
        // Each label must be present exactly when the case names it; the empty label of the
        // unknown kind matches neither, so both must be missing.
        for (const char *label : {"Dostawca:", "Odbiorca:"})
            EXPECT_EQ(text(QString::fromUtf8(label)) != nullptr, QByteArray(label) == c.label) << label;
        EXPECT_EQ(text(u"uprawnionej do odbierania zamówienia"_s) != nullptr, c.blocks == 2);
        EXPECT_EQ(text(u"Piotr Odbierający"_s) != nullptr, c.blocks == 2) << "the order's own representative";
        // The two dotted lines differ in length: 32 dots belong to the representative's block and
        // 30 to the issuer's, so each can be found on its own.
        EXPECT_EQ(startingWith(QString(32, u'.')).size(), c.blocks == 2 ? 1 : 0);
        EXPECT_NE(text(QString(30, u'.')), nullptr);
        EXPECT_NE(text(u"do wystawienia zamówienia"_s), nullptr);
        EXPECT_NE(text(u"Anna Wystawna"_s), nullptr);
        EXPECT_NE(text(u"PKWiU"_s), nullptr);
    }
}

// Uses 16 lines to get two pages and expects the full header on both. The Null tax number leaves
// "NIP: " with nothing after it.
TEST_F(Order, HeaderOfEveryPage)
{
    setSetting(u"print_druk_org_kop"_s, true);
    for (const bool rules : {true, false}) {
        SCOPED_TRACE(rules);
        setSetting(u"print_druk_linii"_s, rules);
        const qint64 order = addOrder({{u"klient_nip2"_s, QVariant()}});
        addOrderLines(order, 16);
        run(u"zamowienie"_s, order);
        for (const int page : {1, 2}) {
            for (const QString &t :
                 {u"Hurtownia Żółw"_s, u"Łódź,dnia: 15-03-2024"_s, u"ORYGINAŁ / KOPIA"_s, u"Dostawca o'Brien"_s,
                  u"Długa 1"_s, u"00-950 Warszawa"_s, u"NIP: "_s, u"Lp."_s})
                EXPECT_NE(text(t, page), nullptr) << t.toStdString() << " on page " << page;
            int sides = 0;
            for (const Primitive &p : printer.items(page, Kind::Line)) {
                // Takes only vertical lines running the whole height of the counterparty's box,
                // from 1768 to 2902. There are two of them, its sides, and none with the rules
                // switched off.
                if (p.from.x() == p.to.x() && qAbs(p.from.y() - Origin - 1768) < 1
                    && qAbs(p.to.y() - Origin - 2902) < 1)
                    ++sides;
            }
            EXPECT_EQ(sides, rules ? 2 : 0);
        }
        EXPECT_DOUBLE_EQ(text(u"Hurtownia Żółw"_s)->from.y() - Origin, 184) << "the seller one line down";
    }
}

// The amounts are chosen so that rounding late would show: the stored nets add up to 16.0049,
// which is 16.00, while the printed ones give 10.00 + 5.00 + 1.01 = 16.01.
TEST_F(Order, LineValuesAndTotalsAddUpAsPrinted)
{
    const qint64 order = addOrder();
    addOrderLine(order,
                 {{u"ilosc"_s, money("3")}, {u"cena_n"_s, money("3.3333")}, {u"W_CENA_N"_s, money("9.9999")}});
    addOrderLine(order,
                 {{u"ilosc"_s, money("1")},
                  {u"cena_n"_s, money("5")},
                  {u"W_CENA_N"_s, money("5")},
                  {u"vat_stawka"_s, u"zw"_s}});
    addOrderLine(order,
                 {{u"ilosc"_s, money("1")},
                  {u"cena_n"_s, money("1.005")},
                  {u"W_CENA_N"_s, money("1.005")},
                  {u"vat_stawka"_s, u"8"_s}});
    run(u"zamowienie"_s, order);
    // Rows are 370 twips apart from 4536. The rate "zw" gives no VAT, so gross equals net. For
    // 1.005 the net is 1.01, and 8 percent of that, 0.0808, prints as 0,08.
    const struct {
        double y;
        QMap<int, QString> row;
    } lines[] = {
        {4536, {{6300, u"3,33"_s}, {7620, u"10,00"_s}, {8000, u"23"_s}, {9150, u"2,30"_s}, {10450, u"12,30"_s}}},
        {4906, {{6300, u"5,00"_s}, {7620, u"5,00"_s}, {8000, u"zw"_s}, {9150, u"0,00"_s}, {10450, u"5,00"_s}}},
        {5276, {{6300, u"1,01"_s}, {7620, u"1,01"_s}, {8000, u"8"_s}, {9150, u"0,08"_s}, {10450, u"1,09"_s}}},
    };
    for (const auto &l : lines) {
        for (auto it = l.row.begin(); it != l.row.end(); ++it)
            EXPECT_EQ(cell(it.key(), l.y), it.value()) << l.y << " " << it.key();
    }
    // RAZEM: net + VAT = gross, each the sum of the printed column
    const double y = 5103 + 3 * 370 - 453.6;
    // VAT is 2.30 + 0.00 + 0.08 = 2.38 and gross 12.30 + 5.00 + 1.09 = 18.39, so the three totals
    // also agree across the row.
    EXPECT_EQ(cell(7030 - 567 + 1191, y), u"16,01"_s);
    EXPECT_EQ(cell(7030 + 963.9 + 1191, y), u"2,38"_s);
    EXPECT_EQ(cell(7030 + 2268 + 1191, y), u"18,39"_s);
    EXPECT_NE(text(u"osiemnaście złotych 39/100"_s), nullptr);
}

// Runs with both values of CenyOdNetto, which selects net or gross for the page boxes. The total
// row on the last page does not depend on it.
TEST_F(Order, PageBoxesEqualThePrintedLines)
{
    for (const bool net : {true, false}) {
        SCOPED_TRACE(net);
        magazyn::g().CenyOdNetto = net;
        const qint64 order = addOrder();
        addOrderLines(order, 16,
                      {{u"ilosc"_s, money("1")}, {u"cena_n"_s, money("1.005")}, {u"W_CENA_N"_s, money("1.005")}});
        run(u"zamowienie"_s, order);
        ASSERT_EQ(pages(), 2);
        const Currency lines = printedNet(1);
        // Fifteen lines rounded to 1.01 each make 15.15; the unrounded 1.005 would make 15.075.
        EXPECT_EQ(lines, cur("15.15"));
        // VAT is rounded for each line too, so the gross is 15.15 + 15 × 0.23 = 18.60.
        const Currency gross = lines + cur("0.23") * 15;
        EXPECT_EQ(after(u"STRONA RAZEM:"_s, 1), platform::text::formatMoney(net ? lines : gross));
        EXPECT_EQ(after(u"Z PRZENIESIENIA:"_s, 2), after(u"STRONA RAZEM:"_s, 1));
        // Page 2 holds one line, so its closing base is 5103 + 370 = 5473. The net there covers
        // both pages: 16 × 1.01 = 16.16.
        EXPECT_EQ(cell(7030 - 567 + 1191, 5473 - 453.6, 2), u"16,16"_s);
    }
}

// Calls the loader and the drawing directly, because DrukujZamowienie turns away an order without
// lines. The page must have its number, totals and words, but no line numbers.
TEST_F(Order, WithoutLinesOnePageHoldsHeaderEmptyTableAndClosing)
{
    const qint64 order = addOrder();
    // drawn as loaded: the print entry says such an order has nothing to print
    sprzedaz::drawZamowienie(sprzedaz::loadZamowienie(db(), order), printer);
    ASSERT_EQ(printer.documents().size(), 1);
    EXPECT_EQ(pages(), 1);
    EXPECT_NE(text(u"Nr strony: 1"_s), nullptr);
    EXPECT_NE(text(u"RAZEM:"_s), nullptr);
    EXPECT_EQ(firstNumbers(), QStringList());
    EXPECT_NE(text(u"Słownie: "_s), nullptr);
}

// Sets one column to Null in each case. Values needed for the sums or to identify the order stop
// the printout; descriptive texts print empty, and a Null zaklad_chroniony counts as not set.
TEST_F(Order, NullsStopThePrintoutOrPrintEmpty)
{
    const struct {
        const char *table;
        const char *column;
        bool stops;
    } cases[] = {
        {"dokumenty_zamowienia", "rodzaj", true},
        {"dokumenty_zamowienia", "data_dokumentu", true},
        {"dokumenty_zamowienia", "klient_nazwa", true},
        {"listy_towarowe_zamowienia", "ilosc", true},
        {"listy_towarowe_zamowienia", "cena_n", true},
        {"listy_towarowe_zamowienia", "vat_stawka", true},
        {"listy_towarowe_zamowienia", "W_CENA_N", true},
        {"listy_towarowe_zamowienia", "nazwa", true},
        {"listy_towarowe_zamowienia", "indeks", true},
        {"dokumenty_zamowienia", "nr_rozszerzenie", false},
        {"dokumenty_zamowienia", "WYSTAWIAJACY", false},
        {"dokumenty_zamowienia", "PRZEDSTAWICIEL", false},
        {"dokumenty_zamowienia", "klient_ulica", false},
        {"dokumenty_zamowienia", "klient_nip2", false},
        {"listy_towarowe_zamowienia", "jm", false},
        {"listy_towarowe_zamowienia", "sww", false},
        {"firma", "zaklad_chroniony", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const qint64 order = addOrder();
        addOrderLines(order, 2);
        // Without a WHERE the update reaches each row in the table, which is why the order's two
        // tables are emptied after every case.
        db().execute(
            u"UPDATE %1 SET %2 = NULL"_s.arg(QString::fromLatin1(c.table), QString::fromLatin1(c.column)));
        expectStopsOrPrints(u"zamowienie"_s, order, c.stops);
        db().execute(u"DELETE FROM dokumenty_zamowienia"_s);
        db().execute(u"DELETE FROM listy_towarowe_zamowienia"_s);
    }
    // With the index switched off, its Null must no longer stop the order, although the same
    // column stops it in the table above.
    setSetting(u"print_druk_indeks"_s, false);
    const qint64 order = addOrder();
    addOrderLines(order, 1, {{u"indeks"_s, QVariant()}});
    run(u"zamowienie"_s, order);
    // Stopped runs must leave no document behind: the eight cases that print and this last run
    // make nine.
    EXPECT_EQ(printer.documents().size(),
              1 + std::count_if(std::begin(cases), std::end(cases), [](const auto &c) { return !c.stops; }))
        << "the index is read only where it prints";
}

} // namespace
} // namespace magazyn_print_purchase_test
