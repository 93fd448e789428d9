// Every report kind on the shared company: the exact cells of its rows and summaries.
#include "support/ReportTestSupport.h"

#include "magazyn/reports/ReportRows.h"
#include "platform/text/PolishFormat.h"
#include "tests/support/QtPrint.h"

#include <algorithm>
#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;
using magazyn::ReportCriteria;
using magazyn::WyborPozycji;
using namespace magazyn_reports_test;

namespace {

// Holds the same text as the "Śruba 'M8'" cells of the expected rows, quotes included. The buyers
// case of kind 13 needs it as a QString to tick the item by name.
const QString sruba = u"Śruba 'M8'"_s;

// One line of the table below: what to ask of a report and the exact cells it must give back. A
// case holds no database ids, since the table is built before any test has stored its company.
struct KindCase {
    // Becomes the last part of the test's name through the generator at the end of the table, so
    // it must be unique and made of ASCII letters, digits and underscores, or GoogleTest refuses
    // the suite.
    const char *name;
    // A function rather than ready criteria: the ids of customers, lots and groups exist once the
    // fixture has filled the database, so the test calls it then and passes them in.
    std::function<ReportCriteria(const FixtureIds &)> criteria;
    // Decimals of the row's quantity. Mąka's 2.26 kg shows as "2,3" with 1 and as "2,26" with 2;
    // its value stays 6,78 zł at 3,00 zł either way, because the multiplication takes the stored
    // quantity and not the printed one.
    int miejsca;
    // In print order, the running number included, which is padded to two characters in the kinds
    // other than the price list. In kinds 6 and 8 a row that begins with an empty cell continues
    // the document above it.
    Cells rows;
    // An empty list is an expectation too: the report must then give no summary row, not even a
    // heading.
    Cells summaries;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KindCase. Without it a failure would print the case as raw bytes.
void PrintTo(const KindCase &c, std::ostream *os) { *os << c.name; }

// One chosen goods item with its lots.
magazyn::PozycjaListy item(const QString &nazwa, const QString &indeks, QList<qint32> ids)
{
    // One ticked item may stand for several lots of the same goods: the kind 13 case passes both
    // i.t1 and i.t2 for one name and index, and the report has to add up the sales of the two.
    return {nazwa, indeks, std::move(ids)};
}

// Each case starts from these criteria and overrides just the fields it is about. The period comes
// from here as well, so a case that looks at another year sets k.okres.rok itself.
ReportCriteria base(qint16 kind) { return criteriaOf(kind); }

// FixtureCompany already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base and the class would be ambiguous.
class ReportKinds : public FixtureCompany, public ::testing::WithParamInterface<KindCase> { };

// Builds the case's criteria from the ids of the stored company, runs the report once and compares
// both of its parts, as text, with the table.
TEST_P(ReportKinds, RowsAndSummariesOfTheKind)
{
    const KindCase &c = GetParam();
    // The criteria function is called here and no earlier, because ids is filled by the fixture's
    // set-up.
    const common::ReportRows out = wypelnij(c.criteria(ids), c.miejsca);
    // The lists are compared whole, so an extra row, a missing one or two rows in another order
    // fail just as a wrong cell does.
    EXPECT_EQ(texts(out.wiersze), c.rows);
    EXPECT_EQ(texts(out.podsumowania), c.summaries);
}

// The expected amounts hang together and must be changed together. In the first case the nets
// 40,00 + 6,78 + 25,01 + 27,00 make 98,79, and the quantity total "8,80" is the sum of the printed
// 1,0 + 2,3 + 2,5 + 3,0, where the stored quantities would give 8,76.
const QList<KindCase> kindCases = {
    {"Stock0AtPurchasePricesOneQuantityDecimal", [](const FixtureIds &) { return base(0); }, 1,
     {row({" 1", "Łopata", "Ł'1", "1,0", "Szt.", "40,00 zł", "40,00 zł", "49,20 zł"}),
      row({" 2", "Mąka", "MK", "2,3", "kg", "3,00 zł", "6,78 zł", "7,32 zł"}),
      // each price with the decimals it is stored in, so that the row's value is its quantity at it
      row({" 3", "Śruba 'M8'", "Ś-1", "2,5", "szt.", "10,004 zł", "25,01 zł", "30,76 zł"}),
      row({" 4", "Śruba 'M8'", "Ś-1", "3,0", "szt.", "9,00 zł", "27,00 zł", "33,21 zł"})},
     {row({"Ogółem netto", "98,79 zł"}), row({"Ogółem brutto", "120,49 zł"}), row({"Ogółem sztuk", "8,80"}),
      row({"Ogółem sztuk [kg]", "2,3"}), row({"Ogółem sztuk [szt.]", "5,5"})}},
    {"Stock1AtPriceLevel3OfOneDepartmentWithZeroStock",
     [](const FixtureIds &i) {
         // Kind 1 prices the stock at a selling price level, so the level has to be named. Zero
         // stock is let in as well, yet the item Zero of the next case must not appear: the choice
         // of group D2 still limits the rows.
         ReportCriteria k = base(1);
         k.cennik = 3;
         k.stanyZerowe = true;
         k.wgIndeksu = true;
         k.towary.tryb = WyborPozycji::Grupa;
         k.towary.grupa = i.D2;
         return k;
     },
     2,
     // each gross the row's net and its VAT at the goods' selling rate (Mąka's 23 %), not the
     // quantity at the stored gross price
     {row({" 1", "Łopata", "Ł'1", "1,00", "Szt.", "60,00 zł", "60,00 zł", "73,80 zł"}),
      row({" 2", "Mąka", "MK", "2,26", "kg", "5,00 zł", "11,30 zł", "13,90 zł"})},
     {row({"Ogółem netto", "71,30 zł"}), row({"Ogółem brutto", "87,70 zł"}), row({"Ogółem sztuk", "3,26"}),
      row({"Ogółem sztuk [kg]", "2,26"})}},
    {"Stock0WithZeroStockOfTheTickedItem",
     [](const FixtureIds &i) {
         // The same kind without stanyZerowe, in the first case, expects no row for Zero. With it
         // the lot is listed at 0,00, and the summaries keep their three totals but get no row per
         // unit.
         ReportCriteria k = base(0);
         k.stanyZerowe = true;
         k.towary.tryb = WyborPozycji::Wybrane;
         k.towary.wybrane = {item(u"Zero"_s, u"Z0"_s, {i.t5})};
         return k;
     },
     2, {row({" 1", "Zero", "Z0", "0,00", "szt.", "1,00 zł", "0,00 zł", "0,00 zł"})},
     {row({"Ogółem netto", "0,00 zł"}), row({"Ogółem brutto", "0,00 zł"}), row({"Ogółem sztuk", "0,00"})}},
    {"PriceList2OfAllServicesByIndex", [](const FixtureIds &) { return base(2); }, 2,
     {row({"1", "Montaż", "U0", "43.21", "godz", "100,00 zł", "8", "8,00 zł", "108,00 zł"}),
      row({"2", "Transport 'ekspres' długodysta", "U1", "", "km", "2,00 zł", "23", "0,46 zł", "2,46 zł"})},
     {}},
    {"PriceList2OfTheTickedService",
     [](const FixtureIds &i) {
         // Of the two services in the previous case just i.u2 is left, and its number starts again
         // at 1. Its gross is the net and the VAT beside it: 100,00 at 8 % gives 8,00 and 108,00.
         ReportCriteria k = base(2);
         k.uslugi = true;
         k.towary.tryb = WyborPozycji::Wybrane;
         k.towary.wybrane = {item(u"Montaż"_s, u"U0"_s, {i.u2})};
         return k;
     },
     2, {row({"1", "Montaż", "U0", "43.21", "godz", "100,00 zł", "8", "8,00 zł", "108,00 zł"})}, {}},
    {"InternalReceipts3", [](const FixtureIds &) { return base(3); }, 2,
     {row({" 1", "Łopata", "Ł'1", "1,50", "Szt.", "40,001 zł", "60,00 zł"}),
      row({" 2", "Śruba 'M8'", "Ś-1", "4,00", "szt.", "9,50 zł", "38,00 zł"})},
     {row({"Ogółem", "98,00 zł"})}},
    {"InternalIssues4", [](const FixtureIds &) { return base(4); }, 2,
     {row({" 1", "Mąka", "MK", "2,00", "kg", "3,00 zł", "6,00 zł"})}, {row({"Ogółem", "6,00 zł"})}},
    {"Sales5OfGoods", [](const FixtureIds &) { return base(5); }, 2,
     {row({" 1", "Łopata", "Ł'1", "1,00", "Szt.", "73,80 zł", "20,00 zł"}),
      row({" 2", "Mąka", "MK", "2,50", "kg", "10,80 zł", "2,50 zł"}),
      row({" 3", "Śruba 'M8'", "Ś-1", "2,00", "szt.", "24,60 zł", "2,00 zł"})},
     {row({"Ogółem netto", "90,00 zł"}), row({"Ogółem VAT", "19,20 zł"}), row({"Ogółem brutto", "109,20 zł"}),
      row({"Ogółem zysk netto", "24,50 zł"}), row({"Ogółem sztuk", "5,5"}), row({"Ogółem sztuk [kg]", "2,5"}),
      row({"Ogółem sztuk [szt.]", "2"}), row({"Zestawienie nie obejmuje faktur eksportowych (1 dok.)"})}},
    {"Sales5OfServices",
     [](const FixtureIds &) {
         // A service has no purchase value to subtract, so its whole net of 200,00 is profit. The
         // closing note about export invoices is expected here just as in the report of goods.
         ReportCriteria k = base(5);
         k.uslugi = true;
         return k;
     },
     2, {row({" 1", "Montaż", "U0", "2,00", "godz", "216,00 zł", "200,00 zł"})},
     {row({"Ogółem netto", "200,00 zł"}), row({"Ogółem VAT", "16,00 zł"}), row({"Ogółem brutto", "216,00 zł"}),
      row({"Ogółem zysk netto", "200,00 zł"}), row({"Ogółem sztuk", "2"}),
      row({"Zestawienie nie obejmuje faktur eksportowych (1 dok.)"})}},
    {"Sales50AtPurchasePrices", [](const FixtureIds &) { return base(50); }, 2,
     {row({" 1", "Łopata", "Ł'1", "1,00", "Szt.", "49,20 zł", "40,00 zł"}),
      row({" 2", "Mąka", "MK", "2,50", "kg", "8,10 zł", "7,50 zł"}),
      row({" 3", "Śruba 'M8'", "Ś-1", "2,00", "szt.", "9,84 zł", "8,00 zł"})},
     {row({"Ogółem netto", "55,50 zł"}), row({"Ogółem brutto", "67,14 zł"}),
      row({"Zestawienie nie obejmuje faktur eksportowych (1 dok.)"})}},
    {"SalesByValue6OfAllCustomers", [](const FixtureIds &) { return base(6); }, 2,
     {row({" 1", "FVS", "FV 1/2024", "05-03-2024", "36,00 zł", "7,38 zł", "43,38 zł", "Kowalski 'Pan'"}),
      row({"", "", "", "", "", "", "", "NIP: 111-222-33-44 Adres: 90-001 Łódź Piotrkowska 1"}),
      row({" 2", "FVSK", "FVK 1/2024", "02-04-2024", "-10,00 zł", "-2,30 zł", "-12,30 zł", "Kowalski 'Pan'"}),
      row({"", "", "", "", "", "", "", "NIP: 111-222-33-44 Adres: 90-001 Łódź Piotrkowska 1"}),
      row({" 3", "PAS", "PA 7/2024", "10-05-2024", "270,00 zł", "32,10 zł", "302,10 zł", "Żółć Sp. z o.o."}),
      row({"", "", "", "", "", "", "", "NIP:  Adres:   "}),
      // the export invoice in zloty at its rate, as "Razem" adds it; its euro named on the row below
      row({" 4", "FVS", "FV 3/2024", "01-06-2024", "387,00 zł", "0,00 zł", "387,00 zł", "Export Ltd 'UK'"}),
      row({"", "", "", "", "90,00 EUR", "0,00 EUR", "90,00 EUR", "NIP:  Adres:   "}),
      row({" 5", "FVSK", "FVK 2/2024", "01-07-2024", "4,00 zł", "0,32 zł", "4,32 zł", "Nowak"}),
      row({"", "", "", "", "", "", "", "NIP:  Adres:   "})},
     // the export invoice's 90 EUR count 387 zł; the rate "0" of slots 2 and 5 is one row; the rows
     // add up to "Razem"
     {row({"", "Netto", "VAT", "Brutto"}), row({"Razem", "687,00", "37,50", "724,50"}),
      row({"W tym (23)", "90,00 zł", "20,70 zł", "110,70 zł"}),
      row({"W tym (0)", "387,00 zł", "0,00 zł", "387,00 zł"}),
      row({"W tym (8)", "210,00 zł", "16,80 zł", "226,80 zł"})}},
    {"SalesByValue6OfATickedCustomerAndReceiptsOnly",
     [](const FixtureIds &i) {
         ReportCriteria k = base(6);
         k.kontrahenci.tryb = WyborPozycji::Wybrane;
         k.kontrahenci.wybrane = {{u"Żółć Sp. z o.o."_s, QString(), {i.K2}}};
         // The third flag lets in the receipts, the PAS documents. Together with the ticked
         // customer it leaves PA 7/2024 alone, so "Razem" repeats that one document: 70,00 +
         // 200,00 net is 270,00.
         k.dokumenty = {false, false, true, false, false};
         return k;
     },
     2,
     {row({" 1", "PAS", "PA 7/2024", "10-05-2024", "270,00 zł", "32,10 zł", "302,10 zł", "Żółć Sp. z o.o."}),
      row({"", "", "", "", "", "", "", "NIP:  Adres:   "})},
     {row({"", "Netto", "VAT", "Brutto"}), row({"Razem", "270,00", "32,10", "302,10"}),
      row({"W tym (23)", "70,00 zł", "16,10 zł", "86,10 zł"}), row({"W tym (8)", "200,00 zł", "16,00 zł", "216,00 zł"})}},
    {"SalesByValue6WithNoDocumentKindTicked",
     [](const FixtureIds &) {
         ReportCriteria k = base(6);
         // With all five flags off no document qualifies, but this kind still prints its heading
         // row and a "Razem" of zeros; the rows by rate are what disappears.
         k.dokumenty = {false, false, false, false, false};
         return k;
     },
     2, {}, {row({"", "Netto", "VAT", "Brutto"}), row({"Razem", "0,00", "0,00", "0,00"})}},
    {"Purchases7FromTwoSuppliers",
     [](const FixtureIds &i) {
         // Several ticked suppliers are taken together. FZ 3/2024 of a third one drops out, so the
         // net of 1 178,00 in the case of kind 8 falls by its 6,00 to 1 172,00 here, and the gross
         // by 6,48 to 1 439,31.
         ReportCriteria k = base(7);
         k.kontrahenci.tryb = WyborPozycji::Wybrane;
         k.kontrahenci.wybrane = {{u"Żółć Sp. z o.o."_s, QString(), {i.K2}}, {u"Nowak"_s, QString(), {i.K3}}};
         return k;
     },
     2,
     // FZ 4 counts in its own period though corrected since: a correction counts its change in its own
     {row({" 1", "Łopata", "Ł'1", "1,00", "Szt.", "40,00 zł", "9,20 zł", "49,20 zł"}),
      row({" 2", "Mąka", "MK", "5,00", "kg", "15,00 zł", "1,20 zł", "16,20 zł"}),
      row({" 3", "Śruba 'M8'", "Ś-1", "113,00", "szt.", "1 117,00 zł", "256,91 zł", "1 373,91 zł"})},
     {row({"Ogółem netto", "1 172,00 zł"}), row({"Ogółem VAT", "267,31 zł"}), row({"Ogółem brutto", "1 439,31 zł"}),
      row({"Ogółem sztuk", "119,00"}), row({"Ogółem sztuk [kg]", "5"}), row({"Ogółem sztuk [szt.]", "113"})}},
    {"Purchases7OfACustomerGroupWithNothingBought",
     [](const FixtureIds &i) {
         ReportCriteria k = base(7);
         k.kontrahenci.tryb = WyborPozycji::Grupa;
         // A number past the fixture's own groups, used as a group that nobody belongs to. Kind 7
         // then gives neither rows nor totals, unlike kind 6, which keeps a zero "Razem".
         k.kontrahenci.grupa = i.G2 + 100;
         return k;
     },
     2, {}, {}},
    {"PurchasesByValue8", [](const FixtureIds &) { return base(8); }, 2,
     {row({" 1", "FVZ", "FZ 1/2024", "01-02-2024", "126,90 zł", "Żółć Sp. z o.o."}),
      row({"", "", "", "", "", "00-950 Warszawa Długa 2"}),
      row({" 2", "FVZ", "FZ 2/2024", "10-02-2024", "82,41 zł", "Nowak"}), row({"", "", "", "", "", "  "}),
      row({" 3", "FVZ", "FZ 3/2024", "01-03-2024", "6,48 zł", "Kowalski 'Pan'"}),
      row({"", "", "", "", "", "90-001 Łódź Piotrkowska 1"}),
      // FZ 4 counts in its own period though corrected the next year, as in the purchases of kind 7
      row({" 4", "FVZ", "FZ 4/2024", "05-03-2024", "1 230,00 zł", "Żółć Sp. z o.o."}), row({"", "", "", "", "", "  "})},
     {row({"", "Netto", "VAT", "Brutto"}), row({"Razem", "1 178,00 zł", "267,79 zł", "1 445,79 zł"}),
      row({"W tym (23)", "1 157,00 zł", "266,11 zł", "1 423,11 zł"}),
      row({"W tym (8)", "21,00 zł", "1,68 zł", "22,68 zł"})}},
    {"SalesCorrections9", [](const FixtureIds &) { return base(9); }, 2,
     {row({" 1", "Mąka", "MK", "0", "kg", "0,00 zł"}), row({" 2", "Mąka", "MK", "1", "kg", "4,32 zł"}),
      row({" 3", "Śruba 'M8'", "Ś-1", "-1", "szt.", "-12,30 zł"}), row({" 4", "Śruba 'M8'", "Ś-1", "0", "szt.", "0,00 zł"})},
     {row({"Ogółem", "-7,98 zł"})}},
    {"PurchaseCorrections10WithAPriceOnlyChange",
     [](const FixtureIds &) {
         ReportCriteria k = base(10);
         // Moves the period to the year in which these corrections are dated, because a correction
         // is listed by its own date and not by that of the purchase it corrects.
         k.okres.rok = 2025;
         return k;
     },
     2,
     // the price alone rose from 49,20 to 50,00: the row shows the value's change
     {row({" 1", "Łopata", "Ł'1", "0", "Szt.", "0,80 zł"}), row({" 2", "Śruba 'M8'", "Ś-1", "-1", "szt.", "-11,07 zł"})},
     {row({"Ogółem", "-10,27 zł"})}},
    {"Profit11OfACustomerGroup",
     [](const FixtureIds &i) {
         // Limits the profit to the customers of group G1, the buyers of FV 1, FVK 1 and FVK 2. PA
         // 7/2024 belongs to another customer, so its service Montaż must not show up.
         ReportCriteria k = base(11);
         k.kontrahenci.tryb = WyborPozycji::Grupa;
         k.kontrahenci.grupa = i.G1;
         return k;
     },
     2,
     // FV 1 with its correction FVK 1 against it, and FVK 2 of a deleted document whole
     {row({" 1", "Mąka", "MK", "2,50", "kg", "2,50 zł", "2,70 zł"}),
      row({" 2", "Śruba 'M8'", "Ś-1", "2,00", "szt.", "12,00 zł", "14,76 zł"})},
     {row({"Ogółem zysk netto", "14,50 zł"}), row({"Ogółem zysk brutto", "17,46 zł"})}},
    {"Profit11OfATickedCustomerWithServicesFirst",
     [](const FixtureIds &i) {
         ReportCriteria k = base(11);
         k.kontrahenci.tryb = WyborPozycji::Wybrane;
         // The choice goes by the id K2 and not by the printed name: lines of the export invoice
         // count here though its document shows another name. Sold without VAT, their gross profit
         // is below the net one: Mąka brings 215,00, costs 30,00 net and 32,40 gross, which leaves
         // 185,00 and 182,60.
         k.kontrahenci.wybrane = {{u"Żółć Sp. z o.o."_s, QString(), {i.K2}}};
         return k;
     },
     2,
     {row({" 1", "Montaż", "U0", "2,00", "godz", "200,00 zł", "216,00 zł"}),
      row({" 2", "", "U9", "1,00", "km", "10,00 zł", "12,30 zł"}),
      row({" 3", "Łopata", "Ł'1", "1,00", "Szt.", "20,00 zł", "24,60 zł"}),
      // the export lines' sales values in zloty at the invoice's rate
      row({" 4", "Mąka", "MK", "10,00", "kg", "185,00 zł", "182,60 zł"}),
      row({" 5", "Śruba 'M8'", "Ś-1", "4,00", "szt.", "132,00 zł", "122,80 zł"})},
     {row({"Ogółem zysk netto", "547,00 zł"}), row({"Ogółem zysk brutto", "558,30 zł"})}},
    // FV 10/2024 of warehouse 2 is not listed; the export row in zloty at its rate, as the
    // totals count it, due when it was stored due (15-06) though it keeps no days
    {"CustomersBalance12", [](const FixtureIds &) { return base(12); }, 2,
     {row({" 1", "Kowalski 'Pan'", "FVK 1/2024", "FVSK", "02-04-2024", "31,08 zł", "16-04-2024", "0,00 zł", "31,08 zł"}),
      row({" 2", "Export Ltd 'UK'", "FV 3/2024", "FVS", "01-06-2024", "387,00 zł", "15-06-2024", "86,00 zł", "301,00 zł"}),
      row({" 3", "Kowalski 'Pan'", "FP 1/2024", "FPS", "03-06-2024", "432,00 zł", "17-06-2024", "0,00 zł", "432,00 zł"}),
      row({" 4", "Nowak", "FVK 2/2024", "FVSK", "01-07-2024", "4,32 zł", "15-07-2024", "0,00 zł", "4,32 zł"})},
     {row({"Ogółem wartość", "854,40 zł"}), row({"Ogółem zapłacono", "86,00 zł"}),
      row({"Ogółem do zapłaty", "768,40 zł"})}},
    {"SuppliersBalance16", [](const FixtureIds &) { return base(16); }, 2,
     // F/9, marked corrected, is owed through its correction, as the payment completion lists it
     {row({" 1", "Nowak", "NZ/77", "FVZ", "10-02-2024", "82,41 zł", "24-02-2024", "50,00 zł", "32,41 zł"}),
      row({" 2", "Kowalski 'Pan'", "", "FVZ", "01-03-2024", "6,48 zł", "15-03-2024", "0,00 zł", "6,48 zł"})},
     {row({"Ogółem wartość", "88,89 zł"}), row({"Ogółem zapłacono", "50,00 zł"}),
      row({"Ogółem do zapłaty", "38,89 zł"})}},
    {"Buyers13OfTheFirstTickedItem",
     [](const FixtureIds &i) {
         ReportCriteria k = base(13);
         k.towary.tryb = WyborPozycji::Wybrane;
         // Two items are ticked, but the report answers for the first one alone, so no sale of
         // Mąka may enter the rows. Both lots of the first item count.
         k.towary.wybrane = {item(sruba, u"Ś-1"_s, {i.t1, i.t2}), item(u"Mąka"_s, u"MK"_s, {i.t3})};
         return k;
     },
     2, {row({" 1", "Export Ltd 'UK'", "4,00", "172,00 zł"}), row({" 2", "Kowalski 'Pan'", "2,00", "24,60 zł"})},
     {row({"Ogółem ilość", "6,00"}), row({"Ogółem wartość", "196,60 zł"})}},
    {"LargeTransactions14AboveTheAmountOnly",
     [](const FixtureIds &) {
         ReportCriteria k = base(14);
         // The limit is an amount in zloty. FV 1/2024 with its 43,38 gross stays below it and has
         // no row.
         k.kwota = cur("90");
         return k;
     },
     // the export invoice's 90 EUR are 387 zł, above the amount in zloty
     2, {row({" 1", "Export Ltd 'UK'", "387,00 zł", "387,00 zł"}), row({" 2", "Żółć Sp. z o.o.", "270,00 zł", "302,10 zł"})},
     {}},
    {"LargeTransactions14InZlotyAboveTheEuro",
     [](const FixtureIds &) {
         ReportCriteria k = base(14);
         // Shows which amount is compared: PA 7/2024 is 270,00 net and 302,10 gross and still
         // passes a limit of 300, so the gross decides.
         k.kwota = cur("300");
         return k;
     },
     2, {row({" 1", "Export Ltd 'UK'", "387,00 zł", "387,00 zł"}), row({" 2", "Żółć Sp. z o.o.", "270,00 zł", "302,10 zł"})},
     {}},
    {"LargeTransactions14LeavesOutTheEuroBelowTheAmountInZloty",
     [](const FixtureIds &) {
         ReportCriteria k = base(14);
         // Just above the export invoice's 387,00 zł, so it falls out together with the smaller
         // receipt and the report is empty, without a summary.
         k.kwota = cur("390");
         return k;
     },
     2, {}, {}},
    {"LargeTransactions14WithAFraction",
     [](const FixtureIds &) {
         ReportCriteria k = base(14);
         // The limit keeps its grosze and may come from a text with a decimal point; the outcome
         // is the same as with 90.
         k.kwota = cur("89.99");
         return k;
     },
     2, {row({" 1", "Export Ltd 'UK'", "387,00 zł", "387,00 zł"}), row({" 2", "Żółć Sp. z o.o.", "270,00 zł", "302,10 zł"})},
     {}},
    // the tax documents as the VAT register counts them: the pro forma invoice is no sale
    {"GeneralSummary15", [](const FixtureIds &) { return base(15); }, 2, {},
     {row({"", "Netto", "Brutto"}), row({"Wartość sprzedaży ", "687,00 zł", "724,50 zł"}),
      row({"Wartość sprzedaży (ceny zakupu)", "125,50 zł", "148,74 zł"}), row({""}), row({"Wartość VAT", "37,50 zł"}),
      // the net margin's ratio to the net purchase value: 561,50 / 125,50
      row({"Marża", "561,50 zł"}), row({"Marża %", "447,41"}), row({"Uzyskana gotówka", "388,10 zł"})}},
    {"GeneralSummary15OfServicesOnly",
     [](const FixtureIds &) {
         ReportCriteria k = base(15);
         // In this year the purchase value is zero, so the margin in percent has no divisor: the
         // cell must be empty, while the margin itself is the whole net of 20,00.
         k.okres.rok = 2022;
         return k;
     },
     2, {},
     {row({"", "Netto", "Brutto"}), row({"Wartość sprzedaży ", "20,00 zł", "24,60 zł"}),
      row({"Wartość sprzedaży (ceny zakupu)", "0,00 zł", "0,00 zł"}), row({""}), row({"Wartość VAT", "4,60 zł"}),
      row({"Marża", "20,00 zł"}), row({"Marża %", ""}), row({"Uzyskana gotówka", "24,60 zł"})}},
    {"GeneralSummary15OfAnEmptyPeriod",
     [](const FixtureIds &) {
         ReportCriteria k = base(15);
         // A year without documents gives no summary rows at all, not a table of zeros. The
         // warehouse test further down relies on this to tell whether kind 15 found anything.
         k.okres.rok = 2021;
         return k;
     },
     2, {}, {}},
};

// The generator takes the names from the table; without it the tests would be numbered, and
// inserting a case would shift the number of each later one.
INSTANTIATE_TEST_SUITE_P(Table, ReportKinds, ::testing::ValuesIn(kindCases),
                         [](const ::testing::TestParamInfo<KindCase> &p) { return std::string(p.param.name); });

} // namespace

namespace {

// For tests that store their own few lots and documents instead of the shared company. Their
// expected lists hold just those, so the base fixture has to start without goods or documents of
// its own.
class ReportValues : public ReportTest { };

// Both lines of one sale add up into one row; the second has neither a gross value nor a purchase
// value, and each must count as zero.
TEST_F(ReportValues, AValueThatCannotBeReadCountsZeroNotThePreviousLines)
{
    const qint32 lot = rows->towar(u"Kawa"_s, u"K1"_s, u"szt."_s, "5");
    // The two amounts are taken as QVariant, not as text, so that a line can be stored with an
    // empty value in either column.
    const auto line = [&](const QVariant &brutto, const QVariant &zakup) {
        return platform::db::FieldValues{{u"NAZWA"_s, u"Kawa"_s},
                                         {u"INDEKS"_s, u"K1"_s},
                                         {u"NR_TOWARU"_s, lot},
                                         {u"ILOSC"_s, money("1")},
                                         {u"JM"_s, u"szt."_s},
                                         {u"W_CENA_SPRZEDAZY_N"_s, money("10")},
                                         {u"W_VAT_WARTOSC"_s, money("2.3")},
                                         {u"W_CENA_SPRZEDAZY_B"_s, brutto},
                                         {u"WARTOSC_CENA_ZAKUPU_N"_s, zakup}};
    };
    // The line without values comes second on purpose: a value left over from the line before
    // could not show if it were the first.
    rows->sprzedaz({{u"DATA_DOKUMENTU"_s, QDate(2024, 1, 2)}},
                   {line(money("12.3"), money("7")), line(QVariant(), QVariant())});
    const common::ReportRows out = wypelnij(criteriaOf(5));
    // Gross is 12,30 + 0 = 12,30 and profit (10 - 7) + (10 - 0) = 13,00. Had the first line's
    // values been carried over, the row would read 24,60 and 6,00.
    EXPECT_EQ(texts(out.wiersze), Cells{row({" 1", "Kawa", "K1", "2,00", "szt.", "12,30 zł", "13,00 zł"})});
}

// A lot is valued at its four-decimal price, shown with those decimals, and the value rounded to
// the grosz; the totals are the sums of the values shown. Internal documents' lines the same.
TEST_F(ReportValues, StockIsValuedAtTheWholePriceAndRoundedOnce)
{
    // Every call stores a separate lot of the same goods. The stock report must keep them as two
    // rows, because each lot has its own price.
    const auto lot = [&](const char *ilosc, const char *netto, const char *brutto) {
        rows->towar(u"Kawa"_s, u"K1"_s, u"szt."_s, ilosc,
                    {{u"CENA_ZAKUPU_N"_s, money(netto)}, {u"CENA_ZAKUPU_B"_s, money(brutto)}});
    };
    // A quantity large enough to make the fourth decimal matter: 1500 x 1,3333 is 1 999,95, while
    // a price cut to 1,33 would give 1 995,00.
    lot("1500", "1.3333", "1.64");
    lot("25", "1", "1.23");
    // The price cell has at least two decimals and more where the stored price has them, hence
    // "1,3333 zł" beside "1,00 zł".
    EXPECT_EQ(texts(wypelnij(criteriaOf(0)).wiersze),
              (Cells{row({" 1", "Kawa", "K1", "1 500,00", "szt.", "1,3333 zł", "1 999,95 zł", "2 460,00 zł"}),
                     row({" 2", "Kawa", "K1", "25,00", "szt.", "1,00 zł", "25,00 zł", "30,75 zł"})}));
    // The first two summary rows are the money totals; the quantity rows that follow them are not
    // part of this check.
    EXPECT_EQ(texts(wypelnij(criteriaOf(0)).podsumowania).mid(0, 2),
              (Cells{row({"Ogółem netto", "2 024,95 zł"}), row({"Ogółem brutto", "2 490,75 zł"})}));

    const auto line = [](const char *cena) {
        return platform::db::FieldValues{{u"NAZWA"_s, u"Kawa"_s}, {u"INDEKS"_s, u"K1"_s}, {u"ILOSC"_s, money("1")},
                                         {u"JM"_s, u"szt."_s}, {u"CENA_ZAKUPU_N"_s, money(cena)}};
    };
    // The document is stored without a kind and is expected in report 3, so the helper's default
    // must be an internal receipt. Its two equal lines stay two rows and are not added up into
    // one.
    rows->wewnetrzny({{u"DATA_DOKUMENTU"_s, QDate(2024, 1, 2)}}, {line("0.3333"), line("0.3333")});
    const common::ReportRows pw = wypelnij(criteriaOf(3));
    EXPECT_EQ(texts(pw.wiersze), (Cells{row({" 1", "Kawa", "K1", "1,00", "szt.", "0,3333 zł", "0,33 zł"}),
                                        row({" 2", "Kawa", "K1", "1,00", "szt.", "0,3333 zł", "0,33 zł"})}));
    // Each line is rounded before the sum: 0,33 + 0,33 = 0,66. Adding first would give 0,6666 and
    // so 0,67, a total that does not match the rows above it.
    EXPECT_EQ(texts(pw.podsumowania), Cells{row({"Ogółem", "0,66 zł"})});
}

// At purchase prices a row's gross value is what its lot holds: 16 at 3,33 net and 3,50 gross is
// 53,28 net and 16 x 3,50 = 56,00 gross (not 55,94, the net with 5 % of VAT), as the lots' records
// give it. At a price level's selling prices it is its net value and the VAT on it at the sale rate.
TEST_F(ReportValues, StockGrossIsWhatTheLotsHoldAndASellingRowsNetAndItsVat)
{
    // The purchase rate is 5 % and the selling rate 23 %, and neither stored gross price is
    // exactly its net with the VAT added, so each way of reaching the gross gives a different
    // number.
    rows->towar(u"Cukier"_s, u"C1"_s, u"kg"_s, "16",
                {{u"CENA_ZAKUPU_N"_s, money("3.33")}, {u"CENA_ZAKUPU_B"_s, money("3.5")}, {u"VAT_Z"_s, u"5"_s},
                 {u"CENA_SN_1"_s, money("4.07")}, {u"CENA_SB_1"_s, money("5.01")}, {u"VAT_S"_s, u"23"_s}});
    // The rate "zw" is not a number and must count as no VAT: at the selling price 3 x 2,00 is
    // 6,00 both net and gross. At purchase prices the gross is still the lot's own 3 x 2,00 = 6,00
    // against 4,50 net.
    rows->towar(u"Zwolniony"_s, u"Z1"_s, u"szt."_s, "3",
                {{u"CENA_ZAKUPU_N"_s, money("1.5")}, {u"CENA_ZAKUPU_B"_s, money("2")}, {u"VAT_Z"_s, u"zw"_s},
                 {u"CENA_SN_1"_s, money("2")}, {u"CENA_SB_1"_s, money("2")}, {u"VAT_S"_s, u"zw"_s}});
    const struct {
        qint16 kind;
        Cells rows;
    } cases[] = {
        {0,
         {row({" 1", "Cukier", "C1", "16,00", "kg", "3,33 zł", "53,28 zł", "56,00 zł"}),
          row({" 2", "Zwolniony", "Z1", "3,00", "szt.", "1,50 zł", "4,50 zł", "6,00 zł"})}},
        // 65,12 net at 23 %: 14,9776 of VAT, 80,10 gross where 16 x 5,01 is 80,16
        {1,
         {row({" 1", "Cukier", "C1", "16,00", "kg", "4,07 zł", "65,12 zł", "80,10 zł"}),
          row({" 2", "Zwolniony", "Z1", "3,00", "szt.", "2,00 zł", "6,00 zł", "6,00 zł"})}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        ReportCriteria k = criteriaOf(c.kind);
        // Set for both kinds, though just kind 1 reads it: the rows of kind 0 must stay at the
        // purchase prices 3,33 and 1,50.
        k.cennik = 1;
        const common::ReportRows out = wypelnij(k);
        EXPECT_EQ(texts(out.wiersze), c.rows);
        // The second summary row is the gross total, again the sum of the rows: 56,00 + 6,00 for
        // kind 0 and 80,10 + 6,00 for kind 1. Since value() gives an empty row when there is none,
        // a missing summary fails here instead of stopping the program.
        EXPECT_EQ(texts(out.podsumowania).value(1), row({"Ogółem brutto", c.kind == 0 ? "62,00 zł" : "86,10 zł"}));
    }
}

// A correction's row is valued as its line's gross value less the corrected line's, each
// document's in zloty at its own rate: a change of the price alone shows too.
TEST_F(ReportValues, ASalesCorrectionRowIsTheChangeOfTheLinesValue)
{
    const qint32 lot = rows->towar(u"Kawa"_s, u"K1"_s, u"szt."_s, "5");
    // The price and the line's value are given separately, and it is from the values that the
    // report must take the difference.
    const auto line = [&](const char *ilosc, const char *cena, const char *wartosc) {
        return platform::db::FieldValues{{u"NAZWA"_s, u"Kawa"_s},       {u"INDEKS"_s, u"K1"_s},
                                         {u"NR_TOWARU"_s, lot},         {u"ILOSC"_s, money(ilosc)},
                                         {u"JM"_s, u"szt."_s},          {u"CENA_SPRZEDAZY_B"_s, money(cena)},
                                         {u"W_CENA_SPRZEDAZY_B"_s, money(wartosc)}};
    };
    // KURS holds the rate in hundredths: 430 stands for 4,30 zł to the euro.
    const auto inEuro = [](const char *kurs) {
        return platform::db::FieldValues{{u"EKSPORT"_s, 1}, {u"SYMBOL"_s, u"EUR"_s}, {u"KURS"_s, money(kurs)}};
    };
    // Each case pairs a sale with its correction. The first pair of field sets belongs to the sale
    // and the second to the correction, so that the two documents can carry different rates; an
    // empty set leaves a plain sale in zloty.
    const struct {
        const char *name;
        platform::db::FieldValues sale, saleLine, correction, correctionLine;
        const char *change, *value;
    } cases[] = {
        {"the price alone", {}, line("2", "10", "20"), {}, line("2", "9", "18"), "0", "-2,00 zł"},
        {"the quantity alone", {}, line("2", "10", "20"), {}, line("3", "10", "30"), "1", "10,00 zł"},
        {"both", {}, line("2", "10", "20"), {}, line("1", "12", "12"), "-1", "-8,00 zł"},
        // 18 EUR at 4,40 less 20 EUR at 4,30
        {"an export sale in euro at two rates", inEuro("430"), line("2", "10", "20"), inEuro("440"),
         line("2", "9", "18"), "0", "-6,80 zł"},
    };
    // In the export case the two values are converted before they are subtracted: 18 x 4,40 =
    // 79,20 less 20 x 4,30 = 86,00 is -6,80. Converting the difference of -2 EUR at a single rate
    // would give -8,80 or -8,60.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and the report lists each correction of the period, so the
        // documents and lines of the case before have to go first. The lot stays, because the
        // lines of every case refer to it.
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        db().execute(u"DELETE FROM listy_towarowe_sprzedazy"_s);
        // The id that comes back is what ties the correction to this sale, so the sale must be
        // stored first.
        const qint32 sale = rows->sprzedaz(
            c.sale + platform::db::FieldValues{{u"DATA_DOKUMENTU"_s, QDate(2024, 1, 2)}}, {c.saleLine});
        rows->sprzedaz(c.correction
                           + platform::db::FieldValues{{u"RODZAJ"_s, u"FVSK"_s},
                                                       {u"DATA_DOKUMENTU"_s, QDate(2024, 1, 3)},
                                                       {u"KOREKTA_DO_DOKUMENTU"_s, sale}},
                       {c.correctionLine});
        const common::ReportRows out = wypelnij(criteriaOf(9));
        // Exactly one row is expected, even where the quantity changed by 0: a change of the price
        // alone must not be dropped as if nothing had happened.
        EXPECT_EQ(texts(out.wiersze), Cells{row({" 1", "Kawa", "K1", c.change, "szt.", c.value})});
        EXPECT_EQ(texts(out.podsumowania), Cells{row({"Ogółem", c.value})});
    }
}

// A month of corrections: the rate they lowered keeps its negative row, a rate that no slot of
// the settings holds has its own row, and the rows add up to "Razem".
TEST_F(ReportValues, SalesByValueRowsByRateAddUpToTheTotal)
{
    // Fills two of a document's rate slots: the first always at 23 %, the third at the rate given.
    // The document's own totals are the sums of both, as otherwise "Razem" and the rows by rate
    // could not agree.
    const auto amounts = [](const char *n1, const char *v1, const char *b1, const QString &rate3, const char *n3,
                            const char *v3, const char *b3) {
        const Currency n = cur(n1) + cur(n3), v = cur(v1) + cur(v3), b = cur(b1) + cur(b3);
        return platform::db::FieldValues{{u"WARTOSC_NETTO"_s, QVariant::fromValue(n)},
                                         {u"WARTOSC_VAT"_s, QVariant::fromValue(v)},
                                         {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(b)},
                                         {u"VAT1"_s, u"23"_s},
                                         {u"NETTO1"_s, money(n1)},
                                         {u"VAT1_W"_s, money(v1)},
                                         {u"BRUTTO1"_s, money(b1)},
                                         {u"VAT3"_s, rate3},
                                         {u"NETTO3"_s, money(n3)},
                                         {u"VAT3_W"_s, money(v3)},
                                         {u"BRUTTO3"_s, money(b3)}};
    };
    // Dated in December 2023, outside the report's year, so the sale itself adds nothing; it is
    // there to be subtracted from by the January correction.
    const qint32 sale = rows->sprzedaz(amounts("100", "23", "123", u"8"_s, "50", "4", "54")
                                           + platform::db::FieldValues{{u"DATA_DOKUMENTU"_s, QDate(2023, 12, 5)}},
                                       {});
    // Against the sale the 23 % slot falls from 100 to 60 net, a change of -40,00, with -9,20 of
    // VAT. The 8 % slot is the same on both documents, so its change is zero and no row for that
    // rate is expected.
    rows->sprzedaz(amounts("60", "13,8", "73,8", u"8"_s, "50", "4", "54")
                       + platform::db::FieldValues{{u"RODZAJ"_s, u"FVSK"_s},
                                                   {u"DATA_DOKUMENTU"_s, QDate(2024, 1, 3)},
                                                   {u"KOREKTA_DO_DOKUMENTU"_s, sale}},
                   {});
    // The 7 % rate sits in the slot that held 8 % on the other documents, so the rows have to go
    // by the rate written in the slot and not by the slot's position.
    rows->sprzedaz(amounts("0", "0", "0", u"7"_s, "10", "0,7", "10,7")
                       + platform::db::FieldValues{{u"DATA_DOKUMENTU"_s, QDate(2024, 1, 4)}},
                   {});
    const common::ReportRows out = wypelnij(criteriaOf(6));
    // The two rate rows add up to the total in each column: -40,00 + 10,00 = -30,00, -9,20 + 0,70
    // = -8,50 and -49,20 + 10,70 = -38,50.
    EXPECT_EQ(texts(out.podsumowania),
              (Cells{row({"", "Netto", "VAT", "Brutto"}), row({"Razem", "-30,00", "-8,50", "-38,50"}),
                     row({"W tym (23)", "-40,00 zł", "-9,20 zł", "-49,20 zł"}),
                     row({"W tym (7)", "10,00 zł", "0,70 zł", "10,70 zł"})}));
}

// A correction may have more lines than the document it corrects. Such a line has nothing to be
// compared with and counts whole.
TEST_F(ReportValues, ACorrectionOfAServiceWithoutTheCorrectedLineCountsThatSideZero)
{
    rows->usluga(u"Naprawa"_s, u"N1"_s, u"h"_s, "50", "61.5", u"23"_s);
    // USLUGA_JEST marks the line as a service, and it carries no NR_TOWARU because no lot stands
    // behind it. The VAT is zero, so the gross equals the net.
    const auto line = [](const char *ilosc, const char *netto) {
        return platform::db::FieldValues{{u"USLUGA_NAZWA"_s, u"Naprawa"_s},
                                         {u"INDEKS"_s, u"N1"_s},
                                         {u"USLUGA_JEST"_s, true},
                                         {u"ILOSC"_s, money(ilosc)},
                                         {u"JM"_s, u"h"_s},
                                         {u"W_CENA_SPRZEDAZY_N"_s, money(netto)},
                                         {u"W_VAT_WARTOSC"_s, money("0")},
                                         {u"W_CENA_SPRZEDAZY_B"_s, money(netto)},
                                         {u"WARTOSC_CENA_ZAKUPU_N"_s, money("0")}};
    };
    const qint32 sale = rows->sprzedaz({{u"DATA_DOKUMENTU"_s, QDate(2024, 1, 2)}}, {line("1", "50")});
    // the correction adds a second hour: its first line meets the sale's, its second none
    rows->sprzedaz(
        {{u"RODZAJ"_s, u"FVSK"_s}, {u"DATA_DOKUMENTU"_s, QDate(2024, 1, 3)}, {u"KOREKTA_DO_DOKUMENTU"_s, sale}},
        {line("1", "50"), line("1", "40")});
    ReportCriteria k = criteriaOf(5);
    k.uslugi = true;
    // The sale gives 1 h and 50,00; the correction's first line changes nothing and its second
    // adds 1 h and 40,00. That makes 2 h and 90,00, all of it profit, as the purchase value is
    // zero.
    EXPECT_EQ(texts(wypelnij(k).wiersze),
              Cells{row({" 1", "Naprawa", "N1", "2,00", "h", "90,00 zł", "90,00 zł"})});
}

} // namespace

namespace {

// One item sold and bought in 2024: an invoice, an invoice of 8 pieces corrected the next month
// to 6, a receipt to a buyer outside the customer list, a purchase from a supplier outside it
// corrected the next month from 20 pieces to 18, and a purchase from a supplier deleted since.
class CorrectedDocuments : public ReportTest {
protected:
    void SetUp() override
    {
        // Must run first: the database and the rows helper used below come from the base set-up.
        ReportTest::SetUp();
        kowalski = rows->kontrahent(u"Kowalski"_s);
        lot = rows->towar(u"Kawa"_s, u"K1"_s, u"szt."_s, "20");
        // The amounts are for the whole line. The prices per piece are the same throughout, 3,00
        // net sold and 2,10 net bought, so a net profit can be checked as 0,90 times the quantity:
        // 17 pieces give 15,30.
        const auto sold = [&](const char *ilosc, const char *netto, const char *vat, const char *brutto,
                              const char *zakupN, const char *zakupB) {
            return platform::db::FieldValues{
                {u"NAZWA"_s, u"Kawa"_s},          {u"INDEKS"_s, u"K1"_s},
                {u"NR_TOWARU"_s, lot},            {u"ILOSC"_s, money(ilosc)},
                {u"JM"_s, u"szt."_s},             {u"W_CENA_SPRZEDAZY_N"_s, money(netto)},
                {u"W_VAT_WARTOSC"_s, money(vat)}, {u"W_CENA_SPRZEDAZY_B"_s, money(brutto)},
                {u"WARTOSC_CENA_ZAKUPU_N"_s, money(zakupN)}, {u"WARTOSC_CENA_ZAKUPU_B"_s, money(zakupB)}};
        };
        // Same pattern for purchases, in the purchase columns and without a cost to compare with.
        // The first two documents buy at 2,10 a piece, the last one at 10,00.
        const auto bought = [&](const char *ilosc, const char *netto, const char *vat, const char *brutto) {
            return platform::db::FieldValues{{u"NAZWA"_s, u"Kawa"_s},          {u"INDEKS"_s, u"K1"_s},
                                             {u"NR_TOWARU"_s, lot},            {u"ILOSC"_s, money(ilosc)},
                                             {u"JM"_s, u"szt."_s},             {u"W_CENA_ZAKUPU_N"_s, money(netto)},
                                             {u"W_VAT_WARTOSC"_s, money(vat)}, {u"W_CENA_ZAKUPU_B"_s, money(brutto)}};
        };
        // The partner is stored twice, as an id and as a name on the document. An id of 0 or one
        // without a customer record still leaves the name, which the reports can then print.
        const auto doc = [](const QVariant &klient, const QString &nazwa, const QString &rodzaj, const QString &numer,
                            QDate data, const char *brutto) {
            return platform::db::FieldValues{{u"NR_KLIENTA"_s, klient},        {u"KLIENT_NAZWA"_s, nazwa},
                                             {u"RODZAJ"_s, rodzaj},            {u"NR_ROZSZERZENIE"_s, numer},
                                             {u"DATA_DOKUMENTU"_s, data},      {u"DATA_PLATNOSCI"_s, data.addDays(14)},
                                             {u"WARTOSC_BRUTTO"_s, money(brutto)}};
        };
        rows->sprzedaz(doc(kowalski, u"Kowalski"_s, u"FVS"_s, u"FV 1/2024"_s, QDate(2024, 1, 10), "18.45"),
                       {sold("5", "15", "3.45", "18.45", "10.5", "12.92")});
        // KORYGOWANY marks the invoice as corrected. Line reports still count it in January,
        // whereas the unpaid sales must show its correction in its place.
        const qint32 corrected = rows->sprzedaz(
            doc(kowalski, u"Kowalski"_s, u"FVS"_s, u"FV 2/2024"_s, QDate(2024, 1, 12), "29.52")
                + platform::db::FieldValues{{u"KORYGOWANY"_s, true}},
            {sold("8", "24", "5.52", "29.52", "16.8", "20.66")});
        // the correction is stored due when the invoice it corrects is, 26-01, not 14 days after its date
        platform::db::FieldValues korekta = doc(kowalski, u"Kowalski"_s, u"FVSK"_s, u"FVK 1/2024"_s,
                                                QDate(2024, 2, 5), "22.14")
            + platform::db::FieldValues{{u"KOREKTA_DO_DOKUMENTU"_s, corrected}};
        // doc() put in the correction's date and 14 days, 19 February; the entry is overwritten
        // with 26 January, the due date that the unpaid sales have to print.
        for (auto &[kolumna, wartosc] : korekta)
            if (kolumna == u"DATA_PLATNOSCI"_s)
                wartosc = QDate(2024, 1, 26);
        // A correction holds the state after the change, 6 pieces, and not the difference. The
        // reports have to work out 6 - 8 = -2 themselves.
        rows->sprzedaz(korekta, {sold("6", "18", "4.14", "22.14", "12.6", "15.5")});
        // Buyer id 0 is nobody on the customer list. The receipt counts in the whole company's
        // reports and drops out as soon as customers are ticked.
        rows->sprzedaz(doc(0, u"Klient spoza listy"_s, u"PAS"_s, u"PA 1/2024"_s, QDate(2024, 1, 20), "22.14"),
                       {sold("6", "18", "4.14", "22.14", "12.6", "15.5")});
        const qint32 purchase =
            rows->zakup(doc(0, u"Hurtownia spoza listy"_s, u"FVZ"_s, u"FZ 1/2024"_s, QDate(2024, 1, 5), "51.66")
                            + platform::db::FieldValues{{u"KORYGOWANY"_s, true}},
                        {bought("20", "42", "9.66", "51.66")});
        // Brings the purchase from 20 pieces down to 18: -2 pieces, 37,80 - 42,00 = -4,20 net and
        // 46,49 - 51,66 = -5,17 gross in February.
        rows->zakup(doc(0, u"Hurtownia spoza listy"_s, u"FVZK"_s, u"FZK 1/2024"_s, QDate(2024, 2, 1), "46.49")
                        + platform::db::FieldValues{{u"KOREKTA_DO_DOKUMENTU"_s, purchase}},
                    {bought("18", "37.8", "8.69", "46.49")});
        // No customer record has the id 777. The part payment of 5,00 on 12,30 leaves 7,30 owed,
        // and the suppliers' balance prints the supplier's own number D/1 instead of FZ 2/2024.
        rows->zakup(doc(777, u"Dostawca usunięty"_s, u"FVZ"_s, u"FZ 2/2024"_s, QDate(2024, 3, 1), "12.3")
                        + platform::db::FieldValues{{u"NR_DOKUMENTU_DOSTAWCY"_s, u"D/1"_s},
                                                    {u"ILE_ZAPLACONO"_s, money("5")}},
                    {bought("1", "10", "2.3", "12.3")});
    }

