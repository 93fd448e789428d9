/*
 * Covers user rights: the list of their names, the spreading of an answer list over the flags in
 * Globals, and the box shown on refusal. UstawPrawa writes the shared flags behind g(), and
 * flags() reads them back for comparison.
 */
#include "magazyn/core/Globals.h"
#include "magazyn/core/Prawa.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/CoreTestSupport.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

class PrawaTest : public magazyn_core_test::ProgramTest {
protected:
    QList<bool> flags()
    {
        // The order here must match the positions in the answer list: onlyReports sets index 6,
        // which has to land in PrawoRaporty.
        const Globals &s = g();
        return {s.PrawoAdmin,    s.PrawoDaneFirmy, s.PrawoZakup,   s.PrawoSprzedaz,    s.PrawoZamowienia,
                s.PrawoMagazyn, s.PrawoRaporty,   s.PrawoSlowniki, s.PrawoKonfiguracja};
    }
};

TEST_F(PrawaTest, ListOfNineNamesInOrder)
{
    const QStringList names = Prawa::ListaPraw().split(u',');
    ASSERT_EQ(names.size(), 9);
    EXPECT_EQ(names.first(), u"Admin"_s);
    EXPECT_EQ(names.at(3), u"Sprzedaż"_s);
    EXPECT_EQ(names.at(5), u"Dezevov"_s);
    EXPECT_EQ(names.last(), u"Konfiguracja oraz zmiany i kasowanie dokumentów"_s);
}

TEST_F(PrawaTest, AnswersOfAnyLengthAreRead)
{
    const QList<bool> all(9, true), none(9, false);
    QList<bool> onlyReports(9, false);
    onlyReports[6] = true;
    // A lone true grants all nine rights. Otherwise a short answer leaves the remaining rights
    // false, as three values fill only the first three, and entries past the ninth are ignored.
    const struct {
        QList<bool> answer;
        QList<bool> expected;
    } cases[] = {{{true}, all},
                 {{}, none},
                 {onlyReports, onlyReports},
                 {{false, true, true}, {false, true, true, false, false, false, false, false, false}},
                 {QList<bool>(12, true), all}};
    for (const auto &c : cases) {
        Prawa::UstawPrawa(QList<bool>(9, true)); // something to replace
        Prawa::UstawPrawa(c.answer);
        EXPECT_EQ(flags(), c.expected) << c.answer.size();
    }
}

TEST_F(PrawaTest, ARefusalShowsTheStandardBox)
{
    ScriptedUi::expectText(u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s, platform::ui::vbOK);
    EXPECT_FALSE(Prawa::Sprawdz(false));
    EXPECT_TRUE(Prawa::Sprawdz(true));
    // Two checks but one log entry: a granted right opens no box.
    EXPECT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Brak dostępu"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbExclamation);
}

} // namespace
