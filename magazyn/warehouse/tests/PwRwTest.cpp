// Internal receipts and issues: the line computation, the number, and the save with its stock
// effect, change and failures.

#include "WarehouseFixture.h"

#include "magazyn/core/LotRecords.h"
#include "magazyn/masterdata/HistoriaTowaru.h"
#include "magazyn/warehouse/PwRw.h"

#include "platform/text/PolishFormat.h"
#include "tests/support/CompanyFileCheck.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

using namespace magazynowe;

TEST(LiniaTest, ComputesFromThePriceOfItsDirection)
{
    struct Case {
        int kierunek;
        const char *ilosc, *cena, *stawka;
        const char *netto, *brutto, *wNetto, *wVat, *wBrutto;
    } cases[] = {
        {OdNetto, "2", "10.00", "23", "10.00", "12.30", "20.00", "4.60", "24.60"},
        {OdBrutto, "3", "12.30", "23", "10.00", "12.30", "30.00", "6.90", "36.90"},
        {OdNetto, "1", "0.50", "23", "0.50", "0.615", "0.50", "0.115", "0.615"}, // 0,50 x 1,23, not 0,50 + 0,12
        {OdNetto, "4", "5.00", "zw", "5.00", "5.00", "20.00", "0", "20.00"},
        {OdNetto, "2.5", "1.01", "8", "1.01", "1.0908", "2.525", "0.202", "2.727"}, // values keep four places
    };
    for (const Case &c : cases) {
        PozycjaDokumentu p;
        p.ILOSC = kw(c.ilosc);
        p.VAT_STAWKA = QString::fromLatin1(c.stawka);
        (c.kierunek == OdNetto ? p.CENA_N : p.CENA_B) = kw(c.cena);
        PrzeliczLinie(p, c.kierunek);
        SCOPED_TRACE(c.cena);
        EXPECT_EQ(p.CENA_N, kw(c.netto));
        EXPECT_EQ(p.CENA_B, kw(c.brutto));
        EXPECT_EQ(p.W_CENA_N, kw(c.wNetto));
        EXPECT_EQ(p.W_VAT_WARTOSC, kw(c.wVat));
        EXPECT_EQ(p.W_CENA_B, kw(c.wBrutto));
    }
}

TEST(LiniaTest, FirstValueEditChoosesTheDirectionAndPriceEditsSwitchIt)
{
    struct Case {
        int przed, kolumna;
        bool cenyOdNetto;
        int po;
    } cases[] = {
        {Niewybrany, 2, true, OdNetto}, {Niewybrany, 5, false, OdBrutto}, {OdBrutto, 2, true, OdBrutto},
        {OdNetto, 6, true, OdBrutto},   {OdBrutto, 4, false, OdNetto},    {Niewybrany, 3, true, Niewybrany},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KierunekPoEdycji(c.przed, c.kolumna, c.cenyOdNetto), c.po) << c.kolumna;
}

TEST(LiniaTest, NumberLabelCarriesTheSuffixAndTheYear)
{
    struct Case {
        const char *sufiks;
        QDate data;
        const char *pelny;
    } cases[] = {{"", QDate(2024, 5, 1), "15/24"}, {"A", QDate(2024, 5, 1), "15/A/24"},
                 {"M2", QDate(2009, 1, 1), "15/M2/09"}};
    for (const Case &c : cases)
        EXPECT_EQ(pwrw::PelnyNumer(u"15"_s, pwrw::EtykietaNumeru(QString::fromLatin1(c.sufiks), c.data)),
                  QString::fromLatin1(c.pelny));
    EXPECT_EQ(pwrw::EtykietaPoDacie(u"A/24"_s, QDate(2025, 3, 3)), u"A/25"_s);
}

class PwRwTest : public WarehouseTest {
protected:
    pwrw::DokumentWewnetrzny dokument(const QString &rodzaj, QList<PozycjaDokumentu> linie, const char *numer = "5",
                                      QDate data = QDate(QDate::currentDate().year(), 6, 1))
    {
        pwrw::DokumentWewnetrzny d;
        d.RODZAJ = rodzaj;
        d.NAZWA = rodzaj == u"PW"_s ? u"Przyjęcie"_s : u"Wydanie"_s;
        d.numer = QString::fromLatin1(numer);
        d.etykieta = pwrw::EtykietaNumeru(QString(), data);
        d.data = data.toString(u"dd-MM-yyyy"_s);
        d.Pozycje = std::move(linie);
        return d;
    }
};

struct TrybCase {
    int tryb;
    const char *pierwsza, *druga; // quantity left in the older and the newer lot after the issue
};

class RwTrybTest : public PwRwTest, public ::testing::WithParamInterface<TrybCase> {};

