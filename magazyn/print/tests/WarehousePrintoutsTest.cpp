// Internal receipts and issues, moves and destruction protocols from the company database
// on the recorder (A4, no margins: 8 points 184 twips a line, 6 points 138).
#include "PrintTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/print/basDrukMagaz.h"

#include "common/print/PrintState.h"

#include "platform/db/Transaction.h"
#include "tests/support/QtPrint.h"

using namespace Qt::StringLiterals;
using namespace magazyn::basDrukMagaz;
using magazyn_print_test::cur;
using magazyn_print_test::PrintoutTest;
using platform::print::Kind;

namespace {

class WarehousePrintouts : public PrintoutTest {
protected:
    // The header's value of 1234.5 is deliberately not the sum of the lines, which are 25 each, so
    // a test can tell which of the two was printed. Passing an empty QVariant stores a Null
    // description. List number 17 is fixed, so two of these documents in one database would share
    // their lines.
    qint64 addPw(int lines, const QVariant &opis = u"Zużycie własne"_s)
    {
        const qint64 wh = addWarehouse(u"Magazyn główny"_s);
        const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the printout reads it"_s);
        platform::db::Transaction t(db());
        const qint64 id = db().insert(u"dok_mag_wew"_s, {{u"RODZAJ"_s, u"PW"_s}, {u"NR_ROZSZERZENIE"_s, u"PW 7/2024"_s},
                                                          {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 5)},
                                                          {u"WARTOSC_NETTO"_s, QVariant::fromValue(cur("1234.5"))},
                                                          {u"LISTA_TOWAROWA"_s, 17}, {u"NR_MAGAZYNU"_s, wh},
                                                          {u"OPIS_DOK"_s, opis}});
        for (int i = 1; i <= lines; ++i) {
            db().insert(u"lista_towarowa_mag_wew"_s,
                        {{u"NR_LISTY"_s, 17}, {u"NAZWA"_s, u"Łopata nr %1"_s.arg(i)}, {u"INDEKS"_s, u"ŁOP-%1"_s.arg(i)},
                         {u"ILOSC"_s, QVariant::fromValue(cur("2.5"))}, {u"JM"_s, u"szt"_s},
                         {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("10"))},
                         {u"W_CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("25"))}});
        }
        t.commit();
        return id;
    }

    // No line value is stored, so the printout has to work it out from quantity and price. The
    // first line is 2.5 at 10 and the others are 1 at 3.3333, which makes the two cases distinct
    // on paper. The header's 99.99 is again independent of the lines.
    qint64 addMm(int lines)
    {
        const qint64 z = addWarehouse(u"Magazyn główny"_s, u"Polna 1"_s, u"00-950"_s, u"Warszawa"_s);
        const qint64 d = addWarehouse(u"Sklep"_s, u"Długa 2"_s, u"80-001"_s, u"Gdańsk"_s);
        const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the printout reads it"_s);
        platform::db::Transaction t(db());
        const qint64 id = db().insert(u"mm"_s, {{u"NR_ROZSZERZENIE"_s, u"MM 3/2024"_s},
                                                {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 6)},
                                                {u"WARTOSC_NETTO"_s, QVariant::fromValue(cur("99.99"))},
                                                {u"LISTA_TOWAROWA"_s, 4}, {u"Z_MAGAZYNU"_s, z}, {u"DO_MAGAZYNU"_s, d}});
        for (int i = 1; i <= lines; ++i) {
            db().insert(u"lista_mm"_s, {{u"NR_LISTY"_s, 4}, {u"NAZWA"_s, u"Towar %1"_s.arg(i)}, {u"INDEKS"_s, u"T%1"_s.arg(i)},
                                        {u"ILOSC"_s, QVariant::fromValue(i == 1 ? cur("2.5") : cur("1"))},
                                        {u"JM"_s, u"kg"_s},
                                        {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(i == 1 ? cur("10") : cur("3.3333"))}});
        }
        t.commit();
        return id;
    }