    // Filled by SetUp and read by the tests to tick the customer and the item; they are ids of the
    // current test's database and are not kept between tests.
    qint32 kowalski = 0, lot = 0;
};

// One report over the fixture's documents: the kind, the period and the choice of customers on one
// side, the rows on the other. Summaries are left to the next test.
struct CorrectedCase {
    const char *name;
    qint16 kind;
    int month; // 0: the whole year
    // True ticks the one customer on the list. That leaves out the receipt with buyer id 0: the
    // profit of the year falls from 17 pieces to 5 + 8 - 2 = 11.
    bool onlyKowalski;
    Cells rows;
};

// Each document counts in its own period, a correction by what it changed; a buyer or supplier
// outside the customer list counts unless the choice names customers.
TEST_F(CorrectedDocuments, EveryReportOfLinesCountsACorrectionByWhatItChanged)
{
    // The months must add up to the year. January sells 5 + 8 + 6 = 19 pieces, February changes
    // that by -2, and the year has 17; the gross profits go the same way, 21,03 - 2,22 = 18,81.
    const CorrectedCase cases[] = {
        {"profit of the year", 11, 0, false, {row({" 1", "Kawa", "K1", "17,00", "szt.", "15,30 zł", "18,81 zł"})}},
        {"profit of January", 11, 1, false, {row({" 1", "Kawa", "K1", "19,00", "szt.", "17,10 zł", "21,03 zł"})}},
        {"profit of February", 11, 2, false, {row({" 1", "Kawa", "K1", "-2,00", "szt.", "-1,80 zł", "-2,22 zł"})}},
        {"profit of a ticked customer", 11, 0, true, {row({" 1", "Kawa", "K1", "11,00", "szt.", "9,90 zł", "12,17 zł"})}},
        {"sales of the year", 5, 0, false, {row({" 1", "Kawa", "K1", "17,00", "szt.", "62,73 zł", "15,30 zł"})}},
        {"buyers of January", 13, 1, false,
         {row({" 1", "Klient spoza listy", "6,00", "22,14 zł"}), row({" 2", "Kowalski", "13,00", "47,97 zł"})}},
        {"buyers of February", 13, 2, false, {row({" 1", "Kowalski", "-2,00", "-7,38 zł"})}},
        {"purchases of the year", 7, 0, false,
         {row({" 1", "Kawa", "K1", "19,00", "szt.", "47,80 zł", "10,99 zł", "58,79 zł"})}},
        {"purchases of February", 7, 2, false,
         {row({" 1", "Kawa", "K1", "-2,00", "szt.", "-4,20 zł", "-0,97 zł", "-5,17 zł"})}},
        // FV 2/2024 of January, corrected in February, is owed in January through its correction,
        // due when the correction was stored due
        {"unpaid sales of January", 12, 1, false,
         {row({" 1", "Kowalski", "FV 1/2024", "FVS", "10-01-2024", "18,45 zł", "24-01-2024", "0,00 zł", "18,45 zł"}),
          row({" 2", "Kowalski", "FVK 1/2024", "FVSK", "05-02-2024", "22,14 zł", "26-01-2024", "0,00 zł",
               "22,14 zł"}),
          row({" 3", "Klient spoza listy", "PA 1/2024", "PAS", "20-01-2024", "22,14 zł", "03-02-2024", "0,00 zł",
               "22,14 zł"})}},
        {"unpaid sales of February", 12, 2, false, {}},
        {"unpaid sales of the year", 12, 0, false,
         {row({" 1", "Kowalski", "FV 1/2024", "FVS", "10-01-2024", "18,45 zł", "24-01-2024", "0,00 zł", "18,45 zł"}),
          row({" 2", "Kowalski", "FVK 1/2024", "FVSK", "05-02-2024", "22,14 zł", "26-01-2024", "0,00 zł",
               "22,14 zł"}),
          row({" 3", "Klient spoza listy", "PA 1/2024", "PAS", "20-01-2024", "22,14 zł", "03-02-2024", "0,00 zł",
               "22,14 zł"})}},
        {"unpaid purchases of March", 16, 3, false,
         {row({" 1", "Dostawca usunięty", "D/1", "FVZ", "01-03-2024", "12,30 zł", "15-03-2024", "5,00 zł",
               "7,30 zł"})}},
    };
    // The reports just read, so all cases run on the one set of documents without clearing
    // anything in between.
    for (const CorrectedCase &c : cases) {
        SCOPED_TRACE(c.name);
        ReportCriteria k = criteriaOf(c.kind);
        // Zero leaves the period as criteriaOf made it, a whole year. For a month both fields are
        // needed, because rodzaj decides whether miesiac is looked at.
        if (c.month != 0) {
            k.okres.rodzaj = common::ReportPeriod::Miesiac;
            k.okres.miesiac = c.month;
        }
        if (c.onlyKowalski) {
            k.kontrahenci.tryb = WyborPozycji::Wybrane;
            k.kontrahenci.wybrane = {{u"Kowalski"_s, QString(), {kowalski}}};
        }
        // Kind 13 lists the buyers of one item, so it must be told which; the other kinds here run
        // over all goods.
        if (c.kind == 13) {
            k.towary.tryb = WyborPozycji::Wybrane;
            k.towary.wybrane = {{u"Kawa"_s, u"K1"_s, {lot}}};
        }
        EXPECT_EQ(texts(wypelnij(k).wiersze), c.rows);
    }
}

// The summary, the purchases by document and the large sales documents count the same way: the
// document corrected the next month in its own month, the correction by what it changed.
TEST_F(CorrectedDocuments, TheSummaryPurchasesByDocumentAndLargeDocumentsCountACorrectionByWhatItChanged)
{
    // each document's net and VAT, all at 23 %
    for (const auto &[tabela, numer, netto, vat] :
         {std::tuple{"dokumenty_sprzedazy", "FV 1/2024", "15", "3.45"}, {"dokumenty_sprzedazy", "FV 2/2024", "24", "5.52"},
          {"dokumenty_sprzedazy", "FVK 1/2024", "18", "4.14"}, {"dokumenty_sprzedazy", "PA 1/2024", "18", "4.14"},
          {"dokumenty_zakupu", "FZ 1/2024", "42", "9.66"}, {"dokumenty_zakupu", "FZK 1/2024", "37.8", "8.69"},
          {"dokumenty_zakupu", "FZ 2/2024", "10", "2.3"}})
        db().execute(u"UPDATE %1 SET WARTOSC_NETTO = ?, WARTOSC_VAT = ?, VAT1 = '23', NETTO1 = ?, VAT1_W = ?, "
                     u"BRUTTO1 = WARTOSC_BRUTTO WHERE NR_ROZSZERZENIE = ?"_s.arg(QString::fromLatin1(tabela)),
                     {money(netto), money(vat), money(netto), money(vat), QString::fromLatin1(numer)});
    // January's margin is 57,00 - 39,90 = 17,10, and 17,10 / 39,90 is 42,86 %. February has just
    // the correction, so its sale, cost and margin are negative, but -1,80 / -4,20 is again 42,86
    // %.
    const struct {
        const char *name;
        qint16 kind;
        int month;
        Cells rows, summaries;
    } cases[] = {
        {"summary of January", 15, 1, {},
         {row({"", "Netto", "Brutto"}), row({"Wartość sprzedaży ", "57,00 zł", "70,11 zł"}),
          row({"Wartość sprzedaży (ceny zakupu)", "39,90 zł", "49,08 zł"}), row({""}), row({"Wartość VAT", "13,11 zł"}),
          row({"Marża", "17,10 zł"}), row({"Marża %", "42,86"}), row({"Uzyskana gotówka", "0,00 zł"})}},
        {"summary of February", 15, 2, {},
         {row({"", "Netto", "Brutto"}), row({"Wartość sprzedaży ", "-6,00 zł", "-7,38 zł"}),
          row({"Wartość sprzedaży (ceny zakupu)", "-4,20 zł", "-5,16 zł"}), row({""}), row({"Wartość VAT", "-1,38 zł"}),
          row({"Marża", "-1,80 zł"}), row({"Marża %", "42,86"}), row({"Uzyskana gotówka", "0,00 zł"})}},
        {"purchases by document of January", 8, 1,
         {row({" 1", "FVZ", "FZ 1/2024", "05-01-2024", "51,66 zł", "Hurtownia spoza listy"}), row({"", "", "", "", "", "  "})},
         {row({"", "Netto", "VAT", "Brutto"}), row({"Razem", "42,00 zł", "9,66 zł", "51,66 zł"}),
          row({"W tym (23)", "42,00 zł", "9,66 zł", "51,66 zł"})}},
        {"purchases by document of February", 8, 2,
         {row({" 1", "FVZK", "FZK 1/2024", "01-02-2024", "-5,17 zł", "Hurtownia spoza listy"}),
          row({"", "", "", "", "", "  "})},
         {row({"", "Netto", "VAT", "Brutto"}), row({"Razem", "-4,20 zł", "-0,97 zł", "-5,17 zł"}),
          row({"W tym (23)", "-4,20 zł", "-0,97 zł", "-5,17 zł"})}},
        {"large documents of January", 14, 1,
         {row({" 1", "Klient spoza listy", "18,00 zł", "22,14 zł"}), row({" 2", "Kowalski", "24,00 zł", "29,52 zł"})},
         {}},
        {"large documents of February", 14, 2, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReportCriteria k = criteriaOf(c.kind);
        k.okres.rodzaj = common::ReportPeriod::Miesiac;
        k.okres.miesiac = c.month;
        // Meant for kind 14: FV 1/2024 at 18,45 gross falls below it, and in February the
        // correction counts as -7,38 and not as its stored 22,14, so nothing is listed. The other
        // kinds ignore it: the January summary includes FV 1/2024 and the purchases show -5,17.
        k.kwota = cur("20");
        const common::ReportRows out = wypelnij(k);
        EXPECT_EQ(texts(out.wiersze), c.rows);
        EXPECT_EQ(texts(out.podsumowania), c.summaries);
    }
}

} // namespace

namespace {

// Every report holds the documents of the warehouse it is run from, by the warehouse each
// document names, as the warehouse's payment completion lists them: a company whose documents
// are all of warehouse 2 shows nothing from warehouse 1 and something from warehouse 2.
TEST_F(ReportValues, EveryReportHoldsTheDocumentsOfItsOwnWarehouseAlone)
{
    // Added to the lot and, through doc, to each document. Everything that can belong to a
    // warehouse is thus in the second one, and the first has nothing to show.
    const platform::db::FieldValues drugi{{u"NR_MAGAZYNU"_s, 2}};
    const qint32 klient = rows->kontrahent(u"Kowalski"_s);
    const qint32 lot = rows->towar(u"Kawa"_s, u"K1"_s, u"szt."_s, "5", drugi);
    rows->usluga(u"Montaż"_s, u"U0"_s, u"godz"_s, "100", "123", u"23"_s);
    // The part common to sold and bought lines. The sale columns and the purchase columns are
    // added separately below, because each side's reports read their own.
    const platform::db::FieldValues item{{u"NAZWA"_s, u"Kawa"_s},   {u"INDEKS"_s, u"K1"_s},
                                         {u"NR_TOWARU"_s, lot},      {u"ILOSC"_s, money("1")},
                                         {u"JM"_s, u"szt."_s},       {u"W_VAT_WARTOSC"_s, money("2.3")}};
    const platform::db::FieldValues goods = item
        + platform::db::FieldValues{{u"CENA_SPRZEDAZY_B"_s, money("12.3")},
                                    {u"W_CENA_SPRZEDAZY_N"_s, money("10")},
                                    {u"W_CENA_SPRZEDAZY_B"_s, money("12.3")},
                                    {u"WARTOSC_CENA_ZAKUPU_N"_s, money("7")},
                                    {u"WARTOSC_CENA_ZAKUPU_B"_s, money("8.61")}};
    const platform::db::FieldValues bought = item
        + platform::db::FieldValues{{u"CENA_ZAKUPU_B"_s, money("12.3")},
                                    {u"W_CENA_ZAKUPU_N"_s, money("10")},
                                    {u"W_CENA_ZAKUPU_B"_s, money("12.3")}};
    // Added after a line that already has ILOSC 1, so the column is named twice with this value
    // last. It serves the corrections of both the sale and the purchase.
    const platform::db::FieldValues twoOfThem{{u"ILOSC"_s, money("2")}};
    const platform::db::FieldValues service{{u"USLUGA_NAZWA"_s, u"Montaż"_s}, {u"INDEKS"_s, u"U0"_s},
                                            {u"USLUGA_JEST"_s, true},        {u"ILOSC"_s, money("1")},
                                            {u"W_CENA_SPRZEDAZY_N"_s, money("100")},
                                            {u"W_CENA_SPRZEDAZY_B"_s, money("123")}};
    // One date for all documents, inside the period of the criteria, so that an empty report can
    // be put down to the warehouse and not to the dates.
    const platform::db::FieldValues doc = drugi
        + platform::db::FieldValues{{u"NR_KLIENTA"_s, klient}, {u"KLIENT_NAZWA"_s, u"Kowalski"_s},
                                    {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 5)}, {u"WARTOSC_NETTO"_s, money("110")},
                                    {u"WARTOSC_BRUTTO"_s, money("135.3")}};
    // Goods and a service on the same invoice, so that kind 5 has something to find both with and
    // without uslugi.
    const qint32 sale = rows->sprzedaz(doc, {goods, service});
    rows->sprzedaz(doc + platform::db::FieldValues{{u"RODZAJ"_s, u"FVSK"_s}, {u"KOREKTA_DO_DOKUMENTU"_s, sale}},
                   {goods + twoOfThem, service});
    const qint32 purchase = rows->zakup(doc + platform::db::FieldValues{{u"RODZAJ"_s, u"FVZ"_s}}, {bought});
    rows->zakup(doc + platform::db::FieldValues{{u"RODZAJ"_s, u"FVZK"_s}, {u"KOREKTA_DO_DOKUMENTU"_s, purchase},
                                                {u"WARTOSC_BRUTTO"_s, money("30.87")}},
                {bought + twoOfThem});

