/*
 * Runs the field checks, the key filter and the focus and function-key helpers of basSprawdz
 * against real Qt widgets. Message boxes go through ScriptedUi: a test queues the answer before
 * the call that asks, then reads the log for text, title and flags. The checks also report through
 * the shared procedures() state, where BladWalidacji is -1 after a refusal and SprawdzanyTekst
 * holds the checked text. Tests that depend on that state reset it or set it first. Focus tests
 * show and activate their window before they move the focus, since a widget in an inactive window
 * does not gain it.
 */
#include "common/procedures/KeyPreview.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/basSprawdz.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace common::basSprawdz;
using common::procedures;
using platform::ui::ScriptedUi;

namespace {

// A field check's verdict: result, outcome flag, and the box it showed ("" = none).
struct CheckCase {
    // Key into the table in runCheck; it must match one of the names there exactly.
    const char *kind;
    const char *typed;
    // -1 when the check accepts the text, 0 when it does not or when the field is blank.
    qint16 result;
    // -1 marks a refusal. It stays 0 for a blank field and for a NIP of unknown layout, although
    // the result is 0 there too, so the two columns are not each other's opposite.
    qint16 blad;
    const char *message; // the whole text of the box
    // Compared just when message is not empty.
    const char *title;
    // Null skips the comparison, while "" demands an empty field.
    const char *after = nullptr; // the field's text after the check, when it changes
};

class Checks : public ::testing::TestWithParam<CheckCase> {
protected:
    // procedures() is shared between tests, so it is reset on both sides: a flag left by one case
    // must not reach the next.
    void SetUp() override { common::resetProcedures(); }
    void TearDown() override { common::resetProcedures(); }
};

// Picks the check by name, so that the table can hold plain text. An unknown name has to record a
// failure itself, because the 0 returned after it equals the result of a refused field and could
// otherwise pass unnoticed.
qint16 runCheck(const QString &kind, QWidget *field)
{
    const struct {
        const char *kind;
        qint16 (*check)(QWidget *);
    } checks[] = {{"data", SprawdzDate},        {"cur", SprawdzKwote},            {"num", SprawdzLiczbe},
                  {"int", SprawdzCalkowita},     {"kodpoczt", SprawdzKodPocztowy}, {"nip", SprawdzNIP},
                  {"pesel", SprawdzPESEL}};
    for (const auto &c : checks)
        if (kind == QLatin1StringView(c.kind))
            return c.check(field);
    ADD_FAILURE() << "no check " << kind.toStdString();
    return 0;
}

TEST_P(Checks, VerdictMessageAndTitle)
{
    const CheckCase &c = GetParam();
    QWidget window;
    auto *field = new QLineEdit(QString::fromUtf8(c.typed), &window);
    // 7 is neither 0 nor -1, the values the table expects, so a check that left the flag untouched
    // would fail the comparison below.
    procedures().BladWalidacji = 7; // every check sets it
    // The answer must be queued first, because the box is asked from inside the check. Cases
    // without a message queue nothing and later require an empty log.
    if (*c.message)
        ScriptedUi::expect(platform::ui::vbOK);
    EXPECT_EQ(runCheck(QString::fromLatin1(c.kind), field), c.result) << c.kind << " " << c.typed;
    EXPECT_EQ(procedures().BladWalidacji, c.blad) << c.kind << " " << c.typed;
    if (*c.message) {
        // ASSERT ends the test here when the log is empty; the at(0) calls below would otherwise
        // read past its end.
        ASSERT_EQ(ScriptedUi::log().size(), 1);
        EXPECT_EQ(ScriptedUi::log().at(0).text, QString::fromUtf8(c.message));
        EXPECT_EQ(ScriptedUi::log().at(0).title, QString::fromUtf8(c.title));
        EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbExclamation);
    } else {
        EXPECT_TRUE(ScriptedUi::log().isEmpty());
    }
    if (c.after) {
        EXPECT_EQ(field->text(), QString::fromUtf8(c.after));
    }
}

