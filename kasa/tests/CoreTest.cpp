// What the kasa parts below the shell decide without windows: the rights, the company's print
// output, the amount reading, the dictionary look-ups and the desk cache.
#include "kasa/cash/basKasa.h"
#include "tests/support/CompanyFileCheck.h"
#include "kasa/core/Firma.h"
#include "kasa/core/Globals.h"
#include "kasa/core/Prawa.h"
#include "kasa/core/basDatabase.h"
#include "kasa/core/basForm.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include "tests/support/QtPrint.h"
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kasa;
using platform::ui::ScriptedUi;

namespace {

// ---- rights ----------------------------------------------------------------------------------

struct RightsCase {
    // Becomes the suffix of the generated test's name, so it must be unique and hold only
    // characters googletest accepts there.
    const char *name;
    QString user;
    QList<bool> answer;
    // Slot n - 1 belongs to right n. Slots left out of an initializer are false, so {true, false,
    // true} expects the last three rights refused.
    std::array<bool, 6> granted; // Admin, Dane firmy, Dokumenty, Operacje, Raporty, Slowniki
};

// Resetting on both sides of a case keeps the globals one case sets from reaching the next.
class Rights : public ::testing::TestWithParam<RightsCase> {
protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override { resetGlobals(); }
};

TEST_P(Rights, FollowTheComponentsAnswer)
{
    const RightsCase &c = GetParam();
    Prawa::UstawPrawa(c.user, c.answer);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(Prawa::Ma(Prawo(n)), c.granted[std::size_t(n - 1)]) << "right " << n;
}

// An empty answer grants nothing, a single value stands for all six rights, and a shorter list
// refuses the rights past its end: three values leave rights 4 to 6 refused. Without a user name
// even a single true grants nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, Rights,
    ::testing::Values(RightsCase{"Empty", u"Ewa"_s, {}, {}}, RightsCase{"OneFalse", u"Ewa"_s, {false}, {}},
                      RightsCase{"OneTrue", u"Ewa"_s, {true}, {true, true, true, true, true, true}},
                      RightsCase{"Six",
                                 u"Ewa"_s,
                                 {false, true, false, true, false, true},
                                 {false, true, false, true, false, true}},
                      RightsCase{"ThreeTheRestFalse", u"Ewa"_s, {true, false, true}, {true, false, true}},
                      RightsCase{"NoLogin", QString(), {true}, {}}),
    [](const ::testing::TestParamInfo<RightsCase> &i) { return std::string(i.param.name); });

TEST(Rights, ACommandWithoutItsRightIsRefusedWithTheCommonMessage)
{
    // This plain TEST shares only the suite name with the fixture above and never runs its SetUp
    // or TearDown, so it resets the globals itself.
    resetGlobals();
    // Two values reach only the first two rights: the second grants Dane firmy, while Raporty, the
    // fifth, lies past the end and is refused.
    Prawa::UstawPrawa(u"Ewa"_s, {false, true});
    EXPECT_TRUE(Prawa::Sprawdz(Prawo::DaneFirmy));
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    // The expected box is announced before the refused check that shows it; the granted check
    // above has to leave the log empty.
    ScriptedUi::expectText(u"Nie posiadasz uprawnień"_s, platform::ui::vbOK);
    EXPECT_FALSE(Prawa::Sprawdz(Prawo::Raporty));
    EXPECT_EQ(Prawa::ListaPraw(),
              u"Admin,Dane firmy,Dokumenty,Operacje (zmiana i kasowanie dokumentów),Raporty,Slowniki"_s);
    resetGlobals();
}

// ---- print output ------------------------------------------------------------------------------

TEST(PrintOutput, TheUsersSettingHoldsUnlessTheCompanySectionSaysOtherwise)
{
    // In the expected column 0 is the printer and 1 the preview. A missing company value (nullopt)
    // differs from one that is present but unreadable: the first keeps the user's choice, the
    // second forces the preview.
    const struct {
        const char *drukujNa;
        std::optional<QString> drukowac;
        int expected;
    } cases[] = {
        {"2", std::nullopt, 0}, // the first run's value is the printer
        {"1", std::nullopt, 1}, {"0", std::nullopt, 0}, {"0", u"True"_s, 1}, {"0", u"-1"_s, 1},
        {"1", u"False"_s, 0},   {"1", u"0"_s, 0},       {"0", u"może"_s, 1}, // a value that cannot be compared:
                                                                             // the preview
    };
    // The user's text is turned into a mode first, and the company's value then overrides it or
    // lets it through: "0" gives 0, and "True" on top of it gives 1.
    for (const auto &c : cases)
        EXPECT_EQ(Firma::TrybDrukuFirmy(c.drukowac, Firma::TrybDrukuUzytkownika(QString::fromLatin1(c.drukujNa))),
                  c.expected)
            << c.drukujNa << " " << c.drukowac.value_or(u"(none)"_s).toStdString();
}

