/*
 * Follows a print call from start to end: Drukuj asks for the copies, picks the printer or the
 * preview, runs the registered printout and reports a failure. Fake printouts record in runs what
 * they saw, a RecorderDevice takes the place of the printer, ModalScript answers the copies
 * dialog, and ScriptedUi answers the message and file questions. Answers must be set up before the
 * call, because the dialogs open inside it. The print state is global, so the fixture resets it
 * around each test.
 */
#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/print/frmDrukPreview.h"
#include "common/print/frmPrintkopie.h"

#include "platform/print/PreviewDevice.h"
#include "platform/print/RecorderDevice.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrint.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace testing_support;
using common::PrintRequest;
using common::printState;
using platform::print::PrintDevice;
using platform::print::RecorderDevice;
using platform::ui::ScriptedUi;

namespace {

// What a fake printout finds when it is called: the copy number, the copy count set on its device,
// whether that device is the fixture's printer, and the duplicate mark of the request.
struct RunSeen {
    int copyNumber;
    int deviceCopies;
    bool onPrinter;
    int duplicate;
};

class Entry : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::resetPrintState();
        common::SetProgramPrinter(&printer);
        // The printouts capture this fixture to fill its runs, so they are registered anew in each
        // SetUp. They differ in one point: "dwie" draws a second page.
        for (const QString &name : {u"test"_s, u"FVS"_s, u"dwie"_s, u"raport"_s}) {
            common::registerPrintout(name, [this, name](const PrintRequest &request, PrintDevice &dev) {
                // Noted before anything is drawn, so the values are those Drukuj prepared for the
                // run. Comparing addresses tells the printer from a preview device.
                runs.push_back({printState().NrKopii, dev.copies(), &dev == &printer, request.DrukDuplikatu});
                using namespace common::basPrint;
                DrukTekst(dev, u"Strona 1 "_s + request.ParametrWydruku, 0, 0);
                if (name == u"dwie"_s) {
                    NowaStrona(dev);
                    DrukTekst(dev, u"Strona 2"_s, 0, 0);
                }
                KoniecWydruku(dev);
            });
        }
        // Draws a text first and then throws, so that a failure leaves a begun document to be
        // abandoned.
        common::registerPrintout(u"zly"_s, [](const PrintRequest &, PrintDevice &dev) {
            common::basPrint::DrukTekst(dev, u"pół"_s, 0, 0);
            throw std::runtime_error("a failing printout");
        });
        // A known name without a printout behind it, which gets another message than an unknown
        // name.
        common::registerPendingPrintout(u"FVZ"_s);
    }
    void TearDown() override
    {
        // Must come before the reset, because instance finds the window through the print state.
        // With no window open, deleting null does nothing.
        delete common::frmDrukPreview::instance();
        common::resetPrintState();
    }

    static void answer(ModalScript &script, const QString &copies, bool preview)
    {
        // The handler runs later, inside Drukuj, after answer has returned; it therefore captures
        // the count and the box by value.
        script.on(u"frmPrintkopie"_s, [=](QWidget *dialog) {
            type(dialog, "txtkopie", copies);
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(preview);
            click(dialog, "cmdok");
        });
    }

    RecorderDevice printer;
    std::vector<RunSeen> runs;
};

// One row of the table: the printout, the copies typed, whether the printer refuses a copy count,
// and the copy numbers the runs must see, one entry per run.
struct CopiesCase {
    const char *name;
    int copies;
    bool refuse;
    std::vector<int> copyNumbers;
    int deviceCopies; // during each run
};

class EntryCopies : public Entry, public ::testing::WithParamInterface<CopiesCase> {};

TEST_P(EntryCopies, PrinterRunsOncePerCopyOrWithTheCopyCount)
{
    const CopiesCase &c = GetParam();
    // A printer that refuses the count makes Drukuj repeat the run instead of passing the number
    // on.
    printer.setRefuseCopies(c.refuse);
    ModalScript script;
    answer(script, QString::number(c.copies), false);
    EXPECT_TRUE(common::basPrint::Drukuj(QString::fromUtf8(c.name), 7));
    // Collects the copy numbers in run order, so that one comparison checks both how many runs
    // there were and how they were numbered.
    std::vector<int> numbers;
    for (const RunSeen &r : runs) {
        numbers.push_back(r.copyNumber);
        EXPECT_EQ(r.deviceCopies, c.deviceCopies);
        EXPECT_TRUE(r.onPrinter);
    }
    EXPECT_EQ(numbers, c.copyNumbers);
    EXPECT_EQ(printer.copies(), 1) << "a copy count set for a run is put back";
    EXPECT_EQ(printer.documents().size(), c.copyNumbers.size());
    EXPECT_EQ(printState().TrybDruku, 0);
    // The number 7 given as the parameter arrives in the print state as text.
    EXPECT_EQ(printState().ParametrWydruku, u"7"_s);
}