TEST_P(RwTrybTest, IssueTakesTheLotsInTheModesOrderAndItsDeletionPutsThemBack)
{
    g().TrybMagazynu = GetParam().tryb;
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "5", "1.00", QDate(2024, 1, 1));
    const qint32 b = dodajPartie(u"K1"_s, u"Klej"_s, "5", "1.00", QDate(2024, 2, 1));
    const QList<Partia> przed = partie(u"K1"_s);

    const qint32 id = pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "7", "1.00")}), 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(lot(a).first, kw(GetParam().pierwsza));
    EXPECT_EQ(lot(b).first, kw(GetParam().druga));
    EXPECT_EQ(lot(a).second + lot(b).second, kw("7"));
    EXPECT_EQ(calkowita(a), kw("3"));
    EXPECT_EQ(calkowita(b), kw("3"));
    auto h = db->query(u"SELECT RODZAJ, NUMER, NR_ROZSZERZENIE, WARTOSC_NETTO, NR_MAGAZYNU, LISTA_TOWAROWA FROM "
                       u"dok_mag_wew WHERE id=?"_s,
                       {id});
    EXPECT_EQ(h.getString(0), u"RW"_s);
    EXPECT_EQ(h.getInt(1), 5);
    EXPECT_EQ(h.getString(2), u"5/"_s + QDate::currentDate().toString(u"yy"_s));
    EXPECT_EQ(h.getCurrency(3), kw("7"));
    EXPECT_EQ(h.getInt(4), 1);
    EXPECT_EQ(db->query(u"SELECT SUM(ILOSC) FROM lista_towarowa_mag_wew WHERE nr_listy=?"_s, {h.getInt(5)})
                  .getCurrency(0),
              kw("7"));
    EXPECT_EQ(g().Liczniki.NumerRW, 6);

    ASSERT_TRUE(basDokumenty::UsunDokMagWew(id));
    const QList<Partia> po = partie(u"K1"_s);
    ASSERT_EQ(po.size(), przed.size());
    for (qsizetype i = 0; i < po.size(); ++i) {
        EXPECT_EQ(po[i].ilosc, przed[i].ilosc);
        EXPECT_EQ(po[i].prog, przed[i].prog);
        EXPECT_EQ(po[i].calkowita, przed[i].calkowita);
    }
}

INSTANTIATE_TEST_SUITE_P(Tryby, RwTrybTest, ::testing::Values(TrybCase{2, "0", "3"}, TrybCase{3, "3", "0"}));

// FIFO: A 10 at 1,00 (older), B 10 at 2,00. An RW of 12 takes A's 10 and 2 of B: it stores the
// 14,00 that left the stock, not the editor's 12 x 2,00. A second RW takes B's other 8. The first
// RW deleted gives its 10 and 2 back to A and B, not 12 to B, whose returnable is larger.
TEST_F(PwRwTest, AnIssueOverTwoLotsStoresWhatItTookAndItsDeletionGivesItBackThere)
{
    g().TrybMagazynu = 2;
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00", QDate(2024, 1, 1));
    const qint32 b = dodajPartie(u"K1"_s, u"Klej"_s, "10", "2.00", QDate(2024, 2, 1));
    const qint32 rw = pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "12", "2.00")}), 0);
    ASSERT_GT(rw, 0);
    auto h = db->query(u"SELECT d.WARTOSC_NETTO, l.W_CENA_ZAKUPU_N, l.W_CENA_ZAKUPU_B, l.CENA_ZAKUPU_N FROM "
                       u"dok_mag_wew d JOIN lista_towarowa_mag_wew l ON l.NR_LISTY=d.LISTA_TOWAROWA WHERE d.ID=?"_s,
                       {rw});
    EXPECT_EQ(h.getCurrency(0), kw("14"));
    EXPECT_EQ(h.getCurrency(1), kw("14"));
    EXPECT_EQ(h.getCurrency(2), kw("17.22")); // 10 x 1,23 + 2 x 2,46
    EXPECT_EQ(h.getCurrency(3), kw("1.1667"));
    h = {};
    ASSERT_GT(pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "8", "2.00")}, "6"), 0), 0);
    ASSERT_EQ(lot(a).first + lot(b).first, kw("0"));

    ASSERT_TRUE(basDokumenty::UsunDokMagWew(rw));

    EXPECT_EQ(lot(a), std::make_pair(kw("10"), kw("0")));
    EXPECT_EQ(lot(b), std::make_pair(kw("2"), kw("8")));
    EXPECT_EQ(calkowita(a), kw("12"));
    EXPECT_EQ(calkowita(b), kw("12"));
}

