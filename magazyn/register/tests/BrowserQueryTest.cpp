// The browser's query: dates as ranges, the kind filters, customers (also with quotes and Polish
// letters in their names), export boxes, and the texts of the result list.

#include "BrowserFixture.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;

namespace {

// One typed date range and the items it must list. The dates are kept as text because the criteria
// hold what the user typed, so a case can carry something that is no date at all.
struct DayRangeCase {
    const char *od;
    const char *doDnia;
    QStringList expected;
};

class DayRange : public BrowserTest, public ::testing::WithParamInterface<DayRangeCase> {};

// Four invoices on consecutive days, 9 to 12 March, give each bound a neighbour just outside it.
// The range 10-03-2025 to 11-03-2025 must list FVS 2 and FVS 3: both end days count, and FVS 1 and
// FVS 4 stay out.
TEST_P(DayRange, ListsTheDaysFromTheStartThroughTheEnd)
{
    faktura(u"FVS"_s, 1, QDate(2025, 3, 9));
    faktura(u"FVS"_s, 2, QDate(2025, 3, 10));
    faktura(u"FVS"_s, 3, QDate(2025, 3, 11));
    faktura(u"FVS"_s, 4, QDate(2025, 3, 12));
    BrowserCriteria k = kryteria(GroupSales);
    // Value 2 makes the query use the two typed days; value 1 makes it use the month in miesiac.
    k.daty = 2;
    k.dzienOd = QString::fromUtf8(GetParam().od);
    k.dzienDo = QString::fromUtf8(GetParam().doDnia);

    EXPECT_EQ(pozycje(k), GetParam().expected);
}

// The third case has invoices on both of its days, so its empty list comes from the reversed order
// and not from a lack of documents. A start that cannot be read as a date also lists nothing; it
// does not leave the range open at that end.
INSTANTIATE_TEST_SUITE_P(
    Browser, DayRange,
    ::testing::Values(DayRangeCase{"10-03-2025", "10-03-2025", {u"FVS 2/2025"_s}},
                      DayRangeCase{"10-03-2025", "11-03-2025", {u"FVS 2/2025"_s, u"FVS 3/2025"_s}},
                      DayRangeCase{"11-03-2025", "10-03-2025", {}},
                      DayRangeCase{"to nie data", "10-03-2025", {}}));

TEST_F(BrowserTest, EmptyRangeRunsNoRowsAndSaysSo)
{
    // The invoice lies on one of the two days, so Empty is the answer to the reversed range
    // itself. DayRange compares only the listed items, while this test looks at the outcome run
    // returns.
    faktura(u"FVS"_s, 1, QDate(2025, 3, 10));
    BrowserCriteria k = kryteria(GroupSales);
    k.daty = 2;
    k.dzienOd = u"11-03-2025"_s;
    k.dzienDo = u"10-03-2025"_s;
    BrowserResult r;
    EXPECT_EQ(r.run(k, *db), BrowserResult::Outcome::Empty);
}

TEST_F(BrowserTest, YearAndMonthAreRangesOfTheDocumentDate)
{
    // The documents stand on the edges of the periods: 31 December 2024 is the last day outside
    // the year, 1 January and 31 December 2025 are the first and last inside it, and 1 March is
    // the first day after February.
    faktura(u"FVS"_s, 1, QDate(2024, 12, 31));
    faktura(u"FVS"_s, 2, QDate(2025, 1, 1));
    faktura(u"FVS"_s, 3, QDate(2025, 2, 28));
    faktura(u"FVS"_s, 4, QDate(2025, 3, 1));
    faktura(u"FVS"_s, 5, QDate(2025, 12, 31));
    // The last day of February gets a time of 23:59. An upper bound of 28 February at midnight
    // would lose this document, so it must still appear both in the year and in the month.
    db->execute(u"UPDATE dokumenty_sprzedazy SET DATA_DOKUMENTU = '2025-02-28 23:59:00' WHERE NUMER = 3"_s);

    BrowserCriteria k = kryteria(GroupSales);
    EXPECT_EQ(pozycje(k), (QStringList{u"FVS 2/2025"_s, u"FVS 3/2025"_s, u"FVS 4/2025"_s, u"FVS 5/2025"_s}));
    // Months count from 1, so 2 is February; FVS 4, dated 1 March, drops out.
    k.daty = 1;
    k.miesiac = 2;
    EXPECT_EQ(pozycje(k), QStringList{u"FVS 3/2025"_s});
}

TEST_F(BrowserTest, PurchaseKindsSplitOnTheRrMark)
{
    // Stores one purchase row. NUMER and NR_RR are separate numbers, so the test can see which of
    // them an item shows, and the fixture's counter gives each document a goods list number of its
    // own.
    const auto zakup = [&](const QString &rodzaj, qint32 numer, int rr, qint32 nrRr) {
        wiersz(u"dokumenty_zakupu"_s, {{u"RODZAJ"_s, rodzaj},
                                       {u"NUMER"_s, numer},
                                       {u"NR_ROZSZERZENIE"_s, u"%1/2025"_s.arg(numer)},
                                       {u"NR_DOKUMENTU_DOSTAWCY"_s, u"D-%1"_s.arg(numer)},
                                       {u"CZY_RR"_s, rr},
                                       {u"NR_RR"_s, nrRr},
                                       {u"DATA_DOKUMENTU"_s, QDate(2025, 5, 5)},
                                       {u"LISTA_TOWAROWA"_s, ++ostatniaLista},
                                       {u"NR_MAGAZYNU"_s, 1}});
    };
    zakup(u"FVZ"_s, 1, 0, 0);
    zakup(u"FVZ"_s, 2, -1, 8);  // an RR invoice stored under the purchase code
    zakup(u"FVRR"_s, 3, -1, 7);
    zakup(u"FVZ"_s, 4, 0, 0);

    // CZY_RR decides the kind, not the code in RODZAJ: document 2 is stored as FVZ but is missing
    // here. The supplier's own number follows the asterisk.
    EXPECT_EQ(pozycje(kryteria(GroupPurchase, 0)), (QStringList{u"FVZ 1/2025 * D-1"_s, u"FVZ 4/2025 * D-4"_s}));
    // These items show NR_RR instead of the document's own number: the row with NUMER 3 and NR_RR
    // 7 reads FVRR 7/2025, and the one with NUMER 2 and NR_RR 8 reads FVZ 8/2025.
    EXPECT_EQ(pozycje(kryteria(GroupPurchase, 1)), (QStringList{u"FVRR 7/2025"_s, u"FVZ 8/2025"_s}));
}

TEST_F(BrowserTest, CustomerGroupAndCustomerWithQuotesAndPolishLetters)
{
    // The group's name holds single quotes, double quotes and Polish letters, so a query that
    // pasted it unescaped into its SQL text would break at the first apostrophe.
    const qint32 grupa = grupaKontrahentow(u"Ośrodek 'Łąka' \"Ź\""_s);
    grupaKontrahentow(u"Inna"_s);
    const qint32 a = kontrahent(u"Żółć O'Brien"_s, grupa);
    const qint32 b = kontrahent(u"Inny"_s, 0);
    faktura(u"FVS"_s, 1, QDate(2025, 4, 1), a, u"Żółć O'Brien"_s);
    faktura(u"FVS"_s, 2, QDate(2025, 4, 2), b, u"Inny"_s);

    BrowserCriteria k = kryteria(GroupSales);
    // Option 1 filters by customer group, found by its name; option 2 filters by one customer,
    // whose ID stands as text in kontrahentTag.
    k.kontrahenci = 1;
    k.grupaKontrahentow = u"Ośrodek 'Łąka' \"Ź\""_s;
    EXPECT_EQ(pozycje(k), QStringList{u"FVS 1/2025"_s});

    // The group name stays set from the step above. Customer b is not in that group, so finding
    // FVS 2 shows that option 2 leaves the name out of the filter.
    k.kontrahenci = 2;
    k.kontrahentTag = QString::number(b);
    EXPECT_EQ(pozycje(k), QStringList{u"FVS 2/2025"_s});
}

TEST_F(BrowserTest, CustomerOptionWithoutAPickedCustomerRunsNoQuery)
{
    faktura(u"FVS"_s, 1, QDate(2025, 4, 1));
    BrowserCriteria k = kryteria(GroupSales);
    // The tag must hold a customer's ID. A name in its place gives CustomerMissing, an outcome
    // apart from Empty, so the caller can send the user back to the customer instead of reporting
    // no documents.
    k.kontrahenci = 2;
    k.kontrahentTag = u"Kowalski"_s; // typed, never picked
    BrowserResult r;
    EXPECT_EQ(r.run(k, *db), BrowserResult::Outcome::CustomerMissing);
    EXPECT_TRUE(r.items().isEmpty());

    // the warehouse and notes groups ignore the customer
    wiersz(u"noty_korygujace"_s, {{u"NUMER"_s, 5}, {u"DATA_DOKUMENTU"_s, QDate(2025, 6, 1)}, {u"KLIENT_NAZWA"_s, u"X"_s}});
    // The criteria are built anew and the customer option is set again with no customer chosen.
    // For notes this must not stop the query, and the same result object must now report Rows.
    k = kryteria(GroupNotes);
    k.kontrahenci = 2;
    EXPECT_EQ(r.run(k, *db), BrowserResult::Outcome::Rows);
}

TEST_F(BrowserTest, PaidAndExportBoxesFilterSales)
{
    // The three invoices share a date and differ in their flags: 1 is paid and domestic, 2 is an
    // unpaid export of kind 0, 3 an unpaid export of kind 1.
    faktura(u"FVS"_s, 1, QDate(2025, 4, 1), 0, u"A"_s, {{u"ZAPLACONY"_s, true}});
    faktura(u"FVS"_s, 2, QDate(2025, 4, 1), 0, u"B"_s,
            {{u"ZAPLACONY"_s, false}, {u"EKSPORT"_s, 1}, {u"RODZAJ_EKSPORTU"_s, 0}});
    faktura(u"FVS"_s, 3, QDate(2025, 4, 1), 0, u"C"_s,
            {{u"ZAPLACONY"_s, false}, {u"EKSPORT"_s, 1}, {u"RODZAJ_EKSPORTU"_s, 1}});

    BrowserCriteria k = kryteria(GroupSales);
    EXPECT_EQ(pozycje(k).size(), 3);
    k.doZaplaty = true;
    EXPECT_EQ(pozycje(k), (QStringList{u"FVS 2/2025"_s, u"FVS 3/2025"_s}));
    k.doZaplaty = false;
    // The position of a box stands for the value of RODZAJ_EKSPORTU: the first box alone finds FVS
    // 2, which has 0 there.
    k.eksport = {true, false, false};
    EXPECT_EQ(pozycje(k), QStringList{u"FVS 2/2025"_s});
    // Boxes narrow the list, they do not add to it. A document holds one RODZAJ_EKSPORTU, so no
    // row can match both 0 and 1, and two ticked boxes list nothing rather than FVS 2 and FVS 3.
    k.eksport = {true, true, false};
    EXPECT_TRUE(pozycje(k).isEmpty());
}

// An export document's gross value stands in its own currency and names it; a document in
// zloty shows its amount alone.
TEST_F(BrowserTest, AnExportDocumentsValueNamesItsCurrency)
{
    faktura(u"FVS"_s, 1, QDate(2025, 4, 1), 0, u"Kraj"_s,
            {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(kw("40.01"))}, {u"SYMBOL"_s, u"PLN"_s}});
    // The rate is stored with the document but must not touch the amount shown: 10.42 stays 10,42
    // EUR.
    faktura(u"FVS"_s, 2, QDate(2025, 4, 1), 0, u"Export"_s,
            {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(kw("10.42"))},
             {u"EKSPORT"_s, 1},
             {u"SYMBOL"_s, u"EUR"_s},
             {u"KURS"_s, QVariant::fromValue(kw("384"))}});
    BrowserResult r;
    r.run(kryteria(GroupSales), *db);
    QStringList wartosci;
    // Cell 2 of sub is the gross value. value() gives an empty string for a missing cell, so a row
    // that is too short fails the comparison below instead of stopping the program.
    for (const BrowserItem &item : r.items())
        wartosci << item.sub.value(2);
    EXPECT_EQ(wartosci, (QStringList{u"40,01"_s, u"10,42 EUR"_s}));
}

