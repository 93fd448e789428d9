// Field validation by tag, Enter navigation, the key filter and the text helpers.
#include "magazyn/controls/basSprawdz.h"

#include "magazyn/core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

// One tagged field and its expected outcome. valid and message are independent: NIP 12-3456-78-90
// passes and still shows a box, so the test decides on a box from message alone.
struct TagCase {
    const char *tag;
    const char *text;
    bool valid;
    const char *message; // the box's text after the quoted field text; "" = no box
    const char *title;
};

std::ostream &operator<<(std::ostream &os, const TagCase &c) { return os << c.tag << " '" << c.text << "'"; }

class TagTest : public ::testing::TestWithParam<TagCase> {
protected:
    // BladWalidacji and SprawdzanyTekst sit in the shared g(), so without the reset one case could
    // leave its flag or text for the next.
    void SetUp() override { resetGlobals(); }
};

// Each tag through the window check, as a form runs it before a save.
TEST_P(TagTest, ValidatesByTheFieldsTag)
{
    const TagCase &c = GetParam();
    QWidget form;
    auto *field = new QLineEdit(QString::fromUtf8(c.text), &form);
    field->setProperty("Tag", QString::fromLatin1(c.tag));
    form.show();

    const bool boxExpected = *c.message != 0;
    if (boxExpected)
        ScriptedUi::expect(platform::ui::vbOK);
    // SprawdzPola returns true for a fault, the reverse of SprawdzKwote, where true means a good
    // amount; hence the negated valid below.
    const bool fault = basSprawdz::SprawdzPola(&form);
    EXPECT_EQ(fault, !c.valid);
    EXPECT_EQ(g().BladWalidacji, c.valid ? 0 : -1);
    if (boxExpected) {
        ASSERT_EQ(ScriptedUi::log().size(), 1);
        const auto &shown = ScriptedUi::log().first();
        // The quoted part is compared with what the check left in SprawdzanyTekst, not with
        // c.text, so this line does not prove that the two are equal.
        EXPECT_EQ(shown.text, u"'"_s + g().SprawdzanyTekst + QString::fromUtf8(c.message));
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title));
    } else {
        EXPECT_TRUE(ScriptedUi::log().isEmpty());
    }
}

// Both accepted NIP groupings of 1234563218 carry the same digits: weights 6, 5, 7, 2, 3, 4, 5, 6,
// 7 add up to 118, and 118 mod 11 is 8, the last digit, so the ending 19 fails. Amounts take a
// decimal comma, so 12.50 is refused, while the blank in 1 234,50 is accepted. Among the bad
// postal codes, 00950 has five characters; the other two have six and fail on the dash position or
// the blank.
INSTANTIATE_TEST_SUITE_P(Tags, TagTest, ::testing::Values(
    TagCase{"cur", "1 234,50", true, "", ""},
    TagCase{"cur", "   ", true, "", ""},
    TagCase{"cur", "12x", false, "' nie jest kwotą.", "Błąd"},
    TagCase{"cur", "12.50", false, "' nie jest kwotą.", "Błąd"},
    TagCase{"num", "-3,25", true, "", ""},
    TagCase{"num", "trzy", false, "' nie jest liczbą.", "Błąd"},
    TagCase{"int", "12", true, "", ""},
    TagCase{"int", "12,5", false, "' nie jest liczbą całkowitą.", "Błąd"},
    TagCase{"int", "dwa", false, "' nie jest liczbą.", "Błąd"},
    TagCase{"data", "05-03-2016", true, "", ""},
    TagCase{"data", "31-02-2016", false, "' nie jest datą.", "Błąd"},
    TagCase{"kodpoczt", "00-950", true, "", ""},
    TagCase{"kodpoczt", "00950", false, "' nie jest kodem pocztowym.", "Nieprawidłowa ilość znaków"},
    TagCase{"kodpoczt", "0-0950", false, "' nie jest kodem pocztowym.", "Nieprawidłowy format"},
    TagCase{"kodpoczt", "00 950", false, "' nie jest kodem pocztowym.", "Niedopuszczalny znak"},
    TagCase{"nip", "123-456-32-18", true, "", ""},
    TagCase{"nip", "123-45-63-218", true, "", ""},
    TagCase{"nip", "123-456-32-19", false, "' nie jest numerem NIP-u.", "Błędna cyfra kontrolna"},
    TagCase{"nip", "1234567890", false, "' nie jest numerem NIP-u.", "Nieprawidłowa ilość znaków"},
    TagCase{"nip", "12-3456-78-90", true, "' nie jest numerem NIP-u.", "Nieznany format"}, // a warning only
    TagCase{"pesel", "44051401359", true, "", ""},
    TagCase{"pesel", "4405140135", false, "' nie jest numerem PESEL.", "Nieprawidłowa ilość znaków"},
    TagCase{"pesel", "4405140135x", false, "' nie jest numerem PESEL.", "Niedopuszczalny znak"}));

