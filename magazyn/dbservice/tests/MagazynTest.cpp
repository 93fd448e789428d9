// Stock lots in the six warehouse modes: receipt, issue, returns and the stock total.

#include "DbServiceFixture.h"

#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;

namespace {

const QString Zakupu = u"listy_towarowe_zakupu"_s;
const QString Sprzedazy = u"listy_towarowe_sprzedazy"_s;

// The refusal a stock step throws for its save to show once the transaction has rolled back.
QString odmowa(const std::function<void()> &krok)
{
    try {
        krok();
    } catch (const OdmowaZapisu &o) {
        return o.tekst();
    }
    return QString();
}

struct StanPartii {
    const char *ilosc;
    const char *cenaN;
    const char *cenaB;
};

// ---- receipt --------------------------------------------------------------------------

struct PrzyjecieCase {
    int tryb;
    bool pytanieOCene;          // mode 1 asks before it takes the new price
    std::vector<StanPartii> po; // lots of the code after the receipt, by ID
};

class PrzyjecieWTrybie : public DbServiceTest, public ::testing::WithParamInterface<PrzyjecieCase> { };

// A lot of 10 at 2,00 net receives 30 at 4,00 net.
TEST_P(PrzyjecieWTrybie, IntoTheLotsOfTheMode)
{
    listaBezDokumentu();
    const PrzyjecieCase &c = GetParam();
    g().TrybMagazynu = c.tryb;
    dodajPartie(u"A1"_s, u"Towar A"_s, "10", "2.00");
    if (c.pytanieOCene) {
        ScriptedUi::expectText(u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s,
                               platform::ui::vbOK);
        ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, platform::ui::vbYes);
    }
    QList<PozycjaDokumentu> linie = {pozycja(u"Towar A"_s, u"A1"_s, "30", "4.00")};
    ASSERT_TRUE(serwer.PytajOCenyZakupu(linie)); // asked before the save's transaction
    const qint32 nr = serwer.TowaryZapiszListe(Zakupu, linie, QDate(2024, 2, 1), TypListyTowarowej::Zakup, false);
    EXPECT_EQ(nr, 1);

    const QList<Partia> lots = partie(u"A1"_s);
    ASSERT_EQ(lots.size(), qsizetype(c.po.size()));
    for (qsizetype i = 0; i < lots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lots[i].ilosc, kw(c.po[size_t(i)].ilosc));
        EXPECT_EQ(lots[i].cenaN, kw(c.po[size_t(i)].cenaN));
        EXPECT_EQ(lots[i].cenaB, kw(c.po[size_t(i)].cenaB));
        EXPECT_EQ(lots[i].calkowita, kw("40"));
    }
    EXPECT_EQ(lots.last().data, QDate(2024, 2, 1));
    // The line refers to the lot that took it.
    EXPECT_EQ(db->scalar(u"SELECT NR_TOWARU FROM listy_towarowe_zakupu"_s).toInt(), lots.last().id);
}

INSTANTIATE_TEST_SUITE_P(
    SzescTrybow, PrzyjecieWTrybie,
    ::testing::Values(PrzyjecieCase{1, true, {{"40", "4.00", "4.92"}}},
                      PrzyjecieCase{2, false, {{"10", "2.00", "2.46"}, {"30", "4.00", "4.92"}}},
                      // the modes that issue by purchase date keep a lot per purchase price
                      PrzyjecieCase{3, false, {{"10", "2.00", "2.46"}, {"30", "4.00", "4.92"}}},
                      // weighted average: (10 x 2,00 + 30 x 4,00) / 40 = 3,50; gross 3,50 + 0,805 -> 4,31
                      PrzyjecieCase{4, false, {{"40", "3.50", "4.305"}}},
                      PrzyjecieCase{5, false, {{"10", "2.00", "2.46"}, {"30", "4.00", "4.92"}}},
                      PrzyjecieCase{6, false, {{"10", "2.00", "2.46"}, {"30", "4.00", "4.92"}}}));

TEST_F(DbServiceTest, ReceiptOfANewCodeMakesALotWithItsStartingValues)
{
    listaBezDokumentu();
    g().TrybMagazynu = 2;
    dodajPartie(u"B1"_s, u"Towar B"_s, "5", "1.00", QDate(2024, 1, 1),
                2); // the same code elsewhere does not count
    PozycjaDokumentu p = pozycja(u"Towar B"_s, u"B1"_s, "7.5", "3.00", u"zw"_s);
    p.CENA_S[0] = kw("5.00");
    p.KOD_KRESKOWY = u"5901234123457"_s;
    ASSERT_NE(serwer.TowaryZapiszListe(Zakupu, {p}, QDate(2024, 5, 6), TypListyTowarowej::Zakup, false), 0);

    auto rs = db->query(u"SELECT * FROM towary WHERE indeks='B1' AND nr_magazynu=1"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(u"ILOSC"), kw("7.5"));
    EXPECT_EQ(rs.getCurrency(u"ILOSC_CALKOWITA"), kw("7.5"));
    EXPECT_EQ(rs.getCurrency(u"STAN_MAKSYMALNY"), kw("9999999"));
    EXPECT_EQ(rs.getString(u"RODZAJ_TOWARU"), u"H"_s);
    EXPECT_EQ(rs.getString(u"VAT_Z"), u"zw"_s);
    EXPECT_EQ(rs.getString(u"VAT_S"), u"zw"_s);
    EXPECT_EQ(rs.getDate(u"DATA_ZAKUPU"), QDate(2024, 5, 6));
    EXPECT_EQ(rs.getString(u"KOD_KRESKOWY"), u"5901234123457"_s);
    // "zw" has no VAT: both selling prices of the level are equal.
    EXPECT_EQ(rs.getCurrency(u"CENA_SN_1"), kw("5.00"));
    EXPECT_EQ(rs.getCurrency(u"CENA_SB_1"), kw("5.00"));
    EXPECT_EQ(partie(u"B1"_s, 2).first().calkowita, kw("5"));
}

