// The texts of a correction printout that follow rules of their own: numbers, titles, sale
// dates, payment terms, currency labels, kind words and the remainder to pay.
#include "CorrectionTestSupport.h"

using namespace Qt::StringLiterals;

namespace magazyn_print_corrections_test {
namespace {

sales::DokumentSprzedazyDoWydruku document(const QString &kind, QDate issued)
{
    sales::DokumentSprzedazyDoWydruku d;
    d.rodzaj = kind;
    d.data_dokumentu = issued;
    return d;
}

TEST(CorrectionTexts, NumbersAreRebuiltFromTheirPartsWhenNumbersAreTexts)
{
    struct Case {
        const char *stored;
        int numerTekstowy;
        const char *title;     // after the printed title
        const char *corrected; // in the state label: a correction named as such
    };
    const Case cases[] = {
        {"FV/12/2023", 1, " nr: 12/FV/2023", "FVSK 12/FV/2023"},
        {"7/K/2024/MAG", 1, " nr: K/7/2024/MAG", "FVSK K/7/2024/MAG"},
        {"7/K/2024/MAG/X", 1, " nr: K/7/2024/MAG", "FVSK K/7/2024/MAG"},
        {"12/2023/", 1, " nr: 2023/12/", "FVSK 2023/12/"},
        {"123", 1, " nr: /123/", "FVSK /123/"},
        {"  ", 1, " nr: //", "FVSK //"},
        {"", 1, " nr: //", "FVSK //"},
        {" FV/12/2023", 0, " nr:  FV/12/2023", "FVSK FV/12/2023"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        sales::DokumentSprzedazyDoWydruku d = document(u"FVSK"_s, QDate(2023, 2, 3));
        d.nr_rozszerzenie = QString::fromUtf8(c.stored);
        d.prog.NumerTekstowy = c.numerTekstowy;
        EXPECT_EQ(sales::TekstNumeru(d), QString::fromUtf8(c.title));
        EXPECT_EQ(sales::NumerKorygowanegoTekst(d), QString::fromUtf8(c.corrected));
    }
}

TEST(CorrectionTexts, TitlesFollowKindPaymentYearAndVatStatus)
{
    struct Case {
        const char *kind;
        const char *payment;
        int year;
        int platnikVat;
        const char *title;
    };
    const Case cases[] = {
        {"FVSK", "Zaliczka", 2013, 1, "Faktura końcowa"},     {"FVSK", "Zaliczka", 2012, 1, "Faktura VAT końcowa"},
        {"FVSK", "Przelew", 2013, 1, "Faktura Korekta"},      {"FVSK", "Przelew", 2012, 1, "Faktura VAT Korekta"},
        {"FVSK", "zaliczka", 2013, 1, "Faktura Korekta"}, // compared exactly
        {"RUSK", "Zaliczka", 2012, 1, "Faktura Korekta"},     {"PASK", "Gotówka", 2012, 1, "Paragon Korekta"},
        {"FVSK", "Zaliczka", 2013, 0, "Rachunek korygujący"}, {"PASK", "Gotówka", 2012, 0, "Rachunek korygujący"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        sales::DokumentSprzedazyDoWydruku d = document(QString::fromUtf8(c.kind), QDate(c.year, 12, 31));
        d.Forma_platnosci = QString::fromUtf8(c.payment);
        d.prog.PlatnikVat = c.platnikVat;
        EXPECT_EQ(sales::TytulDokumentuKorekty(d), QString::fromUtf8(c.title));
    }
}

TEST(CorrectionTexts, SaleDateIsFullOrMonthAndYearLabelledByTheYearOfIssue)
{
    struct Case {
        QDate issued;
        bool full;
        const char *text;
    };
    const Case cases[] = {
        {QDate(2012, 12, 31), true, "Data sprzedaży: 14-02-2012"},
        {QDate(2012, 12, 31), false, "Data sprzedaży: Luty/2012"},
        {QDate(2013, 1, 1), true, "Data zakończenia dostawy/wykonania usługi: 14-02-2012"},
        {QDate(2013, 1, 1), false, "Data zakończenia dostawy/wykonania usługi: Luty/2012"},
    };
    for (const Case &c : cases) {
        sales::DokumentSprzedazyDoWydruku d = document(u"FVSK"_s, c.issued);
        d.data_transakcji = QDate(2012, 2, 14);
        EXPECT_EQ(sales::DataSprzedazyKorekty(d, c.full), QString::fromUtf8(c.text));
    }
    // Without a sale date nothing but the label and the slash.
    EXPECT_EQ(sales::DataSprzedazyKorekty(document(u"FVSK"_s, QDate(2013, 1, 1)), false),
              u"Data zakończenia dostawy/wykonania usługi: /"_s);
}

TEST(CorrectionTexts, PaymentTermCountsFromTheCorrectionsDate)
{
    const std::pair<int, const char *> cases[] = {
        {0, "Termin płatności:  0 dni     (do dnia: 03-02-2023)"},
        {1, "Termin płatności:  1 dzień     (do dnia: 04-02-2023)"},
        {14, "Termin płatności:  14 dni     (do dnia: 17-02-2023)"},
    };
    for (const auto &[days, text] : cases) {
        sales::DokumentSprzedazyDoWydruku d = document(u"FVSK"_s, QDate(2023, 2, 3));
        d.w_ciagu_dni = days;
        d.Forma_platnosci = u"Zgodnie z umową"_s; // the due date all the same
        EXPECT_EQ(sales::TerminPlatnosciKorekty(d), QString::fromUtf8(text));
    }
}

// A correction keeps the due date of the invoice it corrects, with the invoice's term beside it: the
// date printed is the one stored, never the correction's date plus the days.
TEST(CorrectionTexts, PaymentTermPrintsTheStoredDueDate)
{
    sales::DokumentSprzedazyDoWydruku d = document(u"FVSK"_s, QDate(2023, 2, 3));
    d.w_ciagu_dni = 14;
    d.data_platnosci = QDate(2023, 1, 20);
    EXPECT_EQ(sales::TerminPlatnosciKorekty(d), u"Termin płatności:  14 dni     (do dnia: 20-01-2023)"_s);
}

TEST(CorrectionTexts, CurrencyLabelAndKindWord)
{
    struct Label {
        int eksport;
        const char *symbol;
        const char *label;
    };
    for (const Label &c :
         {Label{1, "EUR", "[EUR]"}, Label{1, "", "[]"}, Label{0, "", "zł"}, Label{0, "USD", "[USD]"}}) {
        sales::DokumentSprzedazyDoWydruku d;
        d.eksport = c.eksport;
        d.SYMBOL = QString::fromUtf8(c.symbol);
        EXPECT_EQ(sales::WalutaKorekty(d), QString::fromUtf8(c.label));
    }
    const std::pair<const char *, const char *> words[] = {{"FVSK", "faktury"},  {"FPSK", "faktury"},
                                                           {"WZSK", "WZ"},       {"RUSK", "rachunku"},
                                                           {"PASK", "paragonu"}, {"FVS", ""}};
    for (const auto &[kind, word] : words)
        EXPECT_EQ(sales::SlowoRodzaju(QString::fromUtf8(kind)), QString::fromUtf8(word)) << kind;
}

// What is left is the total after the correction less what is paid of it, whichever way the
// correction went and whatever corrected the invoice before it.
TEST(CorrectionTexts, RemainderToPay)
{
    struct Case {
        const char *after, *P, *R;
    };
    const Case cases[] = {
        {"103", "0", "103"},       // nothing paid: the whole total
        {"103", "123", "-20"},     // the corrected total paid: 20 owed back
        {"103", "50", "53"},       // lowered, part paid
        {"123", "50", "73"},       // raised, part paid
        {"33.24", "50.52", "-17.28"}, // a second correction of an invoice paid 50,52
        {"103", "-5", "108"},      // a negative payment
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.P);
        EXPECT_EQ(sales::PozostaloKorekty(cur(c.after), cur(c.P)), cur(c.R));
    }
}

} // namespace
} // namespace magazyn_print_corrections_test