TEST_F(BrowserTest, SalesOfAnotherWarehouseAndKindAreNotListed)
{
    // Each of the other documents differs from the first by its warehouse or its code, with the
    // date the same, so a filter that ignored either would list too much. FVS 2 belongs to
    // warehouse 2 and must appear under no kind.
    faktura(u"FVS"_s, 1, QDate(2025, 4, 1));
    faktura(u"FVS"_s, 2, QDate(2025, 4, 1), 0, u"K"_s, {{u"NR_MAGAZYNU"_s, 2}});
    faktura(u"PAS"_s, 3, QDate(2025, 4, 1));
    faktura(u"WZS"_s, 4, QDate(2025, 4, 1));
    faktura(u"FPS"_s, 5, QDate(2025, 4, 1));
    EXPECT_EQ(pozycje(kryteria(GroupSales, 0)), QStringList{u"FVS 1/2025"_s});
    EXPECT_EQ(pozycje(kryteria(GroupSales, 2)), QStringList{u"PAS 3/2025"_s});
    // the delivery notes stand where "Faktura VAT do ..." > "WZ" opens the list, the pro forma after them
    EXPECT_EQ(pozycje(kryteria(GroupSales, 3)), QStringList{u"WZS 4/2025"_s});
    EXPECT_EQ(pozycje(kryteria(GroupSales, 4)), QStringList{u"FPS 5/2025"_s});
}

