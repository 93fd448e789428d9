#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QCoreApplication>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/QtPrint.h"

#include <stdexcept>

using namespace platform::ui;
using namespace Qt::StringLiterals;

namespace {

// The common test main runs every test in scripted mode with a failure handler.

TEST(ScriptedUi, TestMainTurnsScriptedModeOn)
{
    // The exact log sizes and pending counts asserted in later tests start from this state.
    EXPECT_TRUE(ScriptedUi::active());
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

struct AnswerCase
{
    // A button set, optionally combined with icon and default-button bits; the log has to return
    // the whole value unchanged.
    int flags;
    // Has to be a button of the set in `flags`, since a scripted answer outside it is reported as
    // a failure.
    int answer;
};

class ScriptedAnswers : public ::testing::TestWithParam<AnswerCase>
{};

TEST_P(ScriptedAnswers, MsgBoxReturnsScriptedButtonAndLogsIt)
{
    const AnswerCase c = GetParam();
    // Queued before the call, because MsgBox takes its answer while it runs.
    ScriptedUi::expect(c.answer);
    EXPECT_EQ(MsgBox(u"Zakończyć pracę ?"_s, c.flags, u"KONIEC ?"_s), c.answer);

    // ASSERT rather than EXPECT: first() must not be called on an empty list.
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    const ShownDialog &d = ScriptedUi::log().first();
    EXPECT_EQ(d.kind, DialogKind::Message);
    EXPECT_EQ(d.text, u"Zakończyć pracę ?"_s);
    EXPECT_EQ(d.title, u"KONIEC ?"_s);
    EXPECT_EQ(d.flags, c.flags);
    EXPECT_EQ(d.answer, c.answer);
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

// The three vbAbortRetryIgnore rows answer with each of its buttons in turn. In the two rows with
// a default-button bit the answer is that default: Cancel is the third button of Yes/No/Cancel, No
// the second of Yes/No.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ScriptedAnswers,
    ::testing::Values(AnswerCase{vbOKOnly, vbOK}, AnswerCase{vbOKCancel | vbExclamation, vbCancel},
                      AnswerCase{vbAbortRetryIgnore | vbCritical, vbAbort},
                      AnswerCase{vbAbortRetryIgnore, vbRetry}, AnswerCase{vbAbortRetryIgnore, vbIgnore},
                      AnswerCase{vbYesNoCancel | vbDefaultButton3, vbCancel},
                      AnswerCase{vbYesNo | vbQuestion, vbYes},
                      AnswerCase{vbYesNo | vbQuestion | vbDefaultButton2, vbNo},
                      AnswerCase{vbRetryCancel, vbRetry}));

// One queue serves all kinds of dialog, so the six calls must come in the order of the six
// expectations, kind by kind.
TEST(ScriptedUi, AnswersAreTakenInOrderAndLogged)
{
    // A fragment is enough: "skasować" is looked for inside the whole message.
    ScriptedUi::expectText(u"skasować"_s, vbNo);
    ScriptedUi::expectInputText(u"numer"_s, u"12"_s);
    ScriptedUi::expect(vbOK);
    ScriptedUi::expectFile(u"/tmp/PL.EXP"_s);
    ScriptedUi::expectFont(u"Arial"_s);
    ScriptedUi::expectInput(QString());

    EXPECT_EQ(MsgBox(u"Czy na pewno chcesz skasować ten element"_s, vbYesNo | vbQuestion,
                     u"!!! Uwaga !!!"_s),
              vbNo);
    EXPECT_EQ(InputBox(u"Potwierdź numer dokumentu RR"_s, u"Numeracja RR"_s, u"7"_s), u"12"_s);
    EXPECT_EQ(MsgBox(u"To nie jest liczba"_s), vbOK);
    EXPECT_EQ(GetOpenFileName({u"Otwórz plik"_s, u"/tmp"_s, u"PL.EXP"_s, u"Plik exportowy|*.EXP"_s}),
              u"/tmp/PL.EXP"_s);
    EXPECT_EQ(ChooseFontName(u"Wybierz font"_s, u"Courier New"_s), u"Arial"_s);
    // The scripted empty input wins over the default "01-02-2024". QString() compares equal to any
    // empty string, so this does not tell null from empty.
    EXPECT_EQ(InputBox(u"Podaj datę duplikatu:"_s, u"Duplikat"_s, u"01-02-2024"_s), QString());

    // One entry per dialog, in order of showing. A file dialog contributes its filter and a font
    // dialog an empty string, so positions still match the log.
    EXPECT_EQ(ScriptedUi::shownTexts(),
              (QStringList{u"Czy na pewno chcesz skasować ten element"_s,
                           u"Potwierdź numer dokumentu RR"_s, u"To nie jest liczba"_s,
                           u"Plik exportowy|*.EXP"_s, QString(), u"Podaj datę duplikatu:"_s}));
    const QList<ShownDialog> &log = ScriptedUi::log();
    // Stops here on a wrong size, as the lines below index up to log[5].
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log[1].kind, DialogKind::Input);
    EXPECT_EQ(log[1].defaultText, u"7"_s);
    EXPECT_EQ(log[1].answerText, u"12"_s);
    EXPECT_EQ(log[3].kind, DialogKind::OpenFile);
    EXPECT_EQ(log[3].title, u"Otwórz plik"_s);
    // The folder and file name of the request are logged joined by a slash: "/tmp" and "PL.EXP".
    EXPECT_EQ(log[3].defaultText, u"/tmp/PL.EXP"_s);
    EXPECT_EQ(log[4].kind, DialogKind::Font);
    EXPECT_EQ(log[4].defaultText, u"Courier New"_s);
    EXPECT_EQ(log[5].defaultText, u"01-02-2024"_s);
}

TEST(ScriptedUi, ExpectTextIgnoresTheKindOfLineBreak)
{
    // The script has a bare \n where the message has \r\n; a mismatch would reach the failure
    // handler and fail this test.
    ScriptedUi::expectText(u"Aby dokonać korekty dokumentu należy:\n1."_s, vbOK);
    MsgBox(u"Aby dokonać korekty dokumentu należy:\r\n1. W wyświetlonym oknie"_s, vbInformation,
           u"Skierowanie"_s);
    EXPECT_EQ(ScriptedUi::log().size(), 1);
}

// What happens elsewhere while a box is up happens before its answer comes back, and only
// for the box it was scripted with.
TEST(ScriptedUi, AnActionRunsWhileItsBoxIsShown)
{
    QStringList events;
    ScriptedUi::expectText(u"Kontynuować"_s, vbYes, [&] { events << u"meanwhile"_s; });
    ScriptedUi::expect(vbOK);
    // The string is built only after MsgBox has returned, so an action run inside the call appends
    // "meanwhile" first. The numbers in the expected list are vbYes = 6 and vbOK = 1.
    events << u"answer %1"_s.arg(MsgBox(u"Kontynuować"_s, vbYesNo));
    events << u"answer %1"_s.arg(MsgBox(u"Gotowe"_s));
    EXPECT_EQ(events, (QStringList{u"meanwhile"_s, u"answer 6"_s, u"answer 1"_s}));
}

TEST(ScriptedUi, BoxWithoutTitleShowsTheApplicationTitle)
{
    ScriptedUi::expect(vbOK);
    ScriptedUi::expect(vbOK);
    ScriptedUi::expect(vbOK);
    MsgBox(u"Błąd programu"_s, vbExclamation);
    // Affects boxes shown from now on; the first entry keeps the title it was logged with. The
    // next call passes an empty title, which counts as none given.
    SetAppTitle(u"magazyn"_s);
    MsgBox(u"Błąd programu"_s, vbExclamation, u""_s);
    MsgBox(u"Taki element już istnieje"_s, vbExclamation, u"Błąd"_s);

    ASSERT_EQ(ScriptedUi::log().size(), 3);
    EXPECT_EQ(ScriptedUi::log()[0].title, QCoreApplication::applicationName());
    EXPECT_EQ(ScriptedUi::log()[1].title, u"magazyn"_s);
    EXPECT_EQ(ScriptedUi::log()[2].title, u"Błąd"_s);
    EXPECT_EQ(AppTitle(), u"magazyn"_s);
}

// ---- dialogs the test did not expect ----

struct UnexpectedCase
{
    int flags;
    // The answer MsgBox falls back to when nothing was scripted.
    int harmless;
};

class UnexpectedBox : public ::testing::TestWithParam<UnexpectedCase>
{};

TEST_P(UnexpectedBox, FailsTheTestWithItsTextAndGetsAHarmlessAnswer)
{
    // Zero is no button, so the later check proves that MsgBox returned and assigned a value
    // despite the failure.
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = MsgBox(u"Zakończyć pracę ?"_s, GetParam().flags, u"Koniec?"_s),
                            "unexpected message box \"Koniec?\": Zakończyć pracę ?");
    EXPECT_EQ(answer, GetParam().harmless);
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().first().answer, GetParam().harmless);
}