TEST_F(DbServiceTest, ReceiptRefusesAnotherNameForTheSameCode)
{
    dodajPartie(u"A1"_s, u"Towar A"_s, "10", "2.00");
    EXPECT_EQ(odmowa([&] {
                  serwer.TowaryZapiszListe(Zakupu, {pozycja(u"towar a"_s, u"A1"_s, "1", "2.00")}, QDate(2024, 2, 1),
                                           TypListyTowarowej::Zakup, false);
              }),
              u"towar a-A1\r\nNie można wprowadzić takiego samego indeksu dla różnych nazw"_s);
    EXPECT_EQ(ile(Zakupu), 0);
}

// Mode 1 asks before the save whether a new price replaces the lot's; the receipt inside the
// save takes a new price only as agreed, and only while the lot holds the price asked about.
TEST_F(DbServiceTest, ModeOneTakesANewPriceOnlyAsAgreedBeforeTheSave)
{
    listaBezDokumentu();
    const qint32 lot = dodajPartie(u"A1"_s, u"Towar A"_s, "10", "12.50");
    const auto przyjmij = [&](const QList<PozycjaDokumentu> &linie) {
        return odmowa([&] {
            EXPECT_NE(serwer.TowaryZapiszListe(Zakupu, linie, QDate(2024, 2, 1), TypListyTowarowej::Zakup, false), 0);
        });
    };
    const QString inna = u"Towar A-A1\r\nNie można wprowadzić takiego samego indeksu dla różnych cen zakupu\r\n"
                         u"Cena zakupu tego towaru zmieniła się od sprawdzenia listy towarów. "
                         u"Dokument nie został zapisany."_s;

    // No: nothing to save, and a receipt without the consent is refused.
    QList<PozycjaDokumentu> linie = {pozycja(u"Towar A"_s, u"A1"_s, "1", "12.51")};
    ScriptedUi::expect(platform::ui::vbOK);
    ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, platform::ui::vbNo);
    EXPECT_FALSE(serwer.PytajOCenyZakupu(linie));
    EXPECT_EQ(przyjmij(linie), inna);

    // The same price however it was written is one price: no question.
    linie = {pozycja(u"Towar A"_s, u"A1"_s, "1", "12.5000")};
    EXPECT_TRUE(serwer.PytajOCenyZakupu(linie));
    EXPECT_EQ(przyjmij(linie), QString());
    EXPECT_EQ(partie(u"A1"_s).first().ilosc, kw("11"));

    // Yes, then another desk sets another price before the save: refused.
    linie = {pozycja(u"Towar A"_s, u"A1"_s, "1", "13.00")};
    ScriptedUi::expect(platform::ui::vbOK);
    ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, platform::ui::vbYes);
    EXPECT_TRUE(serwer.PytajOCenyZakupu(linie));
    db->execute(u"UPDATE towary SET CENA_ZAKUPU_N=? WHERE ID=?"_s, {QVariant::fromValue(kw("12.80")), lot});
    EXPECT_EQ(przyjmij(linie), inna);

    // Yes, and the price stays: the lot takes the new one.
    db->execute(u"UPDATE towary SET CENA_ZAKUPU_N=? WHERE ID=?"_s, {QVariant::fromValue(kw("12.50")), lot});
    EXPECT_EQ(przyjmij(linie), QString());
    EXPECT_EQ(partie(u"A1"_s).first().cenaN, kw("13.00"));
    EXPECT_EQ(partie(u"A1"_s).first().ilosc, kw("12"));
}

// Goods entered on their cards without a purchase price have no price for a receipt to differ
// from: mode 1 asks nothing and the lot takes the line's price, unless another desk gave the lot a
// price before the save.
TEST_F(DbServiceTest, ModeOneAsksNothingOfALotThatNeverHadAPrice)
{
    listaBezDokumentu();
    const struct {
        const char *indeks, *nazwaPartii, *cena;
    } cases[] = {{"A1", "Towar A1", "12.345"}, {"B1", "Towar B1", "4.567"}, {"C1", "", "3.333"}};
    QList<PozycjaDokumentu> linie;
    for (const auto &c : cases) {
        const QString indeks = QString::fromUtf8(c.indeks);
        dodajPartie(indeks, QString::fromUtf8(c.nazwaPartii), "0", "0");
        linie.append(pozycja(u"Towar "_s + indeks, indeks, "10", c.cena));
    }
    ASSERT_TRUE(serwer.PytajOCenyZakupu(linie)); // no box is expected
    ASSERT_NE(serwer.TowaryZapiszListe(Zakupu, linie, QDate(2024, 2, 1), TypListyTowarowej::Zakup, false), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.indeks);
        const QList<Partia> lots = partie(QString::fromUtf8(c.indeks));
        ASSERT_EQ(lots.size(), 1);
        EXPECT_EQ(lots.first().cenaN, kw(c.cena));
        EXPECT_EQ(lots.first().ilosc, kw("10"));
    }

    // A price given by another desk between the check and the save is not overwritten.
    const qint32 lot = dodajPartie(u"D1"_s, u"Towar D1"_s, "0", "0");
    linie = {pozycja(u"Towar D1"_s, u"D1"_s, "1", "5.00")};
    ASSERT_TRUE(serwer.PytajOCenyZakupu(linie));
    db->execute(u"UPDATE towary SET CENA_ZAKUPU_N=? WHERE ID=?"_s, {QVariant::fromValue(kw("4.80")), lot});
    EXPECT_NE(odmowa([&] {
                  serwer.TowaryZapiszListe(Zakupu, linie, QDate(2024, 2, 1), TypListyTowarowej::Zakup, false);
              }),
              QString());
    EXPECT_EQ(partie(u"D1"_s).first().cenaN, kw("4.80"));
}

