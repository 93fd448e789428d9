// The date-range dialog as przelewy loads it.
#include "przelewy/transfers/frmKryteriaDaty.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/QtPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace {

// Shows the dialog modally; `dzialanie` runs on it once it is up.
bool pokaz(przelewy::frmKryteriaDaty &d, std::function<void()> dzialanie)
{
    // Queued before the blocking call below, so the zero-delay timer fires inside the dialog's own
    // event loop. With `d` as its context object, the call is dropped if the dialog is destroyed
    // first.
    QTimer::singleShot(0, &d, [&d, dzialanie] {
        // Focus changes and hasFocus() depend on the dialog being the active window.
        QApplication::setActiveWindow(&d);
        dzialanie();
    });
    return d.Pokaz();
}

TEST(frmKryteriaDaty, EnterHandsBackTheCurrentYear)
{
    przelewy::frmKryteriaDaty d;
    EXPECT_TRUE(pokaz(d, [&] { QTest::keyClick(d.lstrok, Qt::Key_Return); }));
    EXPECT_EQ(d.windowTitle(), u"Zakres dat"_s);
    // The hidden check box carries the same answer as the return value: checked after OK,
    // unchecked after a cancel.
    EXPECT_EQ(d.chkok->isChecked(), true);
    EXPECT_TRUE(d.optdata[0]->isChecked());
    EXPECT_EQ(d.lstrok->currentText(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(d.lstrok->itemText(0), u"1995"_s);
    EXPECT_EQ(d.lstrok->itemText(d.lstrok->count() - 1), QString::number(QDate::currentDate().year() + 1));
    EXPECT_EQ(d.lstmies->count(), 12);
    // Months count from 1 and list rows from 0, so June (6) is row 5.
    EXPECT_EQ(d.lstmies->currentIndex(), QDate::currentDate().month() - 1);
    EXPECT_EQ(d.txtdata[0]->text(), QDate::currentDate().toString(u"dd-MM-yyyy"_s));
    EXPECT_EQ(d.cmdok->text(), u"&OK"_s);
    EXPECT_EQ(d.cmdanuluj->text(), u"&Anuluj"_s);
    EXPECT_FALSE(d.isVisible()) << "hidden, still loaded";
}

TEST(frmKryteriaDaty, EscapeHandsBackCancelWithTheControlsAsLeft)
{
    przelewy::frmKryteriaDaty d;
    EXPECT_FALSE(pokaz(d, [&] {
        d.optdata[1]->click();
        // Changed just before Escape, to show that cancelling does not roll the choice back.
        d.lstmies->setCurrentIndex(2);
        QTest::keyClick(d.lstmies, Qt::Key_Escape);
    }));
    EXPECT_FALSE(d.chkok->isChecked());
    EXPECT_TRUE(d.optdata[1]->isChecked());
    EXPECT_EQ(d.lstmies->currentIndex(), 2);
    EXPECT_FALSE(d.lstrok->isEnabled()) << "the year list waits disabled, its year kept";
    EXPECT_TRUE(d.lstmies->isEnabled());
    EXPECT_FALSE(d.txtdata[0]->isEnabled());
}

TEST(frmKryteriaDaty, DaysAreTypedWithDashOrSlashAndCheckedOnLeaving)
{
    przelewy::frmKryteriaDaty d;
    EXPECT_TRUE(pokaz(d, [&] {
        d.optdata[2]->click();
        d.txtdata[0]->clear();
        d.txtdata[0]->setFocus();
        // The key filter judges single characters, not the date: the 'a' goes, while day 32 and
        // the mixed separators stay until the field is left.
        QTest::keyClicks(d.txtdata[0], u"3a2-01/2024"_s);
        EXPECT_EQ(d.txtdata[0]->text(), u"32-01/2024"_s) << "a letter is dropped";
        d.txtdata[0]->setText(u"32-01-2024"_s);
        // The answer has to be queued before the focus moves, because leaving the field is what
        // raises the message.
        ScriptedUi::expectText(u"'32-01-2024' nie jest datą."_s, platform::ui::vbOK);
        d.txtdata[1]->setFocus();
        // Lets pending events run before the log, focus and selection are examined.
        QTest::qWait(0);
        ASSERT_FALSE(ScriptedUi::log().isEmpty());
        EXPECT_EQ(ScriptedUi::log().last().title, u"Błąd"_s);
        EXPECT_TRUE(d.txtdata[0]->hasFocus());
        EXPECT_EQ(d.txtdata[0]->selectedText(), u"32-01-2024"_s);
        // Replaces the refused text first, since the focus now has to leave this field without a
        // message.
        d.txtdata[0]->setText(u"31/12/2024"_s);
        d.txtdata[1]->clear(); // an empty one passes
        d.txtdata[1]->setFocus();
        QTest::qWait(0);
        d.cmdok->click();
    }));
    EXPECT_EQ(d.txtdata[0]->text(), u"31/12/2024"_s);
    EXPECT_EQ(d.txtdata[1]->text(), QString());
}

} // namespace
