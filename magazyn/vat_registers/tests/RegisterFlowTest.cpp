// The registers through the print entry: a job with nothing to print is told and abandoned, the
// page is asked once for all copies and the preview's reprint, failures are "Błąd wydruku", and a
// PDF reads back.
#include "RegisterTestSupport.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "common/print/frmDrukPreview.h"

#include "platform/print/PrinterDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>

using namespace Qt::StringLiterals;
using namespace testing_support;
using platform::ui::ScriptedUi;

namespace magazyn_vat_registers_test {
namespace {

// Runs a register the way a user does, with every dialog answered from a script. The answers to
// the page question and the expected messages must be queued in ScriptedUi before `print` is
// called, because the dialogs open and close inside that call. Afterwards the tests look at the
// printer's documents, its count of killed jobs and the dialog log.
class RegisterFlow : public RegisterTest {
protected:
    // Prints through the print entry, answering its copies dialog: "ewidsprzedaz" as the menu
    // asks for it (month 3), the others by name.
    bool print(const QString &name, int copies = 1, bool preview = false)
    {
        // The handler must be in place before printing starts, since the copies dialog opens
        // inside the calls below. It captures by reference, which holds because the script lives
        // only as long as this call.
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [&](QWidget *dialog) {
            type(dialog, "txtkopie", QString::number(copies));
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(preview);
            click(dialog, "cmdok");
        });
        // The monthly register needs its month chosen, so it has an entry of its own; the others
        // print the current month and are found by name.
        if (name == u"ewidsprzedaz"_s)
            return magazyn::BasWydruki::DrukujRejestrMiesiaca(3);
        return common::basPrint::Drukuj(name, 0, common::basPrint::NaDrukarke);
    }
};

// Whatever the reason for giving up, `print` returns false, no document comes out and each queued
// dialog has been used.
TEST_F(RegisterFlow, NothingToPrintIsToldAndTheJobAbandoned)
{
    // Sixteen sales make two pages of 15, so page 3 does not exist. An answer that is not a number
    // is told and the question asked again. The older registers are empty even with one sale in
    // April, as it is neither a purchase nor a correction.
    const struct {
        const char *printout;
        int sales;         // sales of March and of April
        QStringList steps; // "?answer" answers the page question, any other text is a message shown
        bool preview;
    } cases[] = {
        {"ewidsprzedaz", 0, {u"Brak dokumentów za wybrany miesiąc."_s}, false},
        {"ewidsprzedaz", 0, {u"Brak dokumentów za wybrany miesiąc."_s}, true},
        {"ewidsprzedaz", 1, {u"?"_s}, false}, // Cancel
        {"ewidsprzedaz", 1, {u"?abc"_s, u"To nie jest liczba"_s, u"?"_s}, false},
        {"ewidsprzedaz", 16, {u"?3"_s, u"Nie ma strony o takim numerze."_s}, false},
        {"ewidsprzedaz", 1, {u"?-1"_s, u"Nie ma strony o takim numerze."_s}, true},
        {"ewidzak", 1, {u"Brak dokumentów za wybrany miesiąc."_s}, false},
        {"ewidsprzkor", 1, {u"Brak dokumentów za wybrany miesiąc."_s}, false},
        {"ewidzakkor", 1, {u"Brak dokumentów za wybrany miesiąc."_s}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.printout) + " " + c.steps.join(u'|').toStdString());
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        for (int n = 1; n <= c.sales; ++n) {
            addSale(n, QDate(2024, 3, 5));
            // The April sale gets its own number, 100 + n, and gives the registers of the current
            // month a document they must leave out.
            addSale(100 + n, QDate(2024, 4, 5));
        }
        for (const QString &step : c.steps) {
            // The text after "?" is the answer, so a bare "?" gives an empty one, which stands for
            // Cancel.
            if (step.startsWith(u'?'))
                ScriptedUi::expectInputText(u"Podaj numer strony (0 - wszystkie)"_s, step.mid(1));
            else
                ScriptedUi::expectText(step, platform::ui::vbOK);
        }
        const int killed = printer.killedCount();
        EXPECT_FALSE(print(QString::fromLatin1(c.printout), 1, c.preview));
        EXPECT_TRUE(printer.documents().isEmpty());
        // A step still waiting would mean that a question or message never appeared.
        EXPECT_EQ(ScriptedUi::pending(), 0);
        if (c.preview) {
            // The window may never have been created or may exist hidden; both are accepted.
            const auto *window = common::frmDrukPreview::instance();
            EXPECT_TRUE(!window || !window->isVisible()) << "no empty preview is left open";
        } else {
            EXPECT_EQ(printer.killedCount(), killed + 1);
        }
        for (const auto &shown : ScriptedUi::log()) {
            if (shown.kind == platform::ui::DialogKind::Message && shown.text != u"To nie jest liczba"_s) {
                EXPECT_EQ(shown.title, u"Wydruk ewidencji VAT"_s);
            }
        }
        // The log must not carry over, or the title check would go through the messages of earlier
        // cases again.
        ScriptedUi::clear();
    }
}