// result is the raw return value, and its sense depends on the function: true means good for
// SprawdzProcent and SprawdzREGON, but a fault for SprawdzDodatnia and SprawdzPustePole. message
// is a piece of the box's text, empty when no box is expected.
struct SingleCase {
    const char *name;
    bool (*check)(QWidget *);
    const char *text;
    bool result;
    const char *message;
};

std::ostream &operator<<(std::ostream &os, const SingleCase &c) { return os << c.name << " '" << c.text << "'"; }

class SingleValidatorTest : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleValidatorTest, ResultFlagAndBox)
{
    resetGlobals();
    const SingleCase &c = GetParam();
    QLineEdit field(QString::fromUtf8(c.text));
    field.show();
    if (*c.message)
        ScriptedUi::expectText(QString::fromUtf8(c.message), platform::ui::vbOK);
    EXPECT_EQ(c.check(&field), c.result);
    // The flag goes with the box, not with the return value: SprawdzDodatnia gives false and 0 for
    // abc, but true and -1 for -5.
    EXPECT_EQ(g().BladWalidacji, *c.message ? -1 : 0);
}

// The percent range includes both ends, 0 and 100. For SprawdzDodatnia, 0 and abc bring no box;
// the negative numbers do.
INSTANTIATE_TEST_SUITE_P(Validators, SingleValidatorTest, ::testing::Values(
    SingleCase{"procent", basSprawdz::SprawdzProcent, "0", true, ""},
    SingleCase{"procent", basSprawdz::SprawdzProcent, "100", true, ""},
    SingleCase{"procent", basSprawdz::SprawdzProcent, "100.5", false, "' nie jest procentem."},
    SingleCase{"procent", basSprawdz::SprawdzProcent, "100,5", false, "' nie jest procentem."},
    SingleCase{"procent", basSprawdz::SprawdzProcent, "-1", false, "' nie jest procentem."},
    SingleCase{"dodatnia", basSprawdz::SprawdzDodatnia, "abc", false, ""},
    SingleCase{"dodatnia", basSprawdz::SprawdzDodatnia, "0", false, ""},
    SingleCase{"dodatnia", basSprawdz::SprawdzDodatnia, "-5", true, "' nie jest dodatnia."},
    SingleCase{"dodatnia", basSprawdz::SprawdzDodatnia, "-0,5", true, "' nie jest dodatnia."},
    SingleCase{"regon", basSprawdz::SprawdzREGON, "12345", true, ""},
    SingleCase{"regon", basSprawdz::SprawdzREGON, "1234-5678", false, "' nie jest numerem REGON-u."},
    SingleCase{"puste", basSprawdz::SprawdzPustePole, "x", false, ""},
    SingleCase{"puste", basSprawdz::SprawdzPustePole, "  ", true, "To pole nie może być puste"}));

