/*
 * Checks how basMain reads and writes the settings row tparametry, and what callers get when a
 * value, a column, the row or the whole company is absent. Most settings tests change the row
 * through SQL or SetParametr and read it back with GetParametr, so type and value are checked
 * together. The last tests cover the fixed lists and the number prompt, which need no company and
 * run without the fixture.
 */
#include "magazyn/core/Firma.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/CoreTestSupport.h"

#include <QComboBox>
#include <QListWidget>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

class ParametryTest : public magazyn_core_test::CompanyTest {};

TEST_F(ParametryTest, NullReadsAsEmptyTextOrTheDefault)
{
    db().execute(u"UPDATE tparametry SET print_tekst0 = NULL"_s);
    // The default replaces a stored NULL. Without a default the result is a valid, empty QString,
    // unlike an unknown name, which gives an invalid variant.
    EXPECT_EQ(basMain::GetParametr(u"print_tekst0"_s, u"2"_s), QVariant(u"2"_s));
    const QVariant plain = basMain::GetParametr(u"print_tekst0"_s);
    EXPECT_EQ(plain.metaType().id(), QMetaType::QString);
    EXPECT_EQ(plain.toString(), QString());
}

TEST_F(ParametryTest, ZeroAndFalseAreValuesNotEmpty)
{
    db().execute(u"UPDATE tparametry SET ilosc_przecinek = 0, roz_z_mag = 0"_s);
    // The default 2 must not win over a stored 0. The same holds for the flag below, where false
    // has to survive a default of true.
    EXPECT_EQ(basMain::GetParametr(u"ilosc_przecinek"_s, 2).toInt(), 0);
    const QVariant flag = basMain::GetParametr(u"roz_z_mag"_s, true);
    EXPECT_EQ(flag.metaType().id(), QMetaType::Bool);
    EXPECT_FALSE(flag.toBool());
}

// Quantities keep 0..4 decimals: any other stored count gives the two of a new company.
TEST_F(ParametryTest, DecimalsOfQuantitiesOutsideTheirRangeGiveTheDefault)
{
    // The stored text goes into the SQL without quotes, so "NULL" becomes a real NULL and "1e300"
    // a number far too large for an int. Values from 0 to 4 are kept, so 4 stays 4, while 5 and -1
    // both turn into 2.
    const struct {
        const char *stored;
        qint32 miejsca;
    } cases[] = {{"3", 3}, {"0", 0}, {"4", 4}, {"5", 2}, {"-1", 2}, {"32767", 2}, {"NULL", 2}, {"1e300", 2}};
    for (const auto &c : cases) {
        // No case expects -7, so a call that left the field untouched would fail instead of
        // passing on the value of the round before.
        g().MiejscaIlosci = -7;
        db().execute(u"UPDATE tparametry SET ilosc_przecinek = %1"_s.arg(QString::fromLatin1(c.stored)));
        Firma::WczytajUstawieniaWidoku();
        EXPECT_EQ(g().MiejscaIlosci, c.miejsca) << c.stored;
    }
}

TEST_F(ParametryTest, StoredValuesComeBackTyped)
{
    EXPECT_EQ(basMain::GetParametr(u"VAT_stawka1"_s).toString(), u"23"_s);
    EXPECT_EQ(basMain::GetParametr(u"VAT_STAWKA6"_s).toString(), u"zw"_s); // names without case
    EXPECT_TRUE(basMain::GetParametr(u"roz_z_mag"_s).toBool());
    // value<Currency>() gives a default-built Currency when the variant cannot be converted, so
    // this also checks the type that was read.
    EXPECT_EQ(basMain::GetParametr(u"Sprzedaz_marza_2"_s).value<Currency>(), Currency::fromUnits(20));
}

TEST_F(ParametryTest, AnUnknownSettingGivesTheDefaultOrTheEmptyValue)
{
    EXPECT_EQ(basMain::GetParametr(u"nie_ma_takiego"_s, 1).toInt(), 1);
    const QVariant empty = basMain::GetParametr(u"nie_ma_takiego"_s);
    // The variant is invalid, but its conversions still give empty text, 0 and false, so callers
    // can convert without testing first.
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.toString(), QString());
    EXPECT_EQ(empty.toInt(), 0);
    EXPECT_FALSE(empty.toBool());
}

TEST_F(ParametryTest, ANameIsNeverPartOfTheSql)
{
    // A name that holds SQL is handled like an unknown setting: the read gives an invalid variant,
    // the write gives false, and the table is still there afterwards.
    EXPECT_FALSE(basMain::GetParametr(u"1; DROP TABLE tparametry"_s).isValid());
    EXPECT_FALSE(basMain::SetParametr(u"x = 1; DROP TABLE tparametry; --"_s, 1));
    EXPECT_TRUE(db().tableExists(u"tparametry"_s));
}

