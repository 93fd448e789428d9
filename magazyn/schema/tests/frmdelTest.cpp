// The window "Kasowanie danych": its layout, the four questions, and what it does with the
// result of deleteData (the deletion itself is tested in DataDeletionTest.cpp).
#include "magazyn/schema/frmdel.h"
#include "magazyn/schema/tests/DeletionFixture.h"

#include "components/help/HelpViewer.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using magazyn::frmdel;
using platform::ui::ScriptedUi;

namespace {

// A click on the box itself (a check box takes clicks on its box and caption only).
void click(QCheckBox *box)
{
    // Without a position, QTest clicks the centre of the widget, which may lie to the right of a
    // short caption, where a check box ignores the click.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The order matters: confirm() scripts a leading part of this list, and RefusalTest takes its
// question n from Questions[n - 1].
const QStringList Questions = {
    u"Jesteś pewien że chcesz kasować dane ?"_s,
    u"Uważaj operacja ta jest nieodwracalna !\rKontynuować ?"_s,
    u"Uważaj kasujesz dane z wszystkich magazynów!"_s,
    u"To już ostatnia możliwość wycofania się z kasowania.\rKontynuować ?"_s,
};

// Starts each test with a visible window over the fixture's database. The two counters record how
// often the window calls back into the program, so a test can tell a finished deletion from a
// refused or failed one.
class FrmDelTest : public magazyn_schema_test::DeletionFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because openWindow uses its db, ws and dir.
        DeletionFixture::SetUp();
        openWindow(db.get());
    }

    // May be called again within a test: reset() then replaces the window SetUp made. A null
    // database stands for the state in which no company is open.
    void openWindow(platform::db::Database *database)
    {
        frmdel::Context c;
        c.workspace = &ws;
        c.database = database;
        // Both callbacks capture the fixture, so they are valid only while it lives; TearDown
        // destroys the window before that ends.
        c.reselectWarehouse = [this] { ++reselections; };
        c.refreshAll = [this] { ++refreshes; };
        c.programFolder = dir.path();
        window.reset(frmdel::create(true, c));
        ASSERT_TRUE(window);
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        // Removes help windows still open as top-level widgets, so that none is carried over into
        // the next test. topLevelWidgets() returns its list by value, so deleting inside the loop
        // does not disturb the iteration.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<components::help::HelpWindow *>(w))
                delete w;
    }

    // Scripts "Yes" for the first `count` questions. Call it before clicking OK, because the
    // dialogs come up while that click is being handled. A count of 0 scripts nothing, which
    // RefusalTest uses when the first question gets the "No".
    void confirm(int count = 4)
    {
        for (int i = 0; i < count; ++i)
            ScriptedUi::expectText(Questions[i], platform::ui::vbYes);
    }

    std::unique_ptr<frmdel> window;
    int reselections = 0;
    int refreshes = 0;
};

TEST_F(FrmDelTest, LayoutAndCaptions)
{
    EXPECT_EQ(window->windowTitle(), u"Kasowanie danych"_s);
    EXPECT_EQ(window->size(), QSize(280, 242));
    EXPECT_EQ(window->findChild<QWidget *>(u"Panel"_s)->width(), 101);
    EXPECT_EQ(window->chkdokumenty->text(), u"Dokumenty"_s);
    EXPECT_EQ(window->chktowary->text(), u"Towary"_s);
    EXPECT_EQ(window->chkkontrahenci->text(), u"Kontrahenci"_s);
    EXPECT_EQ(window->chknumer->text(), u"Numeracja dokumentów"_s);
    EXPECT_EQ(window->lblUwaga->text(), u"UWAGA! Program kasuje dokumenty zakupu i sprzedaży wraz z płatnościami, "
                                        "dokumenty magazynowe, noty korygujące, zamówienia i noty odsetkowe. "_s);
    EXPECT_EQ(window->cmdok->text(), u"&OK"_s);
    EXPECT_EQ(window->cmdanuluj->text(), u"&Anuluj"_s);
    EXPECT_EQ(window->cmdpomoc->text(), u"&Pomoc"_s);
    // Goods and customers start disabled because documents start unticked; the next test follows
    // that link.
    EXPECT_FALSE(window->chktowary->isEnabled());
    EXPECT_FALSE(window->chkkontrahenci->isEnabled());
    EXPECT_TRUE(window->chkdokumenty->isEnabled());
    EXPECT_TRUE(window->chknumer->isEnabled());
}