// ---- amounts ---------------------------------------------------------------------------------------

TEST(NaKwote, ReadsEitherSeparatorAndWritesTheTextBack)
{
    // Blanks go both around and inside the number, and the decimal point becomes a comma, but
    // decimals are not padded: 12345,6 keeps one digit. Text that is no number reads as 0 and
    // stays as typed, so the user's entry is not lost.
    const struct {
        const char *in;
        double amount;
        const char *after;
    } cases[] = {
        {"  12 345,6  ", 12345.60, "12345,6"},
        {"12.5", 12.50, "12,5"},
        {"1 234,50", 1234.50, "1234,50"},
        {"1234.50", 1234.50, "1234,50"},
        {"", 0, ""},
        {"   ", 0, ""},
        {"abc", 0, "abc"},
        {"-7,25", -7.25, "-7,25"},
    };
    for (const auto &c : cases) {
        // NaKwote rewrites its argument, so each case needs a variable of its own that can be
        // compared after the call.
        QString text = QString::fromUtf8(c.in);
        EXPECT_EQ(basForm::NaKwote(text), Currency::fromDouble(c.amount)) << c.in;
        EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.in;
    }
}

// ---- a company file ------------------------------------------------------------------------------

class CompanyFile : public ::testing::Test {
protected:
    // The file has to exist before the connection is opened on it. A failed ASSERT here makes
    // googletest skip the test body, so no test runs without its folder.
    void SetUp() override
    {
        resetGlobals();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"firma.mdb"_s);
        kasa_test::NowaFirma(path);
        db = platform::db::Database::open(path);
    }
    void TearDown() override { resetGlobals(); }

    // Declared before db and therefore destroyed after it: the connection is released before the
    // folder is removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<platform::db::Database> db;
};

// The three inserts into the empty table get ids 1, 2 and 3, which the look-ups below rely on. The
// name with quotes must be found as plain text and give 2; pasted into the SQL it would end the
// literal early and change the condition. A result of 0 means no such name.
TEST_F(CompanyFile, LookupsBindTheirNamesAndIds)
{
    using basDatabase::Slownik;
    db->insert(u"TRESC"_s, {{u"NAZWA"_s, u"Zaliczka"_s}});
    db->insert(u"TRESC"_s, {{u"NAZWA"_s, u"O'Brien' OR '1'='1"_s}});
    db->insert(u"TRESC"_s, {{u"NAZWA"_s, u" Spacja"_s}});
    EXPECT_EQ(basDatabase::IdWgNazwy(*db, u"O'Brien' OR '1'='1"_s, Slownik::Tresc), 2);
    EXPECT_EQ(basDatabase::IdWgNazwy(*db, u"zaliczka"_s, Slownik::Tresc), 1) << "letter case does not count";
    EXPECT_EQ(basDatabase::IdWgNazwy(*db, u" Spacja"_s, Slownik::Tresc), 3) << "searched with its leading blank";
    EXPECT_EQ(basDatabase::IdWgNazwy(*db, u"Spacja"_s, Slownik::Tresc), 0);
    EXPECT_EQ(basDatabase::IdWgNazwy(*db, u"   "_s, Slownik::Tresc), 0);
    EXPECT_EQ(basDatabase::NazwaWgId(*db, 2, Slownik::Tresc), u"O'Brien' OR '1'='1"_s);
    // The name comes from the new company's own desk rows, where desk 7 is written with two
    // digits.
    EXPECT_EQ(basDatabase::NazwaWgId(*db, 7, Slownik::Kasy), u"07"_s);
    EXPECT_EQ(basDatabase::NazwaWgId(*db, 0, Slownik::Operacja), QString());
    EXPECT_EQ(basDatabase::NazwaWgId(*db, 99, Slownik::Operacja), QString()) << "an id without a row";
}

TEST_F(CompanyFile, FillNazwySortsAndSelectsUnlessAsked)
{
    using basDatabase::Slownik;
    // Stored in an order that differs from the alphabetical one, so the sorted and the stored
    // listing cannot be mistaken for each other.
    for (const char *n : {"Wypłata", "Bank", "Kasa"})
        db->insert(u"OPERACJA"_s, {{u"NAZWA"_s, QString::fromUtf8(n)}});
    QComboBox combo;
    basDatabase::FillNazwy(*db, Slownik::Operacja, &combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), u"Bank"_s);
    EXPECT_EQ(combo.currentIndex(), 0);

    QListWidget list;
    // With both flags set the list keeps the insertion order, Wypłata first, and selects no row;
    // without them the combo above is sorted and its first entry selected.
    basDatabase::FillNazwy(*db, Slownik::Operacja, &list, true, true);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), u"Wypłata"_s) << "stored order";
    EXPECT_EQ(list.currentRow(), -1) << "no selection";

    QComboBox empty;
    basDatabase::FillNazwy(*db, Slownik::Tresc, &empty);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.currentIndex(), -1);
}

