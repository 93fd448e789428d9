// The report window base of the programs: its layout, tabs, refresh, a failing fill, and the
// copy it prints.
#include "common/reports/ReportWindow.h"
#include "common/reports/ReportWindows.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "platform/db/DbError.h"
#include "platform/grid/GridView.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QtPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using common::ReportRows;
using platform::ui::ScriptedUi;

namespace {

// A program's report window whose rows come from the test.
class TestReport : public common::ReportWindow {
public:
    TestReport() : common::ReportWindow(QColor(0x80, 0xFF, 0x80), 0) { }
    // Called during a fill; left empty, the report simply gets no rows.
    std::function<void(ReportRows &)> rows;
    // Lets a test tell a real refill from rows that merely stayed.
    int fills = 0;

protected:
    void wypelnijWiersze(ReportRows &out) override
    {
        ++fills;
        if (rows)
            rows(out);
    }
};

// Puts a fresh `TestReport` into a shown MDI area for a test, with three columns, two rows and one
// summary line. The rows are supplied through the `rows` callback, which runs at `FillRaport()` or
// a refresh and not here, so a test may replace it before the first fill.
class ReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        area.resize(900, 600);
        area.show();
        window = new TestReport;
        // From here on the window sits in a subwindow of the area: `parentWidget()` is that frame,
        // and the area's destruction takes the window with it, so the fixture deletes nothing.
        common::showInArea(&area, window);
        // A column is its caption, its width in twips and its alignment. At 15 twips to the pixel,
        // 3000 stands for 200 pixels.
        window->ustawKolumny({{u"Lp."_s, 500, 0}, {u"Nazwa"_s, 3000, 0}, {u"Wartość"_s, 1400, 1}});
        window->rows = [](ReportRows &out) {
            out.DodajWiersz(u" 1"_s, {u"Łopata"_s, u"40,00 zł"_s});
            // A null value in the row checks that it arrives in the list as an empty text.
            out.DodajWiersz(QString(), {QVariant(), u"x"_s});
            out.DodajPodsumowanie(u"Ogółem"_s, {u"40,00 zł"_s});
        };
    }

    QMdiArea area;
    TestReport *window = nullptr;
};

TEST_F(ReportWindowTest, LoadsOverTheAreaLessItsMarginsOnTheDataTab)
{
    const QWidget *frame = window->parentWidget();
    // A margin of 6 pixels on all four sides takes 12 off the width and the height of the
    // viewport.
    EXPECT_EQ(frame->geometry(), QRect(6, 6, area.viewport()->width() - 12, area.viewport()->height() - 12));
    EXPECT_EQ(window->windowTitle(), u"Raport"_s);
    EXPECT_EQ(window->lstOrient->currentText(), u"Pionowo"_s);
    // Position 0 is the heading, 1 the rows and 2 the summaries.
    EXPECT_EQ(window->Zakladki->currentIndex(), 1);
    EXPECT_TRUE(window->Lista->isVisible());
    EXPECT_FALSE(window->txtNaglowek->isVisible());
    EXPECT_FALSE(window->lvPodsumowania->isVisible());

    // The expected sizes follow from 600 x 400: the tabs take 600 - 8 by 400 - 10, the list 600 -
    // 16 by 400 - 38. The summaries ignore the width, 8600 / 15 giving 573 whole pixels.
    window->resize(600, 400); // 9000 x 6000 twips
    EXPECT_EQ(window->Zakladki->geometry(), QRect(4, 6, 592, 390));
    EXPECT_EQ(window->Lista->geometry(), QRect(8, 32, 584, 362));
    EXPECT_EQ(window->txtNaglowek->geometry(), window->Lista->geometry());
    EXPECT_EQ(window->lvPodsumowania->geometry(), QRect(8, 32, 573, 362)) << "8600 twips whatever the width";
    // The same sums would give 10 - 16 = -6 and 20 - 38 = -18, so the layout has to stop at zero.
    window->resize(10, 20);
    EXPECT_EQ(window->Lista->size(), QSize(0, 0)) << "too small: nothing below zero";
}

TEST_F(ReportWindowTest, EachTabShowsItsOwnPage)
{
    const struct {
        int tab;
        QWidget *page;
    } tabs[] = {{0, window->txtNaglowek}, {1, window->Lista}, {2, window->lvPodsumowania}};
    // Starting at 0 moves away from the data tab the window loads with, so all three steps are
    // real changes. The inner loop also checks that the other two pages are hidden.
    for (const auto &t : tabs) {
        window->Zakladki->setCurrentIndex(t.tab);
        for (QWidget *page : {static_cast<QWidget *>(window->txtNaglowek), static_cast<QWidget *>(window->Lista),
                              static_cast<QWidget *>(window->lvPodsumowania)})
            EXPECT_EQ(page->isVisible(), page == t.page) << t.tab;
    }
}