TEST_F(DbServiceTest, FifoReceiptReusesTheLotOfTheSamePrice)
{
    listaBezDokumentu();
    g().TrybMagazynu = 2;
    dodajPartie(u"A1"_s, u"Towar A"_s, "1", "10");
    dodajPartie(u"A1"_s, u"Towar A"_s, "2", "12");
    for (const char *cena : {"10", "12", "11"})
        ASSERT_NE(serwer.TowaryZapiszListe(Zakupu, {pozycja(u"Towar A"_s, u"A1"_s, "5", cena)}, QDate(2024, 3, 1),
                                           TypListyTowarowej::Zakup, false),
                  0);
    const QList<Partia> lots = partie(u"A1"_s);
    ASSERT_EQ(lots.size(), 3);
    EXPECT_EQ(lots[0].ilosc, kw("6"));
    EXPECT_EQ(lots[1].ilosc, kw("7"));
    EXPECT_EQ(lots[2].ilosc, kw("5"));
    EXPECT_EQ(lots[2].cenaN, kw("11"));
    for (const Partia &l : lots)
        EXPECT_EQ(l.calkowita, kw("18"));
}

// FIFO: lots A at 10 and B at 12; a purchase at 12 (and the same gross price) goes into B as a
// receipt into a lot: B gains the quantity and the date of its latest receipt, and keeps its
// description, PLU, name, unit, rates and selling prices.
TEST_F(DbServiceTest, FifoReceiptAtThePriceOfALaterLotKeepsThatLotsData)
{
    listaBezDokumentu();
    g().TrybMagazynu = 2;
    dodajPartie(u"A1"_s, u"Towar A"_s, "1", "10", QDate(2024, 1, 1));
    const qint32 b = dodajPartie(u"A1"_s, u"Towar A"_s, "2", "12", QDate(2024, 2, 1), 1, u"kg"_s);
    db->execute(u"UPDATE towary SET OPIS=?, PLU=?, CENA_SN_1=?, CENA_SB_1=?, KOD_KRESKOWY=?, SWW=? WHERE ID=?"_s,
                {u"opis partii"_s, QVariant::fromValue(kw("77")), QVariant::fromValue(kw("15")),
                 QVariant::fromValue(kw("18.45")), u"5900000000001"_s, u"10.1"_s, b});
    const auto kolumny = [&] {
        QVariantList w;
        auto rs = db->query(u"SELECT OPIS, PLU, CENA_SN_1, CENA_SB_1, KOD_KRESKOWY, SWW, JM, VAT_S, NAZWA, "
                            u"CENA_ZAKUPU_N, CENA_ZAKUPU_B, STAN_MAKSYMALNY FROM towary WHERE ID=?"_s,
                            {b});
        for (int i = 0; i < rs.columnCount(); ++i)
            w.append(rs.value(i));
        return w;
    };
    const QVariantList przed = kolumny();
    PozycjaDokumentu p = pozycja(u"Towar A"_s, u"A1"_s, "5", "12");
    p.CENA_S[0] = kw("20");
    p.KOD_KRESKOWY = u"5900000000002"_s;
    ASSERT_NE(serwer.TowaryZapiszListe(Zakupu, {p}, QDate(2025, 7, 1), TypListyTowarowej::Zakup, false), 0);
    EXPECT_EQ(kolumny(), przed);
    const QList<Partia> lots = partie(u"A1"_s);
    ASSERT_EQ(lots.size(), 2);
    EXPECT_EQ(lots[1].ilosc, kw("7"));
    EXPECT_EQ(lots[1].calkowita, kw("8"));
    EXPECT_EQ(lots[1].data, QDate(2025, 7, 1));
    EXPECT_EQ(db->scalar(u"SELECT NR_TOWARU FROM listy_towarowe_zakupu"_s).toInt(), b);
}

TEST_F(DbServiceTest, AnOrderToASupplierMovesNoQuantityAndNoAveragePrice)
{
    listaBezDokumentu();
    g().TrybMagazynu = 4;
    dodajPartie(u"A1"_s, u"Towar A"_s, "10", "2.00");
    PozycjaDokumentu nowy = pozycja(u"Towar N"_s, u"N1"_s, "3", "9.00");
    nowy.CENA_S[0] = kw("20");
    ASSERT_NE(serwer.TowaryZapiszListe(u"LISTY_TOWAROWE_ZAMOWIENIA"_s,
                                       {pozycja(u"Towar A"_s, u"A1"_s, "30", "4.00"), nowy}, QDate(2024, 4, 1),
                                       TypListyTowarowej::ZamowienieDoDostawcy, true),
              0);
    const Partia a = partie(u"A1"_s).first();
    EXPECT_EQ(a.ilosc, kw("10"));
    EXPECT_EQ(a.calkowita, kw("10"));
    EXPECT_EQ(a.cenaN, kw("2.00"));
    EXPECT_EQ(a.data, QDate(2024, 1, 1)) << "an order does not move a lot in the issue order";
    const Partia n = partie(u"N1"_s).first();
    EXPECT_EQ(n.ilosc, Currency());
    EXPECT_EQ(n.calkowita, Currency());
    EXPECT_EQ(db->scalar(u"SELECT CENA_SN_1 FROM towary WHERE indeks='N1'"_s).value<Currency>(), Currency());
}