TEST(Validation, AmountIsWrittenBackWithoutBlanksAndFaultSelectsTheField)
{
    resetGlobals();
    QWidget form;
    auto *field = new QLineEdit(u" 1 234,50 "_s, &form);
    form.show();
    // The check also edits its field: a good amount is written back with its outer and inner
    // blanks removed.
    EXPECT_TRUE(basSprawdz::SprawdzKwote(field));
    EXPECT_EQ(field->text(), u"1234,50"_s);

    field->setText(QString(300, u'x'));
    ScriptedUi::expect(platform::ui::vbOK);
    EXPECT_FALSE(basSprawdz::SprawdzKwote(field));
    // A fault selects the field's text, but at most 255 characters of it, so 300 typed characters
    // are not all marked.
    EXPECT_EQ(field->selectedText().size(), 255);
}

TEST(Validation, WindowCheckStopsAtTheFirstFaultAndAnUnknownTagShowsBlad)
{
    resetGlobals();
    QWidget form;
    auto *unknown = new QLineEdit(u"x"_s, &form);
    unknown->setProperty("Tag", u"kwota"_s);
    auto *bad = new QLineEdit(u"12x"_s, &form);
    bad->setProperty("Tag", u"cur"_s);
    auto *later = new QLineEdit(u"zle"_s, &form);
    later->setProperty("Tag", u"data"_s);
    form.show();
    // The first answer is for the box raised by the unknown tag kwota, the second for the one
    // raised by 12x. An unknown tag is no fault, so the walk goes on to the next field.
    ScriptedUi::expect(platform::ui::vbOK);
    ScriptedUi::expectText(u"nie jest kwotą."_s, platform::ui::vbOK);
    EXPECT_TRUE(basSprawdz::SprawdzPola(&form));
    ASSERT_EQ(ScriptedUi::log().size(), 2); // the date field was not examined
    EXPECT_EQ(ScriptedUi::log().first().text, u"Błąd"_s);
    EXPECT_EQ(ScriptedUi::log().first().flags, 0);
}

TEST(Validation, EmptyGroupCheckSkipsHiddenFields)
{
    QWidget form;
    auto *hidden = new QLineEdit(&form);
    // An explicit hide() outlasts the parent's show(), so this empty field stays hidden and must
    // not be reported.
    hidden->hide();
    auto *filled = new QLineEdit(u"a"_s, &form);
    auto *empty = new QLineEdit(u" "_s, &form);
    form.show();
    ScriptedUi::expectText(u"To pole nie może być puste"_s, platform::ui::vbOK);
    EXPECT_TRUE(basSprawdz::SprawdzPuste({hidden, filled, empty}));
    // The focus lands on the field that has to be filled in; a text of one blank counts as empty.
    EXPECT_EQ(form.focusWidget(), empty);
    empty->setText(u"b"_s);
    EXPECT_FALSE(basSprawdz::SprawdzPuste({hidden, filled, empty}));
}

// Five fields and a button, created in the order that Qt then uses as the tab order. They are
// children of form and are destroyed with it, so the pointers own nothing.
class EnterNavigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&form);
        for (int i = 0; i < 5; ++i) {
            fields[i] = new QLineEdit(&form);
            fields[i]->setObjectName(u"pole%1"_s.arg(i));
            layout->addWidget(fields[i]);
        }
        button = new QPushButton(u"OK"_s, &form);
        layout->addWidget(button);
        form.show();
        QApplication::setActiveWindow(&form);
    }
    QWidget form;
    QLineEdit *fields[5] = {};
    QPushButton *button = nullptr;
};

TEST_F(EnterNavigation, MovesInTabOrderPassingFieldsThatCannotTakeTheFocus)
{
    fields[0]->setFocus();
    // NastepnePole returns 0 when it has used up the Enter, and 13, the carriage return, when the
    // focused widget is to get the key itself.
    EXPECT_EQ(basSprawdz::NastepnePole(&form), 0);
    EXPECT_EQ(form.focusWidget(), fields[1]);

    fields[2]->setEnabled(false);
    fields[3]->setFocusPolicy(Qt::ClickFocus); // no tab stop
    EXPECT_EQ(basSprawdz::NastepnePole(&form), 0);
    EXPECT_EQ(form.focusWidget(), fields[4]);

    // a button keeps its Enter
    button->setFocus();
    EXPECT_EQ(basSprawdz::NastepnePole(&form), 13);
    EXPECT_EQ(form.focusWidget(), button);
}