// A NIP's check digit is the weighted sum of its first nine digits modulo 11, with weights 6, 5,
// 7, 2, 3, 4, 5, 6, 7. For 123-456-32-18 the sum is 118, and 118 mod 11 is 8, the last digit, so
// it passes; the same number ending in 9 is refused. The dashes may group the digits 3-3-2-2 or
// 3-2-2-3. The amount " 1 234,50 " shows that an accepted amount is written back without its
// blanks, inner ones included.
INSTANTIATE_TEST_SUITE_P(
    Table, Checks,
    ::testing::Values(
        CheckCase{"kodpoczt", "00-950", -1, 0, "", ""},
        CheckCase{"kodpoczt", "00950", 0, -1, "'00950' nie jest kodem pocztowym.", "Nieprawidłowa ilość znaków"},
        CheckCase{"kodpoczt", "0-0950", 0, -1, "'0-0950' nie jest kodem pocztowym.", "Nieprawidłowy format"},
        CheckCase{"kodpoczt", "00 950", 0, -1, "'00 950' nie jest kodem pocztowym.", "Niedopuszczalny znak"},
        CheckCase{"kodpoczt", "   ", 0, 0, "", ""},
        CheckCase{"nip", "123-456-32-18", -1, 0, "", ""},
        CheckCase{"nip", "123-45-63-218", -1, 0, "", ""},
        CheckCase{"nip", "123-456-32-19", 0, -1, "'123-456-32-19' nie jest numerem NIP-u.", "Błędna cyfra kontrolna"},
        CheckCase{"nip", "1234567890", 0, -1, "'1234567890' nie jest numerem NIP-u.", "Nieprawidłowa ilość znaków"},
        CheckCase{"nip", "12-3456-78-90", 0, 0, "'12-3456-78-90' nie jest numerem NIP-u.", "Nieznany format"},
        CheckCase{"nip", "123-456-78-9x", 0, -1, "'123-456-78-9x' nie jest numerem NIP-u.", "Niedopuszczalny znak"},
        CheckCase{"pesel", "44051401458", -1, 0, "", ""},
        CheckCase{"pesel", "44051401459", -1, 0, "", ""},
        CheckCase{"pesel", "4405140145", 0, -1, "'4405140145' nie jest numerem PESEL.", "Nieprawidłowa ilość znaków"},
        CheckCase{"pesel", "4405140145x", 0, -1, "'4405140145x' nie jest numerem PESEL.", "Niedopuszczalny znak"},
        CheckCase{"cur", " 1 234,50 ", -1, 0, "", "", "1234,50"},
        CheckCase{"cur", "12,3x", 0, -1, "'12,3x' nie jest kwotą.", "Błąd"},
        CheckCase{"cur", "", 0, 0, "", "", ""},
        CheckCase{"num", "-12,5", -1, 0, "", ""},
        CheckCase{"num", "dwa", 0, -1, "'dwa' nie jest liczbą.", "Błąd"},
        CheckCase{"int", "12", -1, 0, "", ""},
        CheckCase{"int", "1 200", -1, 0, "", ""},
        CheckCase{"int", "12,5", 0, -1, "'12,5' nie jest liczbą całkowitą.", "Błąd"},
        CheckCase{"int", "12a", 0, -1, "'12a' nie jest liczbą.", "Błąd"},
        CheckCase{"int", "", 0, 0, "", ""},
        CheckCase{"data", "15-03-2024", -1, 0, "", ""},
        CheckCase{"data", "31-02-2024", 0, -1, "'31-02-2024' nie jest datą.", "Błąd"}));

// Checks the same field twice: an unknown NIP layout shows a box but selects nothing, while a NIP
// of the wrong length is refused and its text selected for retyping.
TEST(CheckFocus, AFailedFieldIsSelectedAWarningLeavesItAlone)
{
    QWidget window;
    auto *other = new QLineEdit(&window);
    auto *nip = new QLineEdit(u"12-3456-78-90"_s, &window);
    window.show();
    QApplication::setActiveWindow(&window);
    // The focus starts on another field, so a selection in nip can come just from the check.
    other->setFocus();
    ScriptedUi::expect(platform::ui::vbOK);
    SprawdzNIP(nip);
    EXPECT_FALSE(nip->hasSelectedText()) << "an unknown layout only warns";
    nip->setText(u"12345"_s);
    ScriptedUi::expect(platform::ui::vbOK);
    SprawdzNIP(nip);
    EXPECT_EQ(nip->selectedText(), u"12345"_s);
    EXPECT_EQ(procedures().SprawdzanyTekst, u"12345"_s);
}