// The fallback is Cancel where the box has it, otherwise No or Abort, and OK only where it is the
// sole button.
INSTANTIATE_TEST_SUITE_P(Buttons, UnexpectedBox,
                         ::testing::Values(UnexpectedCase{vbOKOnly, vbOK},
                                           UnexpectedCase{vbOKCancel, vbCancel},
                                           UnexpectedCase{vbYesNo | vbQuestion, vbNo},
                                           UnexpectedCase{vbYesNoCancel, vbCancel},
                                           UnexpectedCase{vbAbortRetryIgnore, vbAbort},
                                           UnexpectedCase{vbRetryCancel, vbCancel}));

TEST(ScriptedUi, UnexpectedInputBoxGivesEmptyAnswer)
{
    // Starts non-empty so that an empty result must come from InputBox; the default "5" must not
    // come back either.
    QString answer = u"x"_s;
    EXPECT_NONFATAL_FAILURE(answer = InputBox(u"Podaj ilość"_s, u"MM"_s, u"5"_s),
                            "unexpected input box \"MM\": Podaj ilość");
    EXPECT_EQ(answer, QString());
}

// A text mismatch consumes the scripted answer, and the box gets the harmless vbNo instead of the
// scripted vbYes.
TEST(ScriptedUi, WrongTextFailsAndUsesUpTheAnswer)
{
    ScriptedUi::expectText(u"Zakończyć"_s, vbYes);
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = MsgBox(u"Taki element już istnieje"_s, vbYesNo),
                            "expected a text containing \"Zakończyć\"; got message box");
    EXPECT_EQ(answer, vbNo);
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