TEST_F(BrowserTest, ItemsOfEachLayout)
{
    faktura(u"FVS"_s, 1, QDate(2025, 4, 1), 0, u"Nabywca"_s,
            {{u"WARTOSC_BRUTTO"_s, QVariant::fromValue(kw("1234.5"))},
             {u"ZAPLACONY"_s, true},
             {u"KORYGOWANY"_s, true},
             {u"Do_DOK_WYK"_s, false}});
    wiersz(u"noty_korygujace"_s, {{u"NUMER"_s, 5}, {u"DATA_DOKUMENTU"_s, QDate(2025, 6, 1)}, {u"KLIENT_NAZWA"_s, u"X"_s}});
    wiersz(u"PROTOKOL_ZNISZCZENIA"_s, {{u"NAZWA"_s, u"P-1"_s},
                                       {u"DATA_DOKUMENTU"_s, QDate(2025, 6, 2)},
                                       {u"WARTOSC_RAZEM"_s, QVariant::fromValue(kw("10"))}});

    BrowserResult r;
    r.run(kryteria(GroupSales), *db);
    // A fatal check, because the next lines read items()[0], which does not exist in an empty
    // list.
    ASSERT_EQ(r.items().size(), 1);
    EXPECT_EQ(r.items()[0].text, u"FVS 1/2025"_s);
    // A mark that is not set shows as a single space, not as an empty string. The amount 1234.5
    // gets grouped thousands and two decimals.
    EXPECT_EQ(r.items()[0].sub,
              (QStringList{u"01-04-2025"_s, u"Nabywca"_s, u"1 234,50"_s, u"Tak"_s, u"KORYGOWANY"_s, u" "_s, u" "_s,
                           u" "_s}));

    // The same result object is run again. One item, not two, shows that a run replaces the rows
    // of the run before.
    r.run(kryteria(GroupNotes), *db);
    ASSERT_EQ(r.items().size(), 1);
    EXPECT_EQ(r.items()[0].text, u"Nota kor.  5"_s);
    EXPECT_EQ(r.layout(), 2);
    EXPECT_EQ(browserColumns(r.layout(), GroupNotes).size(), 3);

    r.run(kryteria(GroupWarehouse, KindProtocol), *db);
    ASSERT_EQ(r.items().size(), 1);
    EXPECT_EQ(r.items()[0].text, u"Protokół P-1"_s);
    EXPECT_EQ(r.items()[0].sub, (QStringList{u"02-06-2025"_s, u"10,00"_s}));
}