TEST_F(ParametryTest, SetWritesTheColumnInItsType)
{
    EXPECT_TRUE(basMain::SetParametr(u"VAT_stawka2"_s, u"8"_s));
    EXPECT_TRUE(basMain::SetParametr(u"roz_z_mag"_s, false));
    EXPECT_TRUE(basMain::SetParametr(u"Sprzedaz_marza_1"_s, QVariant::fromValue(Currency::fromDecimalText(u"12.5"_s))));
    EXPECT_EQ(basMain::GetParametr(u"VAT_stawka2"_s).toString(), u"8"_s);
    // Read with true as the default, so false can only come from the value written above.
    EXPECT_FALSE(basMain::GetParametr(u"roz_z_mag"_s, true).toBool());
    EXPECT_EQ(basMain::GetParametr(u"Sprzedaz_marza_1"_s).value<Currency>(), Currency::fromDecimalText(u"12.5"_s));
}

TEST_F(ParametryTest, AFailedWriteChangesNothingAndSaysSo)
{
    EXPECT_FALSE(basMain::SetParametr(u"nie_ma_takiego"_s, 1));
    // The text has 14 characters and the column takes 2. The failure comes back as false, not as
    // an exception, and the old "23" stays.
    EXPECT_FALSE(basMain::SetParametr(u"VAT_stawka1"_s, u"za długi tekst"_s)); // TEXT(2)
    EXPECT_EQ(basMain::GetParametr(u"VAT_stawka1"_s).toString(), u"23"_s);
}

TEST_F(ParametryTest, WithoutACompanyEverythingIsEmpty)
{
    // A null BazaDanych means that no company is open. Reads then fall back to the default, or to
    // an invalid variant without one, and writes report false.
    g().BazaDanych = nullptr;
    EXPECT_FALSE(basMain::GetParametr(u"VAT_stawka1"_s).isValid());
    EXPECT_EQ(basMain::GetParametr(u"VAT_stawka1"_s, u"5"_s).toString(), u"5"_s);
    EXPECT_FALSE(basMain::SetParametr(u"VAT_stawka1"_s, u"5"_s));
}

TEST_F(ParametryTest, WithoutTheSettingsRowEverythingIsEmpty)
{
    // The columns still exist but there is no row to read or update, and the result matches that
    // of having no company open.
    db().execute(u"DELETE FROM tparametry"_s);
    EXPECT_EQ(basMain::GetParametr(u"roz_z_mag"_s, true).toBool(), true);
    EXPECT_FALSE(basMain::SetParametr(u"roz_z_mag"_s, false));
}

TEST(ListaStala, FixedListsInTheirOrder)
{
    const QStringList units = basMain::GetListaStala(0);
    ASSERT_EQ(units.size(), 23);
    EXPECT_EQ(units.first(), u"szt."_s);
    EXPECT_EQ(units.at(18), u"dzień"_s);
    EXPECT_EQ(units.last(), u"opakow"_s);
    for (const QString &u : units)
        EXPECT_LE(u.size(), 6) << u.toStdString(); // the width of the unit columns
    const QStringList payments = basMain::GetListaStala(1);
    ASSERT_EQ(payments.size(), 11);
    EXPECT_EQ(payments.first(), u"Gotówka"_s);
    EXPECT_EQ(payments.last(), u"Zgodnie z umową"_s);
    // A number without a list, negative ones included, gives an empty list instead of an error.
    EXPECT_TRUE(basMain::GetListaStala(3).isEmpty());
    EXPECT_TRUE(basMain::GetListaStala(-1).isEmpty());
}

TEST(ListaStala, FillReplacesWhatTheControlHeld)
{
    QComboBox combo;
    // Two old entries and 23 units would make 25, so the count shows that the control was cleared
    // first. The list widget below is checked the same way with 11 payments.
    combo.addItems({u"a"_s, u"b"_s});
    basMain::FillListaStala(&combo, 0);
    EXPECT_EQ(combo.count(), 23);
    QListWidget list;
    list.addItem(u"a"_s);
    basMain::FillListaStala(&list, 1);
    EXPECT_EQ(list.count(), 11);
    EXPECT_EQ(list.item(10)->text(), u"Zgodnie z umową"_s);
}

TEST(PodajLiczbe, AsksAgainUntilANumberOrNothing)
{
    Currency value = Currency::fromUnits(7);
    // The answers are used in this order: "abc" is refused with a box, the question comes again,
    // and "12,5" with a comma is accepted as 12.5.
    ScriptedUi::expectInputText(u"Ile"_s, u"abc"_s);
    ScriptedUi::expectText(u"To nie jest liczba"_s, platform::ui::vbOK);
    ScriptedUi::expectInput(u"12,5"_s);
    EXPECT_TRUE(basMain::PodajLiczbe(u"Ile"_s, value, u"1"_s, u"Rabat"_s));
    EXPECT_EQ(value, Currency::fromDecimalText(u"12.5"_s));
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Rabat"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).defaultText, u"1"_s);

    // A cancelled prompt returns false and leaves the caller's value alone, here still 12.5 from
    // the first call.
    ScriptedUi::expectInput(QString()); // Cancel
    EXPECT_FALSE(basMain::PodajLiczbe(u"Ile"_s, value));
    EXPECT_EQ(value, Currency::fromDecimalText(u"12.5"_s));
}

} // namespace