// Refusing the amount moves the focus back to kwota, which makes data lose it and run SprawdzDate
// in the middle of SprawdzKwote. That inner check accepts its date, and without protection it
// would leave BladWalidacji at 0 and the date in SprawdzanyTekst, so the caller would miss the
// refusal.
TEST(CheckFocus, AFieldCheckedWhenTheRefusedOneIsSelectedAgainLeavesTheRefusalAsItWas)
{
    // the user leaves a wrong amount for a field that checks itself when it is left
    QWidget window;
    auto *kwota = new QLineEdit(u"12x"_s, &window);
    auto *data = new QLineEdit(u"15-03-2024"_s, &window);
    common::przyWyjsciu(data, [data] { SprawdzDate(data); });
    window.show();
    QApplication::setActiveWindow(&window);
    // data must hold the focus beforehand, or returning to kwota would not trigger its leave
    // handler.
    data->setFocus();
    ScriptedUi::expectText(u"'12x' nie jest kwotą."_s, platform::ui::vbOK);
    EXPECT_EQ(SprawdzKwote(kwota), 0);
    EXPECT_TRUE(kwota->hasFocus());
    EXPECT_EQ(procedures().BladWalidacji, -1);
    EXPECT_EQ(procedures().SprawdzanyTekst, u"12x"_s);
}

// The return value reads the other way round from a single check: SprawdzPola gives -1 when a
// field was refused and 0 when none was.
TEST(SprawdzPola, StopsAtTheFirstFailingFieldOfTheWindow)
{
    common::resetProcedures();
    QWidget window;
    // The fields are visited in this order: the one with an empty tag is passed over, 12,50 is
    // accepted, 1,5 is refused as a whole number, and the walk ends before the wrong NIP.
    const char *fields[][2] = {{"", "cokolwiek"}, {"cur", "12,50"}, {"int", "1,5"}, {"nip", "zły"}};
    for (const auto &f : fields) {
        auto *e = new QLineEdit(QString::fromUtf8(f[1]), &window);
        // The dynamic property "Tag" names the check to run, with the same short names as in
        // runCheck.
        e->setProperty("Tag", QString::fromLatin1(f[0]));
    }
    ScriptedUi::expectText(u"'1,5' nie jest liczbą całkowitą."_s, platform::ui::vbOK);
    EXPECT_EQ(SprawdzPola(&window), -1);
    EXPECT_EQ(ScriptedUi::log().size(), 1) << "the NIP after it is not checked";

    QWidget untagged;
    new QLineEdit(u"x"_s, &untagged);
    EXPECT_EQ(SprawdzPola(&untagged), 0);
}

TEST(SprawdzPola, ATagThatNamesNoCheckIsPassedOverWhenAskedSo)
{
    common::resetProcedures();
    QWidget window;
    auto *other = new QLineEdit(u"cokolwiek"_s, &window);
    other->setProperty("Tag", u"kolor"_s);
    auto *amount = new QLineEdit(u"12,50"_s, &window);
    amount->setProperty("Tag", u"cur"_s);
    // The field with the unknown tag comes first, so no check has run yet to overwrite this old
    // -1. If the walk read the flag at that point, it would stop and return -1 instead of 0.
    procedures().BladWalidacji = -1; // an earlier check elsewhere failed
    EXPECT_EQ(SprawdzPola(&window, NieznanyZnacznik::Pomin), 0);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());

    // Set again because the amount check in the call above has overwritten it.
    procedures().BladWalidacji = -1;
    // Without Pomin an unknown tag shows a box, yet it does not count as a refusal.
    ScriptedUi::expectText(u"Błąd"_s, platform::ui::vbOK);
    EXPECT_EQ(SprawdzPola(&window), 0) << "the box, and the fields after it are checked";
}