// A sales document tells whether its fiscal receipt reached the printer: none due, due and not
// printed, printed, being printed by a desk.
TEST_F(BrowserTest, TheFiscalReceiptColumnShowsTheReceiptsNotPrinted)
{
    // The invalid QVariant stands for a document with no receipt due and shows as a blank, apart
    // from 0, which shows Nie. Numbers 1 to 4 follow the array, so the expected texts stand in the
    // same order.
    const QVariant stany[] = {QVariant(), 0, 1, 2};
    for (int i = 0; i < 4; ++i)
        faktura(u"PAS"_s, i + 1, QDate(2025, 4, 1), 0, u"Nabywca"_s, {{u"FISKALNY"_s, stany[i]}});
    BrowserResult r;
    r.run(kryteria(GroupSales, 2), *db);
    QStringList fiskalne;
    for (const BrowserItem &item : r.items())
        fiskalne << item.sub.constLast();
    EXPECT_EQ(fiskalne, (QStringList{u" "_s, u"Nie"_s, u"Tak"_s, u"w druku"_s}));
    const QList<BrowserColumn> kolumny = browserColumns(r.layout(), GroupSales);
    // The first column shows the item's text, the others its sub cells, so eight cells need nine
    // columns. With the same layout, the corrections group gets one column less.
    ASSERT_EQ(kolumny.size(), r.items().constFirst().sub.size() + 1);
    EXPECT_EQ(kolumny.constLast().caption, u"Paragon fisk."_s);
    EXPECT_EQ(browserColumns(r.layout(), GroupSalesCorrections).size(), kolumny.size() - 1);
}

// One stored document of every group and kind the other tests leave out, and its item.
struct KindCase {
    // The kind's index in the wizard; rodzajDokumentu below is the code stored for it, and the two
    // must belong together for the row to be found.
    int grupa, rodzaj;
    const char *tabela;
    const char *rodzajDokumentu; // nullptr: the table has no kind column
    const char *kwota;           // amount column, nullptr for none
    QString text;
    QStringList sub;
};