// An order to a supplier makes no lot beside the code's lots and changes none of their columns
// (prices, selling prices, date, description, quantity), in every warehouse mode and whether the
// order's price is the lot's or another: its line points at the code's lot.
struct ZamowienieCase {
    int tryb;
    const char *cenaZamowienia;
};

class ZamowienieWTrybie : public DbServiceTest, public ::testing::WithParamInterface<ZamowienieCase> {};

TEST_P(ZamowienieWTrybie, LeavesTheLotsThatHoldStockAsTheyWere)
{
    listaBezDokumentu();
    const ZamowienieCase c = GetParam();
    g().TrybMagazynu = c.tryb;
    const qint32 lot = dodajPartie(u"S1"_s, u"Śruba"_s, "10", "4.00");
    db->execute(u"UPDATE towary SET CENA_SN_1=?, CENA_SB_1=?, OPIS=? WHERE ID=?"_s,
                {QVariant::fromValue(kw("15")), QVariant::fromValue(kw("18.45")), u"opis partii"_s, lot});
    const auto wiersz = [this] {
        QStringList w;
        for (auto rs = db->query(u"SELECT * FROM towary ORDER BY ID"_s); !rs.eof(); rs.next())
            for (const QVariant &v : rs.values())
                w << v.toString();
        return w;
    };
    const QStringList przed = wiersz();
    const qint32 lista =
        serwer.TowaryZapiszListe(u"LISTY_TOWAROWE_ZAMOWIENIA"_s, {pozycja(u"Śruba"_s, u"S1"_s, "30", c.cenaZamowienia)},
                                 QDate(2024, 4, 1), TypListyTowarowej::ZamowienieDoDostawcy, true);
    ASSERT_NE(lista, 0);
    EXPECT_EQ(wiersz(), przed);
    EXPECT_EQ(db->scalar(u"SELECT NR_TOWARU FROM LISTY_TOWAROWE_ZAMOWIENIA WHERE NR_LISTY=?"_s, {lista}).toInt(), lot);
}

INSTANTIATE_TEST_SUITE_P(Tryby, ZamowienieWTrybie,
                         ::testing::Values(ZamowienieCase{1, "5.00"}, ZamowienieCase{1, "4.00"},
                                           ZamowienieCase{2, "5.00"}, ZamowienieCase{2, "4.00"},
                                           ZamowienieCase{3, "5.00"}, ZamowienieCase{3, "4.00"},
                                           ZamowienieCase{4, "5.00"}, ZamowienieCase{4, "4.00"},
                                           ZamowienieCase{5, "5.00"}, ZamowienieCase{5, "4.00"},
                                           ZamowienieCase{6, "5.00"}, ZamowienieCase{6, "4.00"}),
                         [](const auto &tc) {
                             return "Tryb" + std::to_string(tc.param.tryb) + "_cena"
                                 + std::string(tc.param.cenaZamowienia).substr(0, 1);
                         });

TEST_F(DbServiceTest, WeightedAverageOfAnEmptiedLotIsRefusedWithAMessage)
{
    suite_test::SkipCompanyFileCheck(u"a lot stored below zero with no total, for the refusal it meets"_s);
    g().TrybMagazynu = 4;
    dodajPartie(u"A1"_s, u"Towar A"_s, "-5", "2.00");
    EXPECT_TRUE(odmowa([&] {
                    serwer.TowaryZapiszListe(Zakupu, {pozycja(u"Towar A"_s, u"A1"_s, "5", "4.00")}, QDate(2024, 2, 1),
                                             TypListyTowarowej::Zakup, false);
                }).contains(u"Nie można obliczyć średniej ceny zakupu"_s));
}

// An averaged lot's prices are each the average of their own values: 1000 at 1,00 (gross 1,23) and
// 500 at 2,00 (2,46) give 1,3333 net and 1,64 gross, whichever price the company reckons from, so
// the lot is worth at gross what came into it.
TEST_F(DbServiceTest, AnAveragedLotsPricesAreEachTheAverageOfTheirOwnValues)
{
    listaBezDokumentu();
    suite_test::WaiveCompanyFileRule(u"links.pickup-lot"_s, u"each case clears the lots by hand for the next"_s);
    g().TrybMagazynu = 4;
    const struct {
        bool odNetto;
        const char *cenaN, *cenaB;
    } cases[] = {{true, "1.3333", "1.64"}, {false, "1.3333", "1.64"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.odNetto);
        g().CenyOdNetto = c.odNetto;
        db->execute(u"DELETE FROM towary"_s);
        dodajPartie(u"A1"_s, u"Towar A"_s, "1000", "1.00");
        ASSERT_GT(serwer.TowaryZapiszListe(Zakupu, {pozycja(u"Towar A"_s, u"A1"_s, "500", "2.00")}, QDate(2024, 2, 1),
                                           TypListyTowarowej::Zakup, false),
                  0);
        const Partia lot = partie(u"A1"_s).at(0);
        EXPECT_EQ(lot.ilosc, kw("1500"));
        EXPECT_EQ(lot.cenaN, kw(c.cenaN));
        EXPECT_EQ(lot.cenaB, kw(c.cenaB));
    }
}

// ---- issue and its return -----------------------------------------------------------------