// A field of blanks counts as empty. town is empty as well but comes after street, so a single box
// is expected and street gets the focus. The result is -1 when an empty field was found, 0
// otherwise.
TEST(SprawdzPuste, TheFirstEmptyFieldGetsTheFocusAndTheBox)
{
    QWidget window;
    auto *name = new QLineEdit(u"Firma"_s, &window);
    auto *street = new QLineEdit(u"   "_s, &window);
    auto *town = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ScriptedUi::expectText(u"To pole nie może być puste"_s, platform::ui::vbOK);
    EXPECT_EQ(SprawdzPuste({name, street, town}), -1);
    EXPECT_TRUE(street->hasFocus());
    // Unlike the refusals of the checks above, this box carries the information flag, not the
    // exclamation one.
    EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbInformation);
    EXPECT_EQ(SprawdzPuste({name}), 0);
}

// The box names the empty field by its caption: the label it is the buddy of, its form row's
// label, or the label left of it on its row.
TEST(SprawdzPuste, TheBoxNamesTheEmptyField)
{
    QWidget window;
    auto *form = new QFormLayout;
    auto *nazwa = new QLineEdit;
    // addRow with a text creates the label and makes the field its buddy. The box must show the
    // caption without the mnemonic "&" and the closing colon, so "&Nazwa:" becomes „Nazwa”.
    form->addRow(u"&Nazwa:"_s, nazwa);
    auto *ulicaLabel = new QLabel(u"Ulica"_s);
    auto *ulica = new QLineEdit;
    // addRow with a ready label does not set a buddy, so it is set here.
    ulicaLabel->setBuddy(ulica);
    form->addRow(ulicaLabel, ulica);
    auto *top = new QVBoxLayout(&window);
    top->addLayout(form);
    // A plain widget without a layout, so captions in it can be found by position alone: the label
    // spans x 0 to 60 and miasto starts at 70 on the same y.
    auto *wolne = new QWidget;
    top->addWidget(wolne);
    auto *miastoLabel = new QLabel(u"Miasto:"_s, wolne);
    miastoLabel->setGeometry(0, 0, 60, 20);
    auto *miasto = new QLineEdit(wolne);
    miasto->setGeometry(70, 0, 100, 20);
    auto *bezNazwy = new QLineEdit(wolne);
    // At y 40 it lies below the label's row, which ends at 20, so it has no caption and the box
    // falls back to the general text without a name.
    bezNazwy->setGeometry(70, 40, 100, 20);
    window.show();
    const struct {
        QLineEdit *pole;
        const char *tekst;
    } przypadki[] = {{nazwa, "To pole nie może być puste: „Nazwa”."},
                     {ulica, "To pole nie może być puste: „Ulica”."},
                     {miasto, "To pole nie może być puste: „Miasto”."},
                     {bezNazwy, "To pole nie może być puste"}};
    for (const auto &p : przypadki) {
        ScriptedUi::expect(platform::ui::vbOK);
        EXPECT_EQ(SprawdzPuste({p.pole}), -1);
        // The log grows with each pass of the loop, so the newest entry is the one to compare.
        EXPECT_EQ(ScriptedUi::log().last().text, QString::fromUtf8(p.tekst));
    }
}

// The filter returns the key to let it through and 0 to swallow it. Among the sampled keys, modes
// 0 and 1 take digits, comma, dot and minus, mode 2 digits, minus and slash, mode 3 digits and
// minus, mode 4 digits alone. Mode 5 takes free text and Enter but no quotes, and mode 6 refuses
// both a digit and a letter.
TEST(FiltrKlawisza, KeysThatPassByMode)
{
    const struct {
        int mode;
        const char *pass;
        const char *refuse;
    } cases[] = {{0, "09,.-", "a/ '\r"}, {1, "5,.-", "x\r"}, {2, "7-/", ",.a\r"}, {3, "3-", "/,.\r"},
                 {4, "0123456789", "-,/\r"}, {5, "a1-/ ,\r", "'\""}, {6, "", "1a"}};
    for (const auto &c : cases) {
        for (const char *k = c.pass; *k; ++k)
            EXPECT_EQ(FiltrKlawisza(*k, c.mode), *k) << "mode " << c.mode << " key " << *k;
        // The key is printed as a number here because Enter is not a visible character.
        for (const char *k = c.refuse; *k; ++k)
            EXPECT_EQ(FiltrKlawisza(*k, c.mode), 0) << "mode " << c.mode << " key " << int(*k);
        EXPECT_EQ(FiltrKlawisza(8, c.mode), 8) << "backspace always passes";
        // Key 0 needs its own line, as it ends the strings the loops walk through.
        EXPECT_EQ(FiltrKlawisza(0, c.mode), 0);
    }
}

