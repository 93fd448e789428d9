// The older registers of the current month ("ewidzak", "ewidzakkor", "ewidsprz", "ewidsprzkor"):
// pages of 16 in two sections, their corrections variants; and for every register the amounts by
// rate under the columns their headings name.
#include "RegisterTestSupport.h"

#include "magazyn/core/Globals.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace magazyn_vat_registers_test {
namespace {

using magazyn::g;
using OlderRegisters = RegisterTest;

// The older registers print the current month, which the expected titles give as 4 / 2024, so a
// document must carry this date to appear in them. Tests that need a document left out of the list
// date it in March.
const QDate April(2024, 4, 5);

// Every page of section 1 comes before the first page of section 2. With 17 documents sheets 1 and
// 2 are "część 1" and sheets 3 and 4 "część 2", each section numbering its own pages from 1.
TEST_F(OlderRegisters, PagesOfSixteenInTwoSectionsWithTheirFolioSums)
{
    // The fixture's document n has a gross of 1,23 x n. The purchase register numbers its rows on
    // across pages, so the row on page 2 is "17", while the sales register starts again at "1" on
    // each page. Sales sort by number as text: page 1 holds FV/1, FV/10 to FV/17 and FV/2 to FV/8,
    // which is 153 - 9 = 144, and 144 x 1,23 = 177,12 is carried.
    const struct {
        const char *printout;
        int documents, pages, lastRows;
        double sectionX[2];     // right edge of "część" and "Strona" in each section
        double grossX;       // the gross amount column of the documents section
        const char *lastLp;  // "Lp." of the last page's row
        const char *carried; // on page 2: page 1's gross total
    } cases[] = {{"ewidzak", 16, 1, 16, {13381, 14629}, 13381, "16", ""},
                 {"ewidzak", 17, 2, 1, {13381, 14629}, 13381, "17", "167,28"}, // 1,23 x (1 + .. + 16)
                 {"ewidsprz", 16, 1, 16, {14629, 13778}, 14629, "16", ""},
                 // by the number text FV/9/2024 comes last
                 {"ewidsprz", 17, 2, 1, {14629, 13778}, 14629, "1", "177,12"}};
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.printout);
        SCOPED_TRACE(std::string(c.printout) + " " + std::to_string(c.documents));
        // Both tables are emptied for each case, because leftovers of the case before would change
        // the page count and the sums.
        db().execute(u"DELETE FROM dokumenty_zakupu"_s);
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        for (int n = 1; n <= c.documents; ++n)
            name == u"ewidzak"_s ? addPurchase(n) : addSale(n, April);
        // The printer keeps the documents of earlier cases, so one new print job is measured
        // against the count before the run.
        const int before = int(printer.documents().size());
        run(name);
        ASSERT_EQ(printer.documents().size(), before + 1);
        // Each register page is printed once in each section, hence twice the pages: 2 sheets for
        // 16 documents, 4 for 17.
        ASSERT_EQ(printer.pageCount(), 2 * c.pages);
        for (int section = 1; section <= 2; ++section) {
            for (int page = 1; page <= c.pages; ++page) {
                const int sheet = (section - 1) * c.pages + page;
                EXPECT_EQ(endingAt(c.sectionX[section - 1], 500, sheet), u"część %1"_s.arg(section));
                EXPECT_EQ(endingAt(c.sectionX[section - 1], 812, sheet), u"Strona %1"_s.arg(page));
            }
        }
        // Section 1 comes first, so its last sheet has the same number as its last page.
        const int last = c.pages;
        // Rows start at 2268 and are 454 apart, so this is the y just below the last row. One row
        // gives 2722, sixteen give 9532, and the sums are placed relative to it: the page sum
        // label 113 lower, the carried sum 454 and the running total 907.
        const double y0 = 2268 + 454 * c.lastRows;
        EXPECT_EQ(endingAt(567, y0 - 454, last), QString::fromLatin1(c.lastLp));
        EXPECT_EQ(yOf(u"Suma folio"_s, last), y0 + 113);
        if (c.pages == 2) {
            EXPECT_EQ(endingAt(c.grossX, y0 + 454, 2), QString::fromLatin1(c.carried));
            // The running total covers all 17 documents, so it is the same whichever one comes
            // last: 1,23 x 153 = 188,19.
            EXPECT_EQ(endingAt(c.grossX, y0 + 907, 2), u"188,19"_s);
        }
    }
    // This reads the last case, 17 sales, whose page 1 is full: 2268 + 16 x 454 = 9532.
    EXPECT_EQ(yOf(u"Suma folio"_s, 1), 9532 + 113) << "sixteen rows on a full page";
}

