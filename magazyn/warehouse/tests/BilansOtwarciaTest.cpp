// The opening balance: its stock list and its run.

#include "WarehouseFixture.h"

#include "magazyn/masterdata/Listy.h"
#include "magazyn/warehouse/BilansOtwarcia.h"

#include "platform/text/PolishFormat.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

// Adds a reader of stored counters to the warehouse fixture, so that the tests can compare a whole
// warehouse with one list.
class BilansOtwarciaTest : public WarehouseTest {
protected:
    // The order of the names matters: the fourteen counters that the run resets come first and the
    // three it keeps come last, which is how the expected list below is laid out.
    QStringList licznikiMagazynu(qint32 id)
    {
        auto rs = db->query(u"SELECT * FROM magazyny WHERE ID=?"_s, {id});
        QStringList out;
        for (const char *k : {"Paragon", "Rachunek", "Faktura", "Paragon_kor", "Rachunek_kor", "Faktura_kor", "Zakup",
                              "Zakup_kor", "WZ", "WZ_kor", "FakturaProforma", "PW", "RW", "MM", "Nota_kor",
                              "ZamowienieDlaOdbiorcy", "ZamowienieDoDostawcy"})
            out << QString::number(rs.value(QString::fromLatin1(k)).toInt());
        return out;
    }
};

// Turns both options on. Two warehouses are used to show that the run reaches beyond the current
// one, and the kept counters start at 9 so that a wrong reset to 1 would show.
TEST_F(BilansOtwarciaTest, RunResetsFourteenCountersOfEveryWarehouseAndKeepsThree)
{
    const qint32 drugi = magazyn(u"Drugi"_s);
    liczniki(9); // current warehouse, in memory and stored
    // For the second warehouse only these five counters are raised: two that must drop to 1 and
    // three that must stay at 9.
    db->execute(u"UPDATE magazyny SET Paragon=9, PW=9, Nota_kor=9, ZamowienieDlaOdbiorcy=9, "
                u"ZamowienieDoDostawcy=9 WHERE ID=?"_s,
                {drugi});
    // One empty lot in each warehouse; the run has to remove both, while the lot holding 4
    // survives.
    const qint32 zero1 = dodajPartie(u"K1"_s, u"Klej"_s, "0", "1.00");
    const qint32 zero2 = dodajPartie(u"K2"_s, u"Kit"_s, "0", "1.00", QDate(2024, 1, 1), drugi);
    const qint32 pelna = partia(u"K3"_s, "4", "3");

    ASSERT_TRUE(bo::WykonajBilans(*db, true, true));
    const QStringList oczekiwane = {u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s,
                                    u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"9"_s, u"9"_s, u"9"_s};
    EXPECT_EQ(licznikiMagazynu(1), oczekiwane);
    EXPECT_EQ(licznikiMagazynu(drugi), oczekiwane);
    // The current warehouse's counters are also held in memory, so the reset has to arrive there
    // as well as in the table.
    EXPECT_EQ(g().Liczniki.NumerFVS, 1);
    EXPECT_EQ(g().Liczniki.NumerMM, 1);
    EXPECT_EQ(g().Liczniki.NumerNoty, 9);
    EXPECT_EQ(g().Liczniki.NumerZDO, 9);
    EXPECT_EQ(g().Liczniki.NumerZDD, 9);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM towary WHERE ID IN (?, ?)"_s, {zero1, zero2}).toInt(), 0);
    // The quantity of 4 stays and the returnable part drops to 0.
    EXPECT_EQ(lot(pelna), std::make_pair(kw("4"), kw("0")));
}

// The counterpart of the run above: the counter stays at 5 and the empty lot is still there, yet
// the returnable quantity is cleared, so that step depends on neither option.
TEST_F(BilansOtwarciaTest, WithBothOptionsClearOnlyTheReturnableQuantitiesChange)
{
    liczniki(5);
    const qint32 zero = dodajPartie(u"K1"_s, u"Klej"_s, "0", "1.00");
    const qint32 pelna = partia(u"K3"_s, "4", "3");
    ASSERT_TRUE(bo::WykonajBilans(*db, false, false));
    EXPECT_EQ(licznikiMagazynu(1).value(0), u"5"_s);
    EXPECT_EQ(lot(zero).first, kw("0"));
    EXPECT_EQ(lot(pelna).second, kw("0"));
}