// An issue is worth what left its lots, each value the takings' quantity x the lots' prices rounded
// once to the grosz: RW 4,5 of a lot at 6,6611 is 29,97495, stored 29,97 (never 29,9750 and then
// 29,98); in a company that reckons from gross prices, RW 82 of a lot at 5,0407 net and 6,20 gross
// is 413,34 net and 508,40 gross, what the lot loses (never 413,3374 x 1,23 = 508,41).
TEST_F(PwRwTest, AnIssueIsWorthWhatLeftItsLotsRoundedOnce)
{
    const struct {
        bool odNetto;
        const char *ilosc, *netto, *brutto;
        const char *wn, *wb;
    } cases[] = {{true, "4.5", "6.6611", "8.1932", "29.97", "36.87"},
                 {false, "82", "5.0407", "6.20", "413.34", "508.40"}};
    int numer = 70;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ilosc);
        g().CenyOdNetto = c.odNetto;
        const QString kod = u"W%1"_s.arg(numer);
        const qint32 lot = dodajPartie(kod, u"Wkręt"_s, "100", c.netto);
        db->execute(u"UPDATE towary SET CENA_ZAKUPU_B=? WHERE ID=?"_s, {QVariant::fromValue(kw(c.brutto)), lot});
        db->execute(u"UPDATE POBRANIA_PARTII SET CENA_N=?, CENA_B=? WHERE NR_TOWARU=?"_s,
                    {QVariant::fromValue(kw(c.netto)), QVariant::fromValue(kw(c.brutto)), lot});
        const qint32 rw = pwrw::Zapisz(
            dokument(u"RW"_s, {liniaWewnetrzna(u"Wkręt"_s, kod, c.ilosc, c.netto)}, QByteArray::number(++numer).constData()),
            0);
        ASSERT_GT(rw, 0);
        auto h = db->query(u"SELECT d.WARTOSC_NETTO, l.W_CENA_ZAKUPU_N, l.W_CENA_ZAKUPU_B FROM dok_mag_wew d JOIN "
                           u"lista_towarowa_mag_wew l ON l.NR_LISTY=d.LISTA_TOWAROWA WHERE d.ID=?"_s,
                           {rw});
        EXPECT_EQ(h.getCurrency(0), kw(c.wn));
        EXPECT_EQ(h.getCurrency(1), kw(c.wn));
        EXPECT_EQ(h.getCurrency(2), kw(c.wb));
    }
    EXPECT_EQ(suite_test::CheckCompanyDatabase(*db), QStringList());
}

TEST_F(PwRwTest, ReceiptOfNewGoodsWithQuotesAndPolishLettersMakesTheirLot)
{
    const QString nazwa = u"Żółć 'extra'"_s, indeks = u"Ż'1"_s;
    const qint32 id = pwrw::Zapisz(dokument(u"PW"_s, {liniaWewnetrzna(nazwa, indeks, "4", "2.50")}), 0);
    ASSERT_GT(id, 0);
    const QList<Partia> p = partie(indeks);
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].nazwa, nazwa);
    EXPECT_EQ(p[0].ilosc, kw("4"));
    EXPECT_EQ(g().Liczniki.NumerPW, 6);

    ASSERT_GT(pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(nazwa, indeks, "1", "2.50")}, "9"), 0), 0);
    EXPECT_EQ(partie(indeks)[0].ilosc, kw("3"));
    EXPECT_EQ(g().Liczniki.NumerRW, 10);
    const std::optional<pwrw::DokumentWewnetrzny> shown = pwrw::Wczytaj(id);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Pozycje.value(0).NAZWA, nazwa);
    EXPECT_EQ(shown->Pozycje.value(0).W_CENA_N, kw("10"));
}

TEST_F(PwRwTest, RefusedIssuesChangeNothing)
{
    dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    struct Case {
        const char *ilosc, *komunikat;
    } cases[] = {{"10.01", "Brak wystarczającej ilości w magazynie"},
                 {"0", "Ilość musi być większa od zera"},
                 {"-2", "Ilość musi być większa od zera"}};
    const QString przed = stan();
    for (const Case &c : cases) {
        ScriptedUi::expectText(QString::fromUtf8(c.komunikat), platform::ui::vbOK);
        EXPECT_EQ(pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, c.ilosc, "1.00")}), 0), 0);
        EXPECT_EQ(stan(), przed) << c.ilosc;
    }
    // Two lines of one code are checked together (the list's questions come first, before the save).
    ScriptedUi::expectText(u"już znajduje się na liście"_s, platform::ui::vbYes);
    ScriptedUi::expectText(u"Brak wystarczającej ilości"_s, platform::ui::vbOK);
    EXPECT_EQ(pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "6", "1.00"),
                                              liniaWewnetrzna(u"Klej"_s, u"K1"_s, "6", "1.00")}),
                           0),
              0);
    EXPECT_EQ(stan(), przed);
}

TEST_F(PwRwTest, RefusedRepeatAndUnknownIssueGoodsStopTheSave)
{
    dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    const QString przed = stan();
    ScriptedUi::expectText(u"już znajduje się na liście"_s, platform::ui::vbNo);
    EXPECT_EQ(pwrw::Zapisz(dokument(u"PW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "1", "1.00"),
                                              liniaWewnetrzna(u"Klej"_s, u"K1"_s, "2", "1.00")}),
                           0),
              0);
    ScriptedUi::expectText(u"Nie znaleziono towaru: Brak,X9"_s, platform::ui::vbOK);
    EXPECT_EQ(pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Brak"_s, u"X9"_s, "1", "1.00")}), 0), 0);
    EXPECT_EQ(stan(), przed);
}