struct WydanieCase {
    int tryb;
    std::vector<const char *> po; // quantities of lots L1, L2, L3 after issuing 7
    const char *koszt;            // purchase value of what was taken
    int pierwsza;                 // the lot the line refers to (0-based)
};

class WydanieWTrybie : public DbServiceTest, public ::testing::WithParamInterface<WydanieCase> { };

// L1 and L2 bought the same day (L1 first), L3 later; 5 each at 1, 2 and 3 net.
TEST_P(WydanieWTrybie, TakesTheLotsInTheOrderOfTheModeAndReturnsThemBack)
{
    listaBezDokumentu();
    const WydanieCase &c = GetParam();
    g().TrybMagazynu = c.tryb;
    const bool jednaPartia = c.po.size() == 1; // modes 1 and 4 keep one lot per code
    QList<qint32> ids = {dodajPartie(u"X"_s, u"Towar X"_s, jednaPartia ? "15" : "5", "1", QDate(2024, 1, 1))};
    if (!jednaPartia) {
        ids.append(dodajPartie(u"X"_s, u"Towar X"_s, "5", "2", QDate(2024, 1, 1)));
        ids.append(dodajPartie(u"X"_s, u"Towar X"_s, "5", "3", QDate(2024, 3, 1)));
    }
    ASSERT_EQ(serwer.TowaryZapiszListe(Sprzedazy, {pozycja(u"Grid name"_s, u"X"_s, "7", "10")}, QDate(),
                                       TypListyTowarowej::Sprzedaz, false),
              1);
    QList<Partia> lots = partie(u"X"_s);
    for (qsizetype i = 0; i < lots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lots[i].ilosc, kw(c.po[size_t(i)]));
        EXPECT_EQ(lots[i].calkowita, kw("8"));
    }
    auto rs = db->query(u"SELECT NR_TOWARU,NAZWA,JM,WARTOSC_CENA_ZAKUPU_N FROM listy_towarowe_sprzedazy"_s);
    EXPECT_EQ(rs.getInt(0), ids[c.pierwsza]);
    EXPECT_EQ(rs.getString(1), u"Towar X"_s); // the lot's name, not the grid's
    EXPECT_EQ(rs.getString(2), u"szt"_s);
    EXPECT_EQ(rs.getCurrency(3), kw(c.koszt));
    rs = {};

    serwer.TowarZwrotRozchodu(ids[0], kw("7"));
    lots = partie(u"X"_s);
    for (qsizetype i = 0; i < lots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lots[i].ilosc, jednaPartia ? kw("15") : kw("5"));
        EXPECT_EQ(lots[i].prog, Currency());
        EXPECT_EQ(lots[i].calkowita, kw("15"));
    }
}

INSTANTIATE_TEST_SUITE_P(SzescTrybow, WydanieWTrybie,
                         ::testing::Values(WydanieCase{1, {"8"}, "7", 0},            //
                                           WydanieCase{2, {"0", "3", "5"}, "9", 0},  // oldest, ties by ID
                                           WydanieCase{3, {"5", "3", "0"}, "19", 2}, // newest, ties by ID down
                                           WydanieCase{4, {"8"}, "7", 0},            //
                                           WydanieCase{5, {"0", "3", "5"}, "9", 0},  //
                                           WydanieCase{6, {"5", "3", "0"}, "19", 2}));

TEST_F(DbServiceTest, AShortIssueLeavesTheLastLotBelowZero)
{
    listaBezDokumentu();
    zgodaNaStanPonizejZera();
    g().TrybMagazynu = 2;
    dodajPartie(u"X"_s, u"Towar X"_s, "5", "1", QDate(2024, 1, 1));
    dodajPartie(u"X"_s, u"Towar X"_s, "5", "2", QDate(2024, 2, 1));
    ASSERT_NE(serwer.TowaryZapiszListe(Sprzedazy, {pozycja(u"Towar X"_s, u"X"_s, "12.5", "10")}, QDate(),
                                       TypListyTowarowej::Sprzedaz, false),
              0);
    const QList<Partia> lots = partie(u"X"_s);
    EXPECT_EQ(lots[0].ilosc, Currency());
    EXPECT_EQ(lots[1].ilosc, kw("-2.5"));
    EXPECT_EQ(lots[1].prog, kw("7.5"));
    EXPECT_EQ(lots[1].calkowita, kw("-2.5"));
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC_CENA_ZAKUPU_N FROM listy_towarowe_sprzedazy"_s).value<Currency>(),
              kw("20"));
}

TEST_F(DbServiceTest, AnIssueOfACodeWithoutALotIsRefused)
{
    dodajPartie(u"X"_s, u"Towar X"_s, "5", "1", QDate(2024, 1, 1), 2);
    for (int typ : {TypListyTowarowej::Sprzedaz, TypListyTowarowej::ZamowienieOdOdbiorcy})
        EXPECT_EQ(
            serwer.TowaryZapiszListe(Sprzedazy, {pozycja(u"Towar X"_s, u"X"_s, "1", "10")}, QDate(), typ, true),
            0);
}