// A correction is printed as its difference from the document it corrects, even though that
// document lies in the month before. The plain registers list corrections among the other
// documents, the corrections variants list nothing else.
TEST_F(OlderRegisters, CorrectionsVariantsListTheMonthsCorrections)
{
    // This March sale has the same number as the April sale added below. A register that ignored
    // the month would show FV/9/2024 twice.
    const qint64 sale = addSale(9, QDate(2024, 3, 5));
    addSale(10, April);
    addSale(1, April,
            {{u"rodzaj"_s, u"FVSK"_s},
             {u"nr_rozszerzenie"_s, u"FK/1/2024"_s},
             {u"korekta_do_dokumentu"_s, sale},
             {u"netto1"_s, money("5")},
             {u"vat1_w"_s, money("1.15")},
             {u"wartosc_vat"_s, money("1.15")},
             {u"wartosc_brutto"_s, money("6.15")}});
    addSale(9, April);
    // The corrected purchase has a gross of 4 x 1,23 = 4,92. Its correction states 2,46, so the
    // register must print 2,46 - 4,92 = -2,46.
    const qint64 purchase = addPurchase(4, QDate(2024, 3, 1));
    addPurchase(5);
    addPurchase(6, April,
                {{u"rodzaj"_s, u"FVZK"_s},
                 {u"korekta_do_dokumentu"_s, purchase},
                 {u"nr_dokumentu_dostawcy"_s, u"KOR/1"_s},
                 {u"wartosc_brutto"_s, money("2.46")},
                 {u"wartosc_vat"_s, money("0.46")}});
    db().execute(u"UPDATE dokumenty_sprzedazy SET korygowany = -1 WHERE id = ?"_s, {sale});
    db().execute(u"UPDATE dokumenty_zakupu SET korygowany = -1 WHERE id = ?"_s, {purchase});

    // The sales correction has a gross of 6,15 against 9 x 1,23 = 11,07 on the corrected sale,
    // hence -4,92. In "ewidzak" the first row is purchase 5, with 5 x 1,23 = 6,15. Rows are
    // expected in the text order of their numbers, FV/10 before FV/9.
    const struct {
        const char *printout, *title;
        double numberX; // the document number column of the documents section
        QStringList numbers;
        const char *firstGross; // of the first row
    } cases[] = {
        {"ewidsprz",
         "Ewidencja Sprzedaży VAT za miesiąc: 4 / 2024",
         652,
         {u"FVSK FK/1/2024"_s, u"FVS FV/10/2024"_s, u"FVS FV/9/2024"_s},
         "-4,92"},
        {"ewidsprzkor", "Ewidencja Korekt Sprzedaży VAT za miesiąc: 4 / 2024", 652, {u"FVSK FK/1/2024"_s}, "-4,92"},
        {"ewidzak", "Ewidencja Zakupów VAT za miesiąc: 4 / 2024", 652, {u"FZ/5"_s, u"KOR/1"_s}, "6,15"},
        {"ewidzakkor", "Ewidencja Korekt Zakupów VAT za miesiąc: 4 / 2024", 652, {u"KOR/1"_s}, "-2,46"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printout);
        run(QString::fromLatin1(c.printout));
        EXPECT_NE(printer.findText(QString::fromUtf8(c.title), 1), nullptr);
        QStringList numbers;
        // Four row positions are read though the longest expected list has three, so one document
        // too many fails the comparison.
        for (int row = 0; row < 4; ++row) {
            const QString n = startingAt(c.numberX, 2268 + 454 * row, 1);
            if (!n.isEmpty())
                numbers.append(n);
        }
        EXPECT_EQ(numbers, c.numbers);
        // The prefix also matches "ewidzakkor", which has its gross column at the same place as
        // "ewidzak".
        const double gross = QString::fromLatin1(c.printout).startsWith(u"ewidzak"_s) ? 13381 : 14629;
        EXPECT_EQ(endingAt(gross, 2268, 1), QString::fromUtf8(c.firstGross));
    }
}