    // The first line has no receipt date and the others have one, so two lines are enough to see
    // both cases. The justification is longer than one printed row, so that its break can be
    // checked.
    qint64 addProtocol(int lines)
    {
        const qint64 wh = addWarehouse(u"Magazyn główny"_s, u"Polna 1"_s, u"00-950"_s, u"Warszawa"_s);
        const suite_test::StoredByHandScope byHand(db(), u"a document stored by hand as the printout reads it"_s);
        platform::db::Transaction t(db());
        const qint64 id = db().insert(
            u"protokol_zniszczenia"_s,
            {{u"NAZWA"_s, u"zniszczenia materiałów"_s}, {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 7)},
             {u"LISTA_TOWAROWA"_s, 9}, {u"NR_MAGAZYNU"_s, wh}, {u"W_OBECNOSCI"_s, u"Jan Kowalski"_s},
             {u"WARTOSC_RAZEM"_s, QVariant::fromValue(cur("777"))},
             {u"UZASADNIENIE"_s, u"Towar zalany wodą podczas awarii dachu."_s}});
        for (int i = 1; i <= lines; ++i) {
            db().insert(u"lista_protokol"_s,
                        {{u"NR_LISTY"_s, 9}, {u"NAZWA"_s, u"Mąka %1"_s.arg(i)},
                         {u"DATA_OTRZYMANIA"_s, i == 1 ? QVariant() : QVariant(QDate(2024, 1, 2))},
                         {u"NR_DOWODU"_s, u"PZ 1"_s}, {u"JM"_s, u"kg"_s}, {u"ILOSC"_s, QVariant::fromValue(cur("1"))},
                         {u"PROCENT_UBYTKU"_s, QVariant::fromValue(cur("12.5"))},
                         {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("7"))},
                         {u"W_CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("7"))}});
        }
        t.commit();
        return id;
    }
};

// One row of a page-break table: the lines stored, the pages expected, and the number of the last
// line that still stands on page 1.
struct Boundary {
    int lines;
    int pages;
    int lastOnFirstPage;
};

class PwPages : public WarehousePrintouts, public ::testing::WithParamInterface<Boundary> {};

// The document is loaded and drawn directly on the recorder, without the print entry and its
// copies dialog. Lines are found by their drawn number, such as " 45." with its leading blank; the
// search wants the whole text, so " 4." does not match " 45.".
TEST_P(PwPages, FortyFiveLinesAPageAndTheClosingOnTheLast)
{
    const Boundary b = GetParam();
    // The switch is a stored setting, so it is set before the document is loaded and drawn.
    setSetting(u"print_druk_org_kop"_s, true);
    drawPWRW(loadPWRW(db(), addPw(b.lines)), printer);
    ASSERT_EQ(printer.documents().size(), 1);
    EXPECT_EQ(printer.pageCount(), b.pages);
    EXPECT_EQ(pageOf(u" %1."_s.arg(b.lastOnFirstPage)), 1);
    EXPECT_EQ(pageOf(u" %1."_s.arg(b.lines)), b.pages);
    EXPECT_EQ(pageOf(u"RAZEM:"_s), b.pages);
    EXPECT_TRUE(onPage(u"ORYGINAŁ / KOPIA"_s, 1));
    // Later pages carry the short continuation title and repeat the place and date, while the
    // original/copy mark belongs to page 1 alone. For 45 lines the loop does not run.
    for (int p = 2; p <= b.pages; ++p) {
        EXPECT_TRUE(onPage(u"Dokument PW nr: PW 7/2024 -cd."_s, p));
        EXPECT_FALSE(onPage(u"ORYGINAŁ / KOPIA"_s, p));
        EXPECT_TRUE(onPage(u"Łódź,dnia: 05-03-2024"_s, p));
    }
}

// 45 lines fill one page together with the closing, the 46th opens page 2, and 91 is 45 + 45 + 1,
// so the last line and the total stand alone on page 3.
INSTANTIATE_TEST_SUITE_P(Table, PwPages, ::testing::Values(Boundary{45, 1, 45}, Boundary{46, 2, 45}, Boundary{91, 3, 45}));

TEST_F(WarehousePrintouts, PwTextsAndPlaces)
{
    drawPWRW(loadPWRW(db(), addPw(1, QVariant())), printer);
    const auto *title = printer.findText(u"Dokument PW nr: PW 7/2024"_s, 1);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    EXPECT_DOUBLE_EQ(title->font.size, 14);
    EXPECT_DOUBLE_EQ(title->from.y(), 500 + 1300);
    const auto *line = printer.findText(u"Łopata nr 1"_s, 1);
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(line->from.x(), 900);
    EXPECT_DOUBLE_EQ(line->from.y(), 500 + 2552); // 2551.5 to the even twip
    const auto *qty = printer.findText(u"2,50"_s, 1);
    ASSERT_NE(qty, nullptr);
    // Quantities are aligned to the right, so the end of the text is checked and not its start,
    // which shifts with the number of digits.
    EXPECT_DOUBLE_EQ(qty->to.x(), 500 + 5793);
    EXPECT_NE(printer.findText(u"25,00"_s, 1), nullptr);
    // This is the header's value with a blank between the thousands. The single line adds up to
    // 25,00 only, so the total is not summed from the lines.
    EXPECT_NE(printer.findText(u"1 234,50"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"Rodzaj: "_s, 1), nullptr) << "a Null description prints empty";
    EXPECT_NE(printer.findText(u"Nazwa magazynu: Magazyn główny"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"jeden tysiąc dwieście trzydzieści cztery złote 50/100"_s, 1), nullptr);
    EXPECT_NE(printer.findText(QString(32, u'.'), 1), nullptr);
    EXPECT_NE(printer.findText(u"odbierającej towar"_s, 1), nullptr);
    // No issuer is stored with the document: the italic name lines stay empty.
    for (const auto &t : printer.items(1, Kind::Text))
        EXPECT_FALSE(t.font.italic) << t.text.toStdString();
}

// A unit price of four decimals prints them all: 4,00 x 37,1225 beside its 148,49.
TEST_F(WarehousePrintouts, PwUnitPricesPrintTheirFourDecimals)
{
    const qint64 id = addPw(1);
    // There is no WHERE, which is enough because the document has a single line.
    db().execute(u"UPDATE lista_towarowa_mag_wew SET ILOSC = ?, CENA_ZAKUPU_N = ?, W_CENA_ZAKUPU_N = ?"_s,
                 {QVariant::fromValue(cur("4")), QVariant::fromValue(cur("37.1225")), QVariant::fromValue(cur("148.49"))});
    drawPWRW(loadPWRW(db(), id), printer);
    EXPECT_NE(printer.findText(u"37,1225"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"148,49"_s, 1), nullptr);
    // The search compares whole texts, so 37,12 would be found only if the price had been drawn
    // rounded, not as part of 37,1225.
    EXPECT_EQ(printer.findText(u"37,12"_s, 1), nullptr);
}

// The three switches are turned off together, and each takes away only its own part: without the
// index the codes are gone but the column keeps its heading, and without the line rules the frame
// of the table and the total box remains.
TEST_F(WarehousePrintouts, PwSwitchesOff)
{
    setSetting(u"print_druk_indeks"_s, false);
    setSetting(u"print_druk_linii"_s, false);
    setSetting(u"print_druk_org_kop"_s, false);
    drawPWRW(loadPWRW(db(), addPw(2)), printer);
    EXPECT_EQ(printer.findText(u"ŁOP-1"_s), nullptr);
    EXPECT_NE(printer.findText(u"Indeks"_s), nullptr);
    EXPECT_EQ(printer.findText(u"ORYGINAŁ / KOPIA"_s), nullptr);
    // Two head rules, the bottom rule and the three lines of the total box.
    EXPECT_EQ(printer.items(1, Kind::Line).size(), 6);
}

// A document without lines gives no page at all, not a page with just a head and a total.
TEST_F(WarehousePrintouts, PwWithoutLinesDrawsNothing)
{
    drawPWRW(loadPWRW(db(), addPw(0)), printer);
    EXPECT_EQ(printer.pageCount(), 0);
}

class MmPages : public WarehousePrintouts, public ::testing::WithParamInterface<Boundary> {};

// The first line after the break must stand on page 2, which shows that none is lost between the
// pages. The last line and the total have to share the last page, so the closing never stands
// there alone.
TEST_P(MmPages, EveryLinePrintsAndTheClosingFitsItsPage)
{
    const Boundary b = GetParam();
    drawMM(loadMM(db(), addMm(b.lines)), printer);
    EXPECT_EQ(printer.pageCount(), b.pages);
    EXPECT_EQ(pageOf(u" %1."_s.arg(b.lastOnFirstPage)), 1);
    EXPECT_EQ(pageOf(u" %1."_s.arg(b.lastOnFirstPage + 1)), 2);
    EXPECT_EQ(pageOf(u" %1."_s.arg(b.lines)), b.pages);
    EXPECT_EQ(pageOf(u"RAZEM:"_s), b.pages);
    const auto *last = printer.findText(u"do wystawienia dokumentu"_s, b.pages);
    ASSERT_NE(last, nullptr);
    // The last signature text is the lowest item of the closing that is checked, so its lower edge
    // shows whether the whole closing fitted.
    EXPECT_LE(last->to.y(), printer.scaleHeight()) << "the signature stays on the sheet";
}

INSTANTIATE_TEST_SUITE_P(Table, MmPages, ::testing::Values(Boundary{60, 2, 59}, Boundary{61, 2, 60}, Boundary{200, 4, 60}));

TEST_F(WarehousePrintouts, MmHeaderAndLineValues)
{
    drawMM(loadMM(db(), addMm(2)), printer);
    EXPECT_NE(printer.findText(u"Dokument MM nr: MM 3/2024"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"Łódź, 06-03-2024"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"Z magazynu:"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"80-001 Gdańsk"_s, 1), nullptr);
    // 2,5 x 10 = 25; 1 x 3,3333 = 3,33: each line from its own quantity and price.
    EXPECT_NE(printer.findText(u"25,00"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"3,33"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"3,3333"_s, 1), nullptr) << "the unit price with its four decimals";
    EXPECT_NE(printer.findText(u"99,99"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"dziewięćdziesiąt dziewięć złotych 99/100"_s, 1), nullptr);
}

class ProtocolPages : public WarehousePrintouts, public ::testing::WithParamInterface<Boundary> {};

// The reverse is a page of its own after the front pages, so the last goods line is expected on
// page b.pages - 1. Line numbers are drawn here without the leading blank that PW and MM have.
TEST_P(ProtocolPages, FrontPagesThenTheReverseTotalOnce)
{
    const Boundary b = GetParam();
    drawProtokol(loadProtokol(db(), addProtocol(b.lines)), printer);
    EXPECT_EQ(printer.pageCount(), b.pages);
    EXPECT_EQ(pageOf(u"%1."_s.arg(b.lastOnFirstPage)), 1);
    EXPECT_EQ(pageOf(u"%1."_s.arg(b.lines)), b.pages - 1);
    // The total is counted over all pages, because finding it on the right page would not show
    // that it is missing from the others.
    int totals = 0;
    for (int p = 1; p <= b.pages; ++p)
        totals += onPage(u"Wartość razem:"_s, p) ? 1 : 0;
    EXPECT_EQ(totals, 1);
    EXPECT_TRUE(onPage(u"Wartość razem:"_s, b.pages - 1));
    EXPECT_TRUE(onPage(u"Przyczyny powstania straty:"_s, b.pages));
    // These are the front pages after the first; with 55 lines there are none and the loop does
    // not run.
    for (int p = 2; p < b.pages; ++p)
        EXPECT_TRUE(onPage(u"Po dokonaniu oględzin - przeważeniu - stwierdzono:"_s, p));
}

// 55 lines fit on one front page, which makes 2 pages with the reverse. The 56th line adds a
// second front page and makes 3, and 200 lines need four front pages, so 5.
INSTANTIATE_TEST_SUITE_P(Table, ProtocolPages,
                         ::testing::Values(Boundary{55, 2, 55}, Boundary{56, 3, 55}, Boundary{200, 5, 55}));

// Two lines give one front page and the reverse, so the justification is looked for on page 2.
TEST_F(WarehousePrintouts, ProtocolTextsAndEmptyDates)
{
    drawProtokol(loadProtokol(db(), addProtocol(2)), printer);
    EXPECT_NE(printer.findText(u"Protokół zniszczenia materiałów"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"sporządzony w dniu 07-03-2024 w magazynie:"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"Polna 1, 00-950 Warszawa"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"w obecności: Jan Kowalski"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"02-01-2024"_s, 1), nullptr);
    // The loss percentage prints without padding zeros, while the amount below has two decimals.
    EXPECT_NE(printer.findText(u"12,5"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"777,00"_s, 1), nullptr);
    EXPECT_NE(printer.findText(u"Mąka 1"_s, 1), nullptr) << "a line without a receipt date still prints";
    // The justification cut at 25 characters.
    EXPECT_NE(printer.findText(u"Towar zalany wodą podczas"_s, 2), nullptr);
    // The rest goes on a row of its own and keeps the blank at the cut: the first 25 characters
    // end exactly with "podczas".
    EXPECT_NE(printer.findText(u" awarii dachu."_s, 2), nullptr);
}

// Without a printer the PDF file is proposed after the document as its printout titles it; a
// document that cannot be read keeps the printout's name and id.
TEST_F(WarehousePrintouts, APdfFileIsProposedAfterTheDocumentsTitle)
{
    // each document's warehouses are renamed, so that the next one may add its own
    const auto apart = [this](qint64 id) {
        // The id is added to the name of each warehouse, so "Magazyn główny" is free again for the
        // next document. The document itself is already stored by then, since it is the argument
        // of the call.
        db().execute(u"UPDATE magazyny SET nazwa = nazwa || ' ' || id"_s);
        return id;
    };
    // The entries of a braced list are evaluated in order, so each document's warehouses are
    // renamed before the next one is added. The id 999 belongs to no document and asks for the
    // fallback name.
    const struct {
        QString name;
        qint64 id;
        QString file;
    } cases[] = {
        {u"pwrw"_s, apart(addPw(1)), u"PW 7_2024.pdf"_s},
        {u"mm"_s, apart(addMm(1)), u"MM 3_2024.pdf"_s},
        {u"protokol zniszczenia"_s, apart(addProtocol(1)), u"Protokół zniszczenia materiałów.pdf"_s},
        {u"pwrw"_s, 999, u"pwrw 999.pdf"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The slash of a document number cannot stand in a file name, so PW 7/2024 is proposed as
        // PW 7_2024.pdf.
        EXPECT_EQ(proposedPdf(c.name, c.id), c.file);
    }
    // a number kept without its kind gets the kind before it
    db().execute(u"UPDATE dok_mag_wew SET NR_ROZSZERZENIE = '8/2024' WHERE ID = ?"_s, {cases[0].id});
    EXPECT_EQ(proposedPdf(u"pwrw"_s, cases[0].id), u"PW 8_2024.pdf"_s);
    // nor a second time when the number goes on from its kind with a sign other than a blank
    db().execute(u"UPDATE dok_mag_wew SET NR_ROZSZERZENIE = 'PW/9/2024' WHERE ID = ?"_s, {cases[0].id});
    EXPECT_EQ(proposedPdf(u"pwrw"_s, cases[0].id), u"PW_9_2024.pdf"_s);
}

// Loading is the step that throws, and it is given no device, so nothing can have been drawn when
// a document turns out to be missing.
TEST_F(WarehousePrintouts, MissingDocumentFailsBeforeDrawing)
{
    EXPECT_ANY_THROW(loadPWRW(db(), 999));
    EXPECT_ANY_THROW(loadMM(db(), 999));
    EXPECT_ANY_THROW(loadProtokol(db(), 999));
}

} // namespace