// A lot the run kept at zero is recorded as holding nothing: no document moved it, so its card
// can still be deleted; a lot the run kept holding 4 is refused for its stock.
TEST_F(BilansOtwarciaTest, ALotKeptByTheRunIsDeletedOrRefusedByItsStockAlone)
{
    const qint32 zero = dodajPartie(u"K1"_s, u"Klej"_s, "0", "1.00");
    const qint32 pelna = dodajPartie(u"K3"_s, u"Kit"_s, "4", "3.00");
    // Both options are off so that the empty lot survives the run and can be deleted by UsunTowar
    // instead.
    ASSERT_TRUE(bo::WykonajBilans(*db, false, false));
    EXPECT_EQ(UsunTowar(*db, zero).wynik, WynikUsuniecia::Usuniety);
    const Usuniecie u = UsunTowar(*db, pelna);
    EXPECT_EQ(u.wynik, WynikUsuniecia::Odmowa);
    // The value in the message is the stock at the net purchase price: 4 x 3,00 = 12,00 zł.
    EXPECT_EQ(u.komunikat,
              u"Towar ma stan w magazynie: 4 szt o wartości 12,00 zł (w cenach zakupu netto). Nie można "
              u"go usunąć – stan zdejmuje dokument RW lub protokół zniszczenia."_s);
    // Of the two lots just the refused one is left.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM towary WHERE ID IN (?, ?)"_s, {zero, pelna}).toInt(), 1);
}

// Makes the run fail partway inside the database and checks that stored data and counters come
// back as they were.
TEST_F(BilansOtwarciaTest, FailedRunChangesNothingAndReadsTheCountersAgain)
{
    liczniki(7);
    partia(u"K3"_s, "4", "3");
    // The trigger aborts the update that clears the returnable quantity. SQLite fires it per
    // updated row, so the lot added above is needed for the failure to happen.
    db->execute(u"CREATE TRIGGER awaria BEFORE UPDATE OF prog_zwrotu ON towary BEGIN SELECT RAISE(ABORT, 'awaria'); "
                u"END"_s);
    // Taken after the trigger is in place, so the comparison covers nothing but the run itself.
    const QString przed = stan();
    ScriptedUi::expectText(u"Błąd podczas transakcji - anuluję operacje"_s, vbOK);
    EXPECT_FALSE(bo::WykonajBilans(*db, true, true));
    EXPECT_EQ(stan(), przed); // the counters in memory too
}

// The second argument of komorki picks the direction: false works back from the gross value, true
// works up from the net one. Prices of 100 net and 123 gross agree at 23 %, so both ways must give
// 46.
TEST_F(BilansOtwarciaTest, ListShowsValuesAndTheVatOfTheDirection)
{
    const qint32 id = dodajPartie(u"K'1"_s, u"Żółw"_s, "2", "100.00");
    db->execute(u"UPDATE towary SET CENA_ZAKUPU_B=? WHERE ID=?"_s, {QVariant::fromValue(kw("123")), id});
    // An empty lot, listed only when the last argument of Lista is true: one row without it, two
    // with it.
    dodajPartie(u"K0"_s, u"Zero"_s, "0", "1.00");
    const QList<bo::WierszBO> l = bo::Lista(*db, 1, false);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(bo::Lista(*db, 1, true).size(), 2);
    const QStringList brutto = l[0].komorki(1, false);
    EXPECT_EQ(brutto.value(2), u"Żółw"_s);
    EXPECT_EQ(brutto.value(10), u"46"_s); // 246 x 23 / 123
    EXPECT_EQ(brutto.value(11), platform::text::formatMoneyZl(kw("246")));
    EXPECT_EQ(l[0].komorki(1, true).value(10), u"46"_s); // 200 x 23 %
    // The list is const, so the rate is changed on a copy. "zw" is not a number and has to give a
    // tax of 0 rather than an error.
    bo::WierszBO zw = l[0];
    zw.vat = u"zw"_s;
    EXPECT_EQ(zw.komorki(1, true).value(10), u"0"_s);
}

// A lot received at 5,764 net and 7,0897 gross shows both prices as the lot holds them, so that
// quantity times price reads as the value beside it (not 5,76 and 7,09).
TEST_F(BilansOtwarciaTest, ALotsPricesShowTheDecimalsTheyCarry)
{
    const qint32 id = dodajPartie(u"K1"_s, u"Klej"_s, "10", "5.764");
    db->execute(u"UPDATE towary SET CENA_ZAKUPU_B=? WHERE ID=?"_s, {QVariant::fromValue(kw("7.0897")), id});
    const QList<bo::WierszBO> l = bo::Lista(*db, 1, false);
    ASSERT_EQ(l.size(), 1);
    const QStringList komorki = l[0].komorki(1, true);
    EXPECT_EQ(komorki.value(6), u"5,764 zł"_s);
    EXPECT_EQ(komorki.value(8), u"7,0897 zł"_s);
    EXPECT_EQ(komorki.value(9), u"57,64 zł"_s);
    EXPECT_EQ(komorki.value(11), u"70,90 zł"_s);
}

} // namespace
} // namespace magazyn::test
