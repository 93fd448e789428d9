// The goods-received note PZ on the recorder: 30 lines a page, titles, cells, the closing
// block and the columns whose Null stops the printout.
#include "PurchaseTestSupport.h"

#include "magazyn/core/Globals.h"

#include "platform/db/DbError.h"

using namespace Qt::StringLiterals;

namespace magazyn_print_purchase_test {
namespace {

// Adds the geometry of the note's table to the common fixture. Positions are in twips from the
// printing origin, so recorded coordinates have Origin subtracted before they are compared.
class GoodsReceived : public PurchasePrintTest {
protected:
    // The rule under the lines of a page of n lines.
    static double under(int n) { return 4603 + 185.0 * n; }
    // Counts the column rules of the item table on a page: lines with equal x at both ends that
    // start at 3752, give or take less than a twip.
    int verticalRules(int page) const
    {
        int count = 0;
        for (const Primitive &p : printer.items(page, Kind::Line)) {
            if (p.from.x() == p.to.x() && qAbs(p.from.y() - Origin - 3752) < 1)
                ++count;
        }
        return count;
    }
};

// Tries both sides of the page limit: 30 lines fill one page, the 31st opens a second, and 60 fill
// two exactly without adding an empty third.
TEST_F(GoodsReceived, ThirtyLinesAPageNumberedOnAndClosedOnce)
{
    const struct {
        int lines;
        QStringList firsts;
        int last;
    } cases[] = {{30, {u"1."_s}, 30}, {31, {u"1."_s, u"31."_s}, 1}, {60, {u"1."_s, u"31."_s}, 30}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        const qint64 doc = addPurchase();
        addLines(doc, c.lines);
        // The recorder keeps the documents of earlier cases, so the test compares the growth and
        // not the total.
        const auto ended = printer.documents().size();
        run(u"FVZ"_s, doc);
        const int n = pages();
        // An assertion, because the checks below use n as the number of the last page.
        ASSERT_EQ(n, c.firsts.size());
        EXPECT_EQ(firstNumbers(), c.firsts);
        EXPECT_NE(text(u" "_s + c.firsts.last(), n), nullptr) << "the sign place before the number";
        EXPECT_EQ(printer.documents().size(), ended + 1);
        const Primitive *razem = text(u"RAZEM:"_s);
        EXPECT_EQ(razem->page, n);
        // The closing hangs from the last page's own lines: with 31 lines one is left, so the rule
        // is at 4603 + 185 = 4788 and "RAZEM:" at 5061. A full page puts them at 10153 and 10426.
        EXPECT_DOUBLE_EQ(razem->from.y() - Origin, under(c.last) + 273);
        for (int page = 1; page <= n; ++page) {
            EXPECT_NE(
                text(page == 1 ? u"Dokument PZ nr: PZ/7/2024"_s : u"Dokument PZ nr: PZ/7/2024 - cd."_s, page),
                nullptr);
            EXPECT_NE(text(u"Data przyjęcia: 15-03-2024"_s, page), nullptr);
            EXPECT_NE(text(u"Data zakupu: 14-03-2024"_s, page), nullptr);
            EXPECT_NE(text(u"FV 123/2024"_s, page), nullptr);
            const Primitive *continued = text(u"Ciąg dalszy na następnej stronie"_s, page);
            // The note of continuation stands on each page but the last. It has to be an
            // assertion, since the positions below are read through the pointer.
            ASSERT_EQ(continued != nullptr, page < n);
            if (continued) {
                // A page that continues is full, so the text is at 10153 + 330 = 10483.
                EXPECT_DOUBLE_EQ(continued->from.y() - Origin, under(30) + 330);
                EXPECT_DOUBLE_EQ(continued->to.x() - Origin, 9000);
            }
        }
    }
}

// With NumerTekstowy set, page 1 swaps the first two parts of a number split at the slashes:
// "15/PZ/2024" turns into "PZ/15/2024", and a fourth part keeps its place. A number without
// slashes counts as the first part, so "15" gives "/15/" with empty parts around it. With the
// setting at 0 the number prints as stored.
TEST_F(GoodsReceived, TheFirstTitleRearrangesATextNumber)
{
    const struct {
        const char *number;
        int numerTekstowy;
        const char *first;
    } cases[] = {{"15/PZ/2024", 1, "Dokument PZ nr: PZ/15/2024"},
                 {"a/b/c/d", 1, "Dokument PZ nr: b/a/c/d"},
                 {"15", 1, "Dokument PZ nr: /15/"},
                 {"15/PZ/2024", 0, "Dokument PZ nr: 15/PZ/2024"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        magazyn::g().NumerTekstowy = qint16(c.numerTekstowy);
        const qint64 doc = addPurchase({{u"nr_rozszerzenie"_s, QString::fromLatin1(c.number)}});
        // One line more than a page holds, to get a second page whose title must keep the stored
        // number.
        addLines(doc, 31);
        run(u"FVZ"_s, doc);
        EXPECT_NE(text(QString::fromUtf8(c.first), 1), nullptr) << textsOn(1).join(u" | "_s).toStdString();
        EXPECT_NE(text(u"Dokument PZ nr: "_s + QString::fromLatin1(c.number) + u" - cd."_s, 2), nullptr)
            << "later pages as stored";
    }
}

// Runs the same document with and without rules; the setting may change only the number of
// vertical rules, never the texts or their places.
TEST_F(GoodsReceived, CellsTotalsWordsAndSignature)
{
    // Three decimals here make the quantity print as "2,000".
    magazyn::g().MiejscaIlosci = 3;
    for (const bool rules : {true, false}) {
        SCOPED_TRACE(rules);
        setSetting(u"print_druk_linii"_s, rules);
        const qint64 doc = addPurchase({{u"WYSTAWIAJACY"_s, u"Zofia Łęcka"_s}});
        addLine(doc,
                {{u"nazwa"_s, u"Ziarno"_s},
                 {u"sww"_s, u"01.11"_s},
                 {u"indeks"_s, u"Z-1"_s},
                 {u"cena_zakupu_n"_s, money("1.2345")},
                 {u"W_CENA_ZAKUPU_N"_s, money("2.469")}});
        run(u"FVZ"_s, doc);
        EXPECT_NE(text(u"Ziarno : 01.11"_s), nullptr);
        // Keys are the right edges of the cells. The unit price keeps its four decimals, while the
        // value 2.469 is rounded to "2,47".
        const QMap<int, QString> row = {
            {7000, u"2,000"_s}, {8000, u"kg"_s}, {9200, u"1,2345"_s}, {10400, u"2,47"_s}};
        for (auto it = row.begin(); it != row.end(); ++it)
            EXPECT_EQ(cell(it.key(), 4536), it.value());
        const double T = under(1);
        // The totals come from the document's own record and not from its lines: the single line
        // is worth 2,47, yet net prints as 20,00. With T at 4788 the three rows stand at 4834,
        // 5118 and 5401.
        const QMap<double, QString> totals = {{T + 46, u"20,00"_s}, {T + 330, u"4,60"_s}, {T + 613, u"24,60"_s}};
        for (auto it = totals.begin(); it != totals.end(); ++it)
            EXPECT_EQ(cell(10400, it.key()), it.value());
        EXPECT_NE(text(u"dwadzieścia cztery złote 60/100"_s), nullptr);
        EXPECT_NE(text(QString(47, u'.')), nullptr);
        const Primitive *issuer = text(u"Zofia Łęcka"_s);
        ASSERT_NE(issuer, nullptr);
        EXPECT_TRUE(issuer->font.italic);
        // The issuer's name belongs to the closing block and moves with the lines: 4788 + 1917 =
        // 6705.
        EXPECT_DOUBLE_EQ(issuer->from.y() - Origin, T + 1917);
        EXPECT_EQ(verticalRules(1), rules ? 8 : 0);
    }
}

// Calls the loader and the drawing directly, since the registered printout refuses a document
// without lines.
TEST_F(GoodsReceived, WithoutLinesOnePageHoldsHeaderEmptyTableAndClosing)
{
    const qint64 doc = addPurchase();
    // drawn as loaded: the print entry says such a document has nothing to print
    zakup::drawDokumentPZ(zakup::loadDokumentPZ(db(), doc), printer);
    ASSERT_EQ(printer.documents().size(), 1);
    EXPECT_EQ(pages(), 1);
    for (const QString &t :
         {u"Data przyjęcia: 15-03-2024"_s, u"Lp."_s, u"     Netto"_s, u"RAZEM:"_s, u"Słownie: "_s})
        EXPECT_NE(text(t), nullptr) << t.toStdString();
    // With no lines the closing starts from the bare table base, which gives 4603 + 273 = 4876.
    EXPECT_DOUBLE_EQ(text(u"RAZEM:"_s)->from.y() - Origin, 4603 + 273);
}

// Sets one column to Null in each case and expects either no printout or one with that text empty.
// nr_rozszerzenie is listed twice, because its Null stops the note only when NumerTekstowy asks
// for the number to be rearranged.
TEST_F(GoodsReceived, NullsStopThePrintoutOrPrintEmpty)
{
    const struct {
        const char *table;
        const char *column;
        int numerTekstowy;
        bool stops;
    } cases[] = {
        {"dokumenty_zakupu", "klient_nazwa", 0, true},
        {"dokumenty_zakupu", "nr_dokumentu_dostawcy", 0, true},
        {"dokumenty_zakupu", "data_transakcji", 0, true},
        {"dokumenty_zakupu", "wartosc_brutto", 0, true},
        {"dokumenty_zakupu", "nr_rozszerzenie", 1, true},
        {"listy_towarowe_zakupu", "indeks", 0, true},
        {"listy_towarowe_zakupu", "ilosc", 0, true},
        {"listy_towarowe_zakupu", "cena_zakupu_n", 0, true},
        {"listy_towarowe_zakupu", "W_CENA_ZAKUPU_N", 0, true},
        {"listy_towarowe_zakupu", "nazwa", 0, true},
        {"dokumenty_zakupu", "nr_rozszerzenie", 0, false},
        {"dokumenty_zakupu", "WYSTAWIAJACY", 0, false},
        {"dokumenty_zakupu", "klient_nip2", 0, false},
        {"listy_towarowe_zakupu", "jm", 0, false},
        {"listy_towarowe_zakupu", "cena_zakupu_b", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.numerTekstowy));
        magazyn::g().NumerTekstowy = qint16(c.numerTekstowy);
        const qint64 doc = addPurchase();
        addLines(doc, 2);
        // Table and column names cannot be bound as query parameters, so they are put into the
        // text. There is no WHERE: both lines of the document lose the value.
        db().execute(
            u"UPDATE %1 SET %2 = NULL"_s.arg(QString::fromLatin1(c.table), QString::fromLatin1(c.column)));
        expectStopsOrPrints(u"FVZ"_s, doc, c.stops);
        // Clearing both tables keeps one case's Nulls out of the next.
        db().execute(u"DELETE FROM dokumenty_zakupu"_s);
        db().execute(u"DELETE FROM listy_towarowe_zakupu"_s);
    }
    // A line without a name prints its code after the separator.
    const qint64 doc = addPurchase();
    // The table above expects a Null name to stop the default lines; this line has a code as well,
    // and prints.
    addLine(doc, {{u"nazwa"_s, QVariant()}, {u"sww"_s, u"01.11"_s}});
    run(u"FVZ"_s, doc);
    EXPECT_NE(text(u" : 01.11"_s), nullptr);
}

} // namespace
} // namespace magazyn_print_purchase_test
