// The sales printout through the print entry: copies, duplicates, questions, corrections,
// old databases and a PDF read back.
#include "SalesTestSupport.h"

#include "magazyn/core/Globals.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "common/print/frmDrukPreview.h"

#include "platform/print/PreviewDevice.h"
#include "platform/print/PrinterDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;
using namespace testing_support;
using platform::ui::ScriptedUi;

namespace magazyn_print_sales_test {
namespace {

// Most tests go through the same entry as the program, with the copies dialog answered by a
// script; the rest draw directly on the recorder. What is checked is what passes between the
// steps: answers, dates and values kept or dropped from one copy or document to the next.
class SalesPrintFlow : public SalesPrintTest {
protected:
    // Runs the print entry answering the copies dialog.
    bool print(const common::PrintRequest &request, int copies, bool preview)
    {
        // The answers must be in place before Drukuj is called, because the dialog is modal and
        // the call does not come back until it is closed. The preview is chosen by the check box
        // here, whatever the mode passed in the call.
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [&](QWidget *dialog) {
            type(dialog, "txtkopie", QString::number(copies));
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(preview);
            click(dialog, "cmdok");
        });
        return common::basPrint::Drukuj(request, common::basPrint::NaPodglad);
    }
    common::PrintRequest request(qint64 doc) const
    {
        common::PrintRequest r;
        // The name stays FVS for each kind of document these tests print. The kind itself is read
        // from the stored row, so the request needs only the row's id, passed as text.
        r.NazwaWydruku = u"FVS"_s;
        r.ParametrWydruku = QString::number(doc);
        return r;
    }
};

TEST_F(SalesPrintFlow, ThreeCopiesAreOriginalCopyCopy)
{
    setSetting(u"print_druk_org_kop"_s, true);
    const qint64 doc = addDocument();
    addGoods(doc, 2);
    ASSERT_TRUE(print(request(doc), 3, false));
    ASSERT_EQ(printer.documents().size(), 3);
    // Only the first copy is the original. Each copy is drawn as a document of its own, since its
    // mark differs from the one before.
    const QStringList marks = {u"ORYGINAŁ"_s, u"KOPIA"_s, u"KOPIA"_s};
    for (int i = 0; i < 3; ++i) {
        QStringList found;
        for (const Primitive &p : printer.documents()[i][0].items) {
            if (p.text == u"ORYGINAŁ"_s || p.text == u"KOPIA"_s)
                found.append(p.text);
        }
        // Comparing the whole list also catches a page that carries both marks or the same one
        // twice.
        EXPECT_EQ(found, QStringList{marks[i]});
    }
    // The device must not multiply the pages as well: three documents with a device count of 3
    // would give nine sheets.
    EXPECT_EQ(printer.copies(), 1);
}

TEST_F(SalesPrintFlow, WzAsksForPricesOncePerCopy)
{
    const qint64 doc = addDocument({{u"rodzaj"_s, u"WZS"_s}});
    addGoods(doc, 1);
    // The answers are used up in this order, one for each copy. If the first were kept for the
    // whole job, the second copy would show prices and the last check would fail.
    ScriptedUi::expectText(u"Czy drukować ceny na dokumentach WZ"_s, platform::ui::vbYes);
    ScriptedUi::expectText(u"Czy drukować ceny na dokumentach WZ"_s, platform::ui::vbNo);
    ASSERT_TRUE(print(request(doc), 2, false));
    ASSERT_EQ(printer.documents().size(), 2);
    auto has = [&](int copy, const QString &t) {
        for (const Primitive &p : printer.documents()[copy][0].items) {
            if (p.text == t)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has(0, u"12,30"_s));
    EXPECT_FALSE(has(1, u"12,30"_s));
}

TEST_F(SalesPrintFlow, DuplicateKeepsItsLineInThePreviewAndOnPaper)
{
    const qint64 doc = addDocument();
    addGoods(doc, 1);
    common::PrintRequest r = request(doc);
    r.DrukDuplikatu = 1;
    // The document is drawn twice, once for the preview and again when the preview's button is
    // clicked. The date comes from the request alone, so it has to be kept for the second drawing.
    r.DataDuplikatu = QDate(2024, 2, 29);
    ASSERT_TRUE(print(r, 1, true));
    auto *window = common::frmDrukPreview::instance();
    ASSERT_NE(window, nullptr);
    const QString line = u"Duplikat z dnia: 29-02-2024"_s;
    bool shown = false;
    // value(0) gives an empty page when the preview has none, so the test then fails on `shown`
    // and does not read out of range.
    for (const Primitive &p : window->device()->pages().value(0).items)
        shown = shown || p.text == line;
    EXPECT_TRUE(shown);
    QTest::mouseClick(window->cmddrukuj, Qt::LeftButton);
    ASSERT_EQ(printer.documents().size(), 1);
    bool printed = false;
    for (const Primitive &p : printer.documents()[0][0].items)
        printed = printed || p.text == line;
    EXPECT_TRUE(printed);
}

TEST_F(SalesPrintFlow, TwoDocumentsShareNoValue)
{
    const qint64 first = addDocument({{u"Forma_platnosci"_s, u"Przelew"_s}, {u"WYSTAWIAJACY"_s, u"Pierwszy"_s},
                                      {u"PRZEDSTAWICIEL"_s, u"Odbiera Pierwszy"_s}, {u"odwrotne"_s, 1}});
    addGoods(first, 1);
    // The second document stores null where the first has a text. Both are printed in one process,
    // so a value held from the first run and not cleared would appear here. The payment label is
    // still expected, with nothing after it.
    const qint64 second = addDocument({{u"Forma_platnosci"_s, QVariant()}, {u"WYSTAWIAJACY"_s, QVariant()},
                                       {u"PRZEDSTAWICIEL"_s, QVariant()}, {u"klient_nazwa"_s, QVariant()}});
    addGoods(second, 1);
    run(first);
    run(second);
    EXPECT_NE(text(u"Sposób zapłaty:    "_s), nullptr);
    for (const QString &t : {u"Pierwszy"_s, u"Odbiera Pierwszy"_s, u"Przelew"_s, u"odwrotne obciążenie"_s,
                             u"Odbiorca Sp. z o.o."_s})
        EXPECT_EQ(text(t), nullptr) << t.toStdString();
}

TEST_F(SalesPrintFlow, NullsAndMissingColumnsPrintEmpty)
{
    const qint64 doc = addDocument({{u"w_ciagu_dni"_s, QVariant()}, {u"wartosc_brutto"_s, QVariant()},
                                    {u"SYMBOL"_s, u""_s}, {u"data_transakcji"_s, QVariant()}});
    addGoods(doc, 1, {{u"jm"_s, QVariant()}, {u"ilosc"_s, QVariant()}});
    // The columns are dropped once the rows are stored and before anything is drawn, which gives
    // the printout a table of an older shape. Each of them has to be read as empty, not as an
    // error.
    for (const char *column : {"TYPMARZY", "PROCEDURY", "TP", "MECHANIZM", "ODWROTNE", "NR_REJ", "DODOPIS"})
        db().execute(u"ALTER TABLE dokumenty_sprzedazy DROP COLUMN "_s + QString::fromLatin1(column));
    db().execute(u"ALTER TABLE towary DROP COLUMN GTU"_s);
    run(doc);
    EXPECT_EQ(pages(), 1);
    // A null term counts as 0 days, so the payment date is the document's own date.
    EXPECT_NE(text(u"Termin płatności:  0 dni     (do dnia: 15-03-2021)"_s), nullptr);
    EXPECT_NE(text(u"Kwota płatności: "_s), nullptr);
    EXPECT_EQ(text(u"Nr rej.: "_s), nullptr) << "no registration number stored, none printed";
    // Only the first sale date is null. The two dates then differ, so the caption takes its period
    // form and ends after "od: " with no date.
    EXPECT_NE(text(u"Data zakończenia dostawy/wykonania usługi od: "_s), nullptr);
}

TEST_F(SalesPrintFlow, MissingLogoIsToldOnEveryPageAndThePagesPrint)
{
    magazyn::g().DrukLogo = 1;
    magazyn::g().KatalogAplikacji = u"/nonexistent-folder"_s;
    const qint64 doc = addDocument();
    addGoods(doc, 16);
    // Sixteen lines make two pages and the logo is tried on each, so the message is expected
    // twice. Answering it lets the page go on without a picture.
    for (int page = 0; page < 2; ++page)
        ScriptedUi::expectText(u"Za duże logo - powinno mieć rozmiar: szer: 5cm, wys: 2,5cm"_s, platform::ui::vbOK);
    run(doc);
    EXPECT_EQ(pages(), 2);
    EXPECT_TRUE(printer.items(1, Kind::Picture).isEmpty());
}

TEST_F(SalesPrintFlow, AMissingDocumentHasNothingToPrint)
{
    // The message names the id that was asked for. The entry then returns false and the printer
    // receives no document at all, not even an empty one.
    ScriptedUi::expectText(u"nie znaleziono w bazie danych (dokument sprzedaży, nr 4242)"_s, platform::ui::vbOK);
    EXPECT_FALSE(print(request(4242), 1, false));
    EXPECT_TRUE(printer.documents().isEmpty());
}

TEST_F(SalesPrintFlow, CorrectionsGoToTheirOwnPrintout)
{
    const qint64 doc = addDocument({{u"rodzaj"_s, u"FVSK"_s}});
    addGoods(doc, 1);
    // With no printout registered for corrections there is only this message and no page.
    ScriptedUi::expectText(u"Wydruk FVSK"_s, platform::ui::vbOK);
    run(doc);
    EXPECT_EQ(pages(), 0);
    QString seen;
    // Once a printout is registered under that name, it receives the request with the document's
    // id unchanged.
    common::registerPrintout(sales::NazwaKorekty,
                             [&](const common::PrintRequest &r, platform::print::PrintDevice &) { seen = r.ParametrWydruku; });
    run(doc, u"FVSK"_s);
    EXPECT_EQ(seen, QString::number(doc));
    // A WZ correction prints here, titled by its number alone.
    const qint64 wz = addDocument({{u"rodzaj"_s, u"WZSK"_s}});
    addGoods(wz, 1);
    run(wz);
    EXPECT_NE(text(u" nr: FV/12/2021"_s), nullptr);
    // Unlike a plain WZS, its correction does print the payment term.
    EXPECT_NE(startingWith(u"Termin płatności:"_s).value(0), QString());
}

TEST_F(SalesPrintFlow, InvoiceToPdfReadsBack)
{
    // Reading the text back needs an outside program, so the test is skipped where that is missing
    // and does not fail.
    if (magazyn_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    QTemporaryDir dir;
    const QString file = dir.filePath(u"fv.pdf"_s);
    common::SetProgramPrinter(platform::print::PrinterDevice::pdf(file));
    // The names are chosen for their Polish letters, which come back only if the PDF keeps a
    // correct mapping from its glyphs to characters.
    const qint64 doc = addDocument({{u"klient_nazwa"_s, u"Żółta Łąka Spółdzielnia"_s}});
    addGoods(doc, 2, {{u"nazwa"_s, u"Źdźbło"_s}});
    ASSERT_TRUE(print(request(doc), 1, false));
    const QString out = magazyn_print_test::pdfText(file);
    EXPECT_TRUE(out.contains(u"Faktura"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"nr: FV/12/2021"_s));
    EXPECT_TRUE(out.contains(u"Hurtownia Żółw"_s));
    EXPECT_TRUE(out.contains(u"Żółta Łąka Spółdzielnia"_s));
    EXPECT_TRUE(out.contains(u"Słownie:"_s));
    EXPECT_TRUE(out.contains(u"dwanaście złotych 30/100"_s));
    // the file keeps an office printer's margins: nothing nearer than 5 mm to the sheet's edge
    const auto words = platform_print_test::pdfWords(file);
    ASSERT_FALSE(words.isEmpty());
    // Word positions are in points: 5 mm are 5 / 25.4 * 72 = 14.17, and half a point is allowed
    // for rounding, so the limit is 13.67.
    EXPECT_EQ(platform_print_test::wordsNearTheEdge(words, 5 / 25.4 * 72 - 0.5), QStringList());
}

// Invoices printed to PDF files and read back by their words: no word over another, and each
// prints what is stored in the words it stores it in.
TEST_F(SalesPrintFlow, InvoicesReadBackWithNoWordOverAnother)
{
    if (magazyn_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    const struct {
        const char *name;
        platform::db::FieldValues document, line;
        QStringList present; // word runs the text holds
        QStringList absent;  // word runs it does not hold
        // The trailing underscore is needed because export is a C++ keyword. The flag tells the
        // loop to prepare an answer, since only the export document asks a question.
        bool export_ = false; // asks whether to print the amount in złoty
    } cases[] = {
        {"discounts on three lines above the amount in words", {}, {{u"Rabat"_s, money("7")}},
         {u"Udzielono rabatu: (Lp./rabat)"_s, u"1/7%; 2/7%; 3/7%;"_s, u"Słownie:"_s}, {}},
        {"an export invoice in euro names the currency in words as it names złoty",
         {{u"eksport"_s, 1}, {u"SYMBOL"_s, u"EUR"_s}, {u"KURS"_s, money("430")}, {u"RODZAJ_EKSPORTU"_s, 0}}, {},
         {u"Słownie: trzydzieści sześć EUR 90/100"_s}, {u"sześć [EUR]"_s}, true},
        {"a buyer stored without an address or a registration number",
         {{u"klient_ulica"_s, QString()}, {u"klient_kod"_s, QString()}, {u"klient_miasto"_s, QString()},
          {u"klient_nip2"_s, QString()}, {u"nr_rej"_s, QString()}},
         {},
         {u"Nabywca:"_s},
         {u" , "_s, u"Odbiorca Sp. z o.o. ,"_s, u"rej.:"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"fv.pdf"_s);
        common::SetProgramPrinter(platform::print::PrinterDevice::pdf(file));
        // Three lines of 10.00 net, 2.30 VAT and 12.30 gross add up to 30.00, 6.90 and 36.90. The
        // totals are stored with the document, so they have to be given to match the three lines
        // added below.
        const qint64 doc = addDocument(magazyn_print_test::merged({{u"wartosc_netto"_s, money("30")}, {u"wartosc_vat"_s, money("6.9")},
                                               {u"wartosc_brutto"_s, money("36.9")}, {u"netto1"_s, money("30")},
                                               {u"vat1_w"_s, money("6.9")}, {u"brutto1"_s, money("36.9")}},
                                              c.document));
        addGoods(doc, 3, c.line);
        if (c.export_)
            ScriptedUi::expectText(u"Czy drukować przelicznik na złote?"_s, platform::ui::vbNo);
        ASSERT_TRUE(print(request(doc), 1, false));
        const auto words = platform_print_test::pdfWords(file);
        ASSERT_FALSE(words.isEmpty());
        EXPECT_EQ(platform_print_test::overprintedWords(words), QStringList());
        QStringList texts;
        for (const auto &w : words)
            texts << w.text;
        // Words are joined with single spaces, so a comma left between two empty parts of an
        // address shows up as " , ", which the third case forbids.
        const QString all = texts.join(u' ');
        for (const QString &t : c.present)
            EXPECT_TRUE(all.contains(t)) << t.toStdString() << "\n" << all.toStdString();
        for (const QString &t : c.absent)
            EXPECT_FALSE(all.contains(t)) << t.toStdString() << "\n" << all.toStdString();
    }
}

// Without a printer the PDF file is proposed after the title the printout heads the document
// with and its printed number, never after the printout's name and the row's id.
TEST_F(SalesPrintFlow, APdfFileIsProposedAfterTheDocumentsTitle)
{
    // With no printer set, printing has to ask for a file, and the name proposed in that question
    // is what the test reads.
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    const struct {
        platform::db::FieldValues fields;
        const char *file;
    } cases[] = {
        {{}, "Faktura FV_12_2021.pdf"},
        {{{u"data_dokumentu"_s, QDate(2012, 5, 2)}}, "Faktura VAT FV_12_2021.pdf"},
        {{{u"rodzaj"_s, u"WZS"_s}, {u"nr_rozszerzenie"_s, u"WZ/7/2026"_s}}, "WZ_7_2026.pdf"},
        {{{u"rodzaj"_s, u"PAS"_s}, {u"nr_rozszerzenie"_s, u"P 3:1"_s}}, "Paragon P 3_1.pdf"},
        {{{u"rodzaj"_s, u"FPS"_s}}, "Faktura PRO FORMA FV_12_2021.pdf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const qint64 doc = addDocument(c.fields);
        addGoods(doc, 1);
        // Empties the log left by the case before, so that the count of one below covers this case
        // alone.
        ScriptedUi::clear();
        // An empty file name stands for a cancelled dialog. Nothing is written and print returns
        // false, but the proposed name has been logged by then.
        ScriptedUi::expectFile(QString());
        EXPECT_FALSE(print(request(doc), 1, false));
        ASSERT_EQ(ScriptedUi::log().size(), 1) << "the file question alone";
        EXPECT_EQ(QFileInfo(ScriptedUi::log().at(0).defaultText).fileName(), QString::fromUtf8(c.file));
    }
    // a document deleted meanwhile keeps the printout's name
    ScriptedUi::clear();
    ScriptedUi::expectFile(QString());
    // There is no row 4711 to take a title from, so the name is made of the printout's name and
    // the id.
    EXPECT_FALSE(print(request(4711), 1, false));
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(QFileInfo(ScriptedUi::log().at(0).defaultText).fileName(), u"FVS 4711.pdf"_s);
}

// No printer chosen and none in the system: "Drukuj" asks for a PDF file and writes the
// printout there through the same printer device.
TEST_F(SalesPrintFlow, WithoutAPrinterTheInvoiceGoesToAPdfFileTheUserNames)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    const qint64 doc = addDocument();
    addGoods(doc, 1);
    QTemporaryDir dir;

    // cancelled: nothing printed, nothing reported
    ScriptedUi::expectFile(QString());
    // Cancelling must end quietly: the log holds the file question and no error message after it.
    EXPECT_FALSE(print(request(doc), 1, false));
    EXPECT_EQ(ScriptedUi::log().constLast().kind, platform::ui::DialogKind::SaveFile);
    EXPECT_EQ(ScriptedUi::log().size(), 1);

    const QString file = dir.filePath(u"faktura"_s); // the extension is added
    ScriptedUi::expectFile(file);
    ASSERT_TRUE(print(request(doc), 1, false));
    const platform::ui::ShownDialog &asked = ScriptedUi::log().constLast();
    EXPECT_EQ(asked.title, u"Zapisz wydruk do pliku PDF"_s);
    EXPECT_EQ(QFileInfo(asked.defaultText).fileName(), u"Faktura FV_12_2021.pdf"_s);
    QProcess process;
    // The file is opened with .pdf added to the name the user gave, which proves that the
    // extension was appended. The last argument sends the text to standard output, where it is
    // read as UTF-8.
    process.start(pdftotext, {u"-layout"_s, file + u".pdf"_s, u"-"_s});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(out.contains(u"nr: FV/12/2021"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"12,30"_s)); // the total
    EXPECT_TRUE(out.contains(u"Słownie:"_s));
    EXPECT_TRUE(out.contains(u"dwanaście złotych 30/100"_s));
}

} // namespace
} // namespace magazyn_print_sales_test