TEST_F(DbServiceTest, AReturnAboveWhatWasIssuedIsAnErrorThatRollsBack)
{
    g().TrybMagazynu = 2;
    const qint32 a = dodajPartie(u"X"_s, u"Towar X"_s, "5", "1", QDate(2024, 1, 1));
    dodajPartie(u"X"_s, u"Towar X"_s, "5", "2", QDate(2024, 2, 1));
    for (const Partia &l : partie(u"X"_s))
        wydanoWczesniej(l.id, "4");
    {
        platform::db::Transaction t(*db);
        EXPECT_EQ(odmowa([&] { serwer.TowarZwrotRozchodu(a, kw("9")); }),
                  u"Przekroczenie progu zwrotu. Nastąpi bład stanu magazynowego"_s);
    }
    for (const Partia &l : partie(u"X"_s)) {
        EXPECT_EQ(l.ilosc, kw("5"));
        EXPECT_EQ(l.prog, kw("4"));
    }
    // Exactly what can come back: 4 and 4, no message.
    serwer.TowarZwrotRozchodu(a, kw("8"));
    for (const Partia &l : partie(u"X"_s)) {
        EXPECT_EQ(l.ilosc, kw("9"));
        EXPECT_EQ(l.prog, Currency());
        EXPECT_EQ(l.calkowita, kw("18"));
    }
}

struct PojedynczaCase {
    int tryb;
    const char *przyjecie, *wydanie; // single receipt into L1, single issue, then the totals
    const char *l1, *l2, *suma;
};

class PojedynczeRuchy : public DbServiceTest, public ::testing::WithParamInterface<PojedynczaCase> { };