// For three copies "test" runs once with the device set to 3, or three times at 1 when refused,
// with copy number 1 in each run. "FVS" runs once per copy, numbered 1, 2, 3, whether or not the
// printer takes a count. Typing 0 prints one copy.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryCopies,
    ::testing::Values(CopiesCase{"test", 3, false, {1}, 3}, CopiesCase{"test", 3, true, {1, 1, 1}, 1},
                      CopiesCase{"FVS", 3, false, {1, 2, 3}, 1}, CopiesCase{"FVS", 2, true, {1, 2}, 1},
                      CopiesCase{"test", 0, false, {1}, 1}, CopiesCase{"FVS", 0, false, {1}, 1}));

TEST_F(Entry, FvsLoopRunsAtCountOneAfterAnotherRunLeftACount)
{
    // The count of 4 is left over from elsewhere. If the loop kept it, two copies of "FVS" would
    // come out as two runs of four, eight in all.
    printer.setCopies(4);
    ModalScript script;
    answer(script, u"2"_s, false);
    EXPECT_TRUE(common::basPrint::Drukuj(u"FVS"_s, 1, 0));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].deviceCopies, 1);
}

// The preview box starts alike for every printout, whatever mode the caller asks: with nothing
// stored as the program's output in force, after an OK as the user left it (a setting, so the
// output in force no longer decides). Cancel remembers nothing.
TEST_F(Entry, ThePreviewBoxStartsAlikeForEveryPrintoutAndIsRemembered)
{
    const std::optional<int> modes[] = {std::nullopt, 0, 1, 2};
    // Opens the dialog for one mode, notes how the preview box starts and cancels. The cancel
    // matters: an OK would store the box and decide the later openings.
    const auto proposed = [&](std::optional<int> mode) {
        bool ticked = false;
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [&](QWidget *dialog) {
            ticked = child<QCheckBox>(dialog, "chkpodglad")->isChecked();
            click(dialog, "cmdanuluj");
        });
        EXPECT_FALSE(common::basPrint::Drukuj(u"test"_s, 1, mode));
        return ticked;
    };
    // Two outputs in force by four modes give eight openings, and in each the box must follow the
    // output in force and not the mode.
    for (const int inForce : {0, 1})
        for (const std::optional<int> mode : modes) {
            // Set again before each call, so that nothing an earlier call did to it counts.
            printState().TrybDruku = inForce;
            EXPECT_EQ(proposed(mode), inForce == 1) << inForce << " " << mode.value_or(-1);
        }

    printState().TrybDruku = 1;
    {
        ModalScript script;
        // An OK with the box cleared stores "0", although the output in force is the preview.
        answer(script, u"1"_s, false);
        EXPECT_TRUE(common::basPrint::Drukuj(u"test"_s, 1));
    }
    printState().TrybDruku = 1; // the output in force still the preview: the stored box wins
    for (const std::optional<int> mode : modes)
        EXPECT_FALSE(proposed(mode)) << mode.value_or(-1);
    EXPECT_EQ(platform::settings::GetSetting(u"Dezevov"_s, u"PRINT"_s, u"PODGLAD"_s), u"0"_s);
    // The one run is the one confirmed with OK; the cancelled dialogs printed nothing.
    EXPECT_EQ(runs.size(), 1u);
}

// The preview box shows its whole caption in the program's font, beside the buttons and inside
// the dialog.
TEST_F(Entry, CopiesDialogShowsThePreviewCaptionWhole)
{
    common::frmPrintkopie dialog;
    const auto *podglad = child<QCheckBox>(&dialog, "chkpodglad");
    // The width that the constructor widens to fit the caption. The loop below then checks that
    // the buttons moved along and the dialog grew with them.
    EXPECT_GE(podglad->width(), podglad->sizeHint().width());
    for (const char *name : {"cmdok", "cmdanuluj"}) {
        const QWidget *button = child<QPushButton>(&dialog, name);
        EXPECT_GT(button->x(), podglad->geometry().right()) << name;
        EXPECT_LE(button->geometry().right(), dialog.width()) << name;
    }
}