TEST_F(RegisterFlow, ThePageIsAskedOnceForEveryCopyAndTheReprint)
{
    // Sixteen sales are two register pages, so a full print has 2 x 2 = 4 sheets.
    addSales(16);
    printer.setRefuseCopies(true); // one run a copy
    ScriptedUi::expectInput(u"0"_s);
    ASSERT_TRUE(print(u"ewidsprzedaz"_s, 2));
    ASSERT_EQ(printer.documents().size(), 2);
    // One answer is queued for two runs, so equal texts show that the second copy used the page
    // chosen for the first.
    EXPECT_EQ(magazyn_print_test::textsOf(printer.documents().at(1)),
              magazyn_print_test::textsOf(printer.documents().at(0)));
    EXPECT_EQ(printer.documents().at(0).size(), 4);

    // the preview of page 2 alone, then printed from the preview: nothing asked again
    ScriptedUi::expectInput(u"2"_s);
    ASSERT_TRUE(print(u"ewidsprzedaz"_s, 1, true));
    // One chosen page is two sheets, its section 1 and its section 2.
    EXPECT_EQ(common::printState().IloscKartek, 2);
    auto *preview = common::frmDrukPreview::instance();
    ASSERT_NE(preview, nullptr);
    preview->cmdzapisz_Click(); // the preview's store pass draws nothing and asks nothing
    preview->cmddrukuj_Click();
    ASSERT_EQ(printer.documents().size(), 3);
    EXPECT_EQ(printer.documents().at(2).size(), 2);
    // The reprint's first sheet is page 2, so the choice made for the preview was kept and not
    // reset to all pages.
    EXPECT_EQ(endingAt(14402, 812, 1), u"Strona 2"_s);
    // Two questions in all, one for each job; the second copy, the store pass and the reprint
    // added none.
    EXPECT_EQ(ScriptedUi::log().size(), 2);
}

TEST_F(RegisterFlow, ADatabaseFailureIsAPrintError)
{
    // a correction whose corrected document is gone
    addSale(1, QDate(2024, 3, 5), {{u"rodzaj"_s, u"FVSK"_s}, {u"korekta_do_dokumentu"_s, 999}});
    // One such correction in each month: "ewidsprzedaz" reads March, "ewidsprz" the current April.
    addSale(2, QDate(2024, 4, 5), {{u"rodzaj"_s, u"FVSK"_s}, {u"korekta_do_dokumentu"_s, 999}});
    for (const QString &name : {u"ewidsprzedaz"_s, u"ewidsprz"_s}) {
        SCOPED_TRACE(name.toStdString());
        ScriptedUi::expectText(u"Błąd wydruku"_s, platform::ui::vbOK);
        const int killed = printer.killedCount();
        EXPECT_FALSE(print(name));
        // The failure comes after the job was begun, so the job has to be killed and not left
        // open.
        EXPECT_EQ(printer.killedCount(), killed + 1);
        EXPECT_TRUE(printer.documents().isEmpty());
    }
}

TEST_F(RegisterFlow, RegisterToPdfReadsBack)
{
    if (magazyn_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    QTemporaryDir dir;
    const QString file = dir.filePath(u"ewidencja.pdf"_s);
    // The PDF device takes the place of the fixture's printer, so the result is read from the file
    // and not from `printer`.
    common::SetProgramPrinter(platform::print::PrinterDevice::pdf(file));
    // The names carry Polish letters, an apostrophe and quotation marks, which must come through
    // the database and the PDF unchanged.
    addSale(1, QDate(2024, 3, 5), {{u"klient_nazwa"_s, u"Żaneta Łęgowska-O'Hara"_s}});
    addSale(2, QDate(2024, 3, 6), {{u"klient_nazwa"_s, u"Źródło \"Pod Dębem\" s.c."_s}});
    ScriptedUi::expectInput(u"0"_s);
    ASSERT_TRUE(print(u"ewidsprzedaz"_s));
    // Runs of spaces and line breaks become single spaces, so a phrase is found however the page
    // layout splits it.
    const QString out = magazyn_print_test::pdfText(file).simplified();
    for (const QString &t :
         {u"Rejestr Sprzedaży VAT za miesiąc: Marzec / 2024"_s, u"Hurtownia Żółw"_s, u"Żaneta Łęgowska-O'Hara"_s,
          u"Źródło \"Pod Dębem\" s.c."_s, u"SPRZEDAŻ UDOKUMENTOWANA FAKTURAMI VAT I RACHUNKAMI"_s,
          u"Przeniesienie z folio"_s, u"część 2"_s})
        EXPECT_TRUE(out.contains(t)) << t.toStdString() << "\n" << out.toStdString();
}

} // namespace
} // namespace magazyn_vat_registers_test