TEST_F(FrmDelTest, GoodsAndCustomersOnlyWithDocuments)
{
    click(window->chktowary);
    EXPECT_FALSE(window->chktowary->isChecked()); // disabled: the click does nothing

    click(window->chkdokumenty);
    EXPECT_TRUE(window->chktowary->isEnabled());
    EXPECT_TRUE(window->chkkontrahenci->isEnabled());
    click(window->chktowary);
    click(window->chkkontrahenci);
    // Without this check the expectations after the second click on documents would also pass if
    // the boxes had never been ticked.
    ASSERT_TRUE(window->chktowary->isChecked());

    // Unticking documents has to clear the dependent ticks as well as disable the boxes; otherwise
    // a tick the user can no longer change would remain set.
    click(window->chkdokumenty);
    EXPECT_FALSE(window->chktowary->isChecked());
    EXPECT_FALSE(window->chktowary->isEnabled());
    EXPECT_FALSE(window->chkkontrahenci->isChecked());
    EXPECT_FALSE(window->chkkontrahenci->isEnabled());
}

// The ticks reach the deletion; the program's state follows and the window closes.
class TicksTest : public FrmDelTest, public ::testing::WithParamInterface<bool> {};

// Documents and customers are ticked and goods are not, so the TOWARY count must equal the one
// taken before. With counters, Paragon of warehouse 2 goes from 7 to 1 and the warehouse is
// reselected once; without them it stays 7 and no reselection happens. The refresh runs once in
// both cases.
TEST_P(TicksTest, OkDeletesWhatIsTickedAndClosesTheWindow)
{
    const bool counters = GetParam();
    click(window->chkdokumenty);
    click(window->chkkontrahenci);
    if (counters)
        click(window->chknumer);
    confirm();
    QTest::mouseClick(window->cmdok, Qt::LeftButton);

    // Exactly four entries also shows that success brings up no further message.
    ASSERT_EQ(ScriptedUi::log().size(), 4);
    for (const auto &question : ScriptedUi::log()) {
        EXPECT_EQ(question.title, u"Uwaga"_s);
        EXPECT_EQ(question.flags, platform::ui::vbExclamation | platform::ui::vbYesNo);
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(platform::ui::BusyCount(), 0);
    EXPECT_EQ(count(u"dokumenty_sprzedazy"_s), 0);
    // One customer row is expected to remain even though customers were ticked.
    EXPECT_EQ(count(u"KONTRAHENCI"_s), 1);
    EXPECT_EQ(count(u"TOWARY"_s), before[u"TOWARY"_s]);
    EXPECT_EQ(db->scalar(u"SELECT Paragon FROM MAGAZYNY WHERE ID = 2"_s).toLongLong(), counters ? 1 : 7);
    EXPECT_EQ(reselections, counters ? 1 : 0);
    EXPECT_EQ(refreshes, 1);
}

INSTANTIATE_TEST_SUITE_P(Counters, TicksTest, ::testing::Bool(),
                         [](const auto &p) { return p.param ? "WithCounters" : "WithoutCounters"; });

// Nothing ticked, or a "No" at any of the four questions: nothing changes and the window stays.
class RefusalTest : public FrmDelTest, public ::testing::WithParamInterface<int> {};

// For no = 3, confirm(2) answers the first two questions "Yes", the third gets "No", and the log
// must then hold three entries: the fourth question is not asked.
TEST_P(RefusalTest, ChangesNothingAndKeepsTheWindow)
{
    const int no = GetParam(); // question answered No; 0: nothing ticked
    if (no == 0) {
        ScriptedUi::expectText(u"Nie zaznaczyłeś żadnej opcji"_s, platform::ui::vbOK);
    } else {
        click(window->chkdokumenty);
        click(window->chknumer);
        confirm(no - 1);
        ScriptedUi::expectText(Questions[no - 1], platform::ui::vbNo);
    }
    QTest::mouseClick(window->cmdok, Qt::LeftButton);

    if (no == 0) {
        ASSERT_EQ(ScriptedUi::log().size(), 1);
        EXPECT_EQ(ScriptedUi::log().first().title, u"Brak danych"_s);
        EXPECT_EQ(ScriptedUi::log().first().flags, platform::ui::vbInformation);
    } else {
        EXPECT_EQ(ScriptedUi::log().size(), no);
    }
    EXPECT_TRUE(window->isVisible());
    // Compares the whole recorded state, not just the tables behind the ticked boxes.
    EXPECT_EQ(state(), before);
    EXPECT_EQ(reselections, 0);
    EXPECT_EQ(refreshes, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusalTest, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(FrmDelTest, FailureIsShownWithTheEngineErrorsAndKeepsTheWindow)
{
    // The missing table makes the deletion fail. `before` is taken again afterwards, since the
    // dropped table would otherwise count as a difference itself.
    db->dropTable(u"noty_korygujace"_s);
    before = state();
    click(window->chkdokumenty);
    click(window->chktowary);
    click(window->chknumer);
    confirm();
    ScriptedUi::expectText(u"Błąd podczas kasowania danych. Żadne dane nie zostały skasowane.\n"_s, platform::ui::vbOK);
    QTest::mouseClick(window->cmdok, Qt::LeftButton);

    // Four questions and the error message. The scripted text holds just the fixed part of that
    // message; the name of the table that caused the failure is looked for separately below.
    ASSERT_EQ(ScriptedUi::log().size(), 5);
    const auto &error = ScriptedUi::log().last();
    EXPECT_EQ(error.flags, platform::ui::vbCritical);
    EXPECT_TRUE(error.text.contains(u"noty_korygujace"_s, Qt::CaseInsensitive)) << error.text.toStdString();
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->chkdokumenty->isChecked());
    EXPECT_EQ(platform::ui::BusyCount(), 0);
    EXPECT_EQ(reselections, 0);
    EXPECT_EQ(refreshes, 0);
}

// The four questions still come first; the missing database is reported after the last "Yes".
// state() can still be compared because the fixture's own database stays open.
TEST_F(FrmDelTest, WithNoCompanyOpenSaysSo)
{
    openWindow(nullptr);
    click(window->chknumer);
    confirm();
    ScriptedUi::expectText(u"Nie została otworzona żadna firma"_s, platform::ui::vbOK);
    QTest::mouseClick(window->cmdok, Qt::LeftButton);

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(state(), before);
}

TEST_F(FrmDelTest, EscapeCancels)
{
    click(window->chkdokumenty);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(state(), before);
}

TEST_F(FrmDelTest, AsAChildOfTheMainWindowAnulujClosesItsSubWindow)
{
    QMdiArea main;
    // addSubWindow makes the sub-window the parent and owner, so the unique_ptr has to give the
    // window up or it would be deleted twice. From here on `window` is null, which is why the
    // button is looked up through `sub`.
    QPointer<QMdiSubWindow> sub = main.addSubWindow(window.release());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    main.show();
    sub->show();
    auto *cmdanuluj = sub->findChild<QPushButton *>(u"cmdanuluj"_s);
    ASSERT_NE(cmdanuluj, nullptr);

    QTest::mouseClick(cmdanuluj, Qt::LeftButton);
    // Delete-on-close only posts the deletion. No event loop runs here, so the deferred event is
    // delivered by hand before the QPointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(main.subWindowList().isEmpty());
}

TEST_F(FrmDelTest, HelpShowsTheProgramsHelpFileOwnedByTheWindow)
{
    QFile file(QDir(dir.path()).filePath(u"magazyn.htm"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Pomoc programu</title></head><body>Kasowanie</body></html>");
    // Closing flushes the text to disk before the help window reads the file.
    file.close();

    QTest::mouseClick(window->cmdpomoc, Qt::LeftButton);

    // Finding the help window as a child of `window` is what proves the ownership.
    auto *help = window->findChild<components::help::HelpWindow *>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->browser()->source().toLocalFile(), QFileInfo(file).absoluteFilePath());
}

} // namespace