TEST(ScriptedUi, AnswerThatIsNoButtonOfTheBoxFails)
{
    // vbYes is 6, but the box has only OK, which is what it then returns.
    ScriptedUi::expect(vbYes);
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = MsgBox(u"Brak danych"_s, vbOKOnly),
                            "scripted answer 6 is not a button of message box");
    EXPECT_EQ(answer, vbOK);
}

// Unlike a wrong text, a wrong kind leaves the answer queued. The InputBox default is also
// "10000", but an unscripted input box would return empty text, so the result shows the kept
// answer.
TEST(ScriptedUi, WrongKindFailsAndKeepsTheAnswerForItsDialog)
{
    ScriptedUi::expectInput(u"10000"_s);
    EXPECT_NONFATAL_FAILURE(MsgBox(u"Brak danych"_s),
                            "scripted answer is for: input box; got message box");
    EXPECT_EQ(InputBox(u"Podaj minimalną kwotę transakcji"_s, u"Donosiciel"_s, u"10000"_s),
              u"10000"_s);
}

TEST(ScriptedUi, WithoutFailureHandlerAnUnexpectedBoxThrows)
{
    // With no handler to report to, the dialog throws, so an unexpected box still cannot pass
    // unnoticed.
    ScriptedUi::setFailureHandler(nullptr);
    EXPECT_THROW(MsgBox(u"Nie mogę zaktualizować tego pola"_s), std::logic_error);
}

TEST(ScriptedUi, ResetForTestsRestoresEverything)
{
    SetAppTitle(u"kasa"_s);
    ScriptedUi::expect(vbOK);
    MsgBox(u"a"_s);
    // Left unused on purpose: together with the title and the logged box it gives ResetForTests
    // something to clear in each place.
    ScriptedUi::expect(vbOK);
    ResetForTests();
    EXPECT_FALSE(ScriptedUi::active());
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    EXPECT_EQ(AppTitle(), QCoreApplication::applicationName());
    ScriptedUi::setActive(true); // what the test main had set
    EXPECT_THROW(MsgBox(u"b"_s), std::logic_error); // handler gone too
}

TEST(Dialogs, ButtonsAndCaptions)
{
    // Icon and default-button bits do not influence the set. vbInformation alone has no button
    // bits, which means the plain OK box.
    EXPECT_EQ(ButtonsOf(vbYesNoCancel | vbQuestion | vbDefaultButton2), (QList<int>{vbYes, vbNo, vbCancel}));
    EXPECT_EQ(ButtonsOf(vbAbortRetryIgnore), (QList<int>{vbAbort, vbRetry, vbIgnore}));
    EXPECT_EQ(ButtonsOf(vbInformation), QList<int>{vbOK});
    // Ordered by answer number, 1 (vbOK) to 7 (vbNo), so vbYes = 6 is found at index 5, "&Tak".
    const QStringList captions{u"&OK"_s, u"&Anuluj"_s, u"&Przerwij"_s, u"&Ponów"_s,
                               u"&Ignoruj"_s, u"&Tak"_s, u"&Nie"_s};
    for (int answer = vbOK; answer <= vbNo; ++answer)
        EXPECT_EQ(ButtonCaption(answer), captions.at(answer - 1));
    EXPECT_EQ(ButtonCaption(0), QString());
}

} // namespace