TEST_F(Entry, CancelAndEscPrintNothingAndChangeNothing)
{
    // A name left from an earlier printout, to show that a cancelled call does not write its own
    // into the print state.
    printState().NazwaWydruku = u"poprzedni"_s;
    // The button and the Escape key take different ways through the dialog and must end alike.
    for (const bool esc : {false, true}) {
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [esc](QWidget *dialog) {
            if (esc)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                click(dialog, "cmdanuluj");
        });
        EXPECT_FALSE(common::basPrint::Drukuj(u"test"_s, 1, 0));
    }
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(printer.pageCount(), 0);
    EXPECT_EQ(printState().NazwaWydruku, u"poprzedni"_s);
}

TEST_F(Entry, CopiesOfferedFromTheSettingsAndStoredAtLeastOne)
{
    struct Case { QString stored; QString offered; };
    // The order matters: the first case needs a settings store without a count, and the "abc" of
    // the last stays stored for the check at the end of the test.
    const Case cases[] = {{QString(), u"2"_s}, {u"5"_s, u"5"_s}, {u"0"_s, u"1"_s}, {u"abc"_s, u"1"_s}};
    for (const Case &c : cases) {
        // A null string marks the case with nothing stored, in which the default of 2 is offered.
        if (!c.stored.isNull())
            platform::settings::SaveSetting(u"Dezevov"_s, u"PRINT"_s, u"KOPIE"_s, c.stored);
        QString offered;
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [&](QWidget *dialog) {
            offered = child<QLineEdit>(dialog, "txtkopie")->text();
            click(dialog, "cmdanuluj");
        });
        common::basPrint::Drukuj(u"test"_s, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(offered, c.offered) << c.stored.toStdString();
    }

    // The box emptied and left: the run prints one copy, and the count offered stays.
    ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
        auto *box = child<QLineEdit>(dialog, "txtkopie");
        box->clear();
        // The event is sent by hand, so the box handles being left without the test depending on
        // real keyboard focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
        click(dialog, "cmdok");
    });
    // With the count refused, copies show as separate runs, so one entry in runs proves that one
    // copy was printed.
    printer.setRefuseCopies(true);
    EXPECT_TRUE(common::basPrint::Drukuj(u"test"_s, 1, 0));
    // The keep box was not ticked, so even the unreadable count stays as it was.
    EXPECT_EQ(platform::settings::GetSetting(u"Dezevov"_s, u"PRINT"_s, u"KOPIE"_s), u"abc"_s);
    EXPECT_EQ(runs.size(), 1u);
}

// Copies typed for one printout print that printout only: the next dialog offers the count it
// offered before, unless "Zapamiętaj liczbę kopii" was ticked, which keeps the count (at least 1).
TEST_F(Entry, CopiesTypedOnceAreNotOfferedToTheNextPrintoutUnasked)
{
    platform::settings::SaveSetting(u"Dezevov"_s, u"PRINT"_s, u"KOPIE"_s, u"2"_s);
    const struct {
        const char *name;
        QString typed;
        bool keep;
        QString offeredNext;
    } cases[] = {
        {"typed 5 for this printout", u"5"_s, false, u"2"_s},
        {"typed 3 and kept", u"3"_s, true, u"3"_s},
        {"typed 0 and kept: one", u"0"_s, true, u"1"_s},
    };
    // The cases share the stored count and build on each other: 2 survives the typed 5, then 3
    // replaces it, and the kept 0 is stored as 1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        printer.setRefuseCopies(true);
        // The cases share one fixture, so the runs of the case before are dropped to count this
        // one's alone.
        runs.clear();
        {
            ModalScript script;
            script.on(u"frmPrintkopie"_s, [&](QWidget *dialog) {
                auto *box = child<QLineEdit>(dialog, "txtkopie");
                box->setFocus();
                // Selecting the whole text makes the typed digits replace the offered count
                // instead of adding to it.
                box->selectAll();
                QTest::keyClicks(box, c.typed);
                child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
                child<QCheckBox>(dialog, "chkzapamietaj")->setChecked(c.keep);
                QFocusEvent out(QEvent::FocusOut);
                QCoreApplication::sendEvent(box, &out);
                click(dialog, "cmdok");
            });
            EXPECT_TRUE(common::basPrint::Drukuj(u"test"_s, 1, 0));
        }
        // One run per copy: 5 and 3 for the first two cases, and 1 for the typed 0.
        EXPECT_EQ(runs.size(), size_t(std::max(1, c.typed.toInt())));
        QString offered;
        // Starts as true, so that the check below fails if the second dialog does not open. The
        // box must come up unticked even after a printout that ticked it.
        bool keepTicked = true;
        ModalScript next;
        next.on(u"frmPrintkopie"_s, [&](QWidget *dialog) {
            offered = child<QLineEdit>(dialog, "txtkopie")->text();
            keepTicked = child<QCheckBox>(dialog, "chkzapamietaj")->isChecked();
            click(dialog, "cmdanuluj");
        });
        common::basPrint::Drukuj(u"test"_s, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(offered, c.offeredNext);
        EXPECT_FALSE(keepTicked);
    }
}

