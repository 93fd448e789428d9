// The barcode configurator learning a reader from a sample scan and the typed code.
#include "magazyn/controls/Kody_kreskowe.h"

#include "magazyn/controls/BarcodeIni.h"
#include "magazyn/core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

// Drives the window only through Command1, which is both the button for the next step and the
// widget that receives the scanned keys. The control codes learnt end up in the globals, so these
// are reset before the window is made and again after each test.
class ConfiguratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        window = std::make_unique<Kody_kreskowe>(dir.path());
        window->show();
    }
    void TearDown() override { resetGlobals(); }

    void click() { QTest::mouseClick(window->Command1, Qt::LeftButton); }
    void keys(const QList<Qt::Key> &list)
    {
        for (Qt::Key k : list)
            QTest::keyClick(window->Command1, k);
    }
    QList<Qt::Key> digits(const QString &text)
    {
        QList<Qt::Key> k;
        // Qt::Key_0 has the same value as the character '0', so '5' becomes Key_5. The text may
        // hold digits only.
        for (QChar c : text)
            k << Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
        return k;
    }
    QList<int> list() const
    {
        QList<int> codes;
        // The control codes are stored from index 1 up to and including IloscSterujacych.
        for (int k = 1; k <= g().IloscSterujacych; ++k)
            codes << g().KodySterujace[k];
        return codes;
    }
    // Scan, grow, type the code, compare, slide.
    void learn(const QList<Qt::Key> &scan, const QString &typed)
    {
        // The first click starts reading keys, the second starts the growing, and the last one
        // compares the scan with the typed code. Text1 appears only when the growing has ended,
        // hence the wait. A failed ASSERT leaves only this helper, and the calling test goes on.
        click();
        keys(scan);
        ASSERT_EQ(window->Command1->text(), u"Zacznij przeliczanie ..."_s);
        click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Text1->isVisible(); }, 10000));
        window->Text1->setText(typed);
        click();
    }

    // Declared before the window, so the folder is removed only after the window that was given
    // its path is gone.
    QTemporaryDir dir;
    std::unique_ptr<Kody_kreskowe> window;
};

TEST_F(ConfiguratorTest, Ean13WithEnterIsOneEndCodeAndIsSaved)
{
    const QString ean = u"5901234123457"_s;
    // The reader's sample is the 13 digits and Enter. The digits match the typed code, so Enter,
    // code 13, is the one key left over as a control code.
    learn(digits(ean) + QList<Qt::Key>{Qt::Key_Return}, ean);
    EXPECT_EQ(list(), QList<int>{13}); // in force at once
    EXPECT_EQ(window->Labels[12]->text(), u" 13 "_s);
    EXPECT_EQ(window->Labels[6]->text(), ean + u" _pozycji : ( 13 )"_s);
    EXPECT_EQ(window->Labels[10]->text(), u" _pozycji : ( 0 )"_s);
    EXPECT_EQ(window->Labels[3]->text(), ean + u" _pozycji : ( 13 )"_s);
    // The sliding runs on a timer of its own after the comparison; settings can be saved only once
    // the button offers it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Command1->text() == u"Zapisz ustawienia ..."_s; }, 10000));
    click();
    EXPECT_FALSE(window->Command1->isEnabled());
    QFile f(barcodeIniPath(dir.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The count comes first, then one numbered line for each code, with CR LF line ends.
    EXPECT_EQ(f.readAll(), QByteArray("[KOD_KONFIG]\r\nILOSC_STER=1\r\n1=13\r\n"));
}

TEST_F(ConfiguratorTest, StartAndEndCodes)
{
    // Control and B come before the digits and Enter after them, and the list keeps this order:
    // 17, 66, 13. The sample keeps all keys, 2 + 3 + 1 = 6.
    learn(QList<Qt::Key>{Qt::Key_Control, Qt::Key_B} + digits(u"123"_s) + QList<Qt::Key>{Qt::Key_Return}, u"123"_s);
    EXPECT_EQ(list(), (QList<int>{17, 66, 13}));
    EXPECT_EQ(window->KodyOdczytane().size(), 6);
}

TEST_F(ConfiguratorTest, EmptyTypedCodeChangesOnlyTheInstruction)
{
    click();
    keys(digits(u"12"_s));
    click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Text1->isVisible(); }, 10000));
    click();
    EXPECT_TRUE(window->Command1->isEnabled());
    EXPECT_EQ(window->Label1->text(), u"Prosze wprowadzic wartosc odczytanego kodu. Znajduje sie ona pod odczytanym kodem ..."_s);
    EXPECT_EQ(g().IloscSterujacych, 0);
}

TEST_F(ConfiguratorTest, MoreThanTwentyControlCodesAreRefused)
{
    // A list is already in force, so that the test can show a refused sample leaves it untouched.
    g().IloscSterujacych = 2;
    g().KodySterujace[1] = 17;
    g().KodySterujace[2] = 74;
    QList<Qt::Key> scan;
    // None of these 21 keys occurs in the typed "1", so all of them count as control codes, one
    // more than the limit.
    for (int i = 0; i < 21; ++i)
        scan << Qt::Key_A;
    // The answer has to be scripted before the step that brings up the message.
    ScriptedUi::expectText(u"najwyżej 20"_s, platform::ui::vbOK);
    learn(scan, u"1"_s);
    EXPECT_EQ(list(), (QList<int>{17, 74})); // the list stays
    EXPECT_TRUE(window->Command1->isEnabled());
}

TEST_F(ConfiguratorTest, AScanLongerThanTheBufferIsCut)
{
    click();
    QList<Qt::Key> scan;
    for (int i = 0; i < 205; ++i)
        scan << Qt::Key_1;
    // Only one message is scripted for the whole scan; the keys past the limit are dropped and the
    // sample stays at MaxSampleKeys.
    ScriptedUi::expectText(u"za długi"_s, platform::ui::vbOK);
    keys(scan);
    EXPECT_EQ(window->KodyOdczytane().size(), MaxSampleKeys);
}

} // namespace