// One slot of a document: its number, rate, net and VAT.
struct Slot {
    // Slot number in the document's row: it selects the fields vat<k>, netto<k> and vat<k>_w.
    int k;
    const char *rate, *net, *vat;
};

// A cell of the row on the section-2 page (x its right edge, dy 0 or 227 for the row's second line)
// and, where the column is summed, where its page sum stands below the sums block's top.
struct Cell {
    double x, dy;
    const char *text;
    // Empty where the page sum is not checked, which differs from 0, a sum on the first line of
    // the block.
    std::optional<double> sumDy;
};

// Lets a table row state `sum(0)` for a checked sum beside `{}` for an unchecked one.
std::optional<double> sum(double dy) { return dy; }

// Each case prints a month of one document, so the page sum of a column must equal the row's own
// amount. One expected text therefore serves both the row and the sums block.
TEST_F(OlderRegisters, EveryRateGoesUnderTheColumnItsHeadingNames)
{
    // A rate without a column of its own goes to the shared column with its label beside it. Two
    // such rates on one purchase leave the label blank and are added: 5 % and 22 % on 100 each
    // give 200,00 net and 27,00 VAT. Export kinds 0 and 1 go to different cells of the monthly
    // register but to the same column of "ewidsprz". Single-line columns there have their sum at
    // 113, half the 227 step between two lines.
    const struct {
        const char *printout;
        QList<Slot> vatSlots;
        int eksport; // RODZAJ_EKSPORTU of an export document; -1 a domestic one
        QList<Cell> cells;
    } cases[] = {
        // clang-format off
        // the monthly register: 23, 8, 5 in their columns, a rate it lacks left blank
        {"ewidsprzedaz", {{1, "23", "100", "23"}}, -1,
         {{1588, 0, "100,00", sum(0)}, {1588, 227, "23,00", sum(227)}, {2608, 0, "", {}}, {9526, 0, "23,00", sum(0)}}},
        {"ewidsprzedaz", {{2, "8", "100", "8"}}, -1,
         {{2608, 0, "100,00", sum(0)}, {2608, 227, "8,00", sum(227)}, {1588, 0, "", {}}}},
        {"ewidsprzedaz", {{3, "5", "100", "5"}}, -1, {{3629, 0, "100,00", sum(0)}, {3629, 227, "5,00", sum(227)}}},
        {"ewidsprzedaz", {{5, "0", "100", "0"}}, -1,
         {{6464, 0, "100,00", sum(0)}, {6464, 227, "0,00", sum(227)}, {7484, 0, "0,00", sum(0)}}},
        {"ewidsprzedaz", {{5, "0", "100", "0"}}, 0,
         {{7484, 0, "100,00", sum(0)}, {6464, 0, "0,00", sum(0)}, {6464, 227, "0,00", sum(227)}}},
        {"ewidsprzedaz", {{5, "0", "100", "0"}}, 1, {{6464, 227, "100,00", sum(227)}, {7484, 0, "0,00", sum(0)}}},
        {"ewidsprzedaz", {{6, "zw", "100", "0"}}, -1, {{8505, 0, "100,00", sum(0)}}},
        {"ewidsprzedaz", {{6, "np", "100", "0"}}, -1, {{11794, 0, "100,00", sum(0)}, {8505, 0, "0,00", sum(0)}}},
        {"ewidsprzedaz", {{4, "22", "100", "22"}}, -1,
         {{4423, 0, "22%", {}}, {5443, 0, "100,00", sum(0)}, {5443, 227, "22,00", sum(227)}}},
        // the older sales register: the same rates, 0 % abroad in the export column
        {"ewidsprz", {{1, "23", "100", "23"}}, -1,
         {{1758, 0, "100,00", sum(0)}, {1758, 227, "23,00", sum(227)}, {2948, 0, "0,00", sum(0)}}},
        {"ewidsprz", {{2, "8", "100", "8"}}, -1, {{2948, 0, "100,00", sum(0)}, {1758, 0, "0,00", sum(0)}}},
        {"ewidsprz", {{3, "5", "100", "5"}}, -1, {{4139, 0, "100,00", sum(0)}, {4139, 227, "5,00", sum(227)}}},
        {"ewidsprz", {{5, "0", "100", "0"}}, -1, {{7371, 0, "100,00", sum(113)}, {8562, 0, "0,00", sum(113)}}},
        {"ewidsprz", {{5, "0", "100", "0"}}, 0, {{8562, 0, "100,00", sum(113)}, {7371, 0, "0,00", sum(113)}}},
        {"ewidsprz", {{5, "0", "100", "0"}}, 1, {{8562, 0, "100,00", sum(113)}}},
        {"ewidsprz", {{6, "zw", "100", "0"}}, -1, {{9752, 0, "100,00", sum(113)}}},
        {"ewidsprz", {{6, "np", "100", "0"}}, -1, {{10943, 0, "100,00", sum(113)}}},
        {"ewidsprz", {{4, "22", "100", "22"}}, -1,
         {{4990, 0, "22%", {}}, {6180, 0, "100,00", sum(0)}, {6180, 227, "22,00", sum(227)}}},
        // purchases: under the settings' rates 23, 0, 8; 0 % and not taxed in "Zakupy"
        {"ewidzak", {{1, "23", "100", "23"}}, -1, {{1814, 0, "100,00", sum(0)}, {1814, 227, "23,00", sum(227)}}},
        {"ewidzak", {{2, "0", "100", "0"}}, -1, {{3062, 0, "100,00", sum(0)}, {12247, 0, "0,00", sum(0)}}},
        {"ewidzak", {{1, "8", "100", "8"}}, -1, {{4309, 0, "100,00", sum(0)}, {1814, 0, "0,00", sum(0)}}},
        {"ewidzak", {{1, "5", "100", "5"}}, -1,
         {{5160, 0, "5%", {}}, {6407, 0, "100,00", sum(0)}, {6407, 227, "5,00", sum(227)}}},
        {"ewidzak", {{1, "zw", "100", "0"}, {2, "np", "50", "0"}}, -1, {{12247, 227, "150,00", sum(227)}}},
        {"ewidzak", {{1, "5", "100", "5"}, {2, "22", "100", "22"}}, -1,
         {{5160, 0, "", {}}, {6407, 0, "200,00", sum(0)}, {6407, 227, "27,00", sum(227)}}},
        {"ewidzak", {{1, "23", "100", "23"}}, -1,
         {{7654, 0, "0,00", sum(0)}, {8902, 227, "0,00", sum(227)}, {11000, 0, "0,00", sum(0)}}},
        // clang-format on
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.printout);
        SCOPED_TRACE(std::string(c.printout) + " " + c.vatSlots.first().rate + " " + std::to_string(c.eksport));
        db().execute(u"DELETE FROM dokumenty_zakupu"_s);
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        // Slot 1 is blanked first, otherwise the fixture's own amounts there would be printed
        // beside those of a case that uses slots 2 to 6. A case that does use slot 1 appends the
        // same names again, and the later value has to win.
        platform::db::FieldValues fields{{u"vat1"_s, QVariant()},
                                         {u"netto1"_s, QVariant()},
                                         {u"vat1_w"_s, QVariant()},
                                         {u"brutto1"_s, QVariant()}};
        Currency vat;
        for (const Slot &s : c.vatSlots) {
            const QString k = QString::number(s.k);
            fields.append({u"vat"_s + k, QString::fromLatin1(s.rate)});
            fields.append({u"netto"_s + k, money(s.net)});
            fields.append({u"vat"_s + k + u"_w"_s, money(s.vat)});
            vat += cur(s.vat);
        }
        // The document's VAT total must agree with its slots; for the purchase at 5 % and 22 % it
        // is 5 + 22 = 27.
        fields.append({u"wartosc_vat"_s, QVariant::fromValue(vat)});
        // Kind 0 is a real export kind, so the test is for -1 and not for zero. A domestic sale
        // leaves both export fields as the fixture sets them.
        if (c.eksport >= 0) {
            fields.append({u"eksport"_s, 1});
            fields.append({u"rodzaj_eksportu"_s, c.eksport});
        }
        name == u"ewidzak"_s ? addPurchase(1, April, fields) : addSale(1, April, fields);
        run(name, 4);
        // The monthly register starts its rows 30 lower than the older ones.
        const double row = name == u"ewidsprzedaz"_s ? 2298 : 2268;
        for (const Cell &cell : c.cells) {
            SCOPED_TRACE(cell.x);
            // One document makes one page a section, so sheet 2 is section 2, where the amounts by
            // rate stand.
            EXPECT_EQ(endingAt(cell.x, row + cell.dy, 2), QString::fromLatin1(cell.text));
            if (cell.sumDy) {
                // With a single row the sums block begins one row height, 454, below it.
                EXPECT_EQ(endingAt(cell.x, row + 454 + *cell.sumDy, 2), QString::fromLatin1(cell.text));
            }
        }
    }
}