TEST_F(Entry, CopiesBoxTakesDigitsOnly)
{
    common::frmPrintkopie dialog;
    dialog.show();
    dialog.txtkopie->setFocus();
    // The letter and the minus are dropped key by key, and the digits around them stay: "1a-2"
    // leaves "12".
    QTest::keyClicks(dialog.txtkopie, u"1a-2"_s);
    EXPECT_EQ(dialog.txtkopie->text(), u"12"_s);
}

TEST_F(Entry, UnknownNameIsAnErrorAndPendingNameIsNotBuiltYet)
{
    // "fvs" is as unknown as "przelew", although "FVS" is registered: names are matched with their
    // case.
    for (const QString &name : {u"przelew"_s, u"fvs"_s}) {
        ScriptedUi::expectText(u"Błąd wydruku"_s, platform::ui::vbOK);
        EXPECT_FALSE(common::basPrint::Drukuj(name, 1));
    }
    ScriptedUi::expectText(u"Funkcja „Wydruk FVZ” nie jest jeszcze zbudowana w tej wersji programu."_s,
                           platform::ui::vbOK);
    EXPECT_FALSE(common::basPrint::Drukuj(u"FVZ"_s, 1));
    // The log keeps the messages in order, so entry 0 belongs to the first unknown name.
    EXPECT_EQ(ScriptedUi::log()[0].title, u"Błąd"_s);
    EXPECT_TRUE(runs.empty());
}

TEST_F(Entry, FailingRunIsAbandonedAndReported)
{
    ModalScript script;
    answer(script, u"3"_s, false);
    ScriptedUi::expectText(u"Błąd wydruku"_s, platform::ui::vbOK);
    EXPECT_FALSE(common::basPrint::Drukuj(u"zly"_s, 1));
    // The printer takes the count of 3 in a single run, so there is one document to abandon, and
    // the count must still be put back to 1 after the exception.
    EXPECT_EQ(printer.killedCount(), 1);
    EXPECT_TRUE(printer.documents().isEmpty());
    EXPECT_EQ(printer.copies(), 1);
}

TEST_F(Entry, AnAbandonedRunAddsNoMessageAndLeavesNoEmptyPreview)
{
    // a printout that has told the user itself why it prints nothing
    common::registerPrintout(u"przerwany"_s, [](const PrintRequest &, PrintDevice &dev) {
        common::basPrint::DrukTekst(dev, u"pół"_s, 0, 0);
        // Unlike the std::runtime_error of "zly", this exception ends the run without a message
        // box, while Drukuj still returns false.
        throw common::WydrukPrzerwany();
    });
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview);
        ModalScript script;
        answer(script, u"3"_s, preview);
        EXPECT_FALSE(common::basPrint::Drukuj(u"przerwany"_s, 1));
        EXPECT_TRUE(ScriptedUi::log().isEmpty());
        EXPECT_TRUE(printer.documents().isEmpty());
        // Still 1 after the second pass: the preview's run draws on a device of its own and does
        // not touch the printer.
        EXPECT_EQ(printer.killedCount(), 1);
        EXPECT_EQ(printer.copies(), 1);
        const auto *window = common::frmDrukPreview::instance();
        // Either outcome will do, a window that is gone or one that is not on view.
        EXPECT_TRUE(!window || !window->isVisible());
    }
}