// A document that sells nothing has no selling price to weigh: an issue typed below the purchase
// price, with another desk raising that price meanwhile, asks nothing and is worth what it took.
TEST_F(PwRwTest, AnIssueBelowThePurchasePriceAsksNothingAndIsWorthWhatItTook)
{
    const qint32 lot = dodajPartie(u"K1"_s, u"Klej"_s, "10", "3.00");
    const qint32 rw = pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "1", "1.00")}), 0);
    ASSERT_GT(rw, 0);
    // the goods card saved at another desk with the new prices, which revalue what the lot holds
    db->execute(u"UPDATE towary SET CENA_ZAKUPU_N=?, CENA_ZAKUPU_B=? WHERE ID=?"_s,
                {QVariant::fromValue(kw("4.00")), QVariant::fromValue(kw("4.92")), lot});
    LotRecords::recordRevaluation(*db, lot, kw("9"), kw("3.00"), kw("3.69"), kw("4.00"), kw("4.92"));
    const qint32 drugi = pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "1", "1.00")}, "6"), 0);
    ASSERT_GT(drugi, 0);
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC_NETTO FROM dok_mag_wew WHERE ID=?"_s, {rw}).value<Currency>(), kw("3"));
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC_NETTO FROM dok_mag_wew WHERE ID=?"_s, {drugi}).value<Currency>(), kw("4"));
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

TEST_F(PwRwTest, FailureInTheMiddleLeavesNoHeaderLineOrStockChange)
{
    dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    awaria(u"LISTA_TOWAROWA_MAG_WEW"_s);
    const QString przed = stan();
    for (const QString &rodzaj : {u"PW"_s, u"RW"_s}) {
        ScriptedUi::expectText(u"Błąd podczas transakcji, anuluję zapis"_s, platform::ui::vbOK);
        ScriptedUi::expectText(u"awaria"_s, platform::ui::vbOK);
        EXPECT_EQ(pwrw::Zapisz(dokument(rodzaj, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "2", "1.00")}), 0), 0);
        EXPECT_EQ(stan(), przed) << rodzaj.toStdString();
    }
}

// An issue of 8 from the main warehouse changed to 9 while the shop is current stays in the main
// warehouse: it takes from the main warehouse's lot (1 left), leaves the shop's 10 and keeps its
// warehouse and number.
TEST_F(PwRwTest, AChangeStaysInTheDocumentsWarehouse)
{
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    const qint32 sklep = magazyn(u"Sklep"_s);
    const qint32 b = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00", QDate(2024, 1, 1), sklep);
    const qint32 stary = pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "8", "1.00")}), 0);
    ASSERT_GT(stary, 0);
    g().BiezacyMagazyn = sklep;

    const qint32 nowy = pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "9", "1.00")}), 2, stary);
    ASSERT_GT(nowy, 0);
    EXPECT_EQ(lot(a).first, kw("1"));
    EXPECT_EQ(lot(b).first, kw("10"));
    EXPECT_EQ(db->scalar(u"SELECT NR_MAGAZYNU FROM dok_mag_wew WHERE id=?"_s, {nowy}).toInt(), 1);
    EXPECT_EQ(db->scalar(u"SELECT NUMER FROM dok_mag_wew WHERE id=?"_s, {nowy}).toInt(), 5);
}