// A window with more controls than fields that take the focus: a menu, a timer, a hidden and a
// disabled field, and a button.
struct Okno {
    // Must stay the first member: members are initialised in order of declaration, and the
    // controls below take its address as their parent. The window owns them and deletes them.
    // Their order here is also the order in which Enter visits them.
    QWidget window;
    QMenuBar *menu = new QMenuBar(&window);
    QTimer *timer = new QTimer(&window);
    QLineEdit *a = new QLineEdit(&window);
    QLineEdit *hidden = new QLineEdit(&window);
    QLineEdit *b = new QLineEdit(&window);
    QLineEdit *disabled = new QLineEdit(&window);
    QPushButton *ok = new QPushButton(u"OK"_s, &window);
    QLineEdit *c = new QLineEdit(&window);

    Okno()
    {
        // A child hidden explicitly stays hidden when its window is shown later.
        hidden->hide();
        disabled->setEnabled(false);
        // The default focus policy of a button comes from the style, so it is fixed here to give
        // the same result on each platform.
        ok->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

// 0 means that Enter was used up by moving the focus; 13 hands the key back so that the focused
// button can act on it. The path is a, b, ok, then from c round to a.
TEST(NastepnePole, EnterMovesToTheNextFieldThatTakesTheFocusAndWrapsAfterTheLast)
{
    Okno o;
    o.a->setFocus();
    EXPECT_EQ(NastepnePole(&o.window), 0);
    EXPECT_TRUE(o.b->hasFocus()) << "the hidden field is passed over";
    EXPECT_EQ(NastepnePole(&o.window), 0);
    EXPECT_TRUE(o.ok->hasFocus()) << "the disabled field is passed over";
    EXPECT_EQ(NastepnePole(&o.window), 13) << "a button keeps its Enter";
    EXPECT_TRUE(o.ok->hasFocus());
    // Enter does not leave the button, so the focus is put on the last field by hand.
    o.c->setFocus();
    EXPECT_EQ(NastepnePole(&o.window), 0);
    EXPECT_TRUE(o.a->hasFocus()) << "after the last field, the first";
}

// A check box or an option is no command button: Enter on one (a month of a recurring payment)
// moves on like a field.
TEST(NastepnePole, EnterOnACheckBoxOrAnOptionMovesOn)
{
    QWidget window;
    auto *miesiac = new QCheckBox(u"Styczeń"_s, &window);
    auto *opcja = new QRadioButton(u"Rok"_s, &window);
    auto *pole = new QLineEdit(&window);
    // The casts give both list entries one type, without which the list's type could not be
    // deduced.
    for (QWidget *w : {static_cast<QWidget *>(miesiac), static_cast<QWidget *>(opcja)})
        w->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    miesiac->setFocus();
    EXPECT_EQ(NastepnePole(&window), 0);
    EXPECT_TRUE(opcja->hasFocus());
    EXPECT_EQ(NastepnePole(&window), 0);
    EXPECT_TRUE(pole->hasFocus());
}

// The search wraps round to its own starting point and must end there instead of looping, still
// reporting Enter as used. The timer is a child of the window that is not a widget.
TEST(NastepnePole, AWindowWhoseOnlyFieldIsActiveKeepsTheFocusThere)
{
    QWidget window;
    auto *only = new QLineEdit(&window);
    new QTimer(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    only->setFocus();
    EXPECT_EQ(NastepnePole(&window), 0);
    EXPECT_TRUE(only->hasFocus());
}

// An editable list is one field: Enter moves into it and on out of it, never into its own text.
TEST(NastepnePole, EnterPassesThroughAnEditableList)
{
    QWidget window;
    auto *a = new QLineEdit(&window);
    auto *lista = new QComboBox(&window);
    // An editable combo box holds a QLineEdit of its own as a child, which must not count as a
    // further stop between lista and b.
    lista->setEditable(true);
    auto *b = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    a->setFocus();
    EXPECT_EQ(NastepnePole(&window), 0);
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_EQ(NastepnePole(&window), 0);
    EXPECT_TRUE(b->hasFocus()) << "out of the list to the next field";
}

// A data window with the OK command and the tab control.
class DaneOkno : public QWidget {
    Q_OBJECT
public:
    DaneOkno()
    {
        // The controls already exist here, since member initialisers run before the constructor's
        // body. Object names let code that has just the window look them up.
        cmdok->setObjectName(u"cmdok"_s);
        zakladki->setObjectName(u"zakladki"_s);
        // Four tabs, so the indexes in the test below run from 0 to 3.
        for (int i = 0; i < 4; ++i)
            zakladki->addTab(new QWidget, u"Karta %1"_s.arg(i));
    }
    QPushButton *cmdok = new QPushButton(this);
    QTabWidget *zakladki = new QTabWidget(this);
    int zapisy = 0;
    // Q_INVOKABLE makes the method callable by name through the meta-object. No signal is
    // connected to it, so zapisy counts such calls.
    Q_INVOKABLE void cmdok_Click() { ++zapisy; }
};

// F10 is consumed when it saves; with cmdok disabled it comes back unused and nothing is saved. In
// mode 4, F5 goes to the first tab, F6 one back, F7 one on and F8 to the last, and the key is
// still returned. F6 on tab 0 and F7 on tab 3 stay where they are. Mode 3 leaves the tabs alone.
TEST(KlawiszeFormy, F10SavesInModesThreeAndFourTheTabKeysMoveInModeFour)
{
    const struct {
        int mode;
        bool okEnabled;
        int key;
        int startTab;
        int result; // 0: consumed
        int tab;
        int saves;
    } cases[] = {
        {3, true, Qt::Key_F10, 1, 0, 1, 1},           {3, false, Qt::Key_F10, 1, Qt::Key_F10, 1, 0},
        {3, true, Qt::Key_F5, 2, Qt::Key_F5, 2, 0},   {3, true, Qt::Key_F8, 2, Qt::Key_F8, 2, 0},
        {4, true, Qt::Key_F10, 2, 0, 2, 1},           {4, false, Qt::Key_F10, 2, Qt::Key_F10, 2, 0},
        {4, true, Qt::Key_F5, 2, Qt::Key_F5, 0, 0},   {4, true, Qt::Key_F6, 2, Qt::Key_F6, 1, 0},
        {4, true, Qt::Key_F6, 0, Qt::Key_F6, 0, 0},   {4, true, Qt::Key_F7, 1, Qt::Key_F7, 2, 0},
        {4, true, Qt::Key_F7, 3, Qt::Key_F7, 3, 0},   {4, false, Qt::Key_F8, 0, Qt::Key_F8, 3, 0},
        {4, true, Qt::Key_A, 1, Qt::Key_A, 1, 0},
    };
    for (const auto &c : cases) {
        // A new window for each case, so the save count starts at 0.
        DaneOkno w;
        w.cmdok->setEnabled(c.okEnabled);
        w.zakladki->setCurrentIndex(c.startTab);
        // Copies, because the call changes mode and the table is const.
        int key = c.key, mode = c.mode;
        EXPECT_EQ(KlawiszeFormy(&w, key, mode), c.result) << c.mode << " " << c.key;
        // The call lowers the caller's mode by 3, so 3 becomes 0 and 4 becomes 1, whichever key
        // was pressed.
        EXPECT_EQ(mode, c.mode - 3);
        EXPECT_EQ(w.zakladki->currentIndex(), c.tab) << c.mode << " " << c.key;
        EXPECT_EQ(w.zapisy, c.saves) << c.mode << " " << c.key;
    }
}

} // namespace

#include "basSprawdzTest.moc"