TEST_F(EnterNavigation, WrapsToTheFirstFieldAndEndsWhereNothingElseTakesTheFocus)
{
    button->setFocusPolicy(Qt::NoFocus);
    fields[4]->setFocus();
    EXPECT_EQ(basSprawdz::NastepnePole(&form), 0);
    EXPECT_EQ(form.focusWidget(), fields[0]);

    // a gap in the tab order: no other field takes the focus, the walk ends
    for (int i = 1; i < 5; ++i)
        fields[i]->setEnabled(false);
    // With no other candidate the walk has to stop when it comes back to its start, or it would
    // circle the tab order for good. The Enter is still used up.
    EXPECT_EQ(basSprawdz::NastepnePole(&form), 0);
    EXPECT_EQ(form.focusWidget(), fields[0]);
}

TEST(KeyFilter, EachModeLetsItsCharactersThrough)
{
    // Both strings are walked up to their closing zero, so key 0 cannot be listed and is checked
    // apart, together with backspace, code 8, which passes in each mode.
    struct Case {
        int mode;
        const char *pass;
        const char *refuse;
    } cases[] = {
        {0, "0129,.-", "a/ \r\t\x1b\x03\x18\x16"},
        {1, "0129,.-", "a/ \r\t"},
        {2, "09-/", ",.a\r"},
        {3, "09-", "/,a"},
        {4, "0189", "-,a\r"},
        {5, "aZ ,\r\t\x03", "'\""},
        {6, "", "0a\r"},
    };
    for (const Case &c : cases) {
        for (const char *p = c.pass; *p; ++p)
            EXPECT_EQ(basSprawdz::FiltrKlawisza(*p, c.mode), *p) << "mode " << c.mode << " key " << int(*p);
        for (const char *p = c.refuse; *p; ++p)
            EXPECT_EQ(basSprawdz::FiltrKlawisza(*p, c.mode), 0) << "mode " << c.mode << " key " << int(*p);
        EXPECT_EQ(basSprawdz::FiltrKlawisza(8, c.mode), 8);
        EXPECT_EQ(basSprawdz::FiltrKlawisza(0, c.mode), 0);
    }
}

TEST(TextHelpers, RoundingMonthsSpacesAndDates)
{
    const auto c = [](const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)); };
    // Rounding goes to the nearest multiple of the step, and a half goes up: 7 / 5 = 1.4 gives 5,
    // 7.5 / 5 = 1.5 gives 10, and -2.5 with step 1 gives -2, not -3.
    EXPECT_EQ(basSprawdz::Zaokraglij(c("12.345"), c("0.01")), c("12.35"));
    EXPECT_EQ(basSprawdz::Zaokraglij(c("7"), c("5")), c("5"));
    EXPECT_EQ(basSprawdz::Zaokraglij(c("7.5"), c("5")), c("10"));
    EXPECT_EQ(basSprawdz::Zaokraglij(c("-2.5"), c("1")), c("-2"));
    EXPECT_THROW(basSprawdz::Zaokraglij(c("1"), Currency()), CurrencyError);

    EXPECT_EQ(basSprawdz::NazwaMiesiaca(1), u"Styczeń"_s);
    EXPECT_EQ(basSprawdz::NazwaMiesiaca(10), u"Październik"_s);
    // A number outside 1 to 12 gives an empty name, not an error.
    EXPECT_EQ(basSprawdz::NazwaMiesiaca(0), u""_s);
    EXPECT_EQ(basSprawdz::NazwaMiesiaca(13), u""_s);
    EXPECT_EQ(basSprawdz::UsunSpacje(u" 1 234 567 "_s), u"1234567"_s);
    EXPECT_EQ(basSprawdz::DataTekst(QDate(2016, 3, 5)), u"05-03-2016"_s);
}

} // namespace
