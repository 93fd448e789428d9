/*
 * Runs the print entry forms::Drukuj against a recording printer and checks which device, copy
 * count, orientation and parameter reach the printout. The fixture registers small printouts by
 * name; Drukuj finds one by that name, settles copies and output through the copies dialog or the
 * stored settings, and calls it with the device to print on. Dialogs appear inside Drukuj, so
 * their answers have to be scripted before the call. Print state, procedure state and the preview
 * window are shared by the whole process, which is why the fixture clears them between tests.
 */
#include "common/print/FormsEntry.h"
#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/print/frmDrukPreview.h"
#include "common/procedures/ProcedureState.h"

#include "platform/print/PreviewDevice.h"
#include "platform/print/RecorderDevice.h"
#include "platform/print/tests/PdfText.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace testing_support;
using common::PrintRequest;
using common::printState;
using platform::print::Orientation;
using platform::print::PrintDevice;
using platform::print::RecorderDevice;
using platform::ui::ScriptedUi;

namespace forms = common::forms::basPrint;

namespace {

// What a printout saw at the moment it ran. The values are copied then because the printer's copy
// count is back at 1 once the job has ended.
struct FormRun {
    int deviceCopies;
    bool onPrinter;
    Orientation orientation;
    QString parameter;
};

// The print entry of przelewy with one form printout and one that fails.
class FormsEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::resetPrintState();
        common::resetProcedures();
        // Name under which the PRINT settings are kept; the tests that save or delete them must
        // use the same one.
        printState().AplikacjaKopii = u"Dadudude"_s;
        common::SetProgramPrinter(&printer);
        common::registerPrintout(u"dprzelew"_s, [this](const PrintRequest &request, PrintDevice &dev) {
            // Comparing the device's address with the fixture's printer tells a printer run from a
            // run on another device, such as the preview's.
            runs.push_back({dev.copies(), &dev == &printer, dev.orientation(), request.ParametrWydruku});
            common::basPrint::DrukTekst(dev, u"Przelew "_s + request.ParametrWydruku, 0, 0);
            common::basPrint::KoniecWydruku(dev);
        });
        common::registerPrintout(u"cztery"_s, [](const PrintRequest &, PrintDevice &dev) {
            for (int page = 1; page <= 4; ++page) {
                if (page > 1)
                    common::basPrint::NowaStrona(dev);
                common::basPrint::DrukTekst(dev, u"Strona %1"_s.arg(page), 0, 0);
            }
            common::basPrint::KoniecWydruku(dev);
        });
        // fails as the parameter says: 0 the device, 1 a row not found, 2 the database
        common::registerPrintout(u"zbiorowka"_s, [](const PrintRequest &request, PrintDevice &dev) {
            // Something is drawn before the throw, so a job has already begun on the device and
            // has to be abandoned, which the killed count then shows.
            common::basPrint::DrukTekst(dev, u"pół"_s, 0, 0);
            if (request.ParametrWydruku == u"1"_s)
                throw common::NothingToPrint(u"Nie ma dokumentu 7."_s);
            if (request.ParametrWydruku == u"2"_s)
                throw std::runtime_error("baza zajęta");
            throw platform::print::PrintError(u"brak papieru"_s);
        });
    }
    void TearDown() override
    {
        // A job sent to the preview leaves its window open, and without this the next test would
        // find it with the old pages. Deleting a null instance does nothing, so tests without a
        // preview may pass here too.
        delete common::frmDrukPreview::instance();
        common::resetPrintState();
        common::resetProcedures();
    }

    // Answers the copies dialog; `offered` and `ticked` receive what it proposed.
    void answer(ModalScript &script, const QString &copies, bool preview, QString *offered = nullptr,
                bool *ticked = nullptr)
    {
        // The handler runs later, inside Drukuj, when this function has returned, and therefore
        // captures by value. `offered` and `ticked` are copied as pointers, so the caller's
        // variables must live until the dialog is answered.
        script.on(u"frmPrintkopie"_s, [=](QWidget *dialog) {
            if (offered)
                *offered = child<QLineEdit>(dialog, "txtkopie")->text();
            if (ticked)
                *ticked = child<QCheckBox>(dialog, "chkpodglad")->isChecked();
            type(dialog, "txtkopie", copies);
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(preview);
            click(dialog, "cmdok");
        });
    }

    RecorderDevice printer;
    std::vector<FormRun> runs;
};