// A PW of the main warehouse changed while the shop is current goes back into the main warehouse's
// lot, so the standard mode weighs its price against that lot's: the shop's lot of the code at
// another price asks nothing.
TEST_F(PwRwTest, AChangedReceiptIsAskedAboutThePriceOfItsOwnWarehousesLot)
{
    g().TrybMagazynu = 1;
    const qint32 sklep = magazyn(u"Sklep"_s);
    const qint32 b = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00", QDate(2024, 1, 1), sklep);
    const pwrw::DokumentWewnetrzny pw = dokument(u"PW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "10", "3.00")});
    const qint32 stary = pwrw::Zapisz(pw, 0);
    ASSERT_GT(stary, 0);
    g().BiezacyMagazyn = sklep;

    ASSERT_GT(pwrw::Zapisz(pw, 2, stary), 0);
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << "nothing asked";
    EXPECT_EQ(db->scalar(u"SELECT CENA_ZAKUPU_N FROM towary WHERE INDEKS='K1' AND NR_MAGAZYNU=1"_s).value<Currency>(),
              kw("3"));
    expectLot(b, "10", "1", "1.23");
}

// With warehouses numbering on their own, a PW and an RW of the main warehouse "A", loaded and
// changed while the shop "B" is current, keep the number "1/A/yy" they print and stay in A; the
// shop's counters stay at 1, so its own next documents print "1/B/yy", no number twice.
TEST_F(PwRwTest, AChangeAfterASwitchKeepsItsWarehousesSeries)
{
    db->execute(u"UPDATE magazyny SET DOKUMENT_ROZSZERZENIE='A' WHERE ID=1"_s);
    const qint32 sklep = magazyn(u"Sklep"_s);
    db->execute(u"UPDATE magazyny SET DOKUMENT_ROZSZERZENIE='B', PW=1, RW=1 WHERE ID=?"_s, {sklep});
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    const QString rok = QDate::currentDate().toString(u"yy"_s);
    const QDate dzis = QDate::currentDate();
    for (const QString &rodzaj : {u"PW"_s, u"RW"_s}) {
        SCOPED_TRACE(rodzaj.toStdString());
        Liczniki::UstawMagazyn(1);
        pwrw::DokumentWewnetrzny d = dokument(rodzaj, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "2", "1.00")}, "1", dzis);
        d.etykieta = pwrw::EtykietaNumeru(g().RozszerzenieNumeru, dzis);
        const qint32 id = pwrw::Zapisz(d, 0);
        ASSERT_GT(id, 0);
        ASSERT_EQ(db->scalar(u"SELECT NR_ROZSZERZENIE FROM dok_mag_wew WHERE ID=?"_s, {id}).toString(), u"1/A/"_s + rok);

        Liczniki::UstawMagazyn(sklep);
        std::optional<pwrw::DokumentWewnetrzny> zmiana = pwrw::Wczytaj(id);
        ASSERT_TRUE(zmiana);
        zmiana->Pozycje[0] = liniaWewnetrzna(u"Klej"_s, u"K1"_s, "3", "1.00");
        const qint32 nowy = pwrw::Zapisz(*zmiana, 2, id);
        ASSERT_GT(nowy, 0);
        auto h = db->query(u"SELECT NR_MAGAZYNU, NUMER, NR_ROZSZERZENIE FROM dok_mag_wew WHERE ID=?"_s, {nowy});
        EXPECT_EQ(h.getInt(0), 1);
        EXPECT_EQ(h.getInt(1), 1);
        EXPECT_EQ(h.getString(2), u"1/A/"_s + rok);
        EXPECT_EQ(db->scalar(u"SELECT %1 FROM magazyny WHERE ID=?"_s.arg(rodzaj), {sklep}).toInt(), 1);
        EXPECT_EQ(Liczniki::NumerDla(200, rodzaj == u"PW"_s ? 0 : 1).value_or(0), 1);
    }
    // PW 3 in and RW 3 out: the lot holds its 10 at 1,00
    EXPECT_EQ(lot(a).first, kw("10"));
    EXPECT_EQ(db->scalar(u"SELECT CENA_ZAKUPU_N FROM towary WHERE ID=?"_s, {a}).value<Currency>(), kw("1"));
    Liczniki::UstawMagazyn(1);
}

TEST_F(PwRwTest, ChangeReplacesTheDocumentInOneTransactionAndKeepsTheCounter)
{
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    const qint32 stary = pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "8", "1.00")}), 0);
    ASSERT_GT(stary, 0);
    ASSERT_EQ(g().Liczniki.NumerRW, 6);

    // The changed issue may take what the old one gave back.
    const qint32 nowy = pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "9", "1.00")}), 2, stary);
    ASSERT_GT(nowy, stary);
    EXPECT_EQ(lot(a).first, kw("1"));
    EXPECT_EQ(ile(u"dok_mag_wew"_s), 1);
    EXPECT_EQ(db->scalar(u"SELECT NUMER FROM dok_mag_wew WHERE id=?"_s, {nowy}).toInt(), 5);
    EXPECT_EQ(g().Liczniki.NumerRW, 6);

    // A change that fails keeps the old document and its stock effect.
    awaria(u"DOK_MAG_WEW"_s);
    const QString przed = stan();
    ScriptedUi::expectText(u"anuluję zapis"_s, platform::ui::vbOK);
    ScriptedUi::expectText(u"awaria"_s, platform::ui::vbOK);
    EXPECT_EQ(pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "2", "1.00")}), 2, nowy), 0);
    EXPECT_EQ(stan(), przed);
}