TEST_F(Entry, WithoutAPrinterThePreviewWorksOnA4AndThePrinterWritesAPdfFile)
{
    common::SetProgramPrinter(static_cast<PrintDevice *>(nullptr));
    {
        ModalScript script;
        answer(script, u"1"_s, true);
        EXPECT_TRUE(common::basPrint::Drukuj(u"test"_s, 1));
    }
    const auto *window = common::frmDrukPreview::instance();
    ASSERT_NE(window, nullptr);
    // With no printer to give a paper size, beginRun falls back to officeA4, for the paper as well
    // as the margins.
    EXPECT_TRUE(window->device()->pages().first().geometry.paper.isEquivalentTo(QPageSize(QPageSize::A4)));
    // the preview shows the margins the PDF file keeps
    EXPECT_EQ(window->device()->pages().first().geometry.margins,
              platform::print::PageGeometry::officeA4().margins);
    EXPECT_GT(window->device()->pages().first().geometry.margins.left(), 0);
    // the printer's run asks for a PDF file: cancelled, nothing is printed and nothing reported
    {
        ModalScript script;
        answer(script, u"1"_s, false);
        ScriptedUi::expectFile(QString());
        EXPECT_FALSE(common::basPrint::Drukuj(u"test"_s, 1));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(u"wydruk.pdf"_s);
    ModalScript script;
    answer(script, u"1"_s, false);
    // The same call again, this time with a file name given, so the run ends in a PDF that must
    // not be empty.
    ScriptedUi::expectFile(file);
    EXPECT_TRUE(common::basPrint::Drukuj(u"test"_s, 1));
    EXPECT_GT(QFileInfo(file).size(), 0);
    EXPECT_EQ(ScriptedUi::log().size(), 2); // the two file questions, no error
}

// Without a printer each copy is a run of its own and a file of its own: the user is told the
// files hold the copies, not the sides of a sheet.
TEST_F(Entry, WithoutAPrinterEachCopyGoesToAFileTheUserIsToldHoldsACopy)
{
    common::SetProgramPrinter(static_cast<PrintDevice *>(nullptr));
    QTemporaryDir dir;
    const QString file = dir.filePath(u"wydruk.pdf"_s);
    ModalScript script;
    answer(script, u"2"_s, false);
    // One file question serves both copies: the first goes to the chosen name, the second to the
    // same name with "-2" before the extension.
    ScriptedUi::expectFile(file);
    ScriptedUi::expectText(u"Wydruk zapisano w 2 plikach PDF, każdą kopię w osobnym pliku:"_s, platform::ui::vbOK);
    EXPECT_TRUE(common::basPrint::Drukuj(u"test"_s, 1));
    // Zero pending means that the file question and the message were both really asked.
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"wydruk-2.pdf"_s)));
    ASSERT_FALSE(ScriptedUi::log().isEmpty());
    EXPECT_FALSE(ScriptedUi::log().last().text.contains(u"stronę kartki"_s))
        << ScriptedUi::log().last().text.toStdString();
}

TEST_F(Entry, PreviewPagesThenPrintFromThePreviewWithItsCopies)
{
    PrintRequest request;
    request.NazwaWydruku = u"dwie"_s;
    request.ParametrWydruku = u"12"_s;
    // The mark has to reach the second run through the request that the window keeps, since
    // "Drukuj" in the preview passes nothing else about it.
    request.DrukDuplikatu = 1;
    {
        ModalScript script;
        answer(script, u"3"_s, true);
        EXPECT_TRUE(common::basPrint::Drukuj(request));
    }
    auto *window = common::frmDrukPreview::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"Podgląd wydruku"_s);
    // The total comes from the previewEnded callback set in beginRun, and the copies box is filled
    // with what was typed in the dialog.
    EXPECT_EQ(window->txtnumerstrony->text(), u"1/2"_s);
    EXPECT_EQ(window->txtkopie->text(), u"3"_s);
    EXPECT_FALSE(window->cmdzapisz->isVisible());
    EXPECT_EQ(window->device()->pageCount(), 2);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].onPrinter);

    QTest::mouseClick(window->cmdmove[1], Qt::LeftButton);
    EXPECT_EQ(window->txtnumerstrony->text(), u"2/2"_s);
    // A second step forward on the last page must change nothing.
    QTest::mouseClick(window->cmdmove[1], Qt::LeftButton);
    EXPECT_EQ(window->txtnumerstrony->text(), u"2/2"_s);
    QTest::mouseClick(window->cmdmove[0], Qt::LeftButton);
    EXPECT_EQ(window->txtnumerstrony->text(), u"1/2"_s);

    // The count in the preview's own box decides this printing, not the 3 given before.
    window->txtkopie->setText(u"2"_s);
    QTest::mouseClick(window->cmddrukuj, Qt::LeftButton); // no dialog: ModalScript would fail on one
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[1].onPrinter);
    EXPECT_EQ(runs[1].deviceCopies, 2);
    EXPECT_EQ(runs[1].duplicate, 1) << "the duplicate mark travels with the request";
    EXPECT_EQ(printState().TrybDruku, 0);
    EXPECT_EQ(window->device()->pageCount(), 2) << "the pages on view stay";
    // The parameter 12 is part of the drawn text, so finding it shows that the whole request was
    // repeated and not just the name.
    ASSERT_NE(printer.findText(u"Strona 1 12"_s), nullptr);
}