// A printer that takes a copy count gets one run with the count set on the device; one that
// refuses it gets the form run again for every copy. So "3" is one run with 3 copies or three runs
// with 1. Zero and an empty box both count as one copy.
TEST_F(FormsEntry, CopiesOnThePrinterAtLeastOneAndOneCopyByDefault)
{
    const struct {
        const char *typed;
        bool refuse;
        int runs;
        int deviceCopies;
    } cases[] = {{"3", false, 1, 3}, {"3", true, 3, 1}, {"0", false, 1, 1}, {"", true, 1, 1}};
    for (const auto &c : cases) {
        runs.clear();
        printer.setRefuseCopies(c.refuse);
        QString offered;
        {
            ModalScript script;
            answer(script, QString::fromUtf8(c.typed), false, &offered);
            EXPECT_TRUE(forms::Drukuj(u"dprzelew"_s, 42));
        }
        EXPECT_EQ(int(runs.size()), c.runs) << c.typed;
        for (const FormRun &r : runs) {
            EXPECT_EQ(r.deviceCopies, c.deviceCopies) << c.typed;
            EXPECT_TRUE(r.onPrinter);
            EXPECT_EQ(r.parameter, u"42"_s);
        }
        EXPECT_EQ(printer.copies(), 1) << "the next job starts from one copy";
    }
    // The jobs above may have left a copy count in the settings; with the section removed the
    // dialog has to propose its own default.
    platform::settings::DeleteSetting(u"Dadudude"_s, u"PRINT"_s);
    QString offered;
    ModalScript script;
    answer(script, u"1"_s, false, &offered);
    forms::Drukuj(u"dprzelew"_s, 1);
    EXPECT_EQ(offered, u"1"_s) << "one copy when the program has stored none";
}

// The last argument true skips the copies dialog, so the count comes from KOPIE. With mode 0 and a
// printer refusing copies, the stored 2 shows as two runs; with mode 1 the same 2 still gives a
// single run, since the preview draws the form once.
TEST_F(FormsEntry, WithoutTheDialogTheStoredCopiesAndTheModeInForceDecide)
{
    platform::settings::SaveSetting(u"Dadudude"_s, u"PRINT"_s, u"KOPIE"_s, u"2"_s);
    printer.setRefuseCopies(true);
    printState().TrybDruku = 0;
    EXPECT_TRUE(forms::Drukuj(u"dprzelew"_s, 7, forms::Pionowo, forms::JakWUstawieniach, true));
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(printState().TrybDruku, 0);

    runs.clear();
    printState().TrybDruku = 1;
    EXPECT_TRUE(forms::Drukuj(u"dprzelew"_s, 7, forms::Pionowo, forms::JakWUstawieniach, true));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].onPrinter) << "into the preview";
}

// The box starts as the last OK left it (at first as the output in force), whatever the mode.
TEST_F(FormsEntry, WithTheDialogItsCheckBoxDecidesWhateverTheMode)
{
    // The rows depend on their order, because the box is remembered from one to the next: row 1
    // leaves it clear, so row 2 finds it clear although the mode in force is the preview; row 2
    // ticks it, so row 3 finds it ticked, and so on.
    const struct {
        int mode;
        bool ticked;  // as the dialog proposes it
        bool preview; // as the user leaves it
    } cases[] = {{forms::NaPodglad, true, false},
                 {forms::NaDrukarke, false, true},
                 {forms::JakWUstawieniach, true, true},
                 {forms::NaDrukarke, true, false},
                 {forms::JakWUstawieniach, false, false}};
    for (const auto &c : cases) {
        runs.clear();
        printState().TrybDruku = 1;
        bool ticked = !c.ticked;
        {
            ModalScript script;
            answer(script, u"1"_s, c.preview, nullptr, &ticked);
            EXPECT_TRUE(forms::Drukuj(u"dprzelew"_s, 1, forms::Pionowo, c.mode));
        }
        EXPECT_EQ(ticked, c.ticked);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].onPrinter, !c.preview);
        EXPECT_EQ(printState().TrybDruku, c.preview ? 1 : 0);
    }
}