// FIFO and the average mode: a PW of Klej 5 at 1,00 and Kit 5 at 2,00, then an RW of 3 Klej. The PW
// changed moves each line's difference: Kit 5 -> 7 with Klej untouched is stored (Klej's lot keeps
// its 2, Kit's holds 7); Klej lowered 5 -> 1 would take back 4 where 2 are left and is refused
// naming the goods and what is left; Kit back to 5 undoes the change. Each lot is worth what came
// in less what went out.
TEST_F(PwRwTest, AChangeOfAPartlyIssuedPwMovesOnlyWhatItChanges)
{
    for (int tryb : {2, 4}) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        const QString klej = u"K%1"_s.arg(tryb), kit = u"T%1"_s.arg(tryb);
        const auto pw = [&](const char *ileKleju, const char *ileKitu) {
            return QList<PozycjaDokumentu>{liniaWewnetrzna(u"Klej"_s, klej, ileKleju, "1.00"),
                                           liniaWewnetrzna(u"Kit"_s, kit, ileKitu, "2.00")};
        };
        qint32 id = pwrw::Zapisz(dokument(u"PW"_s, pw("5", "5"), tryb == 2 ? "21" : "41"), 0);
        ASSERT_GT(id, 0);
        ASSERT_GT(pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, klej, "3", "1.00")}, tryb == 2 ? "22" : "42"),
                               0),
                  0);
        const auto stany = [&] {
            const Partia k = partie(klej).at(0), t = partie(kit).at(0);
            return std::tuple{k.ilosc, k.ilosc * k.cenaN, t.ilosc, t.ilosc * t.cenaN};
        };
        // the PW as its editor loads it, its lines typed anew
        const auto zmien = [&](const char *ileKleju, const char *ileKitu) {
            std::optional<pwrw::DokumentWewnetrzny> d = pwrw::Wczytaj(id);
            d->Pozycje = pw(ileKleju, ileKitu);
            return pwrw::Zapisz(*d, 2, id);
        };

        id = zmien("5", "7");
        ASSERT_GT(id, 0);
        EXPECT_EQ(stany(), std::tuple(kw("2"), kw("2"), kw("7"), kw("14")));

        const QString numer = db->scalar(u"SELECT NR_ROZSZERZENIE FROM dok_mag_wew WHERE ID=?"_s, {id}).toString();
        ScriptedUi::expectText(
            u"Towar: Klej,%1\r\nZmiana dokumentu PW %2 zmniejsza jego ilość o 4, a z tej dostawy "
            u"zostało w magazynie 2. Zmiana nie została zapisana."_s.arg(klej, numer),
            platform::ui::vbOK);
        EXPECT_EQ(zmien("1", "7"), 0);
        EXPECT_EQ(stany(), std::tuple(kw("2"), kw("2"), kw("7"), kw("14")));

        id = zmien("5", "5");
        ASSERT_GT(id, 0);
        EXPECT_EQ(stany(), std::tuple(kw("2"), kw("2"), kw("5"), kw("10")));
    }
}

// In the modes that keep a lot per price, a PW of 5 at 1,00 with 3 issued, changed to 2,00 alone:
// the 2 it holds move to a lot at 2,00 and the RW of 3 carries the difference: it is worth 6,00.
TEST_F(PwRwTest, ARepricedPartlyIssuedPwMovesOnlyWhatItStillHolds)
{
    using Lots = QList<std::pair<Currency, Currency>>;
    for (int tryb : {2, 3, 5, 6}) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        const QString klej = u"P%1"_s.arg(tryb);
        qint32 id = pwrw::Zapisz(dokument(u"PW"_s, {liniaWewnetrzna(u"Klej"_s, klej, "5", "1.00")},
                                          QByteArray::number(60 + 2 * tryb).constData()),
                                 0);
        ASSERT_GT(id, 0);
        const qint32 rw = pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Klej"_s, klej, "3", "1.00")},
                                                QByteArray::number(61 + 2 * tryb).constData()),
                                       0);
        ASSERT_GT(rw, 0);
        std::optional<pwrw::DokumentWewnetrzny> d = pwrw::Wczytaj(id);
        d->Pozycje = {liniaWewnetrzna(u"Klej"_s, klej, "5", "2.00")};
        id = pwrw::Zapisz(*d, 2, id);
        ASSERT_GT(id, 0);
        Lots lots;
        for (const Partia &p : partie(klej))
            lots.append({p.ilosc, p.cenaN});
        EXPECT_EQ(lots, (Lots{{kw("0"), kw("1")}, {kw("2"), kw("2")}}));
        EXPECT_EQ(db->scalar(u"SELECT WARTOSC_NETTO FROM dok_mag_wew WHERE ID=?"_s, {rw}).value<Currency>(), kw("6"));
        EXPECT_EQ(suite_test::CheckCompanyDatabase(*db), QStringList());
    }
}