// A printout that asks before it draws (the sales register asks for its page) asks over no blank
// page: a preview loaded for the run shows once its pages are drawn, an open one keeps the pages it
// showed, and "Drukuj" waits for the new pages: pressed before they are drawn it would print what
// the run has not made yet.
TEST_F(Entry, APreviewKeepsItsPagesAndHoldsDrukujWhileItsRunAsks)
{
    struct Seen {
        bool visible;
        int pagesOnView;
        bool drukuj;
    };
    std::vector<Seen> seen;
    // The window is looked at before the first text is drawn, the moment at which a printout would
    // ask its question. It can be used without a null check, because the preview is loaded before
    // the printout runs.
    common::registerPrintout(u"pyta"_s, [&seen](const PrintRequest &, PrintDevice &dev) {
        const auto *window = common::frmDrukPreview::instance();
        seen.push_back({window->isVisible(), window->device() ? window->device()->pageCount() : 0,
                        window->cmddrukuj->isEnabled()});
        using namespace common::basPrint;
        DrukTekst(dev, u"Strona 1"_s, 0, 0);
        NowaStrona(dev);
        DrukTekst(dev, u"Strona 2"_s, 0, 0);
        KoniecWydruku(dev);
    });
    // The first run meets a window loaded for it and not yet shown; the second meets that window
    // open, with the two pages of the first.
    for (int run = 0; run < 2; ++run) {
        ModalScript script;
        answer(script, u"1"_s, true);
        EXPECT_TRUE(common::basPrint::Drukuj(u"pyta"_s, 1));
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].visible) << "a preview loaded for the run shows no blank page while it asks";
    EXPECT_TRUE(seen[1].visible);
    // These two pages come from the first run, since the second had drawn nothing when it looked.
    EXPECT_EQ(seen[1].pagesOnView, 2) << "the open preview keeps its pages while the next run draws";
    EXPECT_FALSE(seen[0].drukuj || seen[1].drukuj) << "Drukuj waits for the pages";
    const auto *window = common::frmDrukPreview::instance();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->cmddrukuj->isEnabled());
    EXPECT_EQ(window->device()->pageCount(), 2);
}

TEST_F(Entry, SecondPreviewReplacesThePages)
{
    // Two pages first and then one, so that a page or a total left over from the first run would
    // show in the counter.
    for (const char *name : {"dwie", "test"}) {
        ModalScript script;
        answer(script, u"1"_s, true);
        EXPECT_TRUE(common::basPrint::Drukuj(QString::fromUtf8(name), 1));
    }
    auto *window = common::frmDrukPreview::instance();
    EXPECT_EQ(window->device()->pageCount(), 1);
    EXPECT_EQ(window->txtnumerstrony->text(), u"1/1"_s);
    EXPECT_EQ(printState().IloscKartek, 1);
}

TEST_F(Entry, ReportIsNotReprintedFromThePreview)
{
    {
        ModalScript script;
        answer(script, u"1"_s, true);
        // The request carries no snapshot, and that is what makes the preview refuse to print it.
        EXPECT_TRUE(common::basPrint::Drukuj(u"raport"_s, 0));
    }
    ScriptedUi::expectText(u"Wydrukuj raport z okienka 'Raporty'"_s, platform::ui::vbOK);
    QTest::mouseClick(common::frmDrukPreview::instance()->cmddrukuj, Qt::LeftButton);
    // The one run is the preview's; the button brought up the message and printed nothing.
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(ScriptedUi::log()[0].flags, platform::ui::vbInformation);
}

} // namespace