TEST_P(PojedynczeRuchy, KeepEveryLotOfTheCodeOnTheSameTotal)
{
    zgodaNaStanPonizejZera();
    const PojedynczaCase &c = GetParam();
    g().TrybMagazynu = c.tryb;
    const qint32 l1 = dodajPartie(u"X"_s, u"Towar X"_s, "5", "1", QDate(2024, 1, 1));
    dodajPartie(u"X"_s, u"Towar X"_s, "3", "2", QDate(2024, 2, 1));
    serwer.TowarPrzychod(l1, kw(c.przyjecie));
    serwer.TowarRozchod(l1, kw(c.wydanie));
    const QList<Partia> lots = partie(u"X"_s);
    EXPECT_EQ(lots[0].ilosc, kw(c.l1));
    EXPECT_EQ(lots[1].ilosc, kw(c.l2));
    for (const Partia &l : lots)
        EXPECT_EQ(l.calkowita, kw(c.suma));
    serwer.TowarZwrotPrzychodu(l1, kw("1"));
    for (const Partia &l : partie(u"X"_s))
        EXPECT_EQ(l.calkowita, kw(c.suma) - kw("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Tryby, PojedynczeRuchy,
    ::testing::Values(PojedynczaCase{2, "2", "9", "0", "1", "1"},    // oldest lot empties first
                      PojedynczaCase{3, "2", "4", "6", "0", "6"},    // newest lot first
                      PojedynczaCase{2, "0", "10", "0", "-2", "-2"}, // the last lot takes the rest
                      // modes that keep one lot per code, holding two after a move
                      PojedynczaCase{1, "2", "9", "0", "1", "1"}, PojedynczaCase{4, "2", "9", "0", "1", "1"}));

// Modes 1 and 4 keep one lot per code as far as receipts go; a code may still hold two lots
// (one came by a move). Whatever path receives goods, every lot of the code ends up holding the
// code's total.
struct PrzyjecieDrogaCase {
    int tryb;
    const char *droga;
};

class PrzyjecieKazdaDroga : public DbServiceTest, public ::testing::WithParamInterface<PrzyjecieDrogaCase> { };

TEST_P(PrzyjecieKazdaDroga, LeavesTheTotalOnEveryLotOfTheCode)
{
    listaBezDokumentu();
    const PrzyjecieDrogaCase &c = GetParam();
    g().TrybMagazynu = c.tryb;
    const qint32 l1 = dodajPartie(u"X"_s, u"Towar X"_s, "5", "1", QDate(2024, 1, 1));
    dodajPartie(u"X"_s, u"Towar X"_s, "3", "1", QDate(2024, 2, 1));
    for (const Partia &l : partie(u"X"_s))
        wydanoWczesniej(l.id, "2");
    const QString droga = QString::fromLatin1(c.droga);
    if (droga == u"lista"_s)
        ASSERT_NE(serwer.TowaryZapiszListe(Zakupu, {pozycja(u"Towar X"_s, u"X"_s, "2", "1")}, QDate(2024, 3, 1),
                                           TypListyTowarowej::Zakup, false),
                  0);
    else if (droga == u"pojedyncze"_s)
        serwer.TowarPrzychod(l1, kw("2"));
    else if (droga == u"zwrot wydania"_s)
        serwer.TowarZwrotRozchodu(l1, kw("2"));
    const QList<Partia> lots = partie(u"X"_s);
    ASSERT_EQ(lots.size(), 2);
    EXPECT_EQ(lots[0].ilosc + lots[1].ilosc, kw("10"));
    for (const Partia &l : lots)
        EXPECT_EQ(l.calkowita, kw("10"));

    serwer.TowarZwrotPrzychodu(l1, kw("4")); // a receipt taken back
    for (const Partia &l : partie(u"X"_s))
        EXPECT_EQ(l.calkowita, kw("6"));
}

INSTANTIATE_TEST_SUITE_P(Tryby, PrzyjecieKazdaDroga,
                         ::testing::Values(PrzyjecieDrogaCase{1, "lista"}, PrzyjecieDrogaCase{1, "pojedyncze"},
                                           PrzyjecieDrogaCase{1, "zwrot wydania"}, PrzyjecieDrogaCase{4, "lista"},
                                           PrzyjecieDrogaCase{4, "pojedyncze"},
                                           PrzyjecieDrogaCase{4, "zwrot wydania"}),
                         [](const ::testing::TestParamInfo<PrzyjecieDrogaCase> &i) {
                             std::string s = "Tryb" + std::to_string(i.param.tryb) + "_" + i.param.droga;
                             std::replace(s.begin(), s.end(), ' ', '_');
                             return s;
                         });

TEST_F(DbServiceTest, ASingleIssueOfNothingIsRefused)
{
    const qint32 l1 = dodajPartie(u"X"_s, u"Towar X"_s, "5", "1");
    EXPECT_THROW(serwer.TowarRozchod(l1, Currency()), StockError);
    EXPECT_TRUE(odmowa([&] { serwer.TowarRozchod(l1, Currency()); }).contains(u"musi być większa od zera"_s));
}

// ---- stock total --------------------------------------------------------------------------

TEST_F(DbServiceTest, StockTotalIsTheSumOfTheLotsOfTheCurrentWarehouse)
{
    dodajPartie(u"X"_s, u"Towar X"_s, "5", "1");
    dodajPartie(u"X"_s, u"Towar X"_s, "3", "1");
    dodajPartie(u"X"_s, u"Towar X"_s, "4", "1", QDate(2024, 1, 1), 2);
    // The caller edits the first lot from 5 down to 2.
    EXPECT_EQ(serwer.UpdateIloscCalkowita(u"X"_s, kw("-3")), kw("5"));
    for (const Partia &l : partie(u"X"_s))
        EXPECT_EQ(l.calkowita, kw("5"));
    EXPECT_EQ(partie(u"X"_s, 2).first().calkowita, kw("4"));
    EXPECT_EQ(serwer.UpdateIloscCalkowita(u"X"_s, Currency()), kw("8"));
    EXPECT_EQ(serwer.UpdateIloscCalkowita(u"BRAK"_s, kw("2.5")), kw("2.5"));
}

// ---- item lists ---------------------------------------------------------------------------

TEST_F(DbServiceTest, ListNumbersFollowTheLargestOfTheTable)
{
    listaBezDokumentu();
    dodajPartie(u"X"_s, u"Towar X"_s, "500", "1");
    PozycjaDokumentu pusta;
    EXPECT_EQ(serwer.TowaryZapiszListe(Sprzedazy, {pusta, pusta}, QDate(), TypListyTowarowej::Sprzedaz, false), 1);
    db->execute(u"INSERT INTO listy_towarowe_sprzedazy (NR_LISTY) VALUES (41)"_s);
    // No fixed limit on the number of lines.
    QList<PozycjaDokumentu> duzo(250, pozycja(u"Towar X"_s, u"X"_s, "1", "2"));
    duzo[3] = pusta;
    EXPECT_EQ(serwer.TowaryZapiszListe(Sprzedazy, duzo, QDate(), TypListyTowarowej::Sprzedaz, false), 42);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM listy_towarowe_sprzedazy WHERE NR_LISTY=42"_s).toInt(), 249);
    EXPECT_EQ(partie(u"X"_s).first().ilosc, kw("251"));
}

TEST_F(DbServiceTest, SalesLinesKeepServicesPricesAndTheExportValue)
{
    listaBezDokumentu();
    dodajPartie(u"X"_s, u"Towar X"_s, "10", "4");
    db->insert(u"uslugi"_s, {{u"INDEKS"_s, u"U1"_s}, {u"NAZWA"_s, u"Montaż"_s}});
    PozycjaDokumentu usluga = pozycja(u"Montaż u klienta"_s, u"U1"_s, "1", "100");
    usluga.USLUGA_JEST = true;
    usluga.JM = u"usł."_s;
    PozycjaDokumentu towar = pozycja(u"Towar X"_s, u"X"_s, "2", "10");
    towar.RABAT = kw("5");
    ASSERT_EQ(
        serwer.TowaryZapiszListe(Sprzedazy, {usluga, towar}, QDate(), TypListyTowarowej::Sprzedaz, false, true),
        1);
    auto rs = db->query(u"SELECT * FROM listy_towarowe_sprzedazy ORDER BY ID"_s);
    EXPECT_TRUE(rs.getBool(u"USLUGA_JEST"));
    EXPECT_EQ(rs.getString(u"USLUGA_nazwa"), u"Montaż u klienta"_s);
    EXPECT_EQ(rs.getString(u"JM"), u"usł."_s);
    EXPECT_TRUE(rs.isNull(u"NAZWA"));
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_CENA_ZAKUPU_N"), Currency());
    rs.next();
    EXPECT_FALSE(rs.getBool(u"USLUGA_JEST"));
    EXPECT_EQ(rs.getCurrency(u"VAT_WARTOSC"), kw("2.30"));
    EXPECT_EQ(rs.getCurrency(u"W_CENA_SPRZEDAZY_B"), kw("20")); // export: the net value
    EXPECT_EQ(rs.getCurrency(u"RABAT"), kw("5"));
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_CENA_ZAKUPU_N"), kw("8"));
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_CENA_ZAKUPU_B"), kw("9.84"));
    EXPECT_EQ(rs.getInt(u"NA_MAGAZYN"), 1);
}

TEST_F(DbServiceTest, AUnitLongerThanTheLinesColumnIsRefused)
{
    dodajPartie(u"X"_s, u"Towar X"_s, "10", "4", QDate(2024, 1, 1), 1, u"opakowanie"_s);
    {
        platform::db::Transaction t(*db); // the save's own, rolled back by the refusal
        EXPECT_TRUE(odmowa([&] {
                        serwer.TowaryZapiszListe(Sprzedazy, {pozycja(u"Towar X"_s, u"X"_s, "1", "10")}, QDate(),
                                                 TypListyTowarowej::Sprzedaz, false);
                    }).endsWith(u"Jednostka miary \"opakowanie\" jest dłuższa niż 6 znaków."_s));
    }
    EXPECT_EQ(ile(Sprzedazy), 0);
    EXPECT_EQ(partie(u"X"_s).front().ilosc, kw("10"));
}

TEST_F(DbServiceTest, ApostrophesInCodesAndNamesAreOrdinaryText)
{
    listaBezDokumentu();
    g().TrybMagazynu = 2;
    const QString kod = u"O'1' OR '1'='1"_s;
    const QString nazwa = u"Kawa 'Mocna'"_s;
    const qint64 przed = ile(u"towary"_s);
    ASSERT_NE(serwer.TowaryZapiszListe(Zakupu, {pozycja(nazwa, kod, "3", "5")}, QDate(2024, 1, 1),
                                       TypListyTowarowej::Zakup, false),
              0);
    ASSERT_NE(serwer.TowaryZapiszListe(Sprzedazy, {pozycja(nazwa, kod, "1", "9")}, QDate(),
                                       TypListyTowarowej::Sprzedaz, false),
              0);
    const QList<Partia> lots = partie(kod);
    ASSERT_EQ(lots.size(), 1);
    EXPECT_EQ(lots[0].nazwa, nazwa);
    EXPECT_EQ(lots[0].ilosc, kw("2"));
    EXPECT_EQ(ile(u"towary"_s), przed + 1);
}

} // namespace

// Every move of a lot is recorded beside it as it is made, so that what the lot holds and what it
// may take back follow from its records after each: a receipt into a new lot and into the lot of
// its code, a sale, its goods given back, a receipt taken back with its line and received again,
// a single issue and its return, a single receipt and its taking back.
TEST_F(DbServiceTest, EveryMoveOfALotLeavesItWhatItsRecordsSay)
{
    listaBezDokumentu();
    g().TrybMagazynu = 1;
    // the line a list of one line of X stored (0: refused)
    const auto linia = [&](const QString &lista, const char *ilosc, const char *cena, QDate data, int typ) {
        const qint32 nr =
            serwer.TowaryZapiszListe(lista, {pozycja(u"Towar X"_s, u"X"_s, ilosc, cena)}, data, typ, false);
        return db->scalar(u"SELECT MAX(ID) FROM %1 WHERE NR_LISTY=?"_s.arg(lista), {nr}).toInt();
    };
    qint32 zakup = 0, sprzedaz = 0;
    const auto przyjeta = [&] {
        cDatabaseServer::PrzyjetaLinia l;
        l.partia = partie(u"X"_s).front().id;
        l.ilosc = test::kw("3");
        l.cenaN = test::kw("2");
        l.cenaB = test::kw("2.46");
        l.lista = Zakupu.toUpper();
        l.linia = zakup;
        return l;
    };
    const std::pair<const char *, std::function<void()>> kroki[] = {
        {"a purchase into a new lot",
         [&] { ASSERT_NE(linia(Zakupu, "5", "2", QDate(2024, 2, 1), TypListyTowarowej::Zakup), 0); }},
        {"a purchase into the lot of its code",
         [&] {
             zakup = linia(Zakupu, "3", "2", QDate(2024, 2, 2), TypListyTowarowej::Zakup);
             ASSERT_NE(zakup, 0);
         }},
        {"a sale",
         [&] {
             sprzedaz = linia(Sprzedazy, "6", "5", QDate(2024, 2, 3), TypListyTowarowej::Sprzedaz);
             ASSERT_NE(sprzedaz, 0);
         }},
        {"the sale's goods given back",
         [&] {
             cDatabaseServer::WydanaLinia w;
             w.lista = Sprzedazy;
             w.linia = sprzedaz;
             w.ilosc = test::kw("6");
             ASSERT_TRUE(serwer.ZwrotWydania(w));
             EXPECT_FALSE(serwer.ZwrotWydania(w)) << "what went back comes back no more";
         }},
        {"a receipt taken back with its line",
         [&] {
             const cDatabaseServer::PrzyjetaLinia l = przyjeta();
             serwer.TowarZwrotPrzychodu(l.partia, l.ilosc, &l);
         }},
        {"the receipt received again", [&] {
             const cDatabaseServer::PrzyjetaLinia l = przyjeta();
             serwer.TowarPrzychod(l.partia, l.ilosc, &l);
         }},
        {"a single issue and its return",
         [&] {
             serwer.TowarRozchod(partie(u"X"_s).front().id, test::kw("2"));
             serwer.TowarZwrotRozchodu(partie(u"X"_s).front().id, test::kw("1"));
         }},
        {"a single receipt and its taking back",
         [&] {
             serwer.TowarPrzychod(partie(u"X"_s).front().id, test::kw("4"));
             serwer.TowarZwrotPrzychodu(partie(u"X"_s).front().id, test::kw("3"));
         }},
    };
    for (const auto &[krok, ruch] : kroki) {
        SCOPED_TRACE(krok);
        ruch();
        QStringList stock;
        for (const QString &line : suite_test::CheckCompanyDatabase(*db, {.pending = true}))
            if (line.startsWith(u"stock."_s) || line.startsWith(u"links.pickup"_s))
                stock << line;
        EXPECT_TRUE(stock.isEmpty()) << stock.join(u'\n').toStdString();
    }
    const QList<Partia> lots = partie(u"X"_s);
    ASSERT_EQ(lots.size(), 1);
    EXPECT_EQ(lots.front().ilosc, test::kw("8") - test::kw("2") + test::kw("1") + test::kw("4") - test::kw("3"));
    EXPECT_EQ(lots.front().prog, test::kw("1"));
}
