/*
 * Checks the message box that Komunikat shows for a code, and the value it returns, without a user
 * at the screen. Each test queues the button answers in ScriptedUi, calls Komunikat, then reads
 * the recorded boxes from the log. A table of codes covers style, title and result, while a
 * separate test looks at the line breaks of the longer texts.
 */
#include "magazyn/core/basFInanse.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace platform::ui;
using magazyn::basFInanse::Komunikat;

namespace {

// An empty `textStart` demands an empty box text, but an empty `title` means the title isn't
// checked, as for code 0. Both pointers are dereferenced, so neither may be null.
struct Case {
    qint16 code;
    int answer;     // the button pressed
    qint16 result;  // what Komunikat returns
    int style;
    const char *textStart;
    const char *title;
};

class KomunikatTest : public ::testing::TestWithParam<Case> {};

TEST_P(KomunikatTest, ShowsTheBoxOfTheCode)
{
    const Case c = GetParam();
    // The answer has to be queued before the call that opens the box.
    ScriptedUi::expect(c.answer);
    EXPECT_EQ(Komunikat(c.code), c.result);
    // Stops the test here unless exactly one box was shown, since first() below needs an entry.
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    const ShownDialog &box = ScriptedUi::log().first();
    EXPECT_EQ(box.flags, c.style);
    if (*c.textStart) {
        EXPECT_TRUE(box.text.startsWith(QString::fromUtf8(c.textStart))) << box.text.toStdString();
    }
    if (*c.title) {
        EXPECT_EQ(box.title, QString::fromUtf8(c.title));
    }
    if (!*c.textStart) {
        EXPECT_TRUE(box.text.isEmpty());
    }
}

// Code 1001 returns the button pressed, 6 or 7, and 2000 returns vbOK, whereas the codes from -1
// to 12 listed here give 0 for the same vbOK.
INSTANTIATE_TEST_SUITE_P(
    Codes, KomunikatTest,
    ::testing::Values(Case{1001, vbYes, 6, vbQuestion | vbYesNo, "Czy na pewno chcesz skasować ten element", "!!! Uwaga !!!"},
                      Case{1001, vbNo, 7, vbQuestion | vbYesNo, "Czy na pewno", "!!! Uwaga !!!"},
                      Case{5, vbOK, 0, vbExclamation, "Taki element już istnieje", "Błąd"},
                      Case{0, vbOK, 0, vbExclamation, "Błąd programu", ""},
                      Case{1, vbOK, 0, vbQuestion, "Nie wskazałeś czego dotyczyć ma ta operacja", "Brak danych"},
                      Case{6, vbOK, 0, vbExclamation, "Pole nie może być puste", "Brak danych"},
                      Case{8, vbOK, 0, vbInformation, "Nie wiem dla jakiej operacji", "Nie wiem"},
                      Case{12, vbOK, 0, vbInformation, "", ""},
                      Case{-1, vbOK, 0, vbInformation, "", ""},
                      Case{2000, vbOK, vbOK, vbInformation, "", ""}));

TEST(Komunikat, TextsKeepTheirLineBreaksAndSpacing)
{
    // One answer for each of the four calls below; the log keeps their boxes in call order, so
    // log[1] belongs to code 9.
    for (int i = 0; i < 4; ++i)
        ScriptedUi::expect(vbOK);
    Komunikat(2);
    Komunikat(9);
    Komunikat(10);
    Komunikat(11);
    const auto &log = ScriptedUi::log();
    EXPECT_TRUE(log[0].text.endsWith(u"integralności danych.\r\n"_s));
    EXPECT_EQ(log[1].text, u"Aby dokonać korekty dokumentu należy:\r\n1. W wyświetlonym oknie wybrać dokument do "
                           "korekty\r\n2. Kliknąć przycisk Faktura korygująca.\r\n"_s);
    EXPECT_TRUE(log[2].text.contains(u"\r\n1.Uruchomić przeglądanie dokumentów.\r\n"_s));
    EXPECT_TRUE(log[2].text.endsWith(u"Zostanie otworzony kreator Noty"_s));
    EXPECT_TRUE(log[3].text.startsWith(u"Aby wystawić Fakturę/Rachunek do Paragonów/WZ należy:\r\n"_s));
    EXPECT_EQ(log[3].title, u"Skierowanie"_s);
}

} // namespace