// Up to 2010 the sales headings take their rates from the settings; the 2011 and 2024 cases show
// 23, 8 and 5 whatever the settings say. The purchase register follows the settings in 2024 too. A
// sale at 22 % must move with the headings: under its own column in 2010, in the column for other
// rates afterwards.
TEST_F(OlderRegisters, RateLabelsOfTheSalesHeadingsFollowTheYear)
{
    // The values differ at every position, so the labels show which entries a heading reads. In
    // 2010 "ewidsprz" uses positions 1, 2 and 3 (22, 7, 3) and "ewidsprzedaz" positions 1, 3 and 4
    // (22, 3, 2).
    g().StawkiVat = {u"1"_s, u"22"_s, u"7"_s, u"3"_s, u"2"_s, u"0"_s, u"zw"_s};
    const struct {
        const char *printout;
        QDate today;
        QStringList labels; // over the three rate columns
        double x22;         // where a document at 22 % puts its net
    } cases[] = {
        {"ewidsprz", QDate(2010, 4, 10), {u"Netto 22%"_s, u"Netto 7%"_s, u"Netto 3%"_s}, 1758},
        {"ewidsprz", QDate(2011, 4, 10), {u"Netto 23%"_s, u"Netto 8%"_s, u"Netto 5%"_s}, 6180},
        {"ewidsprzedaz", QDate(2010, 4, 10), {u"Netto 22%"_s, u"Netto 3%"_s, u"Netto 2%"_s}, 1588},
        {"ewidsprzedaz", QDate(2024, 4, 10), {u"Netto 23%"_s, u"Netto 8%"_s, u"Netto 5%"_s}, 5443},
        {"ewidzak", QDate(2024, 4, 10), {u"Netto 22%"_s, u"Netto 7%"_s, u"Netto 3%"_s}, 1814},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.printout);
        SCOPED_TRACE(std::string(c.printout) + " " + std::to_string(c.today.year()));
        db().execute(u"DELETE FROM dokumenty_zakupu"_s);
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        // The working date decides both the current month and the year of the rates. It is set
        // before the document is added, which is dated two days earlier and so stays in the same
        // month.
        g().DataRobocza = c.today;
        const platform::db::FieldValues at22{
            {u"vat1"_s, u"22"_s}, {u"vat1_w"_s, money("22")}, {u"netto1"_s, money("100")}};
        name == u"ewidzak"_s ? addPurchase(1, c.today.addDays(-2), at22) : addSale(1, c.today.addDays(-2), at22);
        run(name, 4);
        QStringList shown;
        // Section 2 has further headings that begin with "Netto", so only the first three found
        // are compared, and their order counts.
        for (const QString &t : printer.texts(2)) {
            if (t.startsWith(u"Netto "_s))
                shown.append(t);
        }
        EXPECT_EQ(shown.mid(0, 3), c.labels);
        for (const QString &l : c.labels)
            EXPECT_NE(printer.findText(QString(l).replace(u"Netto"_s, u"VAT"_s), 2), nullptr) << l.toStdString();
        // The amount is checked as well as the label, since a right heading over a wrongly chosen
        // column would otherwise pass.
        EXPECT_EQ(endingAt(c.x22, name == u"ewidsprzedaz"_s ? 2298 : 2268, 2), u"100,00"_s);
    }
}

} // namespace
} // namespace magazyn_vat_registers_test