TEST_F(FormsEntry, CancellingPrintsNothingAndLeavesThePrintState)
{
    // Both values differ from what this job would set, dprzelew and the printer, so a cancelled
    // job that had touched them would be noticed.
    printState().NazwaWydruku = u"raport"_s;
    printState().TrybDruku = 1;
    ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { click(dialog, "cmdanuluj"); });
    EXPECT_FALSE(forms::Drukuj(u"dprzelew"_s, 1, forms::Poziomo, forms::NaDrukarke));
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(printState().NazwaWydruku, u"raport"_s);
    EXPECT_EQ(printState().TrybDruku, 1);
    EXPECT_EQ(common::procedures().LicznikKlepsydry, 0);
}

TEST_F(FormsEntry, ThePaperTurnsForTheJobAndThePreviewShowsItTurned)
{
    EXPECT_TRUE(forms::Drukuj(u"dprzelew"_s, 1, forms::Poziomo, forms::NaDrukarke, true));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].orientation, Orientation::Landscape);
    EXPECT_EQ(printState().OrientacjaWydruku, 2);
    EXPECT_TRUE(forms::Drukuj(u"dprzelew"_s, 1, forms::Pionowo, forms::NaPodglad, true));
    EXPECT_EQ(runs[1].orientation, Orientation::Portrait);

    // a preview of four pages, then a new job: one page, of the new job
    EXPECT_TRUE(forms::Drukuj(u"cztery"_s, 0, forms::Pionowo, forms::NaPodglad, true));
    // The pointer is used again after the next job, so the test also relies on that job reusing
    // the open window rather than making a new one.
    auto *window = common::frmDrukPreview::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->device()->pageCount(), 4);
    EXPECT_TRUE(forms::Drukuj(u"dprzelew"_s, 5, forms::Poziomo, forms::NaPodglad, true));
    // One page and not five: a new job clears the pages of the one before it.
    EXPECT_EQ(window->device()->pageCount(), 1);
    EXPECT_EQ(window->device()->pages().first().items.first().text, u"Przelew 5"_s);
    EXPECT_EQ(window->device()->orientation(), Orientation::Landscape);
    EXPECT_EQ(printState().NrKartki, 0);

    // the preview's print button prints the same form on the printer, turned as it was
    runs.clear();
    // The two copies may come as one run with a count or as two runs, so just the first is
    // examined. Its parameter 5 shows that the preview keeps the request of its latest job.
    window->txtkopie->setText(u"2"_s);
    QTest::mouseClick(window->cmddrukuj, Qt::LeftButton);
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs[0].onPrinter);
    EXPECT_EQ(runs[0].orientation, Orientation::Landscape);
    EXPECT_EQ(runs[0].parameter, u"5"_s);
}

TEST_F(FormsEntry, ANameWithoutAPrintoutIsUnknownAndPrintsNothing)
{
    ScriptedUi::expectText(u"Nieznana procedura wydruku"_s, platform::ui::vbOK);
    EXPECT_FALSE(forms::Drukuj(u"raport"_s, 1, forms::Pionowo, forms::NaDrukarke, true));
    EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbOKOnly);
    EXPECT_EQ(ScriptedUi::log().at(0).title, platform::ui::AppTitle());
    EXPECT_EQ(printer.pageCount(), 0);
    EXPECT_TRUE(printer.documents().isEmpty());
    EXPECT_EQ(common::procedures().LicznikKlepsydry, 0);
}

