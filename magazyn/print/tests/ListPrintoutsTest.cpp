// Lists, reports, labels and the correction note on the recorder.
#include "PrintTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/print/basDrukInne.h"

#include "common/print/PrintState.h"

#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"
#include "tests/support/QtPrint.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::basDrukInne;
using magazyn_print_test::belowPrintableHeight;
using magazyn_print_test::cur;
using magazyn_print_test::PrintoutTest;
using platform::print::Kind;
using platform::print::Orientation;

namespace {

// Builds print requests for the tests below. The recorder `printer` and the database `db()` come
// from the base fixture, so each test checks recorded texts, positions and pages and needs no real
// printer.
class ListPrintouts : public PrintoutTest {
protected:
    // T can't be deduced from the default argument, so a call without a snapshot has to name it,
    // as in request<common::PrintSnapshot>(...). The request then carries a null snapshot.
    template <typename T>
    common::PrintRequest request(const char *name, const char *parametr, std::shared_ptr<T> snapshot = {})
    {
        common::PrintRequest r;
        r.NazwaWydruku = QString::fromUtf8(name);
        r.ParametrWydruku = QString::fromUtf8(parametr);
        r.snapshot = std::move(snapshot);
        return r;
    }
};

// ---- customers ------------------------------------------------------------------------

class Customers : public ListPrintouts, public ::testing::WithParamInterface<int> {};

// Runs with 0, 30 and 31 customers: none at all, exactly one full page, and the first row that
// needs a second page.
TEST_P(Customers, ThirtyAPageNumberedOn)
{
    const int n = GetParam();
    {
        platform::db::Transaction t(db());
        // The list is ordered by name, so numbers are padded to three digits: unpadded, "Klient
        // 10" would sort before "Klient 2" and row 31 would not be customer 31. The first customer
        // has a Null street, which must not stop the printout.
        for (int i = 1; i <= n; ++i)
            db().insert(u"kontrahenci"_s, {{u"nazwa"_s, u"Klient %1"_s.arg(i, 3, 10, QChar(u'0'))},
                                           {u"ulica"_s, i == 1 ? QVariant() : QVariant(u"Żurawia 1"_s)},
                                           {u"miasto"_s, u"Kraków"_s}});
        t.commit();
    }
    // An empty list must end in the exception before a page is started, so the page count stays 0
    // as well.
    if (n == 0) {
        EXPECT_THROW(DrukujKontrahentow(request<common::PrintSnapshot>("kontrahenci", "1"), printer),
                     common::NothingToPrint);
        EXPECT_EQ(printer.pageCount(), 0);
        return;
    }
    DrukujKontrahentow(request<common::PrintSnapshot>("kontrahenci", "1"), printer);
    // Rounds up to whole pages: 30 gives 59 / 30 = 1, and 31 gives 60 / 30 = 2.
    EXPECT_EQ(printer.pageCount(), (n + 29) / 30);
    EXPECT_EQ(printer.documents().size(), 1);
    EXPECT_TRUE(onPage(u"Lista kontrahentów"_s, 1));
    EXPECT_TRUE(onPage(u"Strona 1"_s, 1));
    const auto *first = printer.findText(u"Klient 001"_s, 1);
    ASSERT_NE(first, nullptr);
    // The name stands 113 above the row's number, which is at 100 + 2041 for the first row of a
    // page; the check of row 31 below measures that number.
    EXPECT_DOUBLE_EQ(first->from.y(), 100 + 2041 - 113);
    EXPECT_TRUE(onPage(u"Hurtownia Żółw"_s, 1));
    EXPECT_TRUE(onPage(u"Polna 5, 61-001 Łódź"_s, 1)) << "this header prints the town";
    EXPECT_TRUE(onPage(u"NIP: 123-456-32-18"_s, 1));
    // Row 31 opens page 2 at the height of a first row, while its number runs on from page 1 and
    // does not restart at 1.
    if (n == 31) {
        const auto *row31 = printer.findText(u"31"_s, 2);
        ASSERT_NE(row31, nullptr);
        EXPECT_DOUBLE_EQ(row31->from.y(), 100 + 2041);
        EXPECT_TRUE(onPage(u"Strona 2"_s, 2));
        EXPECT_TRUE(onPage(u"Klient 031"_s, 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Customers, ::testing::Values(0, 30, 31));

TEST_F(ListPrintouts, CustomersDrawNothingInTheSavePass)
{
    // One customer is stored so that the missing page can't be put down to an empty list, which
    // would throw instead.
    db().insert(u"kontrahenci"_s, {{u"nazwa"_s, u"Klient"_s}});
    // A value in the shared print state, not in the request, so it has to be set before the
    // printout is called.
    common::printState().ZapisPol = -1;
    DrukujKontrahentow(request<common::PrintSnapshot>("kontrahenci", "1"), printer);
    EXPECT_EQ(printer.pageCount(), 0);
}

// ---- payment balance --------------------------------------------------------------------

TEST_F(ListPrintouts, BalanceGoesOnOverPagesWithOneTotal)
{
    {
        const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the printout reads it"_s);
        platform::db::Transaction t(db());
        for (int i = 1; i <= 45; ++i) {
            // NR_ROZSZERZENIE holds the complete number here, and the printout shows it after
            // Rodzaj, as "FVS 38/2024". The customer's name has both kinds of quotes to show that
            // they pass through unchanged to the query and the page. The gross value has three
            // decimals so that rounding shows in the total.
            db().insert(u"dokumenty_sprzedazy"_s,
                        {{u"Rodzaj"_s, u"FVS"_s}, {u"NR_ROZSZERZENIE"_s, u"%1/2024"_s.arg(i)}, {u"numer"_s, i},
                         {u"LISTA_TOWAROWA"_s, 1000 + i}, {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 1)}, {u"w_ciagu_dni"_s, 14},
                         {u"klient_nazwa"_s, u"Firma \"Łan\" O'Neil"_s},
                         {u"Wartosc_Brutto"_s, QVariant::fromValue(cur("100.005"))},
                         {u"ile_zaplacono"_s, QVariant::fromValue(cur("40"))}, {u"zaplacony"_s, false},
                         {u"Do_DOK_WYK"_s, false}, {u"korygowany"_s, false}, {u"nr_magazynu"_s, 1}});
        }
        // Paid, corrected, taken into another document, of another warehouse: left out.
        for (int k = 0; k < 4; ++k) {
            // Each k breaks one condition and meets the others: k = 0 is paid, 1 corrected, 2
            // taken into another document, 3 in warehouse 2. If the query lost one of its
            // conditions, exactly that row would show up as "FVS X/2024".
            db().insert(u"dokumenty_sprzedazy"_s,
                        {{u"Rodzaj"_s, u"FVS"_s}, {u"NR_ROZSZERZENIE"_s, u"X/2024"_s}, {u"numer"_s, 99},
                         {u"LISTA_TOWAROWA"_s, 2000 + k}, {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 1)},
                         {u"zaplacony"_s, k == 0}, {u"korygowany"_s, k == 1}, {u"Do_DOK_WYK"_s, k == 2},
                         {u"nr_magazynu"_s, k == 3 ? 2 : 1}});
        }
        t.commit();
    }
    // Loading and drawing are called separately here, so the test can fix the warehouse and the
    // day; the day appears in the page heading.
    drawBilansZaplat(loadBilansZaplat(db(), 1, QDate(2024, 4, 2)), printer);
    EXPECT_EQ(printer.pageCount(), 2);
    // Page 1 takes 38 documents, leaving 7 and the total for page 2.
    EXPECT_EQ(pageOf(u"FVS 38/2024"_s), 1);
    EXPECT_EQ(pageOf(u"FVS 39/2024"_s), 2);
    EXPECT_TRUE(onPage(u"Bilans zapłat"_s, 2));
    EXPECT_TRUE(onPage(u"Zaległość"_s, 2));
    EXPECT_EQ(printer.findText(u"FVS X/2024"_s), nullptr);
    EXPECT_TRUE(onPage(u"Łódź, 02-04-2024"_s, 1));
    // 1 March plus the 14 days of w_ciagu_dni.
    EXPECT_TRUE(onPage(u"15-03-2024"_s, 1)) << "due date";
    // 100.005 - 40 = 60.005, shown rounded to 60,01.
    EXPECT_TRUE(onPage(u"60,01 zł"_s, 1));
    EXPECT_EQ(pageOf(u"RAZEM:"_s), 2);
    // The total adds the rounded amounts, so it agrees with the rows on paper: 45 x 60.01 =
    // 2700.45, whereas the unrounded 45 x 60.005 would be 2700.225.
    EXPECT_TRUE(onPage(u"2 700,45 zł"_s, 2)) << "45 x 60,01 as printed";
    // The total comes after the last rows, so this page is checked for text running below its
    // lower edge.
    for (const auto &t : printer.items(2, Kind::Text))
        EXPECT_LE(t.to.y(), printer.scaleHeight());
}

// ---- report grid and history -------------------------------------------------------------

std::shared_ptr<RaportSnapshot> report(int rows, int totals, const QString &heading = u"Firma\r\nRaport"_s)
{
    // Builds a report with `rows` data rows and `totals` summary rows. A column is its title,
    // width and alignment; the three columns use alignments 0, 1 and 2, and the tests measure the
    // first at its left edge and the second at its right. The summary has two columns without
    // titles.
    auto r = std::make_shared<RaportSnapshot>();
    r->txtNaglowek = heading;
    r->Lista.columns = {{u"Nazwa"_s, 1000, 0}, {u"Kwota"_s, 1500, 1}, {u"Jm"_s, 900, 2}};
    for (int i = 1; i <= rows; ++i)
        r->Lista.rows.append({u"r%1"_s.arg(i), u"%1,00"_s.arg(i), u"szt"_s});
    r->lvPodsumowania.columns = {{QString(), 1000, 0}, {QString(), 1500, 1}};
    for (int i = 1; i <= totals; ++i)
        r->lvPodsumowania.rows.append({u"Razem %1"_s.arg(i), u"9,99"_s});
    return r;
}

// Fixes the report's layout, which the page-break tests below build on: the body starts at 500,
// its titles are at 460, the first row at 860 and rows are 250 apart.
TEST_F(ListPrintouts, ReportOnOnePageHasNoPageNumberAndPlacesCells)
{
    DrukujRaport(request("raport", "1", report(3, 1)), printer);
    EXPECT_EQ(printer.pageCount(), 1);
    EXPECT_EQ(printer.orientation(), Orientation::Landscape);
    EXPECT_EQ(printer.texts(1).filter(u"strona nr"_s).size(), 0);
    EXPECT_DOUBLE_EQ(printer.findText(u"Firma"_s)->from.y(), 0);
    // The heading is split at its line break, and the second line is 230 lower.
    EXPECT_DOUBLE_EQ(printer.findText(u"Raport"_s)->from.y(), 230);
    const auto *title = printer.findText(u"Kwota"_s);
    ASSERT_NE(title, nullptr);
    // Right-aligned texts are measured by their right end. The title ends at 2730 and the cells
    // under it at 2710, both counted from the left margin of 250.
    EXPECT_DOUBLE_EQ(title->to.x(), 250 + 2730);
    EXPECT_DOUBLE_EQ(title->from.y(), 500 + 460);
    const auto *cell = printer.findText(u"1,00"_s);
    ASSERT_NE(cell, nullptr);
    EXPECT_DOUBLE_EQ(cell->to.x(), 250 + 2710);
    EXPECT_DOUBLE_EQ(cell->from.y(), 500 + 860);
    EXPECT_DOUBLE_EQ(printer.findText(u"r1"_s)->from.x(), 250);
    // Three rows end at 860 + 3 x 250 = 1610, and the totals start 200 below that.
    EXPECT_DOUBLE_EQ(printer.findText(u"Razem 1"_s)->from.y(), 500 + 860 + 3 * 250 + 200);
}

TEST_F(ListPrintouts, ReportRowPastTheLimitClosesThePage)
{
    // The limit is tested after a row is drawn, so row 39 still prints on page 1 and then closes
    // it, though no row is left for page 2.
    DrukujRaport(request("raport", "1", report(39, 0)), printer); // row 39 starts at 10360, the limit 10300
    EXPECT_EQ(printer.pageCount(), 2);
    EXPECT_EQ(pageOf(u"r39"_s), 1);
    const auto *number = printer.findText(u"strona nr: 1"_s, 1);
    ASSERT_NE(number, nullptr);
    EXPECT_DOUBLE_EQ(number->from.y(), 0);
    EXPECT_TRUE(onPage(u"Kwota"_s, 2)) << "the column titles start the new page";
    // The last page of a report carries no number, which is also why a report of one page has
    // none.
    EXPECT_EQ(printer.findText(u"strona nr: 2"_s), nullptr);

    printer.killDoc();
    // Counted from the body's top, 37 rows end at 860 + 37 x 250 = 10110, still under the limit of
    // 10300.
    DrukujRaport(request("raport", "1", report(37, 0)), printer); // the rule under the rows still fits
    EXPECT_EQ(printer.pageCount(), 1);
}

// 38 rows end at 860 + 38 x 250 = 10360, past the limit of 10300, so both totals move to page 2
// together and are not split.
TEST_F(ListPrintouts, ReportTotalsThatDoNotFitMoveWhole)
{
    DrukujRaport(request("raport", "1", report(38, 2)), printer);
    EXPECT_EQ(printer.pageCount(), 2);
    const auto *number = printer.findText(u"strona nr: 1"_s, 1);
    ASSERT_NE(number, nullptr);
    // The page number stands at another height here than in the test above, where a row closed the
    // page and the number was at 0.
    EXPECT_DOUBLE_EQ(number->from.y(), 500 + 700);
    const auto *total = printer.findText(u"Razem 1"_s, 2);
    ASSERT_NE(total, nullptr);
    // The totals must still be in 8 points on the new page, and they come without the column
    // titles that a page of rows begins with.
    EXPECT_DOUBLE_EQ(total->font.size, 8);
    EXPECT_FALSE(onPage(u"Kwota"_s, 2));
}

TEST_F(ListPrintouts, ReportOrientationByParameter)
{
    struct Case { const char *parametr; Orientation before, after; };
    // 0 and an empty parameter turn the page to portrait, 1 to landscape; 5 and -1 leave it as it
    // was. The first three start from the opposite orientation, so the change itself is seen. The
    // last two start from different ones, so a printout that set either orientation for unknown
    // values would fail one of them.
    for (const Case c : {Case{"0", Orientation::Landscape, Orientation::Portrait},
                         Case{"", Orientation::Landscape, Orientation::Portrait},
                         Case{"1", Orientation::Portrait, Orientation::Landscape},
                         Case{"5", Orientation::Landscape, Orientation::Landscape},
                         Case{"-1", Orientation::Portrait, Orientation::Portrait}}) {
        printer.setOrientation(c.before);
        DrukujRaport(request("raport", c.parametr, report(1, 0)), printer);
        EXPECT_EQ(printer.orientation(), c.after) << c.parametr;
    }
}

// `rows` counts the heading row too: historyOf(30) has the heading and 29 movements, d1 to d29.
std::shared_ptr<HistoriaSnapshot> historyOf(int rows)
{
    auto h = std::make_shared<HistoriaSnapshot>();
    h->Caption = u"Ruch towaru - Młotek 'Stal'"_s;
    // The second column has width 1 and holds "ukryta" in each data row, so the test can tell that
    // a column this narrow is left out.
    h->ColWidth = {900, 1, 1800, 1200, 1800, 1200, 1500};
    h->DataRobocza = QDate(2024, 5, 6);
    h->cells.append({u"Data"_s, QString(), u"Dokument we"_s, u"Ilość we"_s, u"Dokument wy"_s, u"Ilość wy"_s, u"Stan"_s});
    for (int i = 1; i < rows; ++i)
        h->cells.append({u"d%1"_s.arg(i), u"ukryta"_s, u"PZ %1"_s.arg(i), u"1"_s, QString(), QString(), u"%1"_s.arg(i)});
    return h;
}

// Parameter 2 selects the goods history, which takes a different snapshot type from the other
// reports and, unlike them, numbers a single page too.
TEST_F(ListPrintouts, HistoryThirtyGridRowsAPage)
{
    DrukujRaport(request("raport", "2", historyOf(30)), printer);
    EXPECT_EQ(printer.pageCount(), 1);
    EXPECT_EQ(printer.orientation(), Orientation::Landscape);
    // The caption's " - " becomes " dla: " in the heading, and later pages add " -cd.".
    EXPECT_TRUE(onPage(u"Ruch towaru dla: Młotek 'Stal'"_s, 1));
    EXPECT_TRUE(onPage(u"strona nr: 1"_s, 1));
    EXPECT_TRUE(onPage(u"Łódź, 06-05-2024"_s, 1));
    EXPECT_EQ(printer.findText(u"ukryta"_s), nullptr);
    EXPECT_TRUE(printer.findText(u"Data"_s)->font.bold);
    EXPECT_DOUBLE_EQ(printer.findText(u"PZ 1"_s)->from.x(), 250 + 1433);
    // Columns are stretched to the page: this one starts 4149 - 1433 = 2716 after the one before
    // it, whose width in the window is 1800, a factor of about 1.5.
    EXPECT_DOUBLE_EQ(printer.findText(u"Ilość we"_s)->from.x(), 250 + 4149);

    printer.killDoc();
    DrukujRaport(request("raport", "2", historyOf(31)), printer);
    EXPECT_EQ(printer.pageCount(), 2);
    // Of 31 grid rows the first 30, heading included, fill page 1, so d30 is alone on page 2. It
    // is not bold, since that is kept for the heading row.
    const auto *row30 = printer.findText(u"d30"_s, 2);
    ASSERT_NE(row30, nullptr);
    EXPECT_DOUBLE_EQ(row30->from.y(), 500 + 1000);
    EXPECT_FALSE(row30->font.bold);
    EXPECT_TRUE(onPage(u"Ruch towaru dla: Młotek 'Stal' -cd."_s, 2));
    EXPECT_TRUE(onPage(u"strona nr: 2"_s, 2));
}

// Parameters 0 and 2 read different snapshot types, so the missing snapshot is tried on both
// paths.
TEST_F(ListPrintouts, ReportWithoutItsSnapshotFails)
{
    EXPECT_ANY_THROW(DrukujRaport(request<common::PrintSnapshot>("raport", "0"), printer));
    EXPECT_ANY_THROW(DrukujRaport(request<common::PrintSnapshot>("raport", "2"), printer));
}

// ---- opening balance and stock-taking ------------------------------------------------------

GridSnapshot screws(int rows)
{
    // Every row is worth 10,00 net and 12,30 gross (columns 9 and 11), so expected totals are the
    // row count times these. Column 10 is written "2.3", with a point and one decimal, to show
    // that the printout formats it as money and does not copy the text.
    GridSnapshot g;
    for (int i = 1; i <= rows; ++i)
        g.cells.append({u"7"_s, QString(), u"Śruba %1"_s.arg(i), u"S%1"_s.arg(i), u"10"_s, u"szt"_s, u"1,00"_s,
                        u"23"_s, u"1,23"_s, u"10,00"_s, u"2.3"_s, u"12,30"_s});
    return g;
}

std::shared_ptr<BilansOtwarciaSnapshot> openingBalance(int rows)
{
    auto bo = std::make_shared<BilansOtwarciaSnapshot>();
    bo->dzis = QDate(2024, 1, 2);
    bo->magazyny = {{u"Główny"_s, screws(rows)}};
    return bo;
}

// Every warehouse the balance records is named over its own list and totals, each from a page
// of its own; one without goods says so.
TEST_F(ListPrintouts, OpeningBalanceNamesEveryWarehouse)
{
    // An empty warehouse is placed between two full ones, so the test also shows that it takes a
    // page of its own and that the third warehouse's totals start again from zero.
    auto bo = openingBalance(2);
    bo->magazyny.append({u"Pusty"_s, GridSnapshot()});
    bo->magazyny.append({u"Drugi"_s, screws(3)});
    DrukujBilansOtwarcia(request("bo", "1", bo), printer);
    ASSERT_EQ(printer.pageCount(), 3);
    // For each page, its warehouse name and two texts that must be on it. The full lists give 2 x
    // 10,00 and 2 x 12,30, then 3 x 10,00 and 3 x 12,30. The empty one has no totals, so its page
    // number is checked in their place.
    const struct {
        int page;
        const char16_t *name, *first, *last;
    } pages[] = {{1, u"Magazyn: Główny", u"Razem netto:   20,00 zł", u"Razem brutto:   24,60 zł"},
                 {2, u"Magazyn: Pusty", u"Brak towarów w magazynie.", u"strona nr: 2"},
                 {3, u"Magazyn: Drugi", u"Razem netto:   30,00 zł", u"Razem brutto:   36,90 zł"}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.page);
        EXPECT_TRUE(onPage(QString::fromUtf16(p.name), p.page));
        EXPECT_TRUE(onPage(QString::fromUtf16(p.first), p.page));
        EXPECT_TRUE(onPage(QString::fromUtf16(p.last), p.page));
        EXPECT_TRUE(onPage(u"Bilans otwarcia"_s, p.page));
    }
    EXPECT_FALSE(onPage(u"Magazyn: Drugi"_s, 1));
    EXPECT_TRUE(onPage(u"Śruba 3"_s, 3));
}

TEST_F(ListPrintouts, OpeningBalanceFiftyAPageWithTotalsOnTheLast)
{
    // 50 rows fill one page together with the totals: 50 x 10,00 = 500,00 and 50 x 12,30 = 615,00.
    // Row 51 opens a second page, and the totals go with it.
    common::PrintRequest r = request("bo", "1", openingBalance(50));
    DrukujBilansOtwarcia(r, printer);
    EXPECT_EQ(printer.pageCount(), 1);
    EXPECT_TRUE(onPage(u"Razem netto:   500,00 zł"_s, 1));
    EXPECT_TRUE(onPage(u"Razem brutto:   615,00 zł"_s, 1));
    EXPECT_TRUE(onPage(u"2,30 zł"_s, 1)) << "the VAT value shows as money";

    printer.killDoc();
    DrukujBilansOtwarcia(request("bo", "1", openingBalance(51)), printer);
    EXPECT_EQ(printer.pageCount(), 2);
    EXPECT_TRUE(onPage(u"Bilans otwarcia - cd."_s, 2));
    EXPECT_TRUE(onPage(u"strona nr: 2"_s, 2));
    const auto *row51 = printer.findText(u"51"_s, 2);
    ASSERT_NE(row51, nullptr);
    // A one-digit number starts 34 further right than a two-digit one, at 284 against 250, which
    // lines up the digits.
    EXPECT_DOUBLE_EQ(row51->from.x(), 250);
    EXPECT_DOUBLE_EQ(printer.findText(u"1"_s, 1)->from.x(), 284);
    EXPECT_TRUE(onPage(u"Razem netto:   510,00 zł"_s, 2));
}

// On an office printer's page (the page a PDF file keeps) a full page of rows and more keeps
// every row and the totals inside the printable height; the totals print once, on the last page,
// under the last row.
TEST_F(ListPrintouts, OpeningBalanceKeepsToThePrintableHeight)
{
    // The number of pages is not fixed here, because on this device the printable height decides
    // it and not the count of 50 rows. Rows and totals are therefore checked against whichever
    // page is last.
    for (const int rows : {50, 120}) {
        platform::print::RecorderDevice office(platform::print::PageGeometry::officeA4());
        DrukujBilansOtwarcia(request("bo", "1", openingBalance(rows)), office);
        ASSERT_EQ(office.documents().size(), 1);
        const QList<platform::print::Page> &pages = office.documents().first();
        EXPECT_EQ(belowPrintableHeight(pages), QStringList()) << rows;
        // Used both for the totals and for the last row, so together the checks rule out a last
        // page that holds totals without a row.
        const int last = int(pages.size());
        QStringList totals;
        for (const platform::print::Page &page : pages)
            for (const platform::print::Primitive &p : page.items)
                if (p.text.startsWith(u"Razem"_s))
                    totals << u"%1 %2"_s.arg(p.text).arg(page.number);
        // For 50 rows this gives 500,00 and for 120 rows 1200,00, formatted by the same helper
        // family the program uses for money.
        const QString net = platform::text::formatMoneyZl(Currency::fromDecimalText(u"10"_s) * rows);
        const QString gross = platform::text::formatMoneyZl(Currency::fromDecimalText(u"12.3"_s) * rows);
        EXPECT_EQ(totals, QStringList({u"Razem netto:   %1 %2"_s.arg(net).arg(last),
                                       u"Razem brutto:   %1 %2"_s.arg(gross).arg(last)}))
            << rows;
        const auto *lastRow = office.findText(QString::number(rows));
        ASSERT_NE(lastRow, nullptr) << "no row is dropped";
        EXPECT_EQ(lastRow->page, last) << rows;
    }
}

TEST_F(ListPrintouts, AnEmptyOpeningBalanceHasNothingToPrint)
{
    // With no goods in any warehouse the printout is refused, whereas an empty warehouse beside
    // full ones gets a page saying so.
    EXPECT_THROW(DrukujBilansOtwarcia(request("bo", "1", openingBalance(0)), printer), common::NothingToPrint);
    EXPECT_EQ(printer.pageCount(), 0);
}

std::shared_ptr<InwenturaSnapshot> stockTaking(int rows)
{
    // Each row has a book quantity of 5 and a counted one of 4 at 2,00, so the values are 10,00
    // and 8,00 and the shortage is 1, worth 2,00. The totals are set as text to one row's values
    // whatever `rows` is, so a search for "8,00" finds both the counted value and its total.
    auto s = std::make_shared<InwenturaSnapshot>();
    s->dzis = QDate(2024, 6, 30);
    for (int i = 1; i <= rows; ++i)
        s->lista.cells.append({QString(), QString(), u"Gwóźdź %1"_s.arg(i), u"G%1"_s, u"kg"_s, u"2,00"_s, u"23"_s,
                               u"2,46"_s, u"5"_s, u"4"_s, u"10,00"_s, u"8,00"_s, u"1"_s, u"2,00"_s, u"0"_s, u"0,00"_s});
    s->lblstan_f = u"8,00"_s;
    s->lblstan_k = u"10,00"_s;
    s->lblniedobory = u"2,00"_s;
    s->lblnadwyzki = u"0,00"_s;
    return s;
}

TEST_F(ListPrintouts, StockTakingVariants)
{
    // Parameter 1 prints the sheet to be filled in by hand, with dots for the counted quantity;
    // parameter 2 prints the counted figures. Both variants take 45 rows a page, and 46 rows push
    // the last row and the totals to page 2.
    struct Case { const char *parametr; int rows; int pages; bool counted; };
    for (const Case c : {Case{"1", 45, 1, false}, Case{"2", 45, 1, true}, Case{"1", 46, 2, false},
                         Case{"2", 46, 2, true}}) {
        printer.killDoc();
        DrukujInwenture(request("inwentura", c.parametr, stockTaking(c.rows)), printer);
        EXPECT_EQ(printer.pageCount(), c.pages) << c.rows;
        // Dots and counted values exclude each other: a sheet that showed both, or neither, would
        // fail here or in the next check.
        EXPECT_EQ(printer.findText(u"....."_s) != nullptr, !c.counted);
        EXPECT_EQ(printer.findText(u"8,00"_s) != nullptr, c.counted) << "counted value and its total";
        EXPECT_EQ(pageOf(u"Razem"_s), c.pages);
        EXPECT_TRUE(onPage(u"strona nr: %1"_s.arg(c.pages), c.pages));
        EXPECT_TRUE(onPage(u"10,00"_s, c.pages)) << "book values in both variants";
        if (c.pages == 2) {
            EXPECT_TRUE(onPage(u"Inwentura -cd."_s, 2));
        }
    }
}

// ---- labels -------------------------------------------------------------------------------

class Labels : public ListPrintouts, public ::testing::WithParamInterface<int> {};

// 14 labels fill a page exactly, which must not leave an empty second page; the 15th starts a new
// one.
TEST_P(Labels, FourteenAPageAndNoEmptyPageAfterTheLast)
{
    const int n = GetParam();
    auto criteria = std::make_shared<EtykietySnapshot>();
    // Level 3 takes the price from cena_sn_3, the price column filled in below.
    criteria->NRCennika = 3;
    {
        platform::db::Transaction t(db());
        for (int i = 1; i <= n; ++i)
            criteria->towary << qint32(db().insert(
                u"towary"_s, {{u"Nazwa"_s, u"Żarówka %1"_s.arg(i)}, {u"Indeks"_s, u"Z%1"_s.arg(i)}, {u"nr_magazynu"_s, 1},
                              {u"vat_s"_s, i == 2 ? u"zw"_s : u"23"_s}, {u"cena_sn_3"_s, QVariant::fromValue(cur("10"))}}));
        // the shared marks play no part: a row marked by another desk is not printed
        db().insert(u"towary"_s, {{u"Nazwa"_s, u"Niewybrany"_s}, {u"nr_magazynu"_s, 1}, {u"wybrany"_s, true}});
        // This id is in the chosen list but belongs to warehouse 2. With n = 14 the list thus has
        // 15 ids, and the printout must still take one page.
        criteria->towary << qint32(
            db().insert(u"towary"_s, {{u"Nazwa"_s, u"Inny magazyn"_s}, {u"nr_magazynu"_s, 2}, {u"wybrany"_s, true}}));
        t.commit();
    }
    DrukujEtykiety(request("etykiety", "1", criteria), printer);
    EXPECT_EQ(printer.pageCount(), n <= 14 ? 1 : 2);
    EXPECT_EQ(printer.findText(u"Nazwa:  Niewybrany"_s), nullptr);
    EXPECT_EQ(printer.findText(u"Nazwa:  Inny magazyn"_s), nullptr);
    // 23% of the net 10,00 is 2,30, which makes 12,30 gross. The second row has the rate "zw", not
    // a number, and must come out with a tax of 0,00.
    EXPECT_TRUE(onPage(u"VAT:    2,30 zł"_s, 1));
    EXPECT_TRUE(onPage(u"Brutto: 12,30 zł"_s, 1));
    EXPECT_TRUE(onPage(u"VAT:    0,00 zł"_s, 1)) << "zw";
    const auto *last = printer.findText(u"Nazwa:  Żarówka 14"_s, 1);
    ASSERT_NE(last, nullptr);
    // Labels go two across and seven down, each 5670 x 2268 twips (100 x 40 mm). The 14th is in
    // the second column of the seventh row, so its corner is 5670 right and 6 x 2268 = 13608 down
    // from the margin of 400; the text starts 170 inside.
    EXPECT_DOUBLE_EQ(last->from.x(), 400 + 5670 + 170);
    EXPECT_DOUBLE_EQ(last->from.y(), 400 + 13608 + 170);
    if (n == 15) {
        const auto *first = printer.findText(u"Nazwa:  Żarówka 15"_s, 2);
        ASSERT_NE(first, nullptr);
        EXPECT_DOUBLE_EQ(first->from.x(), 400 + 170);
        EXPECT_DOUBLE_EQ(first->from.y(), 400 + 170);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Labels, ::testing::Values(14, 15));

// With the lines setting off, a single label keeps two lines.
TEST_F(ListPrintouts, LabelsWithoutSidesWhenLinesAreOff)
{
    setSetting(u"print_druk_linii"_s, false);
    const qint32 id = qint32(
        db().insert(u"towary"_s, {{u"Nazwa"_s, u"A"_s}, {u"nr_magazynu"_s, 1}, {u"cena_sn_1"_s, QVariant::fromValue(cur("1"))}}));
    drawEtykiety(loadEtykiety(db(), 1, 1, {id}), printer);
    EXPECT_EQ(printer.items(1, Kind::Line).size(), 2);
    // Price levels run from 1 to 5, so 0 must be refused instead of selecting some column.
    EXPECT_ANY_THROW(loadEtykiety(db(), 1, 0, {id}));
}

// ---- correction note ---------------------------------------------------------------------

TEST_F(ListPrintouts, CorrectionNoteLayouts)
{
    // The text to correct is cut into lines of 50 characters: 255 gives five full lines and a rest
    // of 5, both checked below.
    const QString longText = QString(255, u'x');
    const qint64 sale = db().insert(u"dokumenty_sprzedazy"_s, {{u"RODZAJ"_s, u"FVS"_s}, {u"NUMER"_s, 12}, {u"LISTA_TOWAROWA"_s, 5},
                                                               {u"NR_ROZSZERZENIE"_s, u"/2024"_s}});
    suite_test::StoredByHand(u"dokumenty_sprzedazy"_s, sale, u"a document stored by hand as the printout reads it"_s);
    // Stores two notes that differ in their own number and in DOK_KOR_ID. That id decides the
    // layout: 0 means a document outside the database, any other names the stored sale being
    // corrected. The customer number is 1 in both, so it can't be what tells them apart.
    const auto note = [&](qint64 dokKorId) {
        const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the printout reads it"_s);
        return db().insert(u"noty_korygujace"_s,
                           {{u"DATA_DOKUMENTU"_s, QDate(2024, 2, 3)}, {u"NR_KLIENTA"_s, 1}, {u"DOK_KOR_ID"_s, dokKorId},
                            {u"KLIENT_NAZWA"_s, u"Sklep „Pod Lipą”"_s}, {u"KLIENT_ULICA"_s, u"Leśna 2"_s},
                            {u"KLIENT_KOD"_s, u"30-001"_s}, {u"KLIENT_MIASTO"_s, u"Kraków"_s},
                            {u"KLIENT_NIP2"_s, u"987"_s}, {u"KLIENT_REGON"_s, u"12345678901234"_s},
                            {u"NUMER"_s, dokKorId == 0 ? 7 : 8}, {u"DOK_KOR_NAZWA"_s, u"FV 5/2024 obca"_s},
                            {u"TRESC_DO_SKORYGOWANIA"_s, longText}, {u"TRESC_PRAWIDLOWA"_s, u"a\r\nb\r\nc"_s}});
    };

    setSetting(u"print_druk_org_kop"_s, true);
    const qint64 outside = note(0);
    drawNotaKor(loadNotaKor(db(), outside), printer); // a document outside the database, customer 1 or not
    EXPECT_TRUE(onPage(u"ORYGINAŁ / KOPIA"_s, 1));
    EXPECT_TRUE(onPage(u"Nota korygująca nr: 7"_s, 1));
    EXPECT_TRUE(onPage(u"Nota korygująca do: FV 5/2024 obca"_s, 1));
    EXPECT_EQ(proposedPdf(u"nota_kor"_s, outside), u"Nota korygująca 7.pdf"_s) << "named as it is titled";
    // The issuer's name is at x 600 and the other party's at 650, so the two positions show who
    // issues the note.
    EXPECT_DOUBLE_EQ(printer.findText(u"Hurtownia Żółw"_s)->from.x(), 600) << "we issue it";
    EXPECT_DOUBLE_EQ(printer.findText(u"Sklep „Pod Lipą”"_s)->from.x(), 650);
    // The tax number prints as stored, but of the 14 digits of REGON the first 9 remain.
    EXPECT_TRUE(onPage(u"NIP: 987  REGON: 123456789"_s, 1));
    EXPECT_EQ(printer.texts(1).filter(QString(50, u'x')).size(), 5);
    EXPECT_TRUE(onPage(QString(5, u'x'), 1));
    // The correct wording keeps its own line breaks, so its last line is a text of its own.
    EXPECT_TRUE(onPage(u"c"_s, 1));
    EXPECT_TRUE(onPage(u"akceptuję treści zawarte"_s, 1));

    printer.killDoc();
    drawNotaKor(loadNotaKor(db(), note(sale)), printer);
    // The title comes from the stored sale, RODZAJ, NUMER and NR_ROZSZERZENIE put together as
    // "FVS" + "12" + "/2024"; the note's own DOK_KOR_NAZWA is not used for it. The parties change
    // places compared with the first note.
    EXPECT_TRUE(onPage(u"Nota korygująca do: FVS 12/2024"_s, 1));
    EXPECT_DOUBLE_EQ(printer.findText(u"Sklep „Pod Lipą”"_s)->from.x(), 600) << "the customer issues it";
    EXPECT_DOUBLE_EQ(printer.findText(u"Hurtownia Żółw"_s)->from.x(), 650);
}

} // namespace
