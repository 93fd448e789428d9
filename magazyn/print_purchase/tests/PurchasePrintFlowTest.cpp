// The purchase printouts through the print entry: the names they answer to, the "FVZ"
// route, copies that start from zero, failures reported as such, and a PDF read back.
#include "PurchaseTestSupport.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "common/print/frmDrukPreview.h"

#include "platform/db/DbError.h"
#include "platform/print/PrinterDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace testing_support;
using platform::ui::ScriptedUi;

namespace magazyn_print_purchase_test {
namespace {

// Fixture for the tests that go through Drukuj, the entry that also opens the copies dialog. Tests
// that need only the page content call the inherited run, which hands the request straight to the
// recorder and lets exceptions reach the test. Through print, a failed printout shows up as a
// false result.
class PurchasePrintFlow : public PurchasePrintTest {
protected:
    // Runs the print entry answering the copies dialog.
    bool print(const QString &name, qint64 id, int copies, bool preview)
    {
        // The answers are registered before Drukuj is called, because the dialog has to be
        // answered while that call is still running. The handler may capture copies and preview by
        // reference, as both outlive the call.
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [&](QWidget *dialog) {
            type(dialog, "txtkopie", QString::number(copies));
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(preview);
            click(dialog, "cmdok");
        });
        return common::basPrint::Drukuj(name, QString::number(id), common::basPrint::NaDrukarke);
    }
};

// The "FVZ" name serves two layouts, and the czy_rr mark of the row decides between them. Both -1
// and 1 count as set, while 0 and Null give the goods received note.
TEST_F(PurchasePrintFlow, FourNamesAreBuiltAndFvzGoesByTheRrMark)
{
    for (const QString &name : {u"FVZ"_s, u"FVRR"_s, u"FVZK"_s, u"zamowienie"_s})
        EXPECT_EQ(common::printoutStatus(name), common::PrintoutStatus::Ready) << name.toStdString();
    // The two titles also differ in the number they use. The RR title is built around 7/2024, the
    // note prints the stored RR/7/2024, so a wrong route cannot match by accident.
    const struct {
        QVariant mark;
        const char *title;
    } cases[] = {{-1, "Faktura VAT RR nr: 7/2024"},
                 {1, "Faktura VAT RR nr: 7/2024"},
                 {0, "Dokument PZ nr: RR/7/2024"},
                 {QVariant(), "Dokument PZ nr: RR/7/2024"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        // The mark is passed even when it is Null, because addRR would otherwise leave its own
        // default of -1 in the row.
        const qint64 doc = addRR({{u"czy_rr"_s, c.mark}});
        addLines(doc, 1);
        run(u"FVZ"_s, doc);
        EXPECT_NE(text(QString::fromUtf8(c.title)), nullptr);
    }
    // No row has the id 4711, and a missing document has to raise its own exception type instead
    // of printing an empty page. The check uses run because print returns a bool and would hide
    // the type.
    EXPECT_THROW(run(u"FVZ"_s, 4711), common::NothingToPrint);
}

// Without a printer the PDF file is proposed after the document as its title names it: a goods
// received note "PZ", a VAT RR invoice by its own number, a PZ correction and an order as their
// headings name them, never the printout's name and the row's id.
TEST_F(PurchasePrintFlow, APdfFileIsProposedAfterTheDocumentsTitle)
{
    // The cast picks the overload that takes a print device, since a bare nullptr does not name a
    // type.
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    // This document exists to be the target of the FVZK case below, whose row needs a valid id in
    // KOREKTA_DO_DOKUMENTU.
    const qint64 corrected = addRR();
    addLines(corrected, 1);
    const qint64 order = addOrder();
    addOrderLines(order, 1);
    const struct {
        QString name;
        platform::db::FieldValues fields;
        const char *file;
    } cases[] = {
        {u"FVZ"_s, {{u"czy_rr"_s, 1}}, "Faktura VAT RR 7_2024.pdf"},
        {u"FVZ"_s, {{u"czy_rr"_s, 0}}, "PZ RR_7_2024.pdf"},
        {u"FVRR"_s, {{u"czy_rr"_s, 1}}, "Faktura VAT RR 7_2024.pdf"},
        {u"FVZK"_s,
         {{u"rodzaj"_s, u"FVZK"_s}, {u"KOREKTA_DO_DOKUMENTU"_s, corrected}, {u"korekta_nazwa"_s, u"x"_s}},
         "PZ KOREKTA RR_7_2024.pdf"},
        {u"zamowienie"_s, {}, "Zamówienie do dostawcy ZDD_3_2024.pdf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        qint64 doc = order;
        // Purchase cases get a new row built from their own fields, while the order case reuses
        // the one order made above. The slashes of a number become underscores in the file name:
        // RR/7/2024 is proposed as RR_7_2024.
        if (c.name != u"zamowienie"_s) {
            doc = addRR(c.fields);
            addLines(doc, 1);
        }
        // Clearing the log in each round lets the size check below count this round's question
        // alone.
        ScriptedUi::clear();
        ScriptedUi::expectFile(QString());
        EXPECT_FALSE(print(c.name, doc, 1, false));
        // This has to be an ASSERT, because the next line reads entry 0 of the log.
        ASSERT_EQ(ScriptedUi::log().size(), 1) << "the file question alone";
        // Only the last part of the proposed path is compared, so the folder in front of it does
        // not matter.
        EXPECT_EQ(QFileInfo(ScriptedUi::log().at(0).defaultText).fileName(), QString::fromUtf8(c.file));
    }
}

TEST_F(PurchasePrintFlow, EveryCopyStartsFromZero)
{
    printer.setRefuseCopies(true); // one run a copy
    const qint64 rr = addRR();
    // Sixteen lines are one more than the first page takes. Fifteen lines at 20,00 net give that
    // page's sum of 300,00, and the sixteenth goes to the next page. A sum carried over from the
    // first copy would change the first page of the second.
    addLines(rr, 16);
    const qint64 order = addOrder();
    addOrderLines(order, 16);
    for (const auto &[name, id] : {std::pair{u"FVRR"_s, rr}, std::pair{u"zamowienie"_s, order}}) {
        SCOPED_TRACE(name.toStdString());
        // The recorder keeps the documents of the earlier round, so the copies are found by their
        // offset from this count.
        const auto before = printer.documents().size();
        ASSERT_TRUE(print(name, id, 2, false));
        ASSERT_EQ(printer.documents().size(), before + 2);
        const QStringList first = magazyn_print_test::textsOf(printer.documents().at(before));
        EXPECT_EQ(magazyn_print_test::textsOf(printer.documents().at(before + 1)), first);
        EXPECT_TRUE(first.contains(u"300,00"_s)) << "the first page's sum, not doubled";
    }
}

// Each case empties one column that its printout cannot do without. The user must get the error
// message, the started document must be killed, and no finished document may remain.
TEST_F(PurchasePrintFlow, AFailedPrintoutIsReportedAndNothingGoesOut)
{
    const struct {
        const char *name;
        const char *sql;
    } cases[] = {
        {"FVZ", "UPDATE dokumenty_zakupu SET data_transakcji = NULL"},
        {"FVRR", "UPDATE listy_towarowe_zakupu SET vat_stawka = NULL"},
        {"FVZK", "UPDATE dokumenty_zakupu SET korekta_nazwa = NULL"},
        {"zamowienie", "UPDATE dokumenty_zamowienia SET klient_nazwa = NULL"},
    };
    // The updates have no WHERE clause and spoil the rows of earlier rounds too, so each round
    // stores a new document and a new order before its own update.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // One purchase row serves three of the names: addRR supplies the RR data, and the fields
        // given here make it a correction as well.
        const qint64 doc =
            addRR({{u"rodzaj"_s, u"FVZK"_s}, {u"KOREKTA_DO_DOKUMENTU"_s, 1}, {u"korekta_nazwa"_s, u"x"_s}});
        addLines(doc, 1);
        const qint64 order = addOrder();
        addOrderLines(order, 1);
        db().execute(QString::fromLatin1(c.sql));
        const QString name = QString::fromLatin1(c.name);
        ScriptedUi::expectText(u"Błąd wydruku"_s, platform::ui::vbOK);
        // The killed count runs on through the rounds, so it is compared with its value just
        // before the call. The document list can be checked for being empty outright, since no
        // round completes a document.
        const int killed = printer.killedCount();
        EXPECT_FALSE(print(name, name == u"zamowienie"_s ? order : doc, 1, false));
        EXPECT_EQ(printer.killedCount(), killed + 1);
        EXPECT_TRUE(printer.documents().isEmpty());
        ScriptedUi::clear();
    }
}

TEST_F(PurchasePrintFlow, ThePreviewShowsEveryPage)
{
    const qint64 doc = addPurchase();
    // With 31 lines the note needs a second page, which makes the page count of 2 below
    // meaningful.
    addLines(doc, 31);
    ASSERT_TRUE(print(u"FVZ"_s, doc, 1, true));
    EXPECT_EQ(common::printState().IloscKartek, 2);
    EXPECT_TRUE(printer.documents().isEmpty());
}

TEST_F(PurchasePrintFlow, RrInvoiceToPdfReadsBack)
{
    // Without the external tool the file cannot be read back, so the test is skipped instead of
    // failing.
    if (magazyn_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    QTemporaryDir dir;
    const QString file = dir.filePath(u"rr.pdf"_s);
    // The PDF device takes the place of the recorder here, so the checks below read the file and
    // not the recorded items.
    common::SetProgramPrinter(platform::print::PrinterDevice::pdf(file));
    // The Polish letters and the apostrophe have to survive both the database and the fonts of the
    // PDF. The amount in words spells the full 1234,50, not the 1233,26 left once the 1,24 is
    // taken off.
    const qint64 doc = addRR({{u"klient_nazwa"_s, u"Żaneta Łęgowska-O'Hara"_s},
                              {u"wartosc_netto"_s, money("1234.5")},
                              {u"wartosc_brutto"_s, money("1234.5")}});
    addLines(doc, 2, {{u"nazwa"_s, u"Jabłka źródlane"_s}});
    ASSERT_TRUE(print(u"FVRR"_s, doc, 1, false));
    // Runs of spaces and line breaks are collapsed to single spaces, so a phrase still matches
    // when the PDF text splits it over lines.
    const QString out = magazyn_print_test::pdfText(file).simplified();
    for (const QString &t :
         {u"Faktura VAT RR nr: 7/2024"_s, u"Żaneta Łęgowska-O'Hara"_s, u"Jabłka źródlane"_s, u"Hurtownia Żółw"_s,
          u"Oświadczam, że jestem rolnikiem ryczałtowym zwolnionym"_s,
          u"art. 43 ust. 1 pkt 3 ustawy o podatku od towarów i usług."_s,
          u"dokonałem naliczenia i pobrania od sprzedawcy kwoty 1,24 zł"_s, u"Razem pomniejszone o FPPRS:"_s,
          u"Słownie:"_s, u"jeden tysiąc dwieście trzydzieści cztery złote 50/100"_s})
        EXPECT_TRUE(out.contains(t)) << t.toStdString() << "\n" << out.toStdString();
    // no word over another: the amount less the fund's fee stands after its label
    EXPECT_EQ(platform_print_test::overprintedWords(platform_print_test::pdfWords(file)), QStringList());
}

} // namespace
} // namespace magazyn_print_purchase_test