TEST_F(FormsEntry, AFailingJobIsAbandonedAndReportedWithItsCause)
{
    // A PrintError is reported twice, first as a printer problem and then with its cause; the
    // other two exceptions give the second message alone.
    const struct {
        int parametr;
        const char *przyczyna;
        bool drukarka; // the printer message comes first
    } cases[] = {{0, "brak papieru", true}, {1, "Nie ma dokumentu 7.", false}, {2, "baza zajęta", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.przyczyna);
        ScriptedUi::clear();
        const int killed = printer.killedCount();
        if (c.drukarka)
            ScriptedUi::expectText(u"Nie ma zainstalowanej drukarki, lub jest uszkodzona."_s, platform::ui::vbOK);
        ScriptedUi::expectText(u"Przechwycony błąd:\r\n\r\n%1\r\nNumer: 0"_s.arg(QString::fromUtf8(c.przyczyna)),
                               platform::ui::vbOK);
        EXPECT_FALSE(forms::Drukuj(u"zbiorowka"_s, c.parametr, forms::Pionowo, forms::NaDrukarke, true));
        ASSERT_EQ(ScriptedUi::log().size(), c.drukarka ? 2 : 1);
        EXPECT_EQ(ScriptedUi::log().at(0).title, u"Błąd"_s);
        EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbExclamation);
        EXPECT_EQ(printer.killedCount(), killed + 1);
        EXPECT_TRUE(printer.documents().isEmpty());
        EXPECT_EQ(common::procedures().LicznikKlepsydry, 0);
    }
}

// A machine without a printer: the printer's run, also from the preview's "&Drukuj", asks for a
// PDF file named after the printout and writes the form there; Cancel prints nothing and says
// nothing; a file that cannot be written says its cause, not that the printer is missing.
TEST_F(FormsEntry, WithoutAPrinterThePrinterRunWritesAPdfFileTheUserNames)
{
    if (platform_print_test::pdftotext().isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
    common::SetProgramPrinter(static_cast<PrintDevice *>(nullptr));
    QTemporaryDir dir;

    ScriptedUi::expectFile(QString());
    EXPECT_FALSE(forms::Drukuj(u"dprzelew"_s, 5, forms::Poziomo, forms::NaDrukarke, true));
    ASSERT_EQ(ScriptedUi::log().size(), 1) << "the file question alone";
    EXPECT_EQ(ScriptedUi::log().at(0).kind, platform::ui::DialogKind::SaveFile);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Zapisz wydruk do pliku PDF"_s);
    EXPECT_EQ(QFileInfo(ScriptedUi::log().at(0).defaultText).fileName(), u"dprzelew 5.pdf"_s);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(common::procedures().LicznikKlepsydry, 0);

    ScriptedUi::clear();
    ScriptedUi::expectFile(dir.filePath(u"przelew"_s)); // the extension is added
    EXPECT_TRUE(forms::Drukuj(u"dprzelew"_s, 5, forms::Poziomo, forms::NaDrukarke, true));
    EXPECT_EQ(ScriptedUi::log().size(), 1) << "no message after the file";
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].orientation, Orientation::Landscape);
    EXPECT_TRUE(platform_print_test::pdfText(dir.filePath(u"przelew.pdf"_s)).contains(u"Przelew 5"_s));

    // the preview's print button
    EXPECT_TRUE(forms::Drukuj(u"dprzelew"_s, 6, forms::Pionowo, forms::NaPodglad, true));
    auto *window = common::frmDrukPreview::instance();
    ASSERT_NE(window, nullptr);
    ScriptedUi::expectFile(dir.filePath(u"z podglądu.pdf"_s));
    QTest::mouseClick(window->cmddrukuj, Qt::LeftButton);
    // The log still holds the earlier file question, so the newest one is read from its end. The
    // proposed name joins printout and parameter, dprzelew and 6.
    EXPECT_EQ(QFileInfo(ScriptedUi::log().constLast().defaultText).fileName(), u"dprzelew 6.pdf"_s);
    EXPECT_TRUE(platform_print_test::pdfText(dir.filePath(u"z podglądu.pdf"_s)).contains(u"Przelew 6"_s));

    ScriptedUi::clear();
    ScriptedUi::expectFile(dir.filePath(u"brak.pdf"_s));
    // The failing printout draws text before it throws, yet no file may remain. The log holds the
    // file question and the cause; the printer message that the same error brings on a real
    // printer is left out.
    ScriptedUi::expectText(u"Przechwycony błąd:\r\n\r\nbrak papieru\r\nNumer: 0"_s, platform::ui::vbOK);
    EXPECT_FALSE(forms::Drukuj(u"zbiorowka"_s, 0, forms::Pionowo, forms::NaDrukarke, true));
    EXPECT_EQ(ScriptedUi::log().size(), 2) << "no printer message for a PDF file";
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"brak.pdf"_s)));
}

} // namespace
