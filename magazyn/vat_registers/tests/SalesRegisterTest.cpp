// The monthly sales register "ewidsprzedaz": pages of 15, both sections, the folio sums, one page
// chosen, the month's year, corrections and a month reprinted after one, the seller block, the
// document number.
#include "RegisterTestSupport.h"

#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/vat_registers/RegisterData.h"

#include "platform/ui/ScriptedUi.h"

using namespace Qt::StringLiterals;

namespace magazyn_vat_registers_test {
namespace {

using magazyn::g;
using SalesRegister = RegisterTest;

// Texts of every page of the last document, page by page.
QList<QStringList> pagesOf(const platform::print::RecorderDevice &printer)
{
    QList<QStringList> pages;
    for (const platform::print::Page &p : printer.documents().last())
        pages.append(magazyn_print_test::textsOf({p}));
    return pages;
}

TEST_F(SalesRegister, PagesOfFifteenInBothSectionsWithTheirFolioSums)
{
    const struct {
        int documents;
        int pages;         // in each section
        int lastRows;      // rows on the last page
        const char *gross; // the month's "Razem" of the documents section
        const char *vat;
    } cases[] = {{14, 1, 14, "129,15", "24,15"},
                 {15, 1, 15, "147,60", "27,60"},
                 {16, 2, 1, "167,28", "31,28"},
                 {31, 3, 1, "610,08", "114,08"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.documents);
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        addSales(c.documents);
        const int before = int(printer.documents().size());
        run(u"ewidsprzedaz"_s);
        ASSERT_EQ(printer.documents().size(), before + 1) << "one ended document";
        ASSERT_EQ(printer.pageCount(), 2 * c.pages);
        for (int section = 1; section <= 2; ++section) {
            for (int page = 1; page <= c.pages; ++page) {
                const int sheet = (section - 1) * c.pages + page;
                EXPECT_EQ(endingAt(section == 1 ? 14402 : 11794, 500, sheet), u"część %1"_s.arg(section));
                EXPECT_EQ(endingAt(section == 1 ? 14402 : 11794, 812, sheet), u"Strona %1"_s.arg(page));
                EXPECT_EQ(endingAt(567, 2298, sheet), u"1"_s) << "Lp. starts again on every page";
            }
        }
        // the last page of the documents section: its rows, then the sums block directly under them
        const int last = c.pages;
        const double y0 = 2298 + 454 * c.lastRows;
        EXPECT_EQ(endingAt(567, y0 - 454, last), QString::number(c.lastRows));
        EXPECT_EQ(endingAt(567, y0, last), QString());
        EXPECT_EQ(yOf(u"Suma folio"_s, last), y0);
        EXPECT_EQ(endingAt(14402, y0 + 907, last), QString::fromUtf8(c.gross));
        EXPECT_EQ(endingAt(14402, y0 + 907 + 227, last), QString::fromUtf8(c.vat));
        // and of the rates section: the VAT column's total
        EXPECT_EQ(endingAt(9526, y0 + 907, 2 * c.pages), QString::fromUtf8(c.vat));
    }
    EXPECT_EQ(yOf(u"Suma folio"_s, 1), 9108) << "fifteen rows on a full page";
}

TEST_F(SalesRegister, RowsRulesAndHeadingsOfAPage)
{
    addSale(1, QDate(2024, 3, 5),
            {{u"klient_nazwa"_s, u"Żaneta Łęgowska-O'Hara"_s}, {u"platnik_nip2"_s, u"999-999-99-99"_s}});
    run(u"ewidsprzedaz"_s);
    // the documents section: number, dates, description, the buyer's NIP (not the payer's), name and address
    EXPECT_EQ(startingAt(652, 2298, 1), u"FVS FV/1/2024"_s);
    EXPECT_EQ(endingAt(2948, 2298, 1), u"05-03-2024"_s);
    EXPECT_EQ(endingAt(2948, 2525, 1), u"04-03-2024"_s);
    EXPECT_EQ(startingAt(3033, 2298, 1), u"sprzedaż"_s);
    EXPECT_EQ(startingAt(4508, 2298, 1), u"525-000-00-01"_s);
    EXPECT_EQ(startingAt(5982, 2298, 1), u"Żaneta Łęgowska-O'Hara"_s);
    EXPECT_EQ(startingAt(5982, 2525, 1), u"Długa 1 Łódź"_s);
    EXPECT_EQ(endingAt(14402, 2298, 1), u"1,23"_s);
    EXPECT_EQ(endingAt(14402, 2525, 1), u"0,23"_s);
    // titles, fonts and the heading boxes
    const Primitive *title = printer.findText(u"Rejestr Sprzedaży VAT za miesiąc: Marzec / 2024"_s, 1);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.size, 10);
    EXPECT_TRUE(title->font.bold);
    EXPECT_FALSE(printer.findText(u"Strona 1"_s, 1)->font.bold);
    EXPECT_EQ(printer.findText(u"FVS FV/1/2024"_s, 1)->font.size, 8);
    EXPECT_NE(printer.findText(u"Nazwa (imię i nazwisko)"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"SPRZEDAŻ UDOKUMENTOWANA FAKTURAMI VAT I RACHUNKAMI"_s, 2), nullptr);
    for (const char *t : {"VAT ", "eksport ", "kraj/wewn.ue", "Przychody nie podl. VAT"})
        EXPECT_NE(printer.findText(QString::fromUtf8(t), 2), nullptr) << t;
    // the dotted line under each row across its section
    const auto dotted1 = linesOf(1, platform::print::DrawStyle::Dot);
    ASSERT_EQ(dotted1.size(), 1);
    EXPECT_EQ(dotted1[0].from, QPointF(OriginX, OriginY + 2752));
    EXPECT_EQ(dotted1[0].to, QPointF(OriginX + 14402, OriginY + 2752));
    EXPECT_EQ(linesOf(2, platform::print::DrawStyle::Dot).at(0).to.x(), OriginX + 11794);
    // the ruling of the sums block of the documents section: 5897 to 14402 at y0 and 8, 16, 24 mm lower
    QList<double> rulings;
    for (const Primitive &l : linesOf(1, platform::print::DrawStyle::Solid)) {
        if (l.from.x() == OriginX + 5897 && l.to.x() == OriginX + 14402)
            rulings.append(l.from.y() - OriginY);
    }
    EXPECT_EQ(rulings, (QList<double>{2752, 3206, 3659, 4113}));
}

TEST_F(SalesRegister, AChosenPageAloneCarriesTheSumsOfThePagesBefore)
{
    addSales(31);
    run(u"ewidsprzedaz"_s, 3, u"2"_s);
    ASSERT_EQ(printer.documents().size(), 1);
    ASSERT_EQ(printer.pageCount(), 2);
    EXPECT_EQ(endingAt(14402, 812, 1), u"Strona 2"_s);
    EXPECT_EQ(endingAt(11794, 812, 2), u"Strona 2"_s);
    // a name wider than its cell: the number on the row's second line
    EXPECT_EQ(startingAt(652, 2298, 1), u"FVS"_s);
    EXPECT_EQ(startingAt(652, 2298 + 227, 1), u"FV/16/2024"_s);
    EXPECT_EQ(endingAt(567, 2298, 1), u"1"_s);
    // the documents section: "Przeniesienie z folio" is page 1's "Razem"; "Razem" covers pages 1 and 2
    const double y0 = 9108;
    EXPECT_EQ(endingAt(14402, y0, 1), u"424,35"_s);       // 1,23 x (16 + .. + 30)
    EXPECT_EQ(endingAt(14402, y0 + 454, 1), u"147,60"_s); // 1,23 x (1 + .. + 15)
    EXPECT_EQ(endingAt(14402, y0 + 907, 1), u"571,95"_s);
    EXPECT_EQ(endingAt(14402, y0 + 454 + 227, 1), u"27,60"_s);
    // the rates section: the 23 % net column the same way
    EXPECT_EQ(endingAt(1588, y0, 2), u"345,00"_s);
    EXPECT_EQ(endingAt(1588, y0 + 454, 2), u"120,00"_s);
    EXPECT_EQ(endingAt(1588, y0 + 907, 2), u"465,00"_s);
    EXPECT_EQ(endingAt(1588, y0 + 907 + 227, 2), u"106,95"_s);
}

TEST_F(SalesRegister, AMonthLaterThanTodayIsLastYears)
{
    g().DataRobocza = QDate(2025, 1, 15);
    addSale(1, QDate(2024, 12, 3));
    addSale(2, QDate(2025, 12, 3));
    addSale(3, QDate(2025, 1, 3));
    run(u"ewidsprzedaz"_s, 12);
    EXPECT_NE(printer.findText(u"Rejestr Sprzedaży VAT za miesiąc: Grudzień / 2024"_s, 1), nullptr);
    EXPECT_EQ(startingAt(652, 2298, 1), u"FVS FV/1/2024"_s);
    EXPECT_EQ(startingAt(652, 2752, 1), QString());
    run(u"ewidsprzedaz"_s, 1);
    EXPECT_NE(printer.findText(u"Rejestr Sprzedaży VAT za miesiąc: Styczeń / 2025"_s, 1), nullptr);
    EXPECT_EQ(startingAt(652, 2298, 1), u"FVS FV/3/2024"_s);
}

TEST_F(SalesRegister, OrderedByTheDocumentNumberKindsInterleaved)
{
    addSale(12, QDate(2024, 3, 2)); // delivered the day before: still March
    addSale(3, QDate(2024, 3, 20), {{u"rodzaj"_s, u"PAS"_s}, {u"nr_rozszerzenie"_s, u"PA/3/2024"_s}});
    addSale(7, QDate(2024, 3, 9));
    // pro forma invoices and delivery notes are no tax documents
    addSale(1, QDate(2024, 3, 2), {{u"rodzaj"_s, u"FPS"_s}});
    addSale(2, QDate(2024, 3, 2), {{u"rodzaj"_s, u"WZS"_s}});
    run(u"ewidsprzedaz"_s);
    EXPECT_EQ(startingAt(652, 2298, 1), u"PAS PA/3/2024"_s);
    EXPECT_EQ(startingAt(652, 2752, 1), u"FVS FV/7/2024"_s);
    EXPECT_EQ(startingAt(652, 3206, 1), u"FVS"_s);
    EXPECT_EQ(startingAt(652, 3206 + 227, 1), u"FV/12/2024"_s);
    EXPECT_EQ(startingAt(652, 3660, 1), QString());
}

TEST_F(SalesRegister, CorrectionsShowTheirDifferenceAndAMonthReprintsTheSame)
{
    const qint64 sale = addSale(100, QDate(2024, 3, 5));
    run(u"ewidsprzedaz"_s, 3);
    const QList<QStringList> march = pagesOf(printer);

    // in April a correction brings the net down to 80; the save marks the corrected document
    addSale(1, QDate(2024, 4, 2),
            {{u"rodzaj"_s, u"FVSK"_s},
             {u"nr_rozszerzenie"_s, u"FK/1/2024"_s},
             {u"korekta_do_dokumentu"_s, sale},
             {u"netto1"_s, money("80")},
             {u"vat1_w"_s, money("18.4")},
             {u"brutto1"_s, money("98.4")},
             {u"wartosc_netto"_s, money("80")},
             {u"wartosc_vat"_s, money("18.4")},
             {u"wartosc_brutto"_s, money("98.4")}});
    db().execute(u"UPDATE dokumenty_sprzedazy SET korygowany = -1 WHERE id = ?"_s, {sale});
    run(u"ewidsprzedaz"_s, 3);
    EXPECT_EQ(pagesOf(printer), march) << "the corrected document stays in its month as it was";

    run(u"ewidsprzedaz"_s, 4);
    EXPECT_EQ(startingAt(652, 2298, 1), u"FVSK"_s);
    EXPECT_EQ(startingAt(652, 2298 + 227, 1), u"FK/1/2024"_s);
    EXPECT_EQ(endingAt(14402, 2298, 1), u"-24,60"_s);
    EXPECT_EQ(endingAt(14402, 2525, 1), u"-4,60"_s);
    EXPECT_EQ(endingAt(1588, 2298, 2), u"-20,00"_s);
    EXPECT_EQ(endingAt(1588, 2525, 2), u"-4,60"_s);
    EXPECT_EQ(endingAt(9526, 2298, 2), u"-4,60"_s);
}

// A receipt stays in the register of the month of its sale whatever invoice is made of it later;
// an invoice made of receipts repeats their tax, which their rows carry: it is not listed again,
// so the rows add up to the sums, which add each receipt's tax once, as the JPK files do.
TEST_F(SalesRegister, AReceiptIsSummedOnceInItsMonthAndAnInvoiceMadeOfReceiptsIsNotListedAgain)
{
    // a collective states its sources' amounts: document n with the amounts of document `of`
    const auto sprzedaz = [&](int n, QDate dzien, const char *rodzaj, int of) {
        const Currency netto = Currency::fromUnits(of), vat = Currency::fromUnits(of) * cur("0.23");
        return addSale(n, dzien,
                       {{u"rodzaj"_s, QString::fromLatin1(rodzaj)},
                        {u"nr_rozszerzenie"_s, u"%1/%2/2024"_s.arg(QString::fromLatin1(rodzaj)).arg(n)},
                        {u"netto1"_s, QVariant::fromValue(netto)},
                        {u"vat1_w"_s, QVariant::fromValue(vat)},
                        {u"brutto1"_s, QVariant::fromValue(netto + vat)},
                        {u"wartosc_netto"_s, QVariant::fromValue(netto)},
                        {u"wartosc_vat"_s, QVariant::fromValue(vat)},
                        {u"wartosc_brutto"_s, QVariant::fromValue(netto + vat)}});
    };
    const qint64 luty = sprzedaz(1, QDate(2024, 2, 29), "PAS", 1);
    const qint64 paragon = sprzedaz(2, QDate(2024, 3, 5), "PAS", 2);
    const qint64 rus = sprzedaz(3, QDate(2024, 3, 5), "RUS", 2);
    const qint64 faktura = sprzedaz(4, QDate(2024, 3, 6), "FVS", 1);
    magazyn::DokumentyZbiorcze::przejmijZrodla(db(), {qint32(paragon)}, qint32(rus), false);
    magazyn::DokumentyZbiorcze::przejmijZrodla(db(), {qint32(luty)}, qint32(faktura), true);
    const struct {
        int miesiac;
        QList<qint64> ids;
        const char *vat;
    } cases[] = {{2, {luty}, "0.23"}, {3, {paragon}, "0.46"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.miesiac);
        const magazyn::RegisterData r =
            magazyn::loadRegister(db(), magazyn::RegisterTable::Sales, 2024, c.miesiac);
        QList<qint64> ids;
        Currency vat;
        for (const magazyn::RegisterDocument &d : r.documents) {
            ids.append(d.doc.id);
            EXPECT_TRUE(d.summed);
            vat += d.doc.wartoscVat;
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(vat, cur(c.vat));
    }
}

TEST_F(SalesRegister, TheSellerBlockLeavesOutWhatTheCompanyLacks)
{
    addSale(1);
    const struct {
        const char *nazwa1, *nr_lokalu, *nip2;
        QList<std::pair<const char *, double>> lines; // text and its y
        bool nipLine;
    } cases[] = {
        {"Oddział Północ",
         "3",
         "123-456-32-18",
         {{"Hurtownia Żółw", 0},
          {"Oddział Północ", 227},
          {"Polna 5 / 3, 61-001 Łódź", 454},
          {"NIP: 123-456-32-18", 638}},
         true},
        {"", "3", "123-456-32-18", {{"Polna 5 / 3, 61-001 Łódź", 227}, {"NIP: 123-456-32-18", 411}}, true},
        {"", "", "123-456-32-18", {{"Polna 5, 61-001 Łódź", 227}}, true},
        {"Oddział Północ", "", "", {{"Polna 5, 61-001 Łódź", 454}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa1);
        setFirma({{u"nazwa1"_s, QString::fromUtf8(c.nazwa1)},
                  {u"nr_lokalu"_s, QString::fromUtf8(c.nr_lokalu)},
                  {u"nip2"_s, QString::fromUtf8(c.nip2)}});
        run(u"ewidsprzedaz"_s);
        for (const auto &[text, y] : c.lines) {
            EXPECT_EQ(yOf(QString::fromUtf8(text), 1), y) << text;
            EXPECT_EQ(startingAt(0, y, 1), QString::fromUtf8(text));
            EXPECT_EQ(printer.findText(QString::fromUtf8(text), 1)->font.size, 8);
        }
        EXPECT_EQ(startingWith(u"NIP: "_s, 2).size(), c.nipLine ? 1 : 0) << "every page has the block";
    }
}

// A document is named by its kind and its number as printed, never cut: a name wider than its
// cell puts the number on the row's second line.
TEST_F(SalesRegister, NumbersByTextAreRearrangedAndNamedWithTheirKind)
{
    const struct {
        qint16 numerTekstowy;
        const char *stored, *line1, *line2;
    } cases[] = {{0, "FV/1/2024", "FVS FV/1/2024", ""},
                 {1, "12/A/2024", "FVS A/12/2024", ""},
                 {1, "A/B/C/D/E", "FVS B/A/C/D", ""},
                 {1, "123", "FVS /123/", ""},
                 {0, "FV/123456/03/2024", "FVS", "FV/123456/03/2024"},
                 {1, "1/FVS/03/2024", "FVS", "FVS/1/03/2024"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        addSale(1, QDate(2024, 3, 5), {{u"nr_rozszerzenie"_s, QString::fromUtf8(c.stored)}});
        g().NumerTekstowy = c.numerTekstowy;
        run(u"ewidsprzedaz"_s);
        EXPECT_EQ(startingAt(652, 2298, 1), QString::fromUtf8(c.line1));
        EXPECT_EQ(startingAt(652, 2298 + 227, 1), QString::fromUtf8(c.line2));
    }
}

TEST_F(SalesRegister, ColumnsOlderFilesMayHoldAreReadWhereTheTableHasThem)
{
    addSale(1);
    addSale(2);
    addSale(3);
    run(u"ewidsprzedaz"_s);
    EXPECT_EQ(endingAt(14402, 3660, 1), u"7,38"_s) << "without raport_fisk every row is summed";
    EXPECT_EQ(startingAt(9611, 2525, 2), QString());

    db().execute(u"ALTER TABLE dokumenty_sprzedazy ADD COLUMN uwagi TEXT"_s);
    db().execute(u"ALTER TABLE dokumenty_sprzedazy ADD COLUMN raport_fisk INTEGER"_s);
    db().execute(u"UPDATE dokumenty_sprzedazy SET uwagi = ?, raport_fisk = 0 WHERE numer = 1"_s,
                 {u"do zapłaty"_s});
    db().execute(u"UPDATE dokumenty_sprzedazy SET raport_fisk = 1 WHERE numer = 2"_s);
    run(u"ewidsprzedaz"_s);
    EXPECT_EQ(endingAt(567, 3206, 1), u"3"_s) << "every row is printed";
    EXPECT_EQ(endingAt(14402, 3660, 1), u"1,23"_s) << "only a raport_fisk of 0 is summed";
    EXPECT_EQ(startingAt(9611, 2525, 2), u"do zapłaty"_s);
}

} // namespace
} // namespace magazyn_vat_registers_test
