// The period of a report: its range of dates, its words and its condition, and the frame that
// chooses it.
#include "common/reports/ReportPeriod.h"
#include "common/reports/PeriodFrame.h"

#include "platform/ui/ScriptedUi.h"
#include "tests/support/QtPrint.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using common::ReportPeriod;
using platform::ui::ScriptedUi;

namespace {

// Runs `ReportPeriod` through a table of kinds of period and then drives the `PeriodFrame` that
// produces such values. A table case gives a period with the range, the words and the SQL
// condition it must yield, where the range is half-open: the second date is the first day outside.
// The frame tests fill the lists from a fixed day, click the options as a user would and read
// `value()` back. Warnings are caught by `ScriptedUi`, so an expected text has to be queued before
// the event that raises it.
struct PeriodCase {
    const char *name;
    // The braces in the table fill it in the order kind, year, month, text of the first day, text
    // of the last day.
    ReportPeriod period;
    std::optional<std::pair<QDate, QDate>> range;
    const char *description;
};

// GoogleTest finds this by argument-dependent lookup and names the failing case by it instead of
// dumping the bytes of the struct.
void PrintTo(const PeriodCase &c, std::ostream *os) { *os << c.name; }

class Periods : public ::testing::TestWithParam<PeriodCase> { };

TEST_P(Periods, RangeDescriptionAndCondition)
{
    const PeriodCase &c = GetParam();
    EXPECT_EQ(c.period.range(), c.range);
    EXPECT_EQ(c.period.description(), QString::fromUtf8(c.description));
    const common::SqlFragment f = c.period.condition(u"d.DATA_DOKUMENTU"_s);
    if (c.range) {
        // The dates stay out of the SQL text: it holds the column name and two placeholders, and
        // the dates follow as parameters in the same order.
        EXPECT_EQ(f.sql, u"(d.DATA_DOKUMENTU >= ? AND d.DATA_DOKUMENTU < ?)"_s);
        EXPECT_EQ(f.params, (QVariantList{c.range->first, c.range->second}));
    } else {
        EXPECT_EQ(f.sql, u"(0 = 1)"_s) << "no range: nothing matches";
        EXPECT_TRUE(f.params.isEmpty());
    }
}

// The year case ignores its month 5. December must roll over, so 12/2023 ends at 2024-01-01. In a
// range of days the last day counts, so 31-05-2023 gives the end 2023-06-01. With the days
// reversed, 02-05 to 01-05, the end becomes 2 May as well: a range that exists but holds no day.
// 31-02-2023 is no date, hence no range at all. The words keep the typed text, even the leading
// space that parsing ignores.
INSTANTIATE_TEST_SUITE_P(
    Table, Periods,
    ::testing::Values(PeriodCase{"Year",
                                 {ReportPeriod::Rok, 2023, 5, {}, {}},
                                 std::pair{QDate(2023, 1, 1), QDate(2024, 1, 1)},
                                 "Za rok 2023"},
                      PeriodCase{"MonthOfTheYear",
                                 {ReportPeriod::Miesiac, 2023, 5, {}, {}},
                                 std::pair{QDate(2023, 5, 1), QDate(2023, 6, 1)},
                                 "Za miesiąc 5/2023"},
                      PeriodCase{"December",
                                 {ReportPeriod::Miesiac, 2023, 12, {}, {}},
                                 std::pair{QDate(2023, 12, 1), QDate(2024, 1, 1)},
                                 "Za miesiąc 12/2023"},
                      PeriodCase{"DaysBothIncluded",
                                 {ReportPeriod::Dzien, 2023, 5, u" 01-05-2023"_s, u"31-05-2023"_s},
                                 std::pair{QDate(2023, 5, 1), QDate(2023, 6, 1)},
                                 "Za okres od  01-05-2023 do 31-05-2023"},
                      PeriodCase{"FromAfterTo",
                                 {ReportPeriod::Dzien, 2023, 5, u"02-05-2023"_s, u"01-05-2023"_s},
                                 std::pair{QDate(2023, 5, 2), QDate(2023, 5, 2)},
                                 "Za okres od 02-05-2023 do 01-05-2023"},
                      PeriodCase{"NoDate",
                                 {ReportPeriod::Dzien, 2023, 5, u"31-02-2023"_s, u"01-05-2023"_s},
                                 std::nullopt,
                                 "Za okres od 31-02-2023 do 01-05-2023"}),
    [](const ::testing::TestParamInfo<PeriodCase> &p) { return std::string(p.param.name); });

TEST(ReportPeriodDates, TheFieldThatHoldsNoDateIsNamed)
{
    // `badDate()` returns the trimmed text of the offending field, here " x " as "x". An empty
    // field is a bad one too and yields an empty string, which differs from `nullopt`, the answer
    // when there is nothing to complain of.
    EXPECT_EQ(ReportPeriod({ReportPeriod::Dzien, 2023, 1, u"01-05-2023"_s, u" x "_s}).badDate(), u"x"_s);
    EXPECT_EQ(ReportPeriod({ReportPeriod::Dzien, 2023, 1, QString(), u"01-05-2023"_s}).badDate(), QString());
    // Dots and missing leading zeros are accepted: 1.5.2023 reads as 1 May.
    EXPECT_EQ(ReportPeriod({ReportPeriod::Dzien, 2023, 1, u"01-05-2023"_s, u"1.5.2023"_s}).badDate(),
              std::nullopt);
    EXPECT_EQ(ReportPeriod({ReportPeriod::Rok, 2023, 1, u"x"_s, u"x"_s}).badDate(), std::nullopt)
        << "not a range of days";
}

TEST(PeriodFrameTest, OptionsEnableTheirOwnInputsAndResetEnablesAll)
{
    common::PeriodFrame frame;
    frame.fillDefaults(QDate(2024, 5, 17));
    EXPECT_EQ(frame.lstrok->currentText(), u"2024"_s);
    // The list of years runs one year past the given day: 2024 gives 2025 as its last item.
    EXPECT_EQ(frame.lstrok->itemText(frame.lstrok->count() - 1), u"2025"_s);
    // Positions count from 0 and `miesiac` from 1, so May is position 4 and value 5.
    EXPECT_EQ(frame.lstmiesiac->currentIndex(), 4);
    EXPECT_EQ(frame.txtdata_od->text(), u"17-05-2024"_s);
    EXPECT_EQ(frame.value().miesiac, 5) << "the month's tag follows the list";

    // `click()` goes through the button's signals, which is what switches the inputs on and off.
    frame.optdaty[1]->click();
    EXPECT_FALSE(frame.lstrok->isEnabled());
    EXPECT_TRUE(frame.lstmiesiac->isEnabled());
    EXPECT_FALSE(frame.txtdata_od->isEnabled());
    frame.lstmiesiac->setCurrentIndex(11);
    frame.lstrok->setCurrentText(u"2023"_s);
    EXPECT_EQ(frame.value().rodzaj, ReportPeriod::Miesiac);
    EXPECT_EQ(frame.value().miesiac, 12);
    EXPECT_EQ(frame.value().rok, 2023) << "the year shown in the disabled list";

    frame.optdaty[2]->click();
    EXPECT_TRUE(frame.txtdata_od->isEnabled() && frame.txtdata_do->isEnabled());
    EXPECT_FALSE(frame.lstmiesiac->isEnabled());

    frame.reset();
    EXPECT_TRUE(frame.optdaty[0]->isChecked());
    for (QWidget *w : {static_cast<QWidget *>(frame.lstrok), static_cast<QWidget *>(frame.lstmiesiac),
                       static_cast<QWidget *>(frame.txtdata_od), static_cast<QWidget *>(frame.txtdata_do)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(frame.value().miesiac, 12) << "reset keeps the lists";
}

TEST(PeriodFrameTest, ADayFieldIsWrittenBackAsADateOrWarnedOf)
{
    common::PeriodFrame frame;
    frame.fillDefaults(QDate(2024, 5, 17));
    frame.show();
    frame.optdaty[2]->click();
    // Sends the focus-out event straight to the field, so the handler has run by the time `leave`
    // returns, whichever widget really has the focus.
    const auto leave = [](QLineEdit *field) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(field, &out);
    };
    // A text that parses is rewritten in the dd-MM-yyyy form.
    frame.txtdata_od->setText(u"1.5.2024"_s);
    leave(frame.txtdata_od);
    EXPECT_EQ(frame.txtdata_od->text(), u"01-05-2024"_s);

    frame.txtdata_do->setText(u"31-02-2024 "_s);
    ScriptedUi::expectText(u"'31-02-2024' nie jest datą."_s, platform::ui::vbOK);
    leave(frame.txtdata_do);
    EXPECT_EQ(ScriptedUi::log().last().title, u"Błąd"_s);
    // The mask keeps the icon bits of the message box flags, leaving out the buttons.
    EXPECT_EQ(ScriptedUi::log().last().flags & 0x70, platform::ui::vbExclamation);
    // Lets queued events run before the selection is looked at.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.txtdata_do->hasSelectedText());

    frame.txtdata_do->clear();
    leave(frame.txtdata_do); // an empty field passes without a word
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

} // namespace