// A changed document keeps its number; re-dated into another year it is weighed in that year:
// a number another document of the kind holds there refuses the change and keeps everything.
TEST_F(PwRwTest, AChangeReDatedIntoAYearWhereItsNumberIsTakenIsRefused)
{
    const QDate dzis = QDate::currentDate();
    const QDate zeszlyRok(dzis.year() - 1, 6, 1), koniecRoku(dzis.year() - 1, 12, 30);
    dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    for (const QString &rodzaj : {u"PW"_s, u"RW"_s}) {
        const auto linie = QList<PozycjaDokumentu>{liniaWewnetrzna(u"Klej"_s, u"K1"_s, "1", "1.00")};
        ASSERT_GT(pwrw::Zapisz(dokument(rodzaj, linie, "1", zeszlyRok), 0), 0);
        const qint32 biezacy = pwrw::Zapisz(dokument(rodzaj, linie, "1", dzis), 0);
        ASSERT_GT(biezacy, 0);
        const QString przed = stan();
        const QString pelny = u"1/"_s + zeszlyRok.toString(u"yy"_s);
        ScriptedUi::expectText(u"Numer %1 ma już inny dokument %2 z %3 roku. Zmiany nie zostały zapisane: dokument "
                               "zachowuje swój numer, zmień jego datę."_s.arg(pelny, rodzaj)
                                   .arg(zeszlyRok.year()),
                               platform::ui::vbOK);
        EXPECT_EQ(pwrw::Zapisz(dokument(rodzaj, linie, "1", koniecRoku), 2, biezacy), 0) << rodzaj.toStdString();
        EXPECT_EQ(stan(), przed);
        // into a year where its number is free the change goes through with its number
        const qint32 nowy = pwrw::Zapisz(dokument(rodzaj, linie, "1", dzis.addYears(1)), 2, biezacy);
        ASSERT_GT(nowy, 0);
        EXPECT_EQ(db->scalar(u"SELECT NR_ROZSZERZENIE FROM dok_mag_wew WHERE id=?"_s, {nowy}).toString(),
                  u"1/"_s + dzis.addYears(1).toString(u"yy"_s));
    }
}

// A code on two lines of an issue is taken as their sum: a change weighs it once the issue it
// replaces has given its goods back.
TEST_F(PwRwTest, AChangedIssueWeighsACodeOnTwoLinesAsTheirSum)
{
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    const auto rw = [this](const char *p, const char *q) {
        ScriptedUi::expectText(u"już znajduje się na liście"_s, platform::ui::vbYes);
        return dokument(
            u"RW"_s,
            {liniaWewnetrzna(u"Klej"_s, u"K1"_s, p, "1.00"), liniaWewnetrzna(u"Klej"_s, u"K1"_s, q, "1.00")});
    };
    const qint32 id = pwrw::Zapisz(rw("2", "2"), 0);
    ASSERT_GT(id, 0);
    ASSERT_EQ(lot(a).first, kw("6"));
    const pwrw::DokumentWewnetrzny za_duzo = rw("6", "6");
    ScriptedUi::expectText(u"Towar: Klej,K1\r\nBrak wystarczającej ilości w magazynie (jest:10)"_s,
                           platform::ui::vbOK);
    EXPECT_EQ(pwrw::Zapisz(za_duzo, 2, id), 0);
    EXPECT_EQ(lot(a).first, kw("6"));
    EXPECT_GT(pwrw::Zapisz(rw("5", "5"), 2, id), 0);
    EXPECT_EQ(lot(a).first, kw("0"));
}

