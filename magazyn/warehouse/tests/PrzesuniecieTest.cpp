// Moves between warehouses: the number, the lot list, and the save that issues and receives
// the same quantity.

#include "WarehouseFixture.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/warehouse/Przesuniecie.h"

#include "tests/support/Desks.h"
#include "tests/support/StoredLots.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace magazyn::test {
namespace {

TEST(NumerMMTest, ExtensionGetsItsLeadingSlash)
{
    struct Case {
        const char *rozszerzenie, *pelny;
    } cases[] = {{"M2/2024", "5/M2/2024"}, {"/2024", "5/2024"}};
    for (const Case &c : cases)
        EXPECT_EQ(mm::PelnyNumer(u"5"_s, QString::fromLatin1(c.rozszerzenie)), QString::fromLatin1(c.pelny));
    EXPECT_EQ(mm::RozszerzenieNumeru(u"M2"_s, QDate(2024, 3, 1)), u"M2/2024"_s);
    EXPECT_EQ(mm::RozszerzenieNumeru(QString(), QDate(2024, 3, 1)), u"/2024"_s);
}

class MMTest : public WarehouseTest {
protected:
    void SetUp() override
    {
        WarehouseTest::SetUp();
        g().MiejscaIlosci = 2;
        cel = magazyn(u"Sklep"_s);
    }

    mm::Przesuniecie przesuniecie(QList<mm::PozycjaMM> linie)
    {
        mm::Przesuniecie p;
        p.numer = u"5"_s;
        // dated in the current year, whose numbers the counter serves
        p.rozszerzenie = u"M2/"_s + rok();
        p.data = u"02-03-"_s + rok();
        p.doMagazynu = u"Sklep"_s;
        p.linie = std::move(linie);
        return p;
    }

    mm::PozycjaMM linia(qint32 id, const char *ilosc)
    {
        auto rs = db->query(u"SELECT NAZWA, INDEKS, JM, CENA_ZAKUPU_N FROM towary WHERE ID=?"_s, {id});
        return {id, rs.getString(0), rs.getString(1), rs.getString(2), kw(ilosc), rs.getCurrency(3)};
    }

    static QString rok() { return QString::number(QDate::currentDate().year()); }

