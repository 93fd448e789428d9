/*
 * Checks the company-level rules of the program: the database folder, the settings section, the
 * print switches and the recurring payments that are due. The fixture clears the shared program
 * and print state around its tests and builds company databases in a temporary folder. The calls
 * under test either return their result or leave it in g() and common::printState(), where the
 * expectations read it.
 */
#include "common/print/PrintState.h"
#include "tests/support/CompanyFileCheck.h"
#include "components/companies/CompanyStore.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace przelewy;

namespace {

class FirmaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        common::resetPrintState();
        g().KatalogBaz = dir_.path() + u"/bazy/"_s;
    }
    void TearDown() override
    {
        resetGlobals();
        common::resetPrintState();
    }

    // Each call builds a new file, firma1.mdb, then firma2.mdb, so databases within one test share
    // no rows. The caller owns the connection, and g().BazaDanych is left unset.
    std::unique_ptr<platform::db::Database> firma(const przelewy_test::OpcjeFirmy &opcje = {})
    {
        const QString path = dir_.filePath(u"firma%1.mdb"_s.arg(++made_));
        przelewy_test::NowaFirma(path, opcje);
        return platform::db::Database::open(path);
    }

    QTemporaryDir dir_;
    int made_ = 0;
};

TEST_F(FirmaTest, TheFolderOfTheOpenDatabase)
{
    EXPECT_EQ(basPrint::KatalogBazy(u"/dane/firma1.mdb"_s), u"/dane/"_s);
    EXPECT_EQ(basPrint::KatalogBazy(u"C:\\dane\\firma1.mdb"_s), u"C:/dane/"_s);
    EXPECT_EQ(basPrint::KatalogBazy(), QString()) << "no company open";
    auto db = firma();
    // A borrowed pointer: db goes away at the end of this body, and TearDown clears the shared
    // state after that.
    g().BazaDanych = db.get();
    EXPECT_EQ(basPrint::KatalogBazy(), dir_.path() + u'/');
}

TEST(UsunElement, LaterElementsMoveDown)
{
    QList<qint32> ids{7, 9, 12};
    basPrint::UsunElement(ids, 1);
    EXPECT_EQ(ids, (QList<qint32>{7, 12}));
    basPrint::UsunElement(ids, 5);
    EXPECT_EQ(ids, (QList<qint32>{7, 12})) << "an index outside the list changes nothing";
    QList<qint32> one{3};
    basPrint::UsunElement(one, 0);
    EXPECT_TRUE(one.isEmpty());
}