TEST_F(CompanyFile, TheDeskCacheTheDeskListAndTheStoredNumbers)
{
    // The balance of 150,25 has no slips behind it, so the row is declared as set by hand, with
    // the reason.
    suite_test::StoredByHand(u"KASY"_s, 1, u"a desk's balance set by hand, as the cache reads it"_s);
    db->update(u"KASY"_s, u"ID"_s, 1,
               {{u"NAZWA"_s, u"Główna"_s},
                {u"STAN"_s, QVariant::fromValue(Currency::fromDouble(150.25))},
                {u"NR_KP"_s, 8},
                {u"NR_KW"_s, 0},
                {u"NR_RK"_s, QVariant()}});
    // Limits the desk list to three entries but not the cache: after LoadKasy desk 399 still has
    // its name.
    db->execute(u"UPDATE tWersja SET IleKas = 3"_s);
    basKasa::LoadKasy(*db);
    // The cache is indexed by the desk's ID, not by its position in a list.
    const Kasa &k = g().Kasy[1];
    EXPECT_EQ(k.Nazwa, u"Główna"_s);
    EXPECT_EQ(k.Stan, Currency::fromDouble(150.25));
    EXPECT_EQ(k.Nr_KP, 8);
    EXPECT_EQ(k.Nr_KW, 1) << "0 reads as 1";
    EXPECT_EQ(k.Nr_RK, 1) << "no value reads as 1";
    EXPECT_EQ(g().Kasy[399].Nazwa, u"399"_s);
    // Index 400 can be read but has no desk behind it, so its name stays empty.
    EXPECT_EQ(g().Kasy[400].Nazwa, QString());

    QComboBox desks;
    basKasa::FillKasy(*db, &desks);
    EXPECT_EQ(desks.count(), 3);
    EXPECT_EQ(desks.itemText(0), u"Główna"_s);
    EXPECT_EQ(desks.currentIndex(), 0);
    db->execute(u"UPDATE tWersja SET IleKas = NULL"_s);
    // Filling the same combo again replaces its entries: 399 are expected, not 402.
    basKasa::FillKasy(*db, &desks);
    EXPECT_EQ(desks.count(), 399) << "no count: every desk";

    // The number passed is the one just used, and the next one is stored: 14 leaves 15. The kind
    // is accepted in either letter case, and an unknown kind such as XX changes none of the desk's
    // counters.
    basKasa::ZapiszNumer(*db, u"kp"_s, 3, 14);
    basKasa::ZapiszNumer(*db, u"RK"_s, 300, 6);
    basKasa::ZapiszNumer(*db, u"XX"_s, 3, 50);
    EXPECT_EQ(db->query(u"SELECT NR_KP, NR_KW, NR_RK FROM KASY WHERE ID = 3"_s).values(),
              (QVariantList{15, 1, 1}));
    EXPECT_EQ(db->scalar(u"SELECT NR_RK FROM KASY WHERE ID = 300"_s).toInt(), 7);
    // The cache follows the stored counter without another LoadKasy.
    EXPECT_EQ(g().Kasy[3].Nr_KP, 15);
    EXPECT_EQ(g().Kasy[300].Nr_RK, 7);
}

TEST_F(CompanyFile, TheDictionariesAreLoadedByName)
{
    // Arkusz is inserted second and gets id 2 but sorts first, so the checks below show that each
    // id travels with its name.
    for (const char *n : {"Wpłata", "Arkusz"})
        db->insert(u"TRESC"_s, {{u"NAZWA"_s, QString::fromUtf8(n)}});
    db->insert(u"OPERACJA"_s, {{u"NAZWA"_s, u"Zwrot"_s}});
    basKasa::LoadTresci(*db);
    basKasa::LoadOperacje(*db);
    // Stops the test on a wrong size, before the elements are indexed.
    ASSERT_EQ(g().Tresci.size(), 2);
    EXPECT_EQ(g().Tresci[0].nazwa, u"Arkusz"_s);
    EXPECT_EQ(g().Tresci[0].id, 2);
    ASSERT_EQ(g().Operacje.size(), 1);
    EXPECT_EQ(g().Operacje[0].nazwa, u"Zwrot"_s);
}

TEST_F(CompanyFile, ASlipOfDesk300KeepsItsDesk)
{
    // Desk 300 does not fit in one byte; a number narrowed on the way would come back as 44.
    kasa_test::DodajDokumenty(path, 1, 300);
    EXPECT_EQ(db->scalar(u"SELECT NR_KASY FROM KPKW"_s).toInt(), 300);
}

TEST_F(CompanyFile, TwoSlipsAPage)
{
    EXPECT_EQ(Firma::DwaNaStr(*db), 0);
    // Changed directly in the table between two calls: the second call must read the stored value
    // again rather than repeat the 0 of a new company.
    db->execute(u"UPDATE tWersja SET DwaNaStr = 1"_s);
    EXPECT_EQ(Firma::DwaNaStr(*db), 1);
}

} // namespace