    // A report to run in both warehouses. The uslugi flag is here because kind 5 appears twice,
    // once for goods and once for services.
    struct Kind {
        const char *name;
        qint16 kind;
        bool uslugi;
    };
    for (const Kind &c : {Kind{"sales of goods", 5, false}, Kind{"sales of services", 5, true},
                          Kind{"sales by value", 6, false}, Kind{"purchases", 7, false},
                          Kind{"purchases by value", 8, false}, Kind{"sales corrections", 9, false},
                          Kind{"purchase corrections", 10, false}, Kind{"profit", 11, false},
                          Kind{"customers' balance", 12, false}, Kind{"buyers", 13, false},
                          Kind{"large documents", 14, false}, Kind{"summary", 15, false},
                          Kind{"suppliers' balance", 16, false}, Kind{"sales at purchase prices", 50, false}}) {
        SCOPED_TRACE(c.name);
        ReportCriteria k = criteriaOf(c.kind);
        k.uslugi = c.uslugi;
        // the summary has no data rows: its summaries say whether it found anything
        const auto found = [&](qint32 magazyn) {
            // The third argument is the warehouse the report is run from. The other tests leave it
            // out and get the helper's default. The criteria k are captured by reference and stay
            // the same for both calls.
            const common::ReportRows out = wypelnij(k, 2, magazyn);
            return c.kind == 15 ? !out.podsumowania.isEmpty() : !out.wiersze.isEmpty();
        };
        // The two checks need each other: a report that never finds anything would pass the first,
        // and one that ignores the warehouse would pass the second.
        EXPECT_FALSE(found(1));
        EXPECT_TRUE(found(2));
    }
}

// A debt counts once, in the period of the document it began with, through the last correction
// that settles it, whatever that correction's date: as the payment completion lists it.
TEST_F(ReportValues, ABalanceShowsADocumentCorrectedLaterThroughItsLastCorrectionInItsOwnPeriod)
{
    // Stores the same story on either side, a document of March corrected in April and in May, so
    // that one table of expectations serves both balances.
    const auto documents = [&](bool sales) {
        // The number goes into the column the balance prints: the document's own number for sales,
        // the supplier's number for purchases. W_CIAGU_DNI is given for sales documents alone.
        const auto doc = [&](const QString &rodzaj, const QString &numer, QDate data, const char *brutto) {
            return platform::db::FieldValues{{u"KLIENT_NAZWA"_s, u"Kowalski"_s},
                                             {u"RODZAJ"_s, rodzaj},
                                             {sales ? u"NR_ROZSZERZENIE"_s : u"NR_DOKUMENTU_DOSTAWCY"_s, numer},
                                             {u"DATA_DOKUMENTU"_s, data},
                                             {u"DATA_PLATNOSCI"_s, data},
                                             {u"WARTOSC_BRUTTO"_s, money(brutto)}}
                + (sales ? platform::db::FieldValues{{u"W_CIAGU_DNI"_s, 0}} : platform::db::FieldValues{});
        };
        const auto store = [&](const platform::db::FieldValues &f) {
            return sales ? rows->sprzedaz(f, {}) : rows->zakup(f, {});
        };
        // The correction's kind is this with a K added, FVSK or FVZK.
        const QString kind = sales ? u"FVS"_s : u"FVZ"_s;
        // Marked as corrected, so its own 70,70 is no longer the debt. K 1 carries the same mark
        // although it is a correction itself; K 2 is the one left without it, and its 50,00 is
        // what is owed.
        const qint32 first =
            store(doc(kind, u"F 1"_s, QDate(2024, 3, 10), "70.7") + platform::db::FieldValues{{u"KORYGOWANY"_s, true}});
        // corrected in April and again in May, each correction naming the first document
        store(doc(kind + u'K', u"K 1"_s, QDate(2024, 4, 2), "54.45")
              + platform::db::FieldValues{{u"KOREKTA_DO_DOKUMENTU"_s, first}, {u"KORYGOWANY"_s, true}});
        // Refers to the first document and not to K 1, so the corrections form no chain to follow
        // step by step: the last one has to be found among all those that name the same document.
        store(doc(kind + u'K', u"K 2"_s, QDate(2024, 5, 6), "50")
              + platform::db::FieldValues{{u"KOREKTA_DO_DOKUMENTU"_s, first}});
    };
    // Both sides are stored together, so each balance also has to keep to its own documents: one
    // row is expected, not two.
    documents(true);
    documents(false);
    // The debt shows up in March, where it began, and in the year, but not in April or May, where
    // the corrections are dated. A null number means that no row may appear.
    const struct {
        const char *name;
        int month; // 0: the year
        const char *numer, *brutto; // none: no row
    } cases[] = {
        {"March", 3, "K 2", "50,00 zł"},
        {"April", 4, nullptr, nullptr},
        {"May", 5, nullptr, nullptr},
        {"the year", 0, "K 2", "50,00 zł"},
    };
    for (const qint16 kind : {qint16(12), qint16(16)})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::to_string(kind) + " " + c.name);
            ReportCriteria k = criteriaOf(kind);
            if (c.month != 0) {
                k.okres.rodzaj = common::ReportPeriod::Miesiac;
                k.okres.miesiac = c.month;
            }
            const common::ReportRows out = wypelnij(k);
            // Leaves the case here, as there is no row whose cells could be read below.
            if (!c.numer) {
                EXPECT_TRUE(out.wiersze.isEmpty());
                continue;
            }
            // An ASSERT and not an EXPECT, because the next lines read row 0 and at() on an empty
            // list would stop the whole program.
            ASSERT_EQ(out.wiersze.size(), 1);
            // Cells 2 and 5 are the document's number and its value; the summary's first row must
            // repeat that value, which also proves that the corrected documents were not added in.
            EXPECT_EQ(texts(out.wiersze).at(0).at(2), QString::fromUtf8(c.numer));
            EXPECT_EQ(texts(out.wiersze).at(0).at(5), QString::fromUtf8(c.brutto));
            EXPECT_EQ(texts(out.podsumowania).at(0), row({"Ogółem wartość", c.brutto}));
        }
}