    qint32 cel = 0;
};

TEST_F(MMTest, MoveToAWarehouseWithoutTheGoodsCopiesTheLotAndReceivesWhatWasIssued)
{
    const QString nazwa = u"Śruba 'M6'"_s;
    const qint32 zrodlo = dodajPartie(u"Ś'6"_s, nazwa, "10", "1.2345");
    db->execute(u"UPDATE towary SET KOD_KRESKOWY='590', CENA_SN_1=? WHERE ID=?"_s,
                {QVariant::fromValue(kw("2")), zrodlo});
    mm::Przesuniecie p = przesuniecie({linia(zrodlo, "3")});
    const qint32 id = mm::Zapisz(p);
    ASSERT_GT(id, 0);
    EXPECT_EQ(p.rozszerzenie, u"/M2/"_s + rok());

    EXPECT_EQ(lot(zrodlo).first, kw("7"));
    const QList<Partia> tam = partie(u"Ś'6"_s, cel);
    ASSERT_EQ(tam.size(), 1);
    EXPECT_EQ(tam[0].nazwa, nazwa);
    EXPECT_EQ(tam[0].ilosc, kw("3"));
    EXPECT_EQ(tam[0].calkowita, kw("3"));
    EXPECT_EQ(tam[0].prog, kw("0"));
    EXPECT_EQ(tam[0].cenaN, kw("1.2345"));
    auto kopia = db->query(u"SELECT KOD_KRESKOWY, CENA_SN_1 FROM towary WHERE ID=?"_s, {tam[0].id});
    EXPECT_NE(kopia.getString(0), u"590"_s);
    EXPECT_EQ(kopia.getCurrency(1), kw("2"));

    auto h = db->query(u"SELECT NR_ROZSZERZENIE, Z_MAGAZYNU, DO_MAGAZYNU, WARTOSC_NETTO, LISTA_TOWAROWA FROM mm"_s);
    EXPECT_EQ(h.getString(0), u"5/M2/"_s + rok());
    EXPECT_EQ(h.getInt(1), 1);
    EXPECT_EQ(h.getInt(2), cel);
    // worth what it took from the lot: 3 x 1,2345 = 3,7035, to the grosz
    EXPECT_EQ(h.getCurrency(3), kw("3.70"));
    EXPECT_EQ(h.getInt(4), 1);
    EXPECT_EQ(db->scalar(u"SELECT CENA_ZAKUPU_N FROM lista_mm"_s).value<Currency>(), kw("1.2345"));
    EXPECT_EQ(g().Liczniki.NumerMM, 6);
}

// Numbers above 32 767 fit the number column and are taken as typed.
TEST_F(MMTest, ANumberAboveTheOldSmallIntegerRangeIsTaken)
{
    const qint32 zrodlo = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    mm::Przesuniecie p = przesuniecie({linia(zrodlo, "1")});
    p.numer = u"40000"_s;
    ASSERT_GT(mm::Zapisz(p), 0);
    EXPECT_EQ(db->scalar(u"SELECT NUMER FROM mm"_s).toInt(), 40000);
    EXPECT_EQ(g().Liczniki.NumerMM, 40001);
}

// The goods arrive in the lot of their name, code, price and purchase date, not in the lowest
// lot of the code at another price.
TEST_F(MMTest, DestinationIsTheLotOfTheSamePriceAndDateAndItsTotalsStayRight)
{
    g().TrybMagazynu = 1;
    const qint32 zrodlo = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    const qint32 pierwsza = dodajPartie(u"K1"_s, u"Klej"_s, "1", "5.00", QDate(2024, 1, 1), cel);
    const qint32 druga = dodajPartie(u"K1"_s, u"Klej"_s, "2", "1.00", QDate(2024, 1, 1), cel);
    mm::Przesuniecie p = przesuniecie({linia(zrodlo, "4")});
    const qint32 id = mm::Zapisz(p);
    ASSERT_GT(id, 0);
    EXPECT_EQ(lot(pierwsza).first, kw("1"));
    EXPECT_EQ(lot(druga).first, kw("6"));
    EXPECT_EQ(calkowita(pierwsza), kw("7"));
    EXPECT_EQ(calkowita(druga), kw("7"));

    // The deletion takes the goods out of the lot that received them and puts everything back.
    ASSERT_TRUE(basFInanse::UsunMM(id));
    EXPECT_EQ(lot(zrodlo).first, kw("10"));
    EXPECT_EQ(lot(pierwsza).first, kw("1"));
    EXPECT_EQ(lot(druga).first, kw("2"));
}

// Lots of 5 at 1,00 (older) and 5 at 3,00 (newer), the newer picked: it is the newer lot that
// leaves, and the goods arrive at 3,00 and its purchase date; the stock of both warehouses stays
// worth 20,00, and so it does after the move's deletion.
class MMWybranaPartia : public MMTest, public ::testing::WithParamInterface<int> {
protected:
    Currency wartosc()
    {
        Currency s;
        for (const qint32 m : {1, cel})
            for (const Partia &p : partie(u"K1"_s, m))
                s += (p.ilosc * p.cenaN).roundHalfAwayFromZero(2);
        return s;
    }
};

TEST_P(MMWybranaPartia, LeavesAndArrivesAtItsOwnPriceAndDate)
{
    g().TrybMagazynu = GetParam();
    const qint32 starsza = dodajPartie(u"K1"_s, u"Klej"_s, "5", "1.00", QDate(2024, 1, 1));
    const qint32 nowsza = dodajPartie(u"K1"_s, u"Klej"_s, "5", "3.00", QDate(2024, 2, 1));
    ASSERT_EQ(wartosc(), kw("20"));
    mm::Przesuniecie p = przesuniecie({linia(nowsza, "5")});
    const qint32 id = mm::Zapisz(p);
    ASSERT_GT(id, 0);

    EXPECT_EQ(lot(starsza).first, kw("5"));
    EXPECT_EQ(lot(nowsza).first, kw("0"));
    const QList<Partia> tam = partie(u"K1"_s, cel);
    ASSERT_EQ(tam.size(), 1);
    EXPECT_EQ(tam[0].ilosc, kw("5"));
    EXPECT_EQ(tam[0].cenaN, kw("3"));
    EXPECT_EQ(tam[0].data, QDate(2024, 2, 1));
    EXPECT_EQ(wartosc(), kw("20"));
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC_NETTO FROM mm WHERE ID=?"_s, {id}).value<Currency>(), kw("15"));

    ASSERT_TRUE(basFInanse::UsunMM(id));
    EXPECT_EQ(lot(starsza).first, kw("5"));
    EXPECT_EQ(lot(nowsza).first, kw("5"));
    EXPECT_EQ(partie(u"K1"_s, cel).at(0).ilosc, kw("0"));
    EXPECT_EQ(wartosc(), kw("20"));
}

INSTANTIATE_TEST_SUITE_P(Tryby, MMWybranaPartia, ::testing::Values(1, 2),
                         [](const auto &tc) { return "tryb" + std::to_string(tc.param); });

// The picked lot holds less than the line by the save (another document took from it since the
// list was read, while the code as a whole still holds enough): refused naming the lot, nothing
// moves.
TEST_F(MMTest, APickedLotThatNoLongerHoldsTheLineIsRefused)
{
    g().TrybMagazynu = 2;
    dodajPartie(u"K1"_s, u"Klej"_s, "5", "1.00", QDate(2024, 1, 1));
    const qint32 nowsza = dodajPartie(u"K1"_s, u"Klej"_s, "5", "3.00", QDate(2024, 2, 1));
    mm::Przesuniecie p = przesuniecie({linia(nowsza, "5")});
    // another desk's issue took 3 of the lot
    suite_test::SetLotQuantity(*db, nowsza, kw("2"));
    db->execute(u"UPDATE towary SET ILOSC_CALKOWITA=? WHERE INDEKS='K1'"_s, {QVariant::fromValue(kw("7"))});
    const QString przed = stan();
    ScriptedUi::expectText(u"Towar: Klej,K1\r\nWybrana partia (nr %1, cena zakupu netto 3,00) ma w magazynie tylko 2, "
                           u"a wydanie wymaga 5. Dokument nie został zapisany."_s.arg(nowsza),
                           vbOK);
    EXPECT_EQ(mm::Zapisz(p), 0);
    EXPECT_EQ(stan(), przed);
}

// Two desks move the same picked lot (the newer 5 at 3,00) at once, each having read its line
// before either saves. The lot is weighed inside the save's transaction: one move is stored, the
// other refused naming the lot, and the stock of both warehouses stays worth 20,00.
TEST_F(MMTest, TwoDesksMovingTheSameLotMoveItOnce)
{
    g().TrybMagazynu = 2;
    db->execute(u"UPDATE tParametry SET tryb_magazynu=2"_s);
    const qint32 starsza = dodajPartie(u"K1"_s, u"Klej"_s, "5", "1.00", QDate(2024, 1, 1));
    const qint32 nowsza = dodajPartie(u"K1"_s, u"Klej"_s, "5", "3.00", QDate(2024, 2, 1));
    std::vector<std::unique_ptr<QProcess>> desks;
    for (const QString &name : {u"A"_s, u"B"_s}) {
        desks.push_back(testing_support::desks::startDesk(
            QStringLiteral(MAGAZYN_WAREHOUSE_DESK),
            {db->path(), dir.path(), name, u"mm"_s, QString::number(nowsza), u"5"_s, u"Sklep"_s}, dir.path()));
        ASSERT_TRUE(desks.back()->waitForStarted(10000));
    }
    EXPECT_TRUE(testing_support::desks::allReady(dir.path(), {u"A"_s, u"B"_s}));
    ASSERT_TRUE(testing_support::desks::letAllGo(dir.path()));
    int saved = 0, refused = 0;
    for (auto &d : desks) {
        ASSERT_TRUE(d->waitForFinished(30000));
        for (const QString &l : QString::fromUtf8(d->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            if (l == u"SAVED"_s)
                ++saved;
            else if (l.contains(u"Wybrana partia (nr %1, cena zakupu netto 3,00) ma w magazynie tylko 0, a wydanie "
                                u"wymaga 5. Dokument nie został zapisany."_s.arg(nowsza)))
                ++refused;
            else if (l != u"NOT SAVED"_s)
                ADD_FAILURE() << l.toStdString();
        }
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(ile(u"MM"_s), 1);
    EXPECT_EQ(lot(starsza).first, kw("5"));
    EXPECT_EQ(lot(nowsza).first, kw("0"));
    Currency wartosc;
    for (const qint32 m : {1, cel})
        for (const Partia &p : partie(u"K1"_s, m))
            wartosc += (p.ilosc * p.cenaN).roundHalfAwayFromZero(2);
    EXPECT_EQ(wartosc, kw("20"));
}

TEST_F(MMTest, RefusedMovesChangeNothing)
{
    const qint32 zrodlo = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    db->execute(u"UPDATE towary SET JM='opakow.' WHERE ID=?"_s, {zrodlo});
    const qint32 inny = dodajPartie(u"K2"_s, u"Kit"_s, "10", "1.00");
    const QString przed = stan();
    struct Case {
        const char *opis;
        std::function<void(mm::Przesuniecie &)> zmien;
        const char *komunikat;
    } cases[] = {
        {"the same warehouse", [](mm::Przesuniecie &p) { p.doMagazynu = u"Główny"_s; },
         "Nie możesz przesuwać do tego samego magazynu"},
        {"no lines", [](mm::Przesuniecie &p) { p.linie.clear(); }, "Nie wybrałeś towarów"},
        {"a long unit", [&](mm::Przesuniecie &p) { p.linie = {linia(zrodlo, "1")}; }, "Jednostka miary \"opakow.\""},
        {"more than the stock", [&](mm::Przesuniecie &p) { p.linie = {linia(inny, "6"), linia(inny, "5")}; },
         "Brak wystarczającej ilości"},
        {"zero", [&](mm::Przesuniecie &p) { p.linie = {linia(inny, "0")}; }, "Ilość musi być większa od zera"},
        {"a number that is none", [](mm::Przesuniecie &p) { p.numer = u"12a"_s; }, "nie jest poprawnym numerem"},
    };
    for (const Case &c : cases) {
        mm::Przesuniecie p = przesuniecie({linia(inny, "1")});
        c.zmien(p);
        ScriptedUi::expectText(QString::fromUtf8(c.komunikat), vbOK);
        EXPECT_EQ(mm::Zapisz(p), 0) << c.opis;
        EXPECT_EQ(stan(), przed) << c.opis;
    }
}

// A move lists the lots it takes; two lots of one code are weighed as their sum against the code's
// stock, which the issue takes in the mode's order whatever lot a line names.
TEST_F(MMTest, TwoLotsOfOneCodeAreWeighedAsTheirSum)
{
    g().TrybMagazynu = 2;
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "4", "1.00", QDate(2024, 1, 1));
    const qint32 b = dodajPartie(u"K1"_s, u"Klej"_s, "6", "1.00", QDate(2024, 2, 1));
    // another desk took one meanwhile
    suite_test::SetLotQuantity(*db, b, kw("5"));
    const QString przed = stan();
    ScriptedUi::expectText(u"Towar: Klej,K1\r\nBrak wystarczającej ilości w magazynie (jest:9)"_s, vbOK);
    mm::Przesuniecie p = przesuniecie({linia(a, "4"), linia(b, "6")});
    EXPECT_EQ(mm::Zapisz(p), 0);
    EXPECT_EQ(stan(), przed);

    p = przesuniecie({linia(a, "4"), linia(b, "5")});
    EXPECT_GT(mm::Zapisz(p), 0);
    EXPECT_EQ(lot(a).first + lot(b).first, kw("0"));
    Currency naMiejscu;
    for (const Partia &l : partie(u"K1"_s, cel))
        naMiejscu += l.ilosc;
    EXPECT_EQ(naMiejscu, kw("9"));
}

TEST_F(MMTest, FailureInTheMiddleLeavesNoHeaderLineOrStockChange)
{
    const qint32 zrodlo = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    awaria(u"LISTA_MM"_s);
    const QString przed = stan();
    mm::Przesuniecie p = przesuniecie({linia(zrodlo, "2")});
    ScriptedUi::expectText(u"Błąd podczas transakcji, anuluję zapis"_s, vbOK);
    ScriptedUi::expectText(u"awaria"_s, vbOK);
    EXPECT_EQ(mm::Zapisz(p), 0);
    EXPECT_EQ(stan(), przed);
}

TEST_F(MMTest, LotListRefusesQuantitiesOutsideWhatIsLeft)
{
    dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    dodajPartie(u"K0"_s, u"Zero"_s, "0", "1.00");
    mm::ListaMM l;
    l.WypelnijTowary(*db);
    ASSERT_EQ(l.partie.size(), 1); // a lot with nothing left is not listed

    for (const char *zla : {"0", "-1", "10.01"}) {
        ScriptedUi::expectText(u"Ilość musi być większa od zera i nie większa niż pozostała ilość"_s, vbOK);
        EXPECT_FALSE(l.Dodaj(0, kw(zla))) << zla;
    }
    ASSERT_TRUE(l.Dodaj(0, kw("3")));
    EXPECT_EQ(l.partie[0].ILOSC, kw("7"));
    ScriptedUi::expectText(u"Ten towar jest już na liście"_s, vbNo);
    EXPECT_FALSE(l.Dodaj(0, kw("1")));
    ScriptedUi::expectText(u"Ten towar jest już na liście"_s, vbYes);
    ASSERT_TRUE(l.Dodaj(0, kw("7")));
    ASSERT_EQ(l.linie.size(), 1);
    EXPECT_EQ(l.linie[0].ILOSC, kw("10"));
    ScriptedUi::expectText(u"pozostała ilość"_s, vbOK);
    EXPECT_FALSE(l.Dodaj(0, kw("0.01")));
    l.Usun(0);
    EXPECT_TRUE(l.linie.isEmpty());
    EXPECT_EQ(l.partie[0].ILOSC, kw("10"));
}

} // namespace
} // namespace magazyn::test
