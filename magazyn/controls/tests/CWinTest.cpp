// The window helper: the engine error box, the amount check, placement and column widths,
// Enter as Tab, the clipboard commands.
#include "magazyn/controls/CWin.h"

#include "magazyn/core/Globals.h"
#include "platform/db/Workspace.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

const QString App = u"Dezevov"_s;

TEST(CWin, ShowErrorListsTheEngineErrorsOnce)
{
    resetGlobals();
    platform::db::Workspace ws;
    // The globals now point at a local object, hence the reset at the end of the test before it
    // goes out of scope.
    g().ObszarRoboczy = &ws;
    ws.addError({3022, u"Duplikat klucza"_s});
    ws.addError({3201, u"Brak rekordu"_s});
    ScriptedUi::expect(platform::ui::vbOK);
    Okno().ShowError();
    // Two engine errors share one box, each closed by its own \r.
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().first().text, u"Błąd numer 3022: Duplikat klucza\rBłąd numer 3201: Brak rekordu\r"_s);
    EXPECT_EQ(ScriptedUi::log().first().flags, platform::ui::vbCritical);
    EXPECT_TRUE(ws.errors().isEmpty());

    // The first call emptied the error list, so a second one still shows a box, but with no text.
    ScriptedUi::expect(platform::ui::vbOK);
    Okno().ShowError();
    EXPECT_EQ(ScriptedUi::log().last().text, u""_s);
    resetGlobals();
}

TEST(CWin, SprObiektChecksAmountsOnly)
{
    resetGlobals();
    CWin &okno = Okno();
    QLineEdit field;
    field.show();

    field.setText(u"   "_s);
    // Preset to a fault, so that the 0 below proves the empty field clears it. An empty field and
    // a bad amount both return false; only BladLF tells them apart.
    okno.BladLF = -1;
    EXPECT_FALSE(okno.SprObiekt(&field, u"cur"_s));
    EXPECT_EQ(okno.BladLF, 0);

    field.setText(u" 1 234,50 "_s);
    EXPECT_TRUE(okno.SprObiekt(&field, u"cur"_s));
    EXPECT_EQ(okno.BladLF, 0);

    // The box quotes the text without its blanks while the field keeps what was typed, selected.
    // The kind "CUR" shows that its case does not matter.
    field.setText(u"1 2x"_s);
    ScriptedUi::expectText(u"12x - nie jest kwotą"_s, platform::ui::vbOK);
    EXPECT_FALSE(okno.SprObiekt(&field, u"CUR"_s));
    EXPECT_EQ(okno.BladLF, -1);
    EXPECT_EQ(field.selectedText(), u"1 2x"_s);

    // Another kind is not checked: no box is scripted, and the flag keeps the -1 of the check
    // before.
    EXPECT_FALSE(okno.SprObiekt(&field, u"num"_s));
    EXPECT_EQ(okno.BladLF, -1); // left as it was
    EXPECT_EQ(CWin::DelSpc(u" 1 2 3 "_s), u"123"_s);
}

TEST(CWin, WindowPlacementIsKeptOnTheScreen)
{
    resetGlobals();
    CWin &okno = Okno();
    QWidget form;
    form.setObjectName(u"frmTowary"_s);
    form.setGeometry(10, 20, 300, 200);

    // nothing stored: as it is
    okno.WindowLoad(&form);
    EXPECT_EQ(form.geometry(), QRect(10, 20, 300, 200));

    form.setGeometry(30, 40, 320, 240);
    okno.WindowSave(&form);
    // Positions are stored as pixels times 15: 30 gives 450 and a width of 320 gives 4800.
    EXPECT_EQ(platform::settings::GetSetting(App, u"frmTowary"_s, u"LEFT"_s), u"450"_s);
    EXPECT_EQ(platform::settings::GetSetting(App, u"frmTowary"_s, u"WIDTH"_s), u"4800"_s);
    EXPECT_EQ(platform::settings::GetSetting(App, u"frmTowary"_s, u"WindowState"_s), u"0"_s);

    // Moved away first, so the load has something to restore.
    form.setGeometry(0, 0, 100, 100);
    okno.WindowLoad(&form);
    EXPECT_EQ(form.geometry(), QRect(30, 40, 320, 240));

    const QSize screen = form.screen()->size();
    // 50 pixels wider than the screen: the width is cut to the screen's and the left edge goes to
    // 0.
    platform::settings::SaveSetting(App, u"frmTowary"_s, u"WIDTH"_s, QString::number((screen.width() + 50) * 15));
    okno.WindowLoad(&form);
    EXPECT_EQ(form.geometry().x(), 0);
    EXPECT_EQ(form.geometry().width(), screen.width());

    platform::settings::SaveSetting(App, u"frmTowary"_s, u"WIDTH"_s, u"4800"_s);
    // Starting 100 pixels before the right edge, a 320 wide window would run 220 pixels over; it
    // moves to 0 and keeps its width.
    platform::settings::SaveSetting(App, u"frmTowary"_s, u"LEFT"_s, QString::number((screen.width() - 100) * 15));
    okno.WindowLoad(&form);
    EXPECT_EQ(form.geometry().x(), 0);
    EXPECT_EQ(form.geometry().width(), 320);

    // a state of 3 leaves the window alone
    platform::settings::SaveSetting(App, u"frmTowary"_s, u"WindowState"_s, u"3"_s);
    form.setGeometry(5, 5, 50, 50);
    okno.WindowLoad(&form);
    EXPECT_EQ(form.geometry(), QRect(5, 5, 50, 50));

    // a minimised window writes nothing
    form.showMinimized();
    // A marker value: a save of the minimised window would overwrite it.
    platform::settings::SaveSetting(App, u"frmTowary"_s, u"LEFT"_s, u"15"_s);
    okno.WindowSave(&form);
    EXPECT_EQ(platform::settings::GetSetting(App, u"frmTowary"_s, u"LEFT"_s), u"15"_s);
}

