// The correction printout through the print entry: hand-over from the sales printout, copies,
// failures, empty states, corrections of corrections and a PDF read back.
#include "CorrectionTestSupport.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"

#include "platform/print/PrinterDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace testing_support;
using platform::ui::ScriptedUi;

namespace magazyn_print_corrections_test {
namespace {

// Prints corrections through the print entry with the copies dialog answered by a script, where
// the base fixture's draw() calls the drawing code directly. print() hands back the entry's own
// result, so a test can tell a finished printout from one that was given up.
class CorrectionPrintFlow : public CorrectionPrintTest {
protected:
    // Runs the print entry on the printer answering the copies dialog.
    bool print(qint64 doc, int copies, const QString &name = u"FVSK"_s)
    {
        // The handler has to be registered before Drukuj runs, because the modal copies dialog
        // opens inside that call and would otherwise wait for a user.
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [&](QWidget *dialog) {
            type(dialog, "txtkopie", QString::number(copies));
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
            click(dialog, "cmdok");
        });
        common::PrintRequest r;
        r.NazwaWydruku = name;
        r.ParametrWydruku = QString::number(doc);
        return common::basPrint::Drukuj(r, common::basPrint::NaDrukarke);
    }
    static QStringList textsOf(const QList<platform::print::Page> &document)
    {
        // Items are not filtered by kind, so two documents compare equal when they hold the same
        // number of items with the same texts in the same drawing order.
        QStringList all;
        for (const auto &page : document) {
            for (const Primitive &p : page.items)
                all.append(p.text);
        }
        return all;
    }
};

TEST_F(CorrectionPrintFlow, EveryNameOfASalesDocumentHandsTheCorrectionOver)
{
    for (const char *kind : {"FVSK", "RUSK", "PASK"}) {
        const qint64 k = addCorrection({{u"rodzaj"_s, QString::fromUtf8(kind)}});
        addGoods(correctedOf(k), 1);
        addGoods(k, 1);
        // "FVS" is the sales printout's name. Asked for a correction, it must give the same two
        // pages as "FVSK": the state before on page 1 and the current state on page 2.
        for (const QString &name : {u"FVS"_s, u"FVSK"_s}) {
            ASSERT_TRUE(print(k, 1, name)) << kind;
            EXPECT_EQ(printer.pageCount(), 2);
            EXPECT_NE(text(u"Stan obecny: "_s, 2), nullptr);
        }
    }
}

// Without a printer the PDF file of a correction is proposed after its heading's title and
// number, under either name the sales list prints it by.
TEST_F(CorrectionPrintFlow, APdfFileIsProposedAfterTheCorrectionsTitle)
{
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    const struct {
        const char *kind;
        const char *file;
    } cases[] = {{"FVSK", "Faktura Korekta FK_3_2021.pdf"}, {"PASK", "Paragon Korekta FK_3_2021.pdf"}};
    for (const auto &c : cases) {
        const qint64 k = addCorrection({{u"rodzaj"_s, QString::fromUtf8(c.kind)}});
        addGoods(correctedOf(k), 1);
        addGoods(k, 1);
        for (const QString &name : {u"FVS"_s, u"FVSK"_s}) {
            SCOPED_TRACE((name + u' ' + QString::fromUtf8(c.kind)).toStdString());
            // Drops the previous pass's questions, so that the log size checked below counts this
            // print alone.
            ScriptedUi::clear();
            // The scripted answer names no file, so the entry gives up and print() returns false.
            ScriptedUi::expectFile(QString());
            EXPECT_FALSE(print(k, 1, name));
            ASSERT_EQ(ScriptedUi::log().size(), 1) << "the file question alone";
            // The slashes of FK/3/2021 cannot stand in a file name and become underscores. The
            // folder is cut off before comparing, as it depends on the machine.
            EXPECT_EQ(QFileInfo(ScriptedUi::log().at(0).defaultText).fileName(), QString::fromUtf8(c.file));
        }
    }
}

TEST_F(CorrectionPrintFlow, CopiesAndLaterRunsShareNoValue)
{
    // The first correction sets a recipient, an issuer, a currency and gross prices. The second
    // one leaves them out, so a value kept between runs would show up in its printout.
    const qint64 first = addCorrection({{u"PRZEDSTAWICIEL"_s, u"Odbiera Pierwszy"_s},
                                        {u"WYSTAWIAJACY"_s, u"Wystawia Pierwszy"_s},
                                        {u"eksport"_s, 1},
                                        {u"SYMBOL"_s, u"EUR"_s}},
                                       {{u"KierCenNetto"_s, false}});
    addGoods(correctedOf(first), 13);
    addGoods(first, 1);
    // With copies refused by the printer, two copies become two documents. Comparing them shows
    // whether a counter or sum of the first run leaked into the second.
    printer.setRefuseCopies(true); // one run a copy
    ASSERT_TRUE(print(first, 2));
    ASSERT_EQ(printer.documents().size(), 2);
    EXPECT_EQ(textsOf(printer.documents()[0]), textsOf(printer.documents()[1]));

    // The null values replace the defaults addCorrection would write. Without korekta_nazwa the
    // title has to be built from the corrected document's kind, number and date.
    const qint64 second = addCorrection(
        {{u"PRZEDSTAWICIEL"_s, QVariant()}, {u"WYSTAWIAJACY"_s, QVariant()}, {u"korekta_nazwa"_s, QVariant()}});
    addGoods(correctedOf(second), 13);
    addGoods(second, 1);
    ASSERT_TRUE(print(second, 1));
    for (const char *t : {"Odbiera Pierwszy", "Wystawia Pierwszy", "Zwrot towaru", "[EUR]"})
        EXPECT_EQ(text(QString::fromUtf8(t)), nullptr) << t;
    EXPECT_NE(text(u"Tytuł korekty: korekta dokumentu FVS FV/12/2021 z dnia 15-03-2021"_s), nullptr)
        << "titled by the document it corrects";
    EXPECT_EQ(after(u"STRONA RAZEM:"_s, 1), u"120,00"_s) << "the net sum, as this document's prices are net";
    EXPECT_NE(text(u"Słownie: "_s), nullptr);
}

TEST_F(CorrectionPrintFlow, AMissingCorrectionOrCorrectedDocumentHasNothingToPrint)
{
    // The override points the correction at id 4242, which does not exist. The invoice
    // addCorrection inserts stays in the database but is linked to nothing.
    const qint64 orphan = addCorrection({{u"korekta_do_dokumentu"_s, 4242}});
    addGoods(orphan, 1);
    ScriptedUi::expectText(u"nie znaleziono w bazie danych (dokument sprzedaży, nr 4243)"_s, platform::ui::vbOK);
    EXPECT_FALSE(print(4243, 1));
    // The message names the corrected document, 4242, and not the orphan that was asked for, which
    // does exist.
    ScriptedUi::expectText(u"nie znaleziono w bazie danych (dokument sprzedaży, nr 4242)"_s, platform::ui::vbOK);
    EXPECT_FALSE(print(orphan, 1));
    EXPECT_TRUE(printer.documents().isEmpty());
}

TEST_F(CorrectionPrintFlow, AnEmptyStateBeforePrintsNoPageAndAnEmptyCorrectionItsCurrentState)
{
    struct Case {
        int before, after;
        int pages;
    };
    // Goods before, goods after, pages expected: 0/1 skips the state before and gives one page,
    // 1/0 gives two, and 0/0 still prints the current state on one page.
    for (const Case &c : {Case{0, 1, 1}, Case{1, 0, 2}, Case{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.before << "/" << c.after);
        const qint64 k = addCorrection();
        addGoods(correctedOf(k), c.before);
        addGoods(k, c.after);
        // The recorder keeps the documents of earlier cases, so the new job is counted from here.
        const qsizetype ended = printer.documents().size();
        ASSERT_TRUE(print(k, 1));
        ASSERT_EQ(printer.documents().size(), ended + 1) << "the job is ended";
        EXPECT_EQ(printer.pageCount(), c.pages);
        EXPECT_EQ(startingWith(u"Stan poprzedni"_s).isEmpty(), c.before == 0);
        EXPECT_NE(text(u"Stan obecny: "_s, c.pages), nullptr);
        EXPECT_NE(text(u"Tytuł korekty: Zwrot towaru"_s, c.pages), nullptr);
        EXPECT_NE(text(u"podpis osoby uprawnionej"_s, c.pages), nullptr);
        if (c.after == 0) {
            // The totals start under the heading of the empty item table.
            const Primitive *razem = text(u"RAZEM:"_s, c.pages);
            ASSERT_NE(razem, nullptr);
            // 5103 - 453.6 = 4649.4. With one item line the same label stands 370 lower, at
            // 5019.4.
            EXPECT_NEAR(razem->from.y() - Origin, 5103 - 453.6, 0.5);
        }
    }
}

TEST_F(CorrectionPrintFlow, ASecondCorrectionShowsTheFirstOneAsItsStateBefore)
{
    const qint64 first = addCorrection({{u"wartosc_brutto"_s, money("98.4")}});
    addGoods(correctedOf(first), 2);
    addGoods(first, 1, {{u"nazwa"_s, u"Po pierwszej korekcie"_s}});
    // Links the second correction to the first. The invoice this call inserts as well is left out
    // of the chain, so the goods of the state before must come from the first correction.
    const qint64 second =
        addCorrection({{u"korekta_do_dokumentu"_s, first}, {u"nr_rozszerzenie"_s, u"FK/4/2021"_s}});
    addGoods(second, 1, {{u"nazwa"_s, u"Po drugiej korekcie"_s}});
    ASSERT_TRUE(print(second, 1));
    EXPECT_EQ(rowAt(4536, 1), (QStringList{u"1."_s, u"Po pierwszej korekcie"_s}));
    EXPECT_EQ(rowAt(4536, 2), (QStringList{u"1."_s, u"Po drugiej korekcie"_s}));
    EXPECT_EQ(rowAt(3497, 1), QStringList{u"Stan poprzedni wg dokumentu: FVSK FK/3/2021 z dnia: 20-03-2021"_s});
    EXPECT_EQ(rowAt(3100, 1).value(1), u"Dokument korygowany: FVS FV/12/2021 z dnia: 15-03-2021"_s)
        << "the invoice the chain corrects";
    EXPECT_EQ(after(u"Kwota zmniejszenia: "_s, 2), u"86,10"_s) << "12,30 against the first correction's 98,40";
}

TEST_F(CorrectionPrintFlow, CorrectionToPdfReadsBack)
{
    if (magazyn_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    QTemporaryDir dir;
    const QString file = dir.filePath(u"korekta.pdf"_s);
    // From here the printout goes to the file instead of the recorder, so the checks below read
    // the PDF and not printer. The file lives in the temporary directory and has to be read before
    // dir goes out of scope.
    common::SetProgramPrinter(platform::print::PrinterDevice::pdf(file));
    const qint64 k = addCorrection({{u"wartosc_netto"_s, money("80")},
                                    {u"wartosc_brutto"_s, money("98.4")},
                                    {u"klient_nazwa"_s, u"Żółta Łąka"_s}},
                                   {{u"wartosc_netto"_s, money("150")}, {u"wartosc_brutto"_s, money("184.5")}});
    // The Polish letters check that text survives the trip through the PDF's fonts. The gross
    // total falls from 184.50 to 98.40, and the difference of 86.10 is the amount expected in
    // words.
    addGoods(correctedOf(k), 2, {{u"nazwa"_s, u"Źdźbło"_s}});
    addGoods(k, 1, {{u"nazwa"_s, u"Źdźbło"_s}});
    ASSERT_TRUE(print(k, 1));
    const QString out = magazyn_print_test::pdfText(file);
    for (const char *t :
         {"Faktura Korekta nr: FK/3/2021", "Stan poprzedni wg dokumentu: FVS FV/12/2021", "Stan obecny:", "Żółta Łąka",
          "Źdźbło", "Zmniejszenie", "Słownie:", "osiemdziesiąt sześć złotych 10/100"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(t))) << t << "\n" << out.toStdString();
    // pdftotext ends each page with a form feed, so the count equals the number of pages.
    EXPECT_EQ(out.count(u'\f'), 2) << "two pages";
    // no word over another, and the rates neither document uses (8, 5, 0, zw) print no amounts:
    // the noughts of page 2 are the total's VAT, the 23 % row's three and what was paid
    const auto words = platform_print_test::pdfWords(file);
    EXPECT_EQ(platform_print_test::overprintedWords(words), QStringList());
    qsizetype zera = 0;
    // The comparison yields 0 or 1, which makes this a count of the matching words on page 2.
    for (const auto &w : words)
        zera += w.page == 2 && w.text == u"0,00"_s;
    EXPECT_EQ(zera, 5) << out.toStdString();
}

} // namespace
} // namespace magazyn_print_corrections_test