TEST_F(ReportWindowTest, ARefreshFillsTheRowsAgainUnderTheHeadingAndColumnsAsLeft)
{
    window->ustawNaglowek(u"Firma\r\nRaport"_s);
    window->FillRaport();
    // The text box separates lines with a bare LF, while `naglowek()` must give CR LF back.
    window->txtNaglowek->setPlainText(u"Firma poprawiona\nRaport"_s); // edited by the user
    // A width dragged by the user must outlive the refresh, which therefore may not set the
    // columns up again.
    window->Lista->horizontalHeader()->resizeSection(1, 300);
    // The call goes by name, so `Odswiez` has to stay known to Qt's meta-object system under
    // exactly this name; otherwise `invokeMethod` returns false.
    ASSERT_TRUE(QMetaObject::invokeMethod(window, "Odswiez")); // as the main window's refresh calls it
    EXPECT_EQ(window->fills, 2);
    EXPECT_EQ(window->naglowek(), u"Firma poprawiona\r\nRaport"_s);
    EXPECT_EQ(window->Lista->horizontalHeader()->sectionSize(1), 300);
    ASSERT_EQ(window->iloscWierszy(), 2) << "the rows replaced, not added to";
    // Rows and columns count from 0, and column 0 is the "Lp." given as the first argument of
    // `DodajWiersz`.
    EXPECT_EQ(window->komorka(0, 1), u"Łopata"_s);
    EXPECT_EQ(window->komorka(1, 1), u""_s) << "Null";
    ASSERT_EQ(window->iloscPodsumowan(), 1);
    EXPECT_EQ(window->podsumowanie(0, 1), u"40,00 zł"_s);
    EXPECT_EQ(window->Lista->model()->headerData(2, Qt::Horizontal).toString(), u"Wartość"_s);
}

TEST_F(ReportWindowTest, AFailingFillKeepsTheRowsSoFarShowsTheListAndSaysWhy)
{
    // The exception comes after one row has been added, so the test sees both the kept row and the
    // error path. It must not escape `FillRaport()`.
    window->rows = [](ReportRows &out) {
        out.DodajWiersz(u" 1"_s, {u"Łopata"_s});
        throw platform::db::DbError(10, u"disk I/O error"_s);
    };
    window->Zakladki->setCurrentIndex(1);
    ScriptedUi::expectText(u"Błąd numer 10: disk I/O error"_s, platform::ui::vbOK);
    window->FillRaport();
    EXPECT_EQ(ScriptedUi::log().last().flags & 0x70, platform::ui::vbCritical);
    EXPECT_EQ(window->iloscWierszy(), 1);
    EXPECT_TRUE(window->Lista->isVisible());
    // The busy pointer has to be released on the error path as well, or the count would stay above
    // zero.
    EXPECT_EQ(platform::ui::BusyCount(), 0);
}

TEST_F(ReportWindowTest, DrukujPrintsACopyOfWhatTheWindowShowsInTheChosenOrientation)
{
    // The printer and the registered printouts are program-wide state, so the test starts from a
    // clean one.
    common::resetPrintState();
    platform::print::RecorderDevice printer;
    common::SetProgramPrinter(&printer);
    common::PrintRequest printed;
    // Stands in for the drawing code: it just keeps the request, so that the assertions can
    // examine what would be printed.
    common::registerPrintout(u"raport"_s,
                             [&](const common::PrintRequest &r, platform::print::PrintDevice &) { printed = r; });
    window->ustawNaglowek(u"Firma\r\nRaport"_s);
    window->FillRaport();
    window->Lista->horizontalHeader()->resizeSection(1, 100);
    window->lstOrient->setCurrentIndex(1);
    {
        // The script must exist before the click, because the print dialog is modal and the click
        // does not return until the dialog has been answered.
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            EXPECT_TRUE(testing_support::child<QCheckBox>(dialog, "chkpodglad")->isChecked())
                << "preview proposed";
            testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
            testing_support::click(dialog, "cmdok");
        });
        QTest::mouseClick(window->cmddrukuj, Qt::LeftButton);
    }
    EXPECT_EQ(printed.NazwaWydruku, u"raport"_s);
    // The position in the orientation list, 1, travels as text.
    EXPECT_EQ(printed.ParametrWydruku, u"1"_s);
    const auto *copy = printed.data<common::RaportSnapshot>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->txtNaglowek, u"Firma\r\nRaport"_s);
    ASSERT_EQ(copy->Lista.columns.size(), 3);
    // The column was set up as 3000 twips and then narrowed to 100 pixels: 100 * 15 = 1500.
    EXPECT_EQ(copy->Lista.columns.at(1).Width, 1500.0) << "the width shown, in twips";
    EXPECT_EQ(copy->Lista.columns.at(2).Alignment, 1);
    EXPECT_EQ(copy->Lista.rows,
              (QList<QStringList>{{u" 1"_s, u"Łopata"_s, u"40,00 zł"_s}, {u""_s, u""_s, u"x"_s}}));
    // The summaries have four columns of their own, independent of the three of the list.
    ASSERT_EQ(copy->lvPodsumowania.columns.size(), 4);
    EXPECT_EQ(copy->lvPodsumowania.columns.at(0).Width, 3990.0);
    EXPECT_EQ(copy->lvPodsumowania.rows.at(0).at(0), u"Ogółem"_s);
    // The registered lambda refers to the local `printed` and the printer is a local too, so the
    // state is cleared while both still exist.
    common::resetPrintState();
}

} // namespace