TEST(TrybDruku, ThePrintOutputOfTheCompanySetting)
{
    // Of the numbers here only -1 selects 1. Plain 1 and 2 give 0 although they are not zero,
    // while the words True and tak count as yes.
    const struct {
        const char *drukowac;
        int tryb;
    } cases[] = {{"-1", 1}, {"0", 0}, {"1", 0}, {"2", 0}, {"True", 1}, {"tak", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(Firma::TrybDruku(QString::fromUtf8(c.drukowac)), c.tryb) << c.drukowac;
}

TEST_F(FirmaTest, EachCompanyHasItsOwnSectionFoundByItsDatabase)
{
    components::companies::CompanyStore list(components::companies::Program::Przelewy);
    const QString a = dir_.filePath(u"a.mdb"_s), b = dir_.filePath(u"b.mdb"_s);
    ASSERT_TRUE(list.add(u"Firma A"_s, a));
    ASSERT_TRUE(list.add(u"Firma B"_s, b));
    platform::settings::SaveSetting(u"WelkarM"_s, u"Spl"_s + list.byPath(a)->suffix, u"drukowac"_s, u"-1"_s);
    platform::settings::SaveSetting(u"WelkarM"_s, u"Spl"_s + list.byPath(b)->suffix, u"drukowac"_s, u"0"_s);

    basWELKARION::SekcjaFirmy(a);
    EXPECT_EQ(g().SekcjaFirmy, u"Spl"_s + list.byPath(a)->suffix);
    EXPECT_EQ(basWELKARION::Ustawienie(u"drukowac"_s), u"-1"_s);
    basWELKARION::SekcjaFirmy(b);
    EXPECT_EQ(basWELKARION::Ustawienie(u"drukowac"_s), u"0"_s);
    // A database that is not on the list has no suffix, which leaves the bare Spl section.
    basWELKARION::SekcjaFirmy(dir_.filePath(u"spoza_listy.mdb"_s));
    EXPECT_EQ(g().SekcjaFirmy, u"Spl"_s);
    EXPECT_EQ(basWELKARION::Ustawienie(u"drukowac"_s), u"0"_s) << "absent reads 0: the printer";
}

TEST_F(FirmaTest, ThePrintSettingsOfTheCompany)
{
    // Eliksir is a whole number in the file and is reduced to 1 or 0: both 2 and -1 become 1, Null
    // becomes 0.
    const struct {
        QVariant eliksir;
        qint16 expected;
    } cases[] = {{2, 1}, {-1, 1}, {0, 0}, {QVariant(), 0}};
    for (const auto &c : cases) {
        // A fresh file for each case, so DrukDaty and Wstawiany come from the row NowaFirma writes
        // and not from an earlier pass.
        auto db = firma();
        db->execute(u"UPDATE Ustawienia SET Eliksir = ?, Szary = ?, CzteryNaStronie = ?"_s, {c.eliksir, true, true});
        db->execute(u"UPDATE Ustawienia2 SET MargLewy = 3, MargPrawy = -2"_s);
        Firma::WczytajUstawieniaDruku(*db);
        const UstawieniaDruku &u = g().UstawieniaDruku;
        EXPECT_EQ(u.Eliksir, c.expected) << c.eliksir.toString().toStdString();
        EXPECT_EQ(u.DrukDaty, 1);
        EXPECT_EQ(u.Wstawiany, 0);
        EXPECT_EQ(u.Szary, 1);
        EXPECT_EQ(u.CzteryNaStronie, 1);
        EXPECT_EQ(common::printState().MarginesLewy, 3);
        EXPECT_EQ(common::printState().MarginesGorny, -2);
    }
}

TEST_F(FirmaTest, RecurringPaymentsDueOnTheFifteenthOfMarch)
{
    suite_test::WaiveCompanyFileRule(u"recurring.mark"_s, u"recurring payments stored by hand, marked issued without their transfers"_s);
    auto db = firma();
    const struct {
        const char *nazwa;
        int dzienPlatnosci;
        int dzienAlarmu;
        int ostatnio; // month issued last
        int miesiac;  // the month it is due in
    } rows[] = {{"Czynsz", 20, 15, 2, 3},          {"Prąd", 18, 10, 0, 3},   {"Już wystawiona", 20, 15, 3, 3},
                {"Alarm jutro", 25, 16, 2, 3},     {"W kwietniu", 20, 1, 2, 4}, {"O'Reilly", 5, 1, 12, 3}};
    for (const auto &r : rows) {
        platform::db::FieldValues v{{u"NAZWA"_s, QString::fromUtf8(r.nazwa)},
                                    {u"DZIEN_PLATNOSCI"_s, r.dzienPlatnosci},
                                    {u"DZIEN_ALARMU"_s, r.dzienAlarmu},
                                    {u"LASTWYSTAWM"_s, r.ostatnio}};
        for (int m = 1; m <= 12; ++m)
            v.append({u"M%1"_s.arg(m), m == r.miesiac});
        db->insert(u"CYKLICZNE"_s, v);
    }
    // A payment is due when its month is ticked, its alarm day has come and the month issued last
    // is not the current one. Czynsz passes with alarm day 15 on the day itself, and O'Reilly
    // passes with last month 12, so that month is compared for difference, not for being smaller.
    // The list runs by payment day as a number, 5 before 18.
    EXPECT_EQ(basPrint::SprawdzTerminowe(*db, QDate(2024, 3, 15)),
              (QStringList{u"5 - O'Reilly"_s, u"18 - Prąd"_s, u"20 - Czynsz"_s}));
    EXPECT_EQ(basPrint::SprawdzTerminowe(*db, QDate(2024, 3, 16)),
              (QStringList{u"5 - O'Reilly"_s, u"18 - Prąd"_s, u"20 - Czynsz"_s, u"25 - Alarm jutro"_s}));
    // No row has M5 set, so a reached alarm day alone is not enough.
    EXPECT_TRUE(basPrint::SprawdzTerminowe(*db, QDate(2024, 5, 15)).isEmpty());
}

} // namespace