// A PW taken back undoes the price it moved: a lot of 10 at 1,00 receives a PW of 10 at 3,00,
// which is changed with nothing edited and then deleted. The average mode averages and
// un-averages at the line's price; the standard mode replaces the price after "Uaktualnić cenę
// zakupu" and puts it back.
TEST_F(PwRwTest, ATakenBackReceiptUndoesThePriceItMoved)
{
    struct Lot {
        const char *ilosc, *netto, *brutto;
    };
    const struct {
        int tryb;
        std::array<Lot, 3> po; // the receipt, the change, the deletion
    } cases[] = {{4, {{{"20", "2", "2.46"}, {"20", "2", "2.46"}, {"10", "1", "1.23"}}}},
                 {1, {{{"20", "3", "3.69"}, {"20", "3", "3.69"}, {"10", "1", "1.23"}}}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tryb);
        g().TrybMagazynu = c.tryb;
        const QString kod = u"K%1"_s.arg(c.tryb);
        const qint32 a = dodajPartie(kod, u"Klej"_s, "10", "1.00");
        const auto sprawdz = [&](int krok) {
            SCOPED_TRACE(krok);
            const Lot &po = c.po[size_t(krok)];
            expectLot(a, po.ilosc, po.netto, po.brutto);
        };
        const pwrw::DokumentWewnetrzny pw = dokument(u"PW"_s, {liniaWewnetrzna(u"Klej"_s, kod, "10", "3.00")});
        if (c.tryb == 1) {
            ScriptedUi::expectText(u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s,
                                   platform::ui::vbOK);
            ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, platform::ui::vbYes);
        }
        qint32 id = pwrw::Zapisz(pw, 0);
        ASSERT_GT(id, 0);
        sprawdz(0);
        id = pwrw::Zapisz(pw, 2, id); // the replacement was agreed when it was saved
        ASSERT_GT(id, 0);
        sprawdz(1);
        ASSERT_TRUE(basDokumenty::UsunDokMagWew(id));
        sprawdz(2);
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

// Numbers above 32 767 fit the number column and are taken as typed.
TEST_F(PwRwTest, ANumberAboveTheOldSmallIntegerRangeIsTaken)
{
    ASSERT_GT(pwrw::Zapisz(dokument(u"PW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "1", "1.00")}, "40000"), 0), 0);
    EXPECT_EQ(db->scalar(u"SELECT NUMER FROM DOK_MAG_WEW"_s).toInt(), 40000);
    EXPECT_EQ(g().Liczniki.NumerPW, 40001);
}

TEST_F(PwRwTest, BadNumberOrDateIsRefusedBeforeAnythingIsWritten)
{
    const QString przed = stan();
    struct Case {
        const char *numer, *data, *komunikat;
    } cases[] = {{"12a", "01-06-2024", "nie jest poprawnym numerem"},
                 {"0", "01-06-2024", "nie jest poprawnym numerem"},
                 {"2147483648", "01-06-2024", "od 1 do 2147483647"},
                 {"3", "31-02-2024", "nie jest datą"}};
    for (const Case &c : cases) {
        pwrw::DokumentWewnetrzny d = dokument(u"PW"_s, {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "1", "1.00")}, c.numer);
        d.data = QString::fromLatin1(c.data);
        ScriptedUi::expectText(QString::fromUtf8(c.komunikat), platform::ui::vbOK);
        EXPECT_EQ(pwrw::Zapisz(d, 0), 0);
    }
    EXPECT_EQ(stan(), przed);
}

// One day of Olej (FIFO, 40 in stock): PW +10, RW -45, PZ +20 at a new price, FVS -22, saved in
// that order. Its history runs as they happened, 40 > 50 > 5 > 25 > 3, and names the PZ as a PZ.
TEST_F(PwRwTest, TheHistoryOfADayRunsInTheOrderItsDocumentsWereSaved)
{
    g().TrybMagazynu = 2;
    const qint32 karta = dodajPartie(u"OL"_s, u"Olej"_s, "40", "6.15", QDate(2026, 1, 2));
    const QDate dzien(2026, 1, 15);
    ASSERT_GT(pwrw::Zapisz(dokument(u"PW"_s, {liniaWewnetrzna(u"Olej"_s, u"OL"_s, "10", "6.15")}, "1", dzien), 0), 0);
    ASSERT_GT(pwrw::Zapisz(dokument(u"RW"_s, {liniaWewnetrzna(u"Olej"_s, u"OL"_s, "45", "6.15")}, "1", dzien), 0), 0);
    const auto zapisz = [&](const QString &dokumenty, const QString &linie, const char *rodzaj, int typ,
                            const char *ilosc, const char *cena, platform::db::FieldValues naglowek) {
        const qint32 lista =
            serwer.TowaryZapiszListe(linie, {liniaWewnetrzna(u"Olej"_s, u"OL"_s, ilosc, cena)}, dzien, typ, false);
        ASSERT_GT(lista, 0);
        naglowek += {{u"RODZAJ"_s, QString::fromLatin1(rodzaj)}, {u"NR_ROZSZERZENIE"_s, u"1/2026"_s},
                     {u"DATA_DOKUMENTU"_s, dzien}, {u"NR_MAGAZYNU"_s, 1}, {u"LISTA_TOWAROWA"_s, lista},
                     {u"KOREKTA_DO_DOKUMENTU"_s, 0}};
        suite_test::StoredByHand(dokumenty, db->insert(dokumenty, naglowek),
                                 u"a header stored by hand over a list the program saved"_s);
    };
    zapisz(u"DOKUMENTY_ZAKUPU"_s, u"LISTY_TOWAROWE_ZAKUPU"_s, "FVZ", TypListyTowarowej::Zakup, "20", "6.50", {});
    zapisz(u"DOKUMENTY_SPRZEDAZY"_s, u"LISTY_TOWAROWE_SPRZEDAZY"_s, "FVS", TypListyTowarowej::Sprzedaz, "22", "8.00",
           {{u"SCIAGA_Z_MAG"_s, true}});

    const HistoriaTowaru h = ZbudujHistorie(*db, karta, 1);
    QStringList wiersze;
    for (const RuchTowaru &r : h.ruchy)
        wiersze << r.dokument + u' ' + platform::text::formatShortest(r.ilosc) + u" > "_s
                       + platform::text::formatShortest(r.stan);
    EXPECT_EQ(h.stanPoczatkowy, kw("40"));
    EXPECT_EQ(wiersze, (QStringList{u"PW 1/26 10 > 50"_s, u"RW 1/26 45 > 5"_s, u"PZ 1/2026 20 > 25"_s,
                                    u"FVS 1/2026 22 > 3"_s}))
        << wiersze.join(u'\n').toStdString();
}

} // namespace
} // namespace magazyn::test
