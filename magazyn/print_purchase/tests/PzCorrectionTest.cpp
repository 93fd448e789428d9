// The PZ correction on the recorder: both states, the direction and the differences, line
// values from the stored price, states longer than a page, a correction of a correction and
// the columns whose Null stops the printout.
#include "PurchaseTestSupport.h"

#include "common/print/basSlownie.h"

#include "platform/db/DbError.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace magazyn_print_purchase_test {
namespace {

// Fixture for pairs of documents: an original with its totals and a correction that points to it.
// The printout shows the original as the previous state and the correction as the current one, so
// each test stores both with their own lines and prints the correction.
class PzCorrection : public PurchasePrintTest {
protected:
    // A correction of `corrected` ("FVZK", PZK/1/2024 of 20-03-2024) with its totals.
    qint64 addCorrection(qint64 corrected, const char *net, const char *vat, const char *gross,
                         const platform::db::FieldValues &fields = {})
    {
        // Only the fields that make a row a correction are listed; supplier, payment and the VAT
        // slot come from the defaults of addPurchase.
        platform::db::FieldValues v = {{u"rodzaj"_s, u"FVZK"_s},
                                       {u"nr_rozszerzenie"_s, u"PZK/1/2024"_s},
                                       {u"data_dokumentu"_s, QDate(2024, 3, 20)},
                                       {u"KOREKTA_DO_DOKUMENTU"_s, corrected},
                                       {u"korekta_nazwa"_s, u"Zwrot towaru"_s},
                                       {u"wartosc_netto"_s, money(net)},
                                       {u"wartosc_vat"_s, money(vat)},
                                       {u"wartosc_brutto"_s, money(gross)}};
        // The caller's fields are appended after the defaults, so that they decide when a column
        // is named twice. This is how a test gives a second correction the number PZK/2/2024 or
        // takes the number away with a Null.
        v += fields;
        return addPurchase(v);
    }
    // Sets the three totals and keeps the other defaults, so the document stays the "FVZ" note
    // PZ/7/2024 of 15-03-2024 that the previous-state heading quotes.
    qint64 addOriginal(const char *net, const char *vat, const char *gross)
    {
        return addPurchase({{u"wartosc_netto"_s, money(net)},
                            {u"wartosc_vat"_s, money(vat)},
                            {u"wartosc_brutto"_s, money(gross)}});
    }
    // Texts starting with a digit and ending with "." at the number column of page n.
    QStringList numbers(int page) const
    {
        QStringList found;
        for (const Primitive &p : printer.items(page, Kind::Text)) {
            // Unlike firstNumbers, this collects each line number of the page, which is what shows
            // a lost or repeated line. The test for the full stop comes before front(), so front()
            // is not reached for an empty text.
            if (qAbs(p.to.x() - Origin - 250) < 1 && p.text.endsWith(u'.') && p.text.front().isDigit())
                found.append(p.text);
        }
        return found;
    }
};

// The word is chosen by the net totals alone, while the three differences are each current minus
// previous. In "lowered" they are 80 - 100 = -20, 18,40 - 23 = -4,60 and 98,40 - 123 = -24,60. In
// "equal" the net does not change, so the word is "Korekta" although VAT and gross fall by 15.
TEST_F(PzCorrection, DirectionAndDifferencesFollowTheNetTotals)
{
    const struct {
        const char *name;
        const char *before[3];
        const char *after[3];
        const char *word;
        QStringList differences;
    } cases[] = {
        {"lowered",
         {"100", "23", "123"},
         {"80", "18.4", "98.4"},
         "Zmniejszenie",
         {u"-20,00"_s, u"-4,60"_s, u"-24,60"_s}},
        {"raised",
         {"80", "18.4", "98.4"},
         {"100", "23", "123"},
         "Zwiększenie",
         {u"20,00"_s, u"4,60"_s, u"24,60"_s}},
        {"equal", {"100", "23", "123"}, {"100", "8", "108"}, "Korekta", {u"0,00"_s, u"-15,00"_s, u"-15,00"_s}},
        // the net rose while the VAT fell: the VAT difference keeps its sign
        {"mixed", {"80", "23", "103"}, {"100", "8", "108"}, "Zwiększenie", {u"20,00"_s, u"-15,00"_s, u"5,00"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 original = addOriginal(c.before[0], c.before[1], c.before[2]);
        // The states get different numbers of lines on purpose. Two rows on page 1 and one on page
        // 2 shift the boxes below by different amounts, so the positions checked later also show
        // which state a page was laid out from.
        addLines(original, 2);
        const qint64 correction = addCorrection(original, c.after[0], c.after[1], c.after[2]);
        addLines(correction, 1);
        run(u"FVZK"_s, correction);
        // The checks below read page 2 by number, so the test ends here if the layout has another
        // page count.
        ASSERT_EQ(pages(), 2);
        // One row is 185 twips high. The current state has one line, so everything under its table
        // lies 185 lower than it would with an empty list.
        const double off = 185;
        const Primitive *word = text(QString::fromUtf8(c.word), 2);
        ASSERT_NE(word, nullptr);
        EXPECT_TRUE(word->font.bold);
        EXPECT_DOUBLE_EQ(word->from.y() - Origin, off + 6010);
        // These are the rows of the net, VAT and gross differences, at 5912, 6195 and 6479 once
        // the shift is added. The direction word stands level with the middle one.
        const double ys[] = {off + 5727, off + 6010, off + 6294};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(cell(9721, ys[i], 2), c.differences[i]);
        // each page's totals box shows its own state
        EXPECT_EQ(cell(9721, 2 * 185 + 4649, 1), platform::text::formatMoney(cur(c.before[0])));
        // The totals box of page 2 holds the gross of the correction itself, not the difference.
        // Its words below spell that same amount.
        EXPECT_EQ(cell(9721, off + 5216, 2), platform::text::formatMoney(cur(c.after[2])));
        EXPECT_NE(text(common::basSlownie::Slownie(cur(c.after[2])), 2), nullptr)
            << "the words of the current gross";
        EXPECT_NE(text(u"Podstawa korekty: Zwrot towaru"_s, 2), nullptr);
    }
}

// The two rounds differ in what the correction knows about itself: first it has a number and a
// reason, then neither. The header of both pages, the state headings and the totals have to stay
// the same in both.
TEST_F(PzCorrection, TwoPagesEachWithTheHeaderAndItsState)
{
    // This setting is what brings the original/copy mark, which is expected on both pages.
    setSetting(u"print_druk_org_kop"_s, true);
    for (const bool number : {true, false}) {
        SCOPED_TRACE(number);
        const qint64 original = addOriginal("20", "4.6", "24.6");
        addLines(original, 1);
        const qint64 correction =
            addCorrection(original, "10", "2.3", "12.3",
                          {{u"nr_rozszerzenie"_s, number ? QVariant(u"PZK/1/2024"_s) : QVariant()},
                           {u"korekta_nazwa"_s, number ? u"Zwrot towaru"_s : QString()}});
        // The quantity drops to 1 while the stored line value stays at 20,00. Page 2 must show
        // 10,00 below, which is 1 times the price of 10,00 and proves that the stored value is not
        // used.
        addLines(correction, 1, {{u"ilosc"_s, money("1")}});
        run(u"FVZK"_s, correction);
        ASSERT_EQ(pages(), 2);
        // Without a number the title still ends in its space, and the continuation mark of page 2
        // follows that space.
        const QString title = number ? u"PZ KOREKTA nr: PZK/1/2024"_s : u"PZ KOREKTA nr: "_s;
        EXPECT_NE(text(title, 1), nullptr);
        EXPECT_NE(text(title + u" - cd."_s, 2), nullptr);
        for (const int page : {1, 2}) {
            for (const QString &t :
                 {u"Hurtownia Żółw"_s, u"Data wystawienia korekty: 20-03-2024"_s, u"Strona: %1"_s.arg(page),
                  u"ORYGINAŁ / KOPIA"_s, u"Dostawca:"_s, u"Dostawca o'Brien"_s, u"NIP: 525-000-00-00"_s,
                  u"Cena Zakupu"_s, u"   Netto"_s, u"RAZEM:"_s})
                EXPECT_NE(text(t, page), nullptr) << t.toStdString() << " on page " << page;
        }
        EXPECT_NE(text(u"Stan poprzedni wg dokumentu: FVZ PZ/7/2024 z dnia: 15-03-2024"_s, 1), nullptr);
        EXPECT_NE(text(u"Stan obecny: "_s, 2), nullptr);
        EXPECT_EQ(cell(9721, 4536, 1), u"20,00"_s);
        EXPECT_EQ(cell(9721, 4536, 2), u"10,00"_s);
        // The reason belongs to the current state, so it must not appear under the previous one.
        EXPECT_EQ(text(u"Podstawa korekty: Zwrot towaru"_s, 1), nullptr);
        // a correction stored without its name is based on the document it corrects
        EXPECT_NE(text(number ? u"Podstawa korekty: Zwrot towaru"_s
                              : u"Podstawa korekty: korekta dokumentu FVZ PZ/7/2024 z dnia 15-03-2024"_s,
                       2),
                  nullptr);
        // Only the documents are removed. The lines may stay, since the documents of the next
        // round get new list numbers.
        db().execute(u"DELETE FROM dokumenty_zakupu"_s);
    }
}

// The price has more decimals than the page shows. It prints as 1,23, but 100 times 1,2345 must
// give 123,45; multiplying the rounded price would give 123,00.
TEST_F(PzCorrection, BothStatesValueALineFromItsStoredPrice)
{
    for (const bool index : {true, false}) {
        SCOPED_TRACE(index);
        setSetting(u"print_druk_indeks"_s, index);
        const qint64 original = addOriginal("123.45", "0", "123.45");
        addLine(original,
                {{u"ilosc"_s, money("100")}, {u"cena_zakupu_n"_s, money("1.2345")}, {u"indeks"_s, u"A-1"_s}});
        const qint64 correction = addCorrection(original, "123.45", "0", "123.45");
        addLine(correction,
                {{u"ilosc"_s, money("100")}, {u"cena_zakupu_n"_s, money("1.2345")}, {u"indeks"_s, u"A-1"_s}});
        run(u"FVZK"_s, correction);
        for (const int page : {1, 2}) {
            // On the first row of either page, 5566 is the right edge of the quantity, 7637 that
            // of the price and 9721 that of the value.
            EXPECT_EQ(cell(7637, 4536, page), u"1,23"_s);
            EXPECT_EQ(cell(9721, 4536, page), u"123,45"_s);
            EXPECT_EQ(cell(5566, 4536, page), u"100,00"_s);
            EXPECT_NE(text(u"Indeks"_s, page), nullptr) << "the head stays";
        }
        // The setting governs the index in the previous state alone, so the presence of "A-1" on
        // page 1 is compared with the setting itself.
        EXPECT_EQ(text(u"A-1"_s, 1) != nullptr, index);
        EXPECT_NE(text(u"A-1"_s, 2), nullptr) << "the current state shows the index always";
    }
}

// Sixty lines do not fit on a page, so both states have to break. The original's totals match its
// lines: 60 times 20,00 is 1200, with 276 VAT and 1476 gross. The correction keeps sixty lines but
// has 20 less net, which is enough for the word "Zmniejszenie".
TEST_F(PzCorrection, LongStatesContinueOnNextPagesWithTheirHeader)
{
    const qint64 original = addOriginal("1200", "276", "1476");
    addLines(original, 60);
    const qint64 correction = addCorrection(original, "1180", "271.4", "1451.4");
    addLines(correction, 60);
    run(u"FVZK"_s, correction);
    const int n = pages();
    ASSERT_GE(n, 3);
    QStringList before, now;
    // Pages count from 1, so 0 means that the current state has not been reached yet.
    int firstNow = 0;
    for (int page = 1; page <= n; ++page) {
        SCOPED_TRACE(page);
        // A page counts as previous state unless it carries the heading of the current one. The
        // heading must therefore be repeated on continuation pages, or their line numbers would be
        // added to the wrong list and both comparisons would fail.
        const bool isBefore = text(u"Stan obecny: "_s, page) == nullptr;
        if (!isBefore && firstNow == 0)
            firstNow = page;
        (isBefore ? before : now) += numbers(page);
        EXPECT_NE(text(u"Strona: %1"_s.arg(page), page), nullptr);
        EXPECT_NE(text(page == 1 ? u"PZ KOREKTA nr: PZK/1/2024"_s : u"PZ KOREKTA nr: PZK/1/2024 - cd."_s, page),
                  nullptr);
        EXPECT_NE(text(u"Dostawca o'Brien"_s, page), nullptr);
        // No item may reach below the printable height; 1 twip is allowed for rounding. The page
        // list starts at 0, the page numbers at 1.
        for (const Primitive &p : printer.pages().at(page - 1).items)
            EXPECT_LE(p.rect().bottom(), printer.scaleHeight() + 1) << p.text.toStdString();
    }
    // Numbering starts again at 1 for the second state, so both lists are compared with the same
    // sequence from "1." to "60.".
    QStringList all;
    for (int i = 1; i <= 60; ++i)
        all << u"%1."_s.arg(i);
    EXPECT_EQ(before, all) << "no line lost, none twice";
    EXPECT_EQ(now, all);
    // The next check looks at the page before firstNow, so there has to be one, and it must belong
    // to the previous state.
    ASSERT_GT(firstNow, 1);
    EXPECT_EQ(text(u"RAZEM:"_s, firstNow - 1) != nullptr, true) << "the state's totals under its last lines";
    // One totals row for each state is expected in the whole document; a subtotal at a page break
    // would raise the count.
    EXPECT_EQ(startingWith(u"RAZEM:"_s).size(), 2);
    const Primitive *word = text(u"Zmniejszenie"_s);
    ASSERT_NE(word, nullptr);
    // The direction word and the signature line close the document, so both have to be on its last
    // page.
    EXPECT_EQ(word->page, n);
    EXPECT_EQ(text(u"podpis osoby uprawnionej"_s)->page, n);
}

// The second correction points to the first, not to the original. Its previous state is then the
// first correction with 80,00 net and two lines, and the difference is 60 - 80 = -20,00. Nothing
// of the original may be printed.
TEST_F(PzCorrection, ACorrectionOfACorrectionShowsThatCorrectionAsBefore)
{
    const qint64 original = addOriginal("100", "23", "123");
    addLines(original, 3, {{u"nazwa"_s, u"Pierwotny"_s}});
    const qint64 first = addCorrection(original, "80", "18.4", "98.4");
    addLines(first, 2, {{u"nazwa"_s, u"Po pierwszej"_s}});
    const qint64 second = addCorrection(first, "60", "13.8", "73.8", {{u"nr_rozszerzenie"_s, u"PZK/2/2024"_s}});
    addLines(second, 1, {{u"nazwa"_s, u"Po drugiej"_s}});
    run(u"FVZK"_s, second);
    EXPECT_NE(text(u"Stan poprzedni wg dokumentu: FVZK PZK/1/2024 z dnia: 20-03-2024"_s, 1), nullptr);
    // The lines of a document share one name here, so counting that name gives the number of lines
    // printed.
    EXPECT_EQ(startingWith(u"Po pierwszej"_s, 1).size(), 2);
    EXPECT_EQ(startingWith(u"Pierwotny"_s).size(), 0);
    EXPECT_EQ(cell(9721, 2 * 185 + 4649, 1), u"80,00"_s);
    EXPECT_EQ(startingWith(u"Po drugiej"_s, 2).size(), 1);
    // The current state has one line, so the net difference lies one row of 185 below its base
    // position.
    EXPECT_EQ(cell(9721, 185 + 5727, 2), u"-20,00"_s);
}

// Neither document has lines, and the printout must still give both pages. The positions are the
// base values without a row shift: 6010 for the word here is the same 6010 to which the first test
// adds 185.
TEST_F(PzCorrection, EmptyStatesCloseRightUnderTheHeads)
{
    const qint64 original = addOriginal("0", "0", "0");
    const qint64 correction = addCorrection(original, "0", "0", "0");
    run(u"FVZK"_s, correction);
    ASSERT_EQ(pages(), 2);
    EXPECT_DOUBLE_EQ(text(u"RAZEM:"_s, 1)->from.y() - Origin, 4876);
    EXPECT_DOUBLE_EQ(text(u"Korekta"_s, 2)->from.y() - Origin, 6010);
}

// Separates the columns a correction cannot do without from those that may be Null and print as
// empty. The stopping cases must end with a DbError and leave no finished document, the others
// must complete one.
TEST_F(PzCorrection, NullsStopThePrintoutOrPrintEmpty)
{
    // Says which value is bound to the statement: the id of the correction, the id of the
    // corrected document, or the name of the current line.
    enum Row { Correction, Corrected, Lines };
    const struct {
        const char *name;
        const char *sql; // one "?": the row named by `row`; for lines the line's name
        Row row;
        bool indexPrinted;
        bool stops;
    } cases[] = {
        {"no corrected document", "UPDATE dokumenty_zakupu SET KOREKTA_DO_DOKUMENTU = 999 WHERE id = ?",
         Correction, true, true},
        {"Null link", "UPDATE dokumenty_zakupu SET KOREKTA_DO_DOKUMENTU = NULL WHERE id = ?", Correction, true,
         true},
        {"reason", "UPDATE dokumenty_zakupu SET korekta_nazwa = NULL WHERE id = ?", Correction, true, true},
        {"current totals", "UPDATE dokumenty_zakupu SET wartosc_vat = NULL WHERE id = ?", Correction, true, true},
        {"previous totals", "UPDATE dokumenty_zakupu SET wartosc_brutto = NULL WHERE id = ?", Corrected, true,
         true},
        {"previous list", "UPDATE dokumenty_zakupu SET lista_towarowa = NULL WHERE id = ?", Corrected, true, true},
        {"current index", "UPDATE listy_towarowe_zakupu SET indeks = NULL WHERE nazwa = ?", Lines, false, true},
        {"price", "UPDATE listy_towarowe_zakupu SET cena_zakupu_n = NULL WHERE nazwa = ?", Lines, true, true},
        {"previous index, not printed", "UPDATE listy_towarowe_zakupu SET indeks = NULL WHERE nazwa <> ?", Lines,
         false, false},
        {"number and date",
         "UPDATE dokumenty_zakupu SET nr_rozszerzenie = NULL, data_dokumentu = NULL WHERE id = ?", Corrected, true,
         false},
        {"issuer", "UPDATE dokumenty_zakupu SET WYSTAWIAJACY = NULL WHERE id = ?", Correction, true, false},
        {"unit", "UPDATE listy_towarowe_zakupu SET jm = NULL WHERE nazwa = ?", Lines, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The setting matters for the two index cases. With the index switched off, a Null index
        // in the previous state does no harm, but one in the current state still stops the
        // printout, because that state prints it regardless.
        setSetting(u"print_druk_indeks"_s, c.indexPrinted);
        const qint64 original = addOriginal("20", "4.6", "24.6");
        // The two states use different line names, because the line statements pick their rows by
        // name. With "Po" bound, "nazwa = ?" hits the current line and "nazwa <> ?" the previous
        // one.
        addLines(original, 1, {{u"nazwa"_s, u"Przed"_s}});
        const qint64 correction = addCorrection(original, "10", "2.3", "12.3");
        addLines(correction, 1, {{u"nazwa"_s, u"Po"_s}});
        const QVariant row = c.row == Correction ? QVariant(correction)
            : c.row == Corrected                 ? QVariant(original)
                                                 : QVariant(u"Po"_s);
        // The Null is written after both documents are complete, so the inserts themselves are not
        // affected.
        db().execute(QString::fromUtf8(c.sql), {row});
        expectStopsOrPrints(u"FVZK"_s, correction, c.stops);
        // Both tables are emptied between rounds, as a statement that selects by name would
        // otherwise also change lines of earlier rounds.
        db().execute(u"DELETE FROM dokumenty_zakupu"_s);
        db().execute(u"DELETE FROM listy_towarowe_zakupu"_s);
    }
}

} // namespace
} // namespace magazyn_print_purchase_test
