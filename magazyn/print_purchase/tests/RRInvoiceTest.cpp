// The VAT RR invoice on the recorder: pages, header, lines and sums, the rate table, the
// levy, the closing block and the columns whose Null stops the printout.
#include "PurchaseTestSupport.h"

#include "magazyn/core/Globals.h"

#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;

namespace magazyn_print_purchase_test {
namespace {

// Prints VAT RR documents from a test database to a recording printer and checks the recorded
// texts and rules by position, with Origin subtracted from the raw coordinates. A typical case
// sets globals and settings first, stores a document with addRR, adds lines, calls run and only
// then queries the recorder, because the printout reads its data during run. closingY and rateRow
// hold the expected layout: a line is 370 units high and a rate row 283.5, so a change of layout
// in the printing code has to be repeated in them. Cases of one test share the database and the
// printer, so what one case leaves behind is still there for the next.
class RRInvoice : public PurchasePrintTest {
protected:
    // y of the closing block on the last page: below its last line.
    static double closingY(int linesOnLastPage) { return 5103 + 370.0 * linesOnLastPage; }
    // y of row k of the rate table under a closing block at y0.
    static double rateRow(double y0, int k) { return y0 - 170.1 + (k - 1) * 283.5; }
    const Primitive *lineAt(double y, double x1, double x2, int page = 1) const
    {
        // Both ends must match within one unit, which absorbs rounding of positions. Direction
        // counts: a rule drawn from right to left has its ends swapped and is not found.
        for (const Primitive &p : printer.items(page, Kind::Line)) {
            if (qAbs(p.from.y() - Origin - y) < 1 && qAbs(p.to.y() - Origin - y) < 1
                && qAbs(p.from.x() - Origin - x1) < 1 && qAbs(p.to.x() - Origin - x2) < 1)
                return &p;
        }
        return nullptr;
    }
};

// Walks the page limit from both sides: 15 lines still fit on one page, and the 16th opens a
// second one. The same holds one page later with 30 and 31 lines. Each expected number in firsts
// is the first line number of its page.
TEST_F(RRInvoice, FifteenLinesAPageWithRunningSumsAndTheTotalsOnce)
{
    const struct {
        int lines;
        QStringList firsts;
        int lastPageLines;
    } cases[] = {{1, {u"1."_s}, 1},
                 {15, {u"1."_s}, 15},
                 {16, {u"1."_s, u"16."_s}, 1},
                 {30, {u"1."_s, u"16."_s}, 15},
                 {31, {u"1."_s, u"16."_s, u"31."_s}, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        const qint64 doc = addRR();
        addLines(doc, c.lines);
        // The recorder keeps the jobs of the earlier cases, so only the increase by one shows that
        // this run ended exactly one job.
        const auto ended = printer.documents().size();
        run(u"FVRR"_s, doc);
        const int n = pages();
        ASSERT_EQ(n, c.firsts.size());
        EXPECT_EQ(firstNumbers(), c.firsts) << "numbers run on over the pages";
        EXPECT_EQ(printer.documents().size(), ended + 1) << "the job is ended";
        EXPECT_EQ(text(u"RAZEM:"_s)->page, n) << "the totals once, on the last page";
        // The closing block hangs below the last line of the last page, not at a fixed place. One
        // line there puts it at 5103 + 370 = 5473, fifteen lines at 5103 + 5550 = 10653.
        EXPECT_DOUBLE_EQ(text(u"Kwota płatności: "_s)->from.y() - Origin, closingY(c.lastPageLines));
        for (int page = 1; page <= n; ++page) {
            const bool last = page == n;
            EXPECT_EQ(text(u"Ciąg dalszy na następnej stronie"_s, page) != nullptr, !last);
            // Pages before the last one are full, so each adds 15 x 20,00 = 300,00. With 31 lines
            // page 1 shows 300,00 and page 2 shows 600,00, since the sum is not reset at a page
            // break.
            if (!last) {
                // 2 x 10,00 a line: the net sum of all lines so far
                EXPECT_EQ(after(u"STRONA RAZEM:"_s, page),
                          platform::text::formatMoney(Currency::fromUnits(300 * page)));
                // The amount carried to the next page is compared with the printed page sum
                // itself, so the two texts cannot drift apart through different rounding or
                // formatting.
                EXPECT_EQ(after(u"Z PRZENIESIENIA:"_s, page + 1), after(u"STRONA RAZEM:"_s, page));
            }
            // Page 1 has nothing to carry forward, and a printout of a single page bears no page
            // number.
            EXPECT_EQ(text(u"Z PRZENIESIENIA:"_s, page) != nullptr, page > 1);
            EXPECT_EQ(text(u"Nr strony: %1"_s.arg(page), page) != nullptr, n > 1);
            EXPECT_NE(text(page == 1 ? u"Faktura VAT RR nr: 7/2024"_s : u"Faktura VAT RR nr: 7/2024 -cd."_s, page),
                      nullptr);
        }
    }
}

// Two cards share one name, and the namesake is inserted first, so a lookup by name could pick the
// wrong one. Only nr_klienta may decide whose tax number and bank details are printed.
TEST_F(RRInvoice, TheFarmersCardIsTheInvoicesCustomerNotANamesake)
{
    const qint64 namesake = db().insert(u"kontrahenci"_s,
                                        {{u"nazwa"_s, u"Jan O'Rolnik"_s},
                                         {u"REGON"_s, u"999999999"_s},
                                         {u"bank_nazwa"_s, u"Bank Obcy"_s},
                                         {u"bank_konto"_s, u"00"_s}});
    const qint64 farmer = db().insert(u"kontrahenci"_s,
                                      {{u"nazwa"_s, u"Jan O'Rolnik"_s},
                                       {u"REGON"_s, u"123456789"_s},
                                       {u"bank_nazwa"_s, u"Bank Spółdzielczy"_s},
                                       {u"bank_konto"_s, u"12 3456 7890"_s}});
    ASSERT_NE(namesake, farmer);
    // The NIP saved in the document wins over the card's REGON, while the bank still comes from
    // the card. Customer 0 and customer 4711, an id with no card, must both print without tax row
    // and bank rows instead of stopping.
    const struct {
        const char *name;
        const char *nip;
        qint64 customer;
        const char *taxRow; // the row at 4h, empty: none
        bool bank;
    } cases[] = {
        {"with a NIP", "777-000-11-22", farmer, "NIP: 777-000-11-22", true},
        {"by the card", "", farmer, "PESEL/REGON: 123456789", true},
        {"without a card", "", 0, "", false},
        {"card deleted", "", 4711, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 doc = addRR({{u"klient_nazwa"_s, u"Jan O'Rolnik"_s},
                                  {u"klient_nip2"_s, QString::fromUtf8(c.nip)},
                                  {u"nr_klienta"_s, c.customer}});
        // Sixteen lines force a second page, which is needed to check that the bank rows stay on
        // page 1 while the identity document is repeated.
        addLines(doc, 16);
        run(u"FVZ"_s, doc);
        const Primitive *name = text(u"Jan O'Rolnik"_s, 1);
        ASSERT_NE(name, nullptr);
        // The seller's rows are spaced by the height of the recorded name, so the tax row is
        // sought at four such heights instead of at a fixed number.
        const double h = name->height();
        QString row;
        // If nothing was printed at that spot, row stays a null string, which Qt treats as equal
        // to the empty taxRow of the cases without a card.
        for (const Primitive &p : printer.items(1, Kind::Text)) {
            if (qAbs(p.from.x() - Origin - 150) < 1 && qAbs(p.from.y() - Origin - 4 * h) < 1)
                row = p.text;
        }
        EXPECT_EQ(row, QString::fromUtf8(c.taxRow));
        EXPECT_EQ(startingWith(u"PESEL/REGON: 999"_s), QStringList()) << "never the namesake";
        EXPECT_EQ(startingWith(u"Bank: "_s, 1),
                  c.bank ? QStringList{u"Bank: Bank Spółdzielczy"_s} : QStringList());
        EXPECT_EQ(startingWith(u"Konto: "_s, 1), c.bank ? QStringList{u"Konto: 12 3456 7890"_s} : QStringList());
        EXPECT_EQ(startingWith(u"Bank: "_s, 2), QStringList()) << "bank rows on page 1 only";
        EXPECT_NE(text(u"Dowód tożsamości: dowód osobisty; nr: ABC123456"_s, 2), nullptr);
        EXPECT_NE(text(u"Wystawiony przez: Wójt Gminy; dnia: 01-02-2020"_s, 2), nullptr);
    }
}

// The sale is dated in 2023 and the issue in 2024, so a number built from the wrong date would
// read 7/2023. Sixteen lines give the later page whose header is compared with the first.
TEST_F(RRInvoice, HeaderOfTheFirstAndOfALaterPage)
{
    setFirma({{u"nazwa1"_s, u"Oddział Południe"_s}, {u"nr_lokalu"_s, u"3"_s}, {u"nip"_s, u"PL 111"_s}});
    setSetting(u"print_druk_org_kop"_s, true);
    const qint64 doc = addRR({{u"data_dokumentu"_s, QDate(2024, 1, 10)},
                              {u"data_transakcji"_s, QDate(2023, 12, 28)},
                              {u"w_ciagu_dni"_s, 0},
                              {u"Forma_platnosci"_s, u"Przelew"_s}});
    addLines(doc, 16);
    run(u"FVRR"_s, doc);
    for (const int page : {1, 2}) {
        SCOPED_TRACE(page);
        for (const QString &t :
             {u"Sprzedawca:"_s, u"Jan Rolnik"_s, u"Wiejska 3"_s, u"05-100 Nowy Dwór"_s, u"Łódź,dnia: 10-01-2024"_s,
              u"Data sprzedaży: 28-12-2023"_s, u"ORYGINAŁ / KOPIA"_s, u"Nabywca:"_s, u"Hurtownia Żółw"_s,
              u"Oddział Południe"_s, u"Polna 5 / 3, 61-001 Poznań"_s, u"NIP: PL 111"_s, u"Klasa/jakość"_s,
              u"%     Kwota"_s, u"Nr strony: %1"_s.arg(page)})
            EXPECT_NE(text(t, page), nullptr) << t.toStdString();
        // The payment method and the due date belong to page 1 alone. With w_ciagu_dni at 0 the
        // due date is the date of issue, 10-01-2024, and not the date of sale.
        EXPECT_EQ(text(u"Sposób zapłaty:    Przelew"_s, page) != nullptr, page == 1);
        EXPECT_EQ(text(u"Termin zapłaty: 10-01-2024"_s, page) != nullptr, page == 1)
            << "0 days: the date of issue";
    }
    EXPECT_NE(text(u"Faktura VAT RR nr: 7/2024"_s, 1), nullptr) << "the year of issue, not of the sale";
    EXPECT_NE(text(u"Faktura VAT RR nr: 7/2024 -cd."_s, 2), nullptr);
}

// A VAT payer's line has net value, rate and tax, and with prices from gross also the gross value:
// 20,00 + 4,60 = 24,60. For a document of someone who is not a VAT payer the line ends after the
// price.
TEST_F(RRInvoice, LinesShowTheirColumnsByVatPayerAndPriceDirection)
{
    const struct {
        int vatPayer;
        bool net;
        QMap<int, QString> row; // right edge -> text
    } cases[] = {
        {1,
         true,
         {{4470, u"2,00"_s},
          {5070, u"kg"_s},
          {6300, u"10,00"_s},
          {7620, u"20,00"_s},
          {8000, u"23"_s},
          {9150, u"4,60"_s}}},
        {1,
         false,
         {{4470, u"2,00"_s},
          {5070, u"kg"_s},
          {6300, u"10,00"_s},
          {7620, u"20,00"_s},
          {8000, u"23"_s},
          {9150, u"4,60"_s},
          {10450, u"24,60"_s}}},
        {0, true, {{4470, u"2,00"_s}, {5070, u"kg"_s}, {6300, u"10,00"_s}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.vatPayer) + (c.net ? " net" : " gross"));
        // The printout reads these globals, not columns of the document, so they have to be set
        // before run.
        magazyn::g().PlatnikVat = qint16(c.vatPayer);
        magazyn::g().CenyOdNetto = c.net;
        const qint64 doc = addRR();
        addLine(doc, {{u"sww"_s, u"klasa I"_s}});
        run(u"FVRR"_s, doc);
        QMap<int, QString> row;
        for (const Primitive &p : printer.items(1, Kind::Text)) {
            // 4536 is the height of the first line. The limit of 4000 on the right edge keeps out
            // the texts to the left of the quantity, which are not part of the expected map.
            if (qAbs(p.from.y() - Origin - 4536) < 1 && p.to.x() - Origin > 4000)
                row.insert(qRound(p.to.x() - Origin), p.text);
        }
        // Comparing the whole map also catches a column that should be absent, for example a tax
        // amount printed for someone who is not a VAT payer.
        EXPECT_EQ(row, c.row);
        EXPECT_NE(text(u": klasa I"_s), nullptr);
        EXPECT_NE(text(u"Wart.Netto"_s), nullptr) << "the heads stay";
        EXPECT_EQ(text(u"w tym:"_s) != nullptr, c.vatPayer == 1);
        EXPECT_EQ(text(u"zw"_s) != nullptr, c.vatPayer == 1) << "the rate rows";
        // 453.6 above the closing block is the totals row. Its gross amount does not depend on the
        // two globals, unlike the gross column of the lines.
        EXPECT_EQ(cell(7030 + 3459, closingY(1) - 453.6), u"24,60"_s) << "the gross total always";
    }
}

// The sum must be built from unrounded line values and rounded only when printed. At 0.3335 a line
// is worth 3 x 0.3335 = 1.0005, and fifteen give 15.0075, printed as 15,01. Adding the stored
// values of 1 would give 15,00.
TEST_F(RRInvoice, RunningSumsTakeQuantityTimesPriceAtFourDecimals)
{
    // The x of a case is the right edge of the column that must hold the sum: 7654 for net prices
    // and 10489 for gross prices.
    const struct {
        bool net;
        const char *price;
        const char *box;
        double x;
    } cases[] = {
        {true, "0.3333", "15,00", 7654}, // 15 x 0,9999
        {true, "0.3335", "15,01", 7654}, // 15 x 1,0005, where the rounded line values give 15,00
        {false, "0.3335", "15,01", 10489},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.price);
        magazyn::g().CenyOdNetto = c.net;
        const qint64 doc = addRR();
        // The sixteenth line is there to make page 1 end with a page sum. That sum covers fifteen
        // lines only, and page 2 starts with the same amount.
        addLines(doc, 16,
                 {{u"ilosc"_s, money("3")},
                  {u"cena_zakupu_n"_s, money(c.price)},
                  {u"cena_zakupu_b"_s, money(c.price)},
                  {u"W_CENA_ZAKUPU_N"_s, money("1")},
                  {u"W_CENA_ZAKUPU_B"_s, money("1")}});
        run(u"FVRR"_s, doc);
        EXPECT_EQ(cell(c.x, 10773 - 396.9), QString::fromUtf8(c.box));
        EXPECT_EQ(cell(c.x, 3769 - 396.9, 2), QString::fromUtf8(c.box)) << "carried forward";
    }
}

// Rows 1 to 6 belong to the configured rates, and a slot whose rate matches none of them gets the
// next row from 7 on. So 22 and 7 land in rows 7 and 8 in slot order, and no net amount is lost
// from the table.
TEST_F(RRInvoice, EverySlotTakesARowOfTheRateTable)
{
    // The rate 0 is configured twice, in rows 2 and 5, and the first match takes the amount. The
    // exemption matches as the sixth rate in either spelling, but set as the third rate it does
    // not match and its amount goes to row 7.
    const struct {
        const char *name;
        std::array<const char *, 6> rates;
        QList<std::pair<const char *, const char *>> used; // rate text, net
        QMap<int, QString> rows;                           // row -> net printed there
        int rowCount;
    } cases[] = {
        {"default rates, 0 in row 2",
         {"23", "0", "8", "5", "0", "zw"},
         {{"23", "10"}, {"0", "5"}},
         {{1, u"10,00"_s}, {2, u"5,00"_s}},
         6},
        {"zw against rate 6", {"23", "0", "8", "5", "0", "zw"}, {{"zw", "3"}}, {{6, u"3,00"_s}}, 6},
        {"ZW stored in capitals", {"23", "0", "8", "5", "0", "zw"}, {{"ZW", "3"}}, {{6, u"3,00"_s}}, 6},
        {"zw as rate 3 is compared unchanged",
         {"23", "0", "zw", "5", "0", "8"},
         {{"zw", "3"}},
         {{7, u"3,00"_s}},
         7},
        {"an RR rate of 7",
         {"23", "0", "8", "5", "0", "zw"},
         {{"7", "4"}, {"23", "1"}},
         {{7, u"4,00"_s}, {1, u"1,00"_s}},
         7},
        {"two rates of no row",
         {"23", "0", "8", "5", "0", "zw"},
         {{"22", "2"}, {"7", "4"}},
         {{7, u"2,00"_s}, {8, u"4,00"_s}},
         8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setSetting(u"print_druk_linii"_s, true);
        // StawkiVat is filled from index 1, so table row k stands at index k and index 0 is left
        // alone.
        for (int k = 0; k < 6; ++k)
            magazyn::g().StawkiVat[size_t(k + 1)] = QString::fromUtf8(c.rates[size_t(k)]);
        platform::db::FieldValues fields;
        // All six slots are written. The unused ones get rate 0 and net 0, and they must not claim
        // row 2 or overwrite the amount of a real slot with rate 0.
        for (int k = 0; k < 6; ++k) {
            const QString n = QString::number(k + 1);
            const bool filled = k < c.used.size();
            fields.append({u"vat"_s + n, filled ? QString::fromUtf8(c.used[k].first) : u"0"_s});
            fields.append({u"netto"_s + n, filled ? money(c.used[k].second) : money("0")});
            fields.append({u"vat"_s + n + u"_w"_s, money("0")});
            fields.append({u"brutto"_s + n, filled ? money(c.used[k].second) : money("0")});
        }
        const qint64 doc = addRR(fields);
        addLines(doc, 1);
        run(u"FVRR"_s, doc);
        const double y0 = closingY(1);
        QMap<int, QString> rows;
        // The largest table here has eight rows. Reading a ninth shows an amount that was printed
        // below the expected end.
        for (int k = 1; k <= 9; ++k) {
            const QString net = cell(7030 + 624, rateRow(y0, k));
            if (!net.isEmpty())
                rows.insert(k, net);
        }
        EXPECT_EQ(rows, c.rows);
        // The labels of the six configured rates are expected even in rows without an amount, so
        // they are checked apart from the net amounts.
        for (int k = 1; k <= 6; ++k) {
            bool label = false;
            for (const Primitive &p : printer.items(1, Kind::Text))
                label = label
                    || (qAbs(p.from.x() - Origin - 7824) < 1 && qAbs(p.from.y() - Origin - rateRow(y0, k)) < 1
                        && p.text == QString::fromUtf8(c.rates[size_t(k - 1)]));
            EXPECT_TRUE(label) << "configured rate of row " << k;
        }
        // The frame grows with the rows. One document line puts y0 at 5473, so six rows end at
        // 5473 - 216 + 1701 = 6958 and eight rows at 7525.
        const double bottom = y0 - 216 + c.rowCount * 283.5;
        EXPECT_NE(lineAt(bottom, 6360, 10556), nullptr) << "the frame reaches the last row";
        // No rule may follow one row further down, otherwise the table would show an empty row
        // beyond its last one.
        EXPECT_EQ(lineAt(bottom + 283.5, 6360, 10556), nullptr);
        int columns = 0;
        for (const Primitive &p : printer.items(1, Kind::Line)) {
            // A column rule is vertical and runs from the top of the totals row to the bottom of
            // the table, so rules that stop short after six rows are not counted.
            if (p.from.x() == p.to.x() && qAbs(p.from.y() - Origin - (y0 - 500)) < 1
                && qAbs(p.to.y() - Origin - bottom) < 1)
                ++columns;
        }
        EXPECT_EQ(columns, 5) << "column rules down to the last row";
    }
}

TEST_F(RRInvoice, TheLevyIsATenthOfAPercentOfTheWholeZloty)
{
    const struct {
        const char *net;
        const char *levy;
    } cases[] = {{"1234.50", "1,24"}, {"1234.49", "1,23"}, {"4.50", "0,01"}, {"4.49", "0,00"}, {"999.49", "1,00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.net);
        // The function is checked on its own as well, so a failure tells a wrong calculation from
        // a wrong printout. The comma of the expected text is turned into a point before it is
        // parsed.
        EXPECT_EQ(sprzedaz::OplataFPPRS(cur(c.net)), cur(QByteArray(c.levy).replace(',', '.').constData()));
        // The gross amount is held at 1000 so that the reduced total depends on the levy alone:
        // with a levy of 1,24 it is 998,76.
        const qint64 doc = addRR({{u"wartosc_netto"_s, money(c.net)}, {u"wartosc_brutto"_s, money("1000")}});
        addLines(doc, 1);
        run(u"FVRR"_s, doc);
        EXPECT_NE(
            text(u"dokonałem naliczenia i pobrania od sprzedawcy kwoty "_s + QString::fromUtf8(c.levy) + u" zł"_s),
            nullptr);
        EXPECT_EQ(
            after(u"Razem pomniejszone o FPPRS: "_s, 1),
            platform::text::formatMoneyZl(cur("1000") - cur(QByteArray(c.levy).replace(',', '.').constData())));
    }
}

// The sign of the gross amount picks the label: above zero Razem, below zero Do zwrotu with the
// amount shown without its minus, and zero Korekta. The remaining amount is bold whenever it is
// not zero, also when 30 was paid on 24,60.
TEST_F(RRInvoice, ClosingBlockNamesTheStoredIssuerAndTheAmountDue)
{
    const struct {
        const char *gross, *paid;
        const char *label;
        bool boldRest;
    } cases[] = {
        {"24.6", "0", "Razem: 24,60 zł", true},  {"-24.6", "0", "Do zwrotu: 24,60 zł", true},
        {"0", "0", "Korekta: 0,00 zł", false},   {"24.6", "24.6", "Razem: 24,60 zł", false},
        {"24.6", "30", "Razem: 24,60 zł", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        setSetting(u"print_tekst0"_s, u"Stopka pierwsza"_s);
        setSetting(u"print_tekst2"_s, u"Stopka trzecia"_s);
        const qint64 doc = addRR({{u"wartosc_brutto"_s, money(c.gross)},
                                  {u"ile_zaplacono"_s, money(c.paid)},
                                  {u"WYSTAWIAJACY"_s, u"Anna Wystawna"_s}});
        addLines(doc, 1);
        run(u"FVRR"_s, doc);
        const double y0 = closingY(1);
        const Primitive *due = text(QString::fromUtf8(c.label));
        ASSERT_NE(due, nullptr);
        EXPECT_TRUE(due->font.bold);
        // The tolerance of half a unit leaves room for a position rounded to whole units.
        EXPECT_NEAR(due->from.y() - Origin, y0 + 850.5, 0.5);
        const Primitive *rest = text(u"Pozostało do zapłaty: "_s);
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(rest->font.bold, c.boldRest);
        EXPECT_NE(text(u"Anna Wystawna"_s), nullptr) << "the issuer saved with the invoice";
        EXPECT_EQ(text(u"Ktoś Drukujący"_s), nullptr) << "not the user who prints";
        const Primitive *receiver = text(u"Jan Rolnik"_s);
        EXPECT_NE(receiver, nullptr);
        // Exactly two dotted rows of 48 dots are expected, one for each of the two signatures.
        EXPECT_EQ(startingWith(u"......"_s), (QStringList{QString(48, u'.'), QString(48, u'.')}));
        EXPECT_NE(text(u"do otrzymania faktury"_s), nullptr);
        EXPECT_NE(text(u"do wystawienia faktury"_s), nullptr);
        for (const char *line : {"Oświadczam, że jestem rolnikiem ryczałtowym zwolnionym",
                                 "art. 43 ust. 1 pkt 3 ustawy o podatku od towarów i usług.",
                                 "rolno-spożywczych z dnia 22 maja 2009 (Dz.U.Nr 97 poz.799 z 2009r.)",
                                 "tytułem wpłaty na Fundusz Promocji Produktów Rolno-Spożywczych"})
            EXPECT_NE(text(QString::fromUtf8(line)), nullptr) << line;
        const Primitive *first = text(u"Stopka pierwsza"_s);
        const Primitive *third = text(u"Stopka trzecia"_s);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(third, nullptr);
        // The second footer text is not set here, yet the third stands two rows below the first.
        // An empty text keeps its row, so the others do not move up.
        EXPECT_DOUBLE_EQ(third->from.y() - first->from.y(), 2 * first->height());
        EXPECT_LE(third->rect().bottom(), printer.scaleHeight());
    }
}

// With no lines the closing block stands at the base of closingY, 5103 + 370 x 0. The table heads
// and the totals are still drawn, but no line number appears.
TEST_F(RRInvoice, WithoutLinesOnePageHoldsHeaderEmptyTableAndClosing)
{
    const qint64 doc = addRR();
    // drawn as loaded: the print entry says such a document has nothing to print
    sprzedaz::drawFakturaRR(sprzedaz::loadFakturaRR(db(), doc), printer);
    ASSERT_EQ(printer.documents().size(), 1);
    EXPECT_EQ(pages(), 1);
    EXPECT_NE(text(u"Faktura VAT RR nr: 7/2024"_s), nullptr);
    EXPECT_EQ(text(u"Nr strony: 1"_s), nullptr);
    EXPECT_NE(text(u"Lp."_s), nullptr);
    EXPECT_NE(text(u"RAZEM:"_s), nullptr);
    EXPECT_DOUBLE_EQ(text(u"Kwota płatności: "_s)->from.y() - Origin, 5103);
    EXPECT_EQ(firstNumbers(), QStringList());
}

// Decides column by column whether Null stops the printout or prints as an empty place. It depends
// on use as well as on the column: vat1_w belongs to a slot with a net amount and stops, while
// vat2_w belongs to a slot without one and does not.
TEST_F(RRInvoice, NullsStopThePrintoutOrPrintEmpty)
{
    const struct {
        const char *table;
        const char *column;
        bool stops;
    } cases[] = {
        {"dokumenty_zakupu", "klient_nazwa", true},
        {"dokumenty_zakupu", "data_dokumentu", true},
        {"dokumenty_zakupu", "data_transakcji", true},
        {"dokumenty_zakupu", "w_ciagu_dni", true},
        {"dokumenty_zakupu", "wartosc_vat", true},
        {"dokumenty_zakupu", "vat1_w", true},
        {"listy_towarowe_zakupu", "cena_zakupu_b", true},
        {"listy_towarowe_zakupu", "vat_wartosc", true},
        {"listy_towarowe_zakupu", "W_VAT_WARTOSC", true},
        {"listy_towarowe_zakupu", "indeks", true},
        {"firma", "nazwa", true},
        {"dokumenty_zakupu", "nr_rr", false},
        {"dokumenty_zakupu", "klient_ulica", false},
        {"dokumenty_zakupu", "Forma_platnosci", false},
        {"dokumenty_zakupu", "WYSTAWIAJACY", false},
        {"dokumenty_zakupu", "PRZEDSTAWICIEL", false},
        {"dokumenty_zakupu", "ile_zaplacono", false},
        {"dokumenty_zakupu", "vat2_w", false}, // a slot without net
        {"listy_towarowe_zakupu", "jm", false},
        {"listy_towarowe_zakupu", "sww", false},
        {"listy_towarowe_zakupu", "W_CENA_ZAKUPU_B", false}, // not printed with net prices
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        const qint64 doc = addRR();
        addLines(doc, 2);
        // There is no WHERE, so both lines of a document get the Null, not just the first.
        db().execute(
            u"UPDATE %1 SET %2 = NULL"_s.arg(QString::fromLatin1(c.table), QString::fromLatin1(c.column)));
        expectStopsOrPrints(u"FVRR"_s, doc, c.stops);
        // Documents and lines are removed so that the next case meets only its own. The company
        // row outlives the case, so its name has to be put back, or every later case would stop
        // because of it.
        db().execute(u"DELETE FROM dokumenty_zakupu"_s);
        db().execute(u"DELETE FROM listy_towarowe_zakupu"_s);
        db().execute(u"UPDATE firma SET nazwa = ?"_s, {u"Hurtownia Żółw"_s});
    }
}

} // namespace
} // namespace magazyn_print_purchase_test