class EveryKind : public BrowserTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EveryKind, ListsItsStoredDocument)
{
    const KindCase &c = GetParam();
    // These fields go into every table of the cases. The others are appended below by table, since
    // an insert naming a column the table lacks would fail.
    platform::db::FieldValues v = {{u"NUMER"_s, 7},
                                   {u"NR_ROZSZERZENIE"_s, u"7/2025"_s},
                                   {u"DATA_DOKUMENTU"_s, QDate(2025, 8, 4)},
                                   {u"LISTA_TOWAROWA"_s, ++ostatniaLista}};
    if (c.rodzajDokumentu)
        v.append({u"RODZAJ"_s, QString::fromLatin1(c.rodzajDokumentu)});
    if (c.kwota)
        v.append({QString::fromLatin1(c.kwota), QVariant::fromValue(kw("1500.25"))});
    const QString tabela = QString::fromLatin1(c.tabela);
    if (tabela != u"MM"_s)
        v.append({u"NR_MAGAZYNU"_s, 1});
    // The comparison is case sensitive: it takes the sales, purchase and order tables and passes
    // over DOK_MAG_WEW and MM, whose items show no customer.
    if (tabela.startsWith(u"dokumenty"_s))
        v.append({u"KLIENT_NAZWA"_s, u"Żuraw O'Neil"_s});
    if (tabela == u"dokumenty_zakupu"_s)
        v.append({u"NR_DOKUMENTU_DOSTAWCY"_s, u"D-7"_s});
    const qint32 id = wiersz(tabela, v);

    BrowserResult r;
    ASSERT_EQ(r.run(kryteria(c.grupa, c.rodzaj), *db), BrowserResult::Outcome::Rows);
    ASSERT_EQ(r.items().size(), 1);
    EXPECT_EQ(r.items()[0].id, id);
    EXPECT_EQ(r.items()[0].text, c.text);
    EXPECT_EQ(r.items()[0].sub, c.sub);
}

// The number of cells follows the group: eight for sales, six for their corrections, five for
// purchase corrections, two for warehouse documents and orders. No case stores ZAPLACONY, and the
// invoices and receipts still show Nie.
INSTANTIATE_TEST_SUITE_P(
    Browser, EveryKind,
    ::testing::Values(
        KindCase{GroupSalesCorrections, 0, "dokumenty_sprzedazy", "FVSK", "WARTOSC_BRUTTO", u"FVSK 7/2025"_s,
                 {u"04-08-2025"_s, u"Żuraw O'Neil"_s, u"1 500,25"_s, u"Nie"_s, u" "_s, u" "_s}},
        // paid or not, in one case for every kind; a delivery note is no payment: nothing
        KindCase{GroupSales, 2, "dokumenty_sprzedazy", "PAS", "WARTOSC_BRUTTO", u"PAS 7/2025"_s,
                 {u"04-08-2025"_s, u"Żuraw O'Neil"_s, u"1 500,25"_s, u"Nie"_s, u" "_s, u" "_s, u" "_s, u" "_s}},
        KindCase{GroupSales, 3, "dokumenty_sprzedazy", "WZS", "WARTOSC_BRUTTO", u"WZS 7/2025"_s,
                 {u"04-08-2025"_s, u"Żuraw O'Neil"_s, u"1 500,25"_s, u" "_s, u" "_s, u" "_s, u" "_s, u" "_s}},
        KindCase{GroupPurchaseCorrections, 0, "dokumenty_zakupu", "FVZK", "WARTOSC_BRUTTO", u"FVZK 7/2025 * D-7"_s,
                 {u"04-08-2025"_s, u"Żuraw O'Neil"_s, u"1 500,25"_s, u"Nie"_s, u" "_s}},
        KindCase{GroupWarehouse, KindPW, "DOK_MAG_WEW", "PW", "WARTOSC_NETTO", u"PW 7/2025"_s,
                 {u"04-08-2025"_s, u"1 500,25"_s}},
        KindCase{GroupWarehouse, KindRW, "DOK_MAG_WEW", "RW", "WARTOSC_NETTO", u"RW 7/2025"_s,
                 {u"04-08-2025"_s, u"1 500,25"_s}},
        KindCase{GroupWarehouse, KindMM, "MM", nullptr, "WARTOSC_NETTO", u"MM 7/2025"_s, {u"04-08-2025"_s, u"1 500,25"_s}},
        KindCase{GroupOrders, 1, "dokumenty_zamowienia", "ZDD", nullptr, u"ZDD 7/2025"_s,
                 {u"04-08-2025"_s, u"Żuraw O'Neil"_s}}));

} // namespace
