// Titles, number texts, payment terms and procedure marks of the sales header.
#include "magazyn/print_sales/basDrukSprzedaz.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace sales = magazyn::basDrukSprzedaz;

namespace {

// One set of inputs with the title expected for it. The comparison is exact, so a blank at the end
// of a title counts: "Faktura " and "Faktura" are different results.
struct TitleCase {
    const char *kind;
    int vatPayer, year, eksport, rodzajEksportu, small, cashMethod, margin;
    const char *payment;
    const char *title;
};

class Titles : public ::testing::TestWithParam<TitleCase> {};

// The date is 1 June of the given year, so rows differ in the year alone and stay well away from
// the turn of 2012 and 2013, where the wording changes. Fields not set here keep the defaults of a
// new document.
TEST_P(Titles, FollowKindStatusAndYear)
{
    const TitleCase &c = GetParam();
    sales::DokumentSprzedazyDoWydruku d;
    d.rodzaj = QString::fromUtf8(c.kind);
    d.prog.PlatnikVat = c.vatPayer;
    d.data_dokumentu = QDate(c.year, 6, 1);
    d.eksport = c.eksport;
    d.RODZAJ_EKSPORTU = c.rodzajEksportu;
    d.prog.MalyPodatnik = c.small;
    d.METODAKASOWA = c.cashMethod;
    d.VAT_MARZA = c.margin;
    d.Forma_platnosci = QString::fromUtf8(c.payment);
    EXPECT_EQ(sales::TytulDokumentu(d), QString::fromUtf8(c.title));
}

// Neighbouring rows differ in one or two inputs to show which one decides. An export invoice of
// 2013 is "Faktura eksportowa ", but with RODZAJ_EKSPORTU 2 it falls back to "Faktura ". The cash
// method adds its note in 2013, while the 2012 row with the same flags gives "Faktura VAT MP". A
// kind without a title, WZSK, gives an empty text. The first row for a non-payer sets export,
// margin and advance payment together, so plain "Faktura" shows that the payer status outranks all
// three.
INSTANTIATE_TEST_SUITE_P(
    Cases, Titles,
    ::testing::Values(TitleCase{"FVS", 1, 2013, 0, 0, 0, 0, 0, "Gotówka", "Faktura "},
                      TitleCase{"FVS", 1, 2012, 0, 0, 0, 0, 0, "Gotówka", "Faktura VAT "},
                      TitleCase{"FVS", 1, 2013, 1, 0, 0, 0, 0, "", "Faktura eksportowa "},
                      TitleCase{"FVS", 1, 2012, 1, 0, 0, 0, 0, "", "Faktura VAT"},
                      TitleCase{"FVS", 1, 2013, 1, 2, 0, 0, 0, "", "Faktura "},
                      TitleCase{"FVS", 1, 2013, 0, 0, 1, 1, 0, "", "Faktura (metoda kasowa)"},
                      TitleCase{"FVS", 1, 2013, 0, 0, 1, 0, 0, "", "Faktura"},
                      TitleCase{"FVS", 1, 2012, 0, 0, 1, 1, 0, "", "Faktura VAT MP"},
                      TitleCase{"FVS", 1, 2013, 0, 0, 0, 0, 1, "", "Faktura marża"},
                      TitleCase{"FVS", 1, 2012, 0, 0, 0, 0, 1, "", "Faktura VAT marża"},
                      TitleCase{"FVS", 1, 2013, 0, 0, 0, 0, 0, "Zaliczka", "Faktura zaliczkowa "},
                      TitleCase{"FVS", 1, 2012, 0, 0, 0, 0, 0, "Zaliczka", "Faktura zaliczkowa VAT "},
                      TitleCase{"RUS", 1, 2013, 0, 0, 1, 0, 0, "", "Faktura VAT MP (fiskalna)"},
                      TitleCase{"RUS", 1, 2013, 0, 0, 0, 0, 0, "", "Faktura "},
                      TitleCase{"RUS", 1, 2012, 0, 0, 0, 0, 0, "", "Faktura VAT"},
                      TitleCase{"WZS", 1, 2013, 0, 0, 0, 0, 0, "", "WZ"},
                      TitleCase{"PAS", 1, 2012, 0, 0, 0, 0, 0, "", "Paragon"},
                      TitleCase{"FPS", 1, 2013, 0, 0, 0, 0, 0, "", "Faktura PRO FORMA"},
                      TitleCase{"WZSK", 1, 2013, 0, 0, 0, 0, 0, "", ""},
                      // not a VAT payer: invoices say "Faktura", the other kinds keep their titles
                      TitleCase{"FVS", 0, 2013, 1, 0, 0, 0, 1, "Zaliczka", "Faktura"},
                      TitleCase{"RUS", 0, 2012, 0, 0, 1, 0, 0, "", "Faktura"},
                      TitleCase{"WZS", 0, 2013, 0, 0, 0, 0, 0, "", "WZ"},
                      TitleCase{"PAS", 0, 2013, 0, 0, 0, 0, 0, "", "Paragon"},
                      TitleCase{"FPS", 0, 2013, 0, 0, 0, 0, 0, "", "Faktura PRO FORMA"}));

// With textual 0 the stored number is printed as it stands; with 1 it is taken apart at the
// slashes and put together again. sheltered adds "ZPChr" before "nr:".
struct NumberCase {
    bool sheltered;
    int textual;
    const char *stored;
    const char *printed;
};

class NumberTexts : public ::testing::TestWithParam<NumberCase> {};

// The blank before "nr:" or "ZPChr" belongs to the result and is compared too.
TEST_P(NumberTexts, RebuildTheStoredNumber)
{
    const NumberCase &c = GetParam();
    sales::DokumentSprzedazyDoWydruku d;
    d.zaklad_chroniony = c.sheltered;
    d.prog.NumerTekstowy = c.textual;
    d.nr_rozszerzenie = QString::fromUtf8(c.stored);
    EXPECT_EQ(sales::TekstNumeru(d), QString::fromUtf8(c.printed));
}

// Rebuilding swaps the first two parts and keeps the next two: "FV/12/2021/M1" becomes
// "12/FV/2021/M1", and in "A/B/C/D/E" the fifth part is dropped. Missing parts leave their slashes
// behind, so "123" gives "/123/" and "12/2021" gives "2021/12/". Outer blanks are trimmed. The
// sheltered row keeps "FV/12/2021" unswapped although textual is 1.
INSTANTIATE_TEST_SUITE_P(Cases, NumberTexts,
                         ::testing::Values(NumberCase{false, 0, "FV/12/2021", " nr: FV/12/2021"},
                                           NumberCase{true, 1, "FV/12/2021", " ZPChr nr: FV/12/2021"},
                                           NumberCase{false, 1, "123", " nr: /123/"},
                                           NumberCase{false, 1, "12/2021", " nr: 2021/12/"},
                                           NumberCase{false, 1, " FV/12/2021 ", " nr: 12/FV/2021"},
                                           NumberCase{false, 1, "FV/12/2021/M1", " nr: 12/FV/2021/M1"},
                                           NumberCase{false, 1, "A/B/C/D/E", " nr: B/A/C/D"}));

TEST(PaymentTerm, DaysUnitAndDueDate)
{
    struct Case {
        int days;
        const char *form;
        const char *text;
    };
    // The due date is the document date plus the days: 15 March and 14 days give 29 March, and 0
    // days give the document date itself. Only 1 takes the singular "dzień". The form "Zgodnie z
    // umową" keeps the days but drops the date in brackets. The run of blanks before the bracket
    // is part of the expected text.
    const Case cases[] = {
        {0, "Gotówka", "Termin płatności:  0 dni     (do dnia: 15-03-2021)"},
        {1, "Przelew", "Termin płatności:  1 dzień     (do dnia: 16-03-2021)"},
        {14, "Przelew", "Termin płatności:  14 dni     (do dnia: 29-03-2021)"},
        {14, "Zgodnie z umową", "Termin płatności:  14 dni"},
    };
    for (const Case &c : cases) {
        // A new document for each case, so no field is carried over from the one before.
        sales::DokumentSprzedazyDoWydruku d;
        d.data_dokumentu = QDate(2021, 3, 15);
        d.w_ciagu_dni = c.days;
        d.Forma_platnosci = QString::fromUtf8(c.form);
        EXPECT_EQ(sales::TerminPlatnosci(d), QString::fromUtf8(c.text)) << c.days;
    }
}

TEST(ProcedureMarks, InTheirOrder)
{
    struct Case {
        int split, related, procedure;
        const char *marks;
    };
    // The order is fixed: MPP, TP, then the procedure. The first two bring their own comma even
    // when nothing follows, as in " MPP,", while the procedure name has none. Codes 1 and 2 both
    // print WSTO_EE, and 0 and 12 print no procedure.
    const Case cases[] = {{0, 0, 0, ""},         {1, 0, 0, " MPP,"},          {1, 0, 1, " MPP, WSTO_EE"}, {0, 0, 2, " WSTO_EE"},
                          {0, 1, 3, " TP, TT_WNT"}, {1, 1, 11, " MPP, TP, B_MPV_PROWIZJA"}, {0, 0, 12, ""}};
    for (const Case &c : cases) {
        sales::DokumentSprzedazyDoWydruku d;
        d.mechanizm = c.split;
        d.TP = c.related;
        d.PROCEDURY = c.procedure;
        EXPECT_EQ(sales::ZnacznikiProcedur(d), QString::fromUtf8(c.marks)) << c.procedure;
    }
}

TEST(Currency, LabelAndVatInZloty)
{
    struct Case {
        int eksport;
        const char *symbol;
        const char *rate;
        const char *label;
        const char *vatShown; // of 10,00
    };
    // The rate is the price of 100 units of the currency: 10 x 430 / 100 = 43, and 10 x 432.555 /
    // 100 = 43.2555, rounded to 43.26. Without a symbol the label is "zł" with no brackets, and
    // the rate of 0 leaves the amount at 10 instead of turning it into 0. The last row shows that
    // conversion does not depend on eksport.
    const Case cases[] = {{0, "", "0", "zł", "10"},
                          {0, "PLN", "100", "[PLN]", "10"},
                          {1, "EUR", "430", "[EUR]", "43"},
                          {0, "EUR", "432.555", "[EUR]", "43.26"}};
    for (const Case &c : cases) {
        sales::DokumentSprzedazyDoWydruku d;
        d.eksport = c.eksport;
        d.SYMBOL = QString::fromUtf8(c.symbol);
        d.KURS = Currency::fromDecimalText(QString::fromUtf8(c.rate));
        EXPECT_EQ(sales::Waluta(d), QString::fromUtf8(c.label));
        EXPECT_EQ(sales::VatWZlotych(d, Currency::fromUnits(10)), Currency::fromDecimalText(QString::fromUtf8(c.vatShown)))
            << c.symbol;
    }
}

} // namespace