TEST(CWin, ListColumnWidthsUnderTheListName)
{
    CWin &okno = Okno();
    QTreeWidget list;
    list.setColumnCount(2);
    list.header()->resizeSection(0, 50);
    // Nothing is stored under this name yet, so the width of 50 has to stay.
    okno.LvWidthLoad(u"lvTowary"_s, list.header());
    EXPECT_EQ(list.header()->sectionSize(0), 50);
    list.header()->resizeSection(0, 80);
    okno.LvWidthSave(u"lvTowary"_s, list.header());
    // Section 0 is stored as COL1, again times 15: 80 gives 1200.
    EXPECT_EQ(platform::settings::GetSetting(App, u"lvTowary"_s, u"COL1"_s), u"1200"_s);
    list.header()->resizeSection(0, 20);
    okno.LvWidthLoad(u"lvTowary"_s, list.header());
    EXPECT_EQ(list.header()->sectionSize(0), 80);
}

TEST(CWin, EnterTabSendsTabAndSwallowsEnter)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *a = new QLineEdit(&form);
    auto *b = new QLineEdit(&form);
    layout->addWidget(a);
    layout->addWidget(b);
    form.show();
    // The Tab goes to the focused widget, so the form must be active and the first field focused
    // before the key is tried.
    QApplication::setActiveWindow(&form);
    a->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return a->hasFocus(); }));

    int key = 9;
    Okno().EnterTab(key);
    EXPECT_EQ(key, 9);
    // Enter is set to 0 to tell the caller it is used up, whereas 9 above passes unchanged.
    key = 13;
    Okno().EnterTab(key);
    EXPECT_EQ(key, 0);
    // Waited for, since the focus may move only once events are processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return b->hasFocus(); }));
}

// A clipboard that can be told to fail.
class TestClipboard : public CWin {
public:
    bool failPut = false;
    QString held;

protected:
    // Clearing succeeds throughout, so failPut makes the writing the single step that fails.
    bool clearClipboard() override { return true; }
    bool putOnClipboard(const QString &text) override
    {
        if (failPut)
            return false;
        held = text;
        return true;
    }
    std::optional<QString> clipboardText() override { return held; }
};

TEST(CWin, CutKeepsTheTextWhenTheCopyFails)
{
    QLineEdit field(u"ala ma kota"_s);
    field.show();
    QApplication::setActiveWindow(&field);
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.hasFocus(); }));
    // Four characters in, two long: the selection is "ma".
    field.setSelection(4, 2);

    TestClipboard okno;
    okno.failPut = true;
    // Caught by hand, because the number, source and description are checked as well as the type.
    try {
        okno.EditCut();
        ADD_FAILURE() << "no error";
    } catch (const CWinError &e) {
        EXPECT_EQ(e.number(), qint32(0x80040204u));
        EXPECT_EQ(e.source(), u"CApp"_s);
        EXPECT_EQ(e.description(), u"Nie mogę skopiować tekstu z aktywnego obiektu do clipboard-u."_s);
    }
    // The copy has to succeed before the selection is deleted, otherwise the text would be lost
    // from both places.
    EXPECT_EQ(field.text(), u"ala ma kota"_s);

    okno.failPut = false;
    okno.EditCut();
    EXPECT_EQ(okno.held, u"ma"_s);
    // Both blanks around "ma" remain and the cursor stands between them, so the paste restores the
    // original text.
    EXPECT_EQ(field.text(), u"ala  kota"_s);
    okno.EditPaste();
    EXPECT_EQ(field.text(), u"ala ma kota"_s);
    field.setSelection(0, 3);
    okno.EditCopy();
    EXPECT_EQ(okno.held, u"ala"_s);
}

} // namespace