// Each total of a report is the sum of the amounts its rows print: purchase values of four
// decimals (a price of 1,0025 x 2) are each rounded once, to 2,01, and every row's profit is the
// 0,99 it shows.
TEST_F(ReportValues, EveryTotalIsTheSumOfTheRowsItStandsUnder)
{
    const qint32 klient = rows->kontrahent(u"Kowalski"_s);
    platform::db::FieldValues doc{{u"NR_KLIENTA"_s, klient}, {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 5)}};
    QList<platform::db::FieldValues> lines;
    for (const QString &name : {u"Kawa"_s, u"Herbata"_s, u"Kakao"_s}) {
        // Kawa and Kakao both get the index "Ka", yet three rows are expected, so goods with the
        // same index but different names must not be merged.
        const qint32 lot = rows->towar(name, name.left(2), u"szt."_s, "5");
        lines.append({{u"NAZWA"_s, name},
                      {u"INDEKS"_s, name.left(2)},
                      {u"NR_TOWARU"_s, lot},
                      {u"ILOSC"_s, money("2")},
                      {u"JM"_s, u"szt."_s},
                      {u"W_CENA_SPRZEDAZY_N"_s, money("3")},
                      {u"W_VAT_WARTOSC"_s, money("0.69")},
                      {u"W_CENA_SPRZEDAZY_B"_s, money("3.69")},
                      {u"WARTOSC_CENA_ZAKUPU_N"_s, money("2.005")},
                      {u"WARTOSC_CENA_ZAKUPU_B"_s, money("2.4665")}});
    }
    // Each line's purchase net of 2,005 is rounded to 2,01, so its profit is 3,00 - 2,01 = 0,99.
    // Three of them make 2,97, where rounding after the sum would start from 2,985.
    rows->sprzedaz(doc, lines);
    // Kind 50 shows the purchase value in place of the profit: 3 x 2,01 = 6,03, while the
    // unrounded values add up to 6,015.
    const struct {
        qint16 kind;
        int column;         // the row's cell that the total adds up
        const char *total;  // the summary row's label
        const char *amount; // the sum of the rows' 0,99 zł
    } cases[] = {
        {5, 6, "Ogółem zysk netto", "2,97 zł"},
        {11, 5, "Ogółem zysk netto", "2,97 zł"},
        {50, 6, "Ogółem netto", "6,03 zł"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const common::ReportRows out = wypelnij(criteriaOf(c.kind));
        const Cells shown = texts(out.wiersze);
        // Fixes the number of rows first: a row too few or too many would otherwise show merely as
        // a wrong sum.
        ASSERT_EQ(shown.size(), 3);
        Currency sum;
        // Adds up what is printed, not what is stored. The cell is copied before " zł" is cut off,
        // since remove() changes the string, and the rest must parse as an amount because the
        // result is dereferenced unchecked.
        for (const QStringList &r : shown)
            sum += *platform::text::parseAmount(QString(r.at(c.column)).remove(u" zł"_s));
        // The row is found by its label, as the same total stands at a different place in each
        // report: fourth in kind 5, first in kinds 11 and 50.
        const auto total = std::find_if(out.podsumowania.begin(), out.podsumowania.end(), [&](const QVariantList &r) {
            return r.value(0).toString() == QString::fromUtf8(c.total);
        });
        // Has to stop the test if the label is missing, because the iterator is dereferenced
        // below.
        ASSERT_NE(total, out.podsumowania.end());
        // The sum of the printed cells and the report's total are each compared with the same
        // fixed amount, so the two cannot agree on a wrong figure.
        EXPECT_EQ(platform::text::formatMoneyZl(sum), QString::fromUtf8(c.amount));
        EXPECT_EQ(total->value(1).toString(), QString::fromUtf8(c.amount));
    }
}

} // namespace
