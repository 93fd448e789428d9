// Sales saved through the service and then deleted, corrected or their corrections deleted: the
// goods go back to the very lots the sale took them from, in every warehouse mode, and the
// stock's value at cost follows.

#include "WarehouseFixture.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/core/LotRecords.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/warehouse/BilansOtwarcia.h"
#include "magazyn/warehouse/Przesuniecie.h"

#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/Desks.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

class PartieWydania : public WarehouseTest {
protected:
    void SetUp() override
    {
        WarehouseTest::SetUp();
        g().MiastoFirmy = u"Radom"_s;
        g().NazwaUzytkownika = u"Jan"_s;
    }

    // Two lots of one code, 10 each: the newer at 1,00 stored first, the older at 0,10 second.
    // FIFO issues the older first, LIFO and the modes by ID the newer.
    void dwiePartie()
    {
        nowsza = dodajPartie(u"T1"_s, u"Towar"_s, "10", "1.00", QDate(2024, 2, 1));
        starsza = dodajPartie(u"T1"_s, u"Towar"_s, "10", "0.10", QDate(2024, 1, 1));
        const int tryb = g().TrybMagazynu;
        pierwsza = tryb == 2 || tryb == 5 ? starsza : nowsza;
        druga = pierwsza == starsza ? nowsza : starsza;
    }

    DokumentSprzedazy faktura(const char *ilosc, const QString &indeks = u"T1"_s)
    {
        DokumentSprzedazy d;
        d.TypDokumentu = 1;
        d.NUMER = ++numer;
        d.NR_ROZSZERZENIE = u"%1/2024"_s.arg(numer);
        d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = QDate(2024, 3, 10);
        d.FORMA_PLATNOSCI = u"przelew"_s;
        d.KierCenNetto = true;
        d.Nabywca = {0, u"Odbiorca"_s, u"123"_s, u"Długa 1"_s, u"00-001"_s, u"Kielce"_s, AkcjaKontrahenta::Brak};
        d.Platnik = d.Nabywca;
        d.Pozycje = {pozycja(u"Towar"_s, indeks, ilosc, "5")};
        return d;
    }

    qint32 zapisz(const DokumentSprzedazy &d, qint32 tryb = 1)
    {
        bool nieSciagaj = false;
        EXPECT_EQ(serwer.DokumentSprzedazyZapisz(d, tryb, nieSciagaj), -1);
        return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }

    qint32 sprzedaj(const char *ilosc) { return zapisz(faktura(ilosc)); }

    // A shop beside the main warehouse, each with a lot of 10 of `indeks` at 1,00.
    struct DwaMagazyny {
        qint32 sklep, tutaj, tam;
    };
    DwaMagazyny dwaMagazyny(const QString &indeks)
    {
        const qint32 sklep = qint32(db->insert(u"magazyny"_s, {{u"NAZWA"_s, u"Sklep"_s}}));
        const qint32 tutaj = dodajPartie(indeks, u"Towar"_s, "10", "1.00");
        return {sklep, tutaj, dodajPartie(indeks, u"Towar"_s, "10", "1.00", QDate(2024, 1, 1), sklep)};
    }

    // A correction of document `id` to `ilosc` of its code.
    qint32 koryguj(qint32 id, const char *ilosc)
    {
        DokumentSprzedazy k = faktura(ilosc);
        k.dokumentWEdytorze = id;
        return zapisz(k, 3);
    }

    // The quantities of the first and the second lot issued, and the stock's value at cost.
    struct Stan {
        Currency pierwsza, druga, wartosc;
        bool operator==(const Stan &) const = default;
    };
    Stan stan(const QString &indeks = u"T1"_s, qint32 magazyn = 1)
    {
        Stan s;
        for (const Partia &p : partie(indeks, magazyn)) {
            if (p.id == pierwsza)
                s.pierwsza = p.ilosc;
            if (p.id == druga)
                s.druga = p.ilosc;
            s.wartosc += (p.ilosc * p.cenaN).roundHalfAwayFromZero(2);
        }
        return s;
    }
    Stan oczekiwany(const char *wPierwszej, const char *wDrugiej)
    {
        const auto cena = [&](qint32 id) { return id == nowsza ? kw("1.00") : kw("0.10"); };
        return {kw(wPierwszej), kw(wDrugiej),
                (kw(wPierwszej) * cena(pierwsza) + kw(wDrugiej) * cena(druga)).roundHalfAwayFromZero(2)};
    }

    qint32 nowsza = 0, starsza = 0, pierwsza = 0, druga = 0;
    qint32 numer = 0;
};

std::string nazwaTrybu(int tryb) { return "tryb" + std::to_string(tryb); }

// ---- deletion ---------------------------------------------------------------------------------

struct UsuniecieCase {
    int tryb;
    int ktora; // the sale deleted: 1 took the whole first lot, 2 took 5 of the second
};

class UsuniecieSprzedazy : public PartieWydania, public ::testing::WithParamInterface<UsuniecieCase> { };

// Sale 1 takes the first lot's 10, sale 2 takes 5 of the second. Deleting either puts back
// exactly what it took, where it took it, so the stock is worth what it was before that sale.
TEST_P(UsuniecieSprzedazy, GivesBackExactlyTheLotsTheSaleTook)
{
    g().TrybMagazynu = GetParam().tryb;
    dwiePartie();
    const qint32 s1 = sprzedaj("10");
    const qint32 s2 = sprzedaj("5");
    ASSERT_EQ(stan(), oczekiwany("0", "5"));

    ASSERT_TRUE(basDokumenty::UsunDokument(GetParam().ktora == 1 ? s1 : s2, true, false));

    EXPECT_EQ(stan(), GetParam().ktora == 1 ? oczekiwany("10", "5") : oczekiwany("0", "10"));
    // the other sale's record stays, the deleted one's goes
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM POBRANIA_PARTII WHERE LISTA='LISTY_TOWAROWE_SPRZEDAZY'"_s).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(SzescTrybow, UsuniecieSprzedazy,
                         ::testing::ValuesIn([] {
                             std::vector<UsuniecieCase> c;
                             for (int tryb = 1; tryb <= 6; ++tryb)
                                 for (int ktora : {1, 2})
                                     c.push_back({tryb, ktora});
                             return c;
                         }()),
                         [](const auto &tc) {
                             return nazwaTrybu(tc.param.tryb) + "_sprzedaz" + std::to_string(tc.param.ktora);
                         });

// ---- correction and the deletion of a correction ------------------------------------------------

class KorektaSprzedazy : public PartieWydania, public ::testing::WithParamInterface<int> { };

// Sale 2 (5 of the second lot) corrected to 3 gives its 5 back to that lot and takes 3 again; the
// correction's deletion gives those 3 back and takes the corrected sale's 5 from the lot they
// came from. The first lot stays empty throughout.
TEST_P(KorektaSprzedazy, AndItsDeletionKeepTheLotsTheSalesTook)
{
    g().TrybMagazynu = GetParam();
    dwiePartie();
    sprzedaj("10");
    const qint32 s2 = sprzedaj("5");

    const qint32 k = koryguj(s2, "3");
    EXPECT_EQ(stan(), oczekiwany("0", "7"));

    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(k));
    EXPECT_EQ(stan(), oczekiwany("0", "5"));

    // What the corrected sale took is recorded again: its deletion gives it back there.
    ASSERT_TRUE(basDokumenty::UsunDokument(s2, true, false));
    EXPECT_EQ(stan(), oczekiwany("0", "10"));
}

// Every lot of the code sold out: sale 1 took the first lot, sale 2 the second. Sale 1 corrected
// to 9 gives its 10 back first, so the correction's 9 come out of the first lot again at its cost.
TEST_P(KorektaSprzedazy, OfASoldOutCodeGivesBackBeforeItTakes)
{
    g().TrybMagazynu = GetParam();
    dwiePartie();
    const qint32 s1 = sprzedaj("10");
    sprzedaj("10");
    ASSERT_EQ(stan(), oczekiwany("0", "0"));

    const qint32 k = koryguj(s1, "9");

    EXPECT_EQ(stan(), oczekiwany("1", "0"));
    const Currency koszt =
        db->scalar(u"SELECT l.WARTOSC_CENA_ZAKUPU_N FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d "
                   u"ON d.LISTA_TOWAROWA=l.NR_LISTY WHERE d.ID=?"_s,
                   {k})
            .value<Currency>();
    EXPECT_EQ(koszt, kw("9") * (pierwsza == nowsza ? kw("1.00") : kw("0.10")));
}

// A sale of 12 takes the first lot's 10 and 2 of the second; corrected to 5, it keeps 5 in the
// first lot. Those 5 then move to the shop, and the correction is deleted: the sale's goods leave
// again the lots its records name as far as they hold them (5 of the first, 2 of the second), the
// 5 the first no longer holds by the issue order (from the second), and the sale's line is worth
// what left.
TEST_P(KorektaSprzedazy, ItsDeletionTakesWhatANamedLotNoLongerHoldsFromAnother)
{
    g().TrybMagazynu = GetParam();
    magazyn(u"Sklep"_s);
    dwiePartie();
    const Currency cenaPierwszej = pierwsza == nowsza ? kw("1.00") : kw("0.10");
    const Currency cenaDrugiej = pierwsza == nowsza ? kw("0.10") : kw("1.00");
    const qint32 s = sprzedaj("12");
    const qint32 k = koryguj(s, "5");
    ASSERT_EQ(stan(), oczekiwany("5", "10"));
    mm::Przesuniecie p;
    p.numer = u"1"_s;
    p.rozszerzenie = u"M/2024"_s;
    p.data = u"12-03-2024"_s;
    p.doMagazynu = u"Sklep"_s;
    p.linie = {{pierwsza, u"Towar"_s, u"T1"_s, u"szt"_s, kw("5"), cenaPierwszej}};
    ASSERT_GT(mm::Zapisz(p), 0);
    ASSERT_EQ(stan(), oczekiwany("0", "10"));

    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(k));
    EXPECT_EQ(stan(), oczekiwany("0", "3"));
    EXPECT_EQ(db->scalar(u"SELECT l.WARTOSC_CENA_ZAKUPU_N FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d "
                         u"ON d.LISTA_TOWAROWA=l.NR_LISTY WHERE d.ID=?"_s,
                         {s})
                  .value<Currency>(),
              kw("5") * cenaPierwszej + kw("7") * cenaDrugiej);
}

INSTANTIATE_TEST_SUITE_P(SzescTrybow, KorektaSprzedazy, ::testing::Range(1, 7),
                         [](const auto &tc) { return nazwaTrybu(tc.param); });

// ---- the average mode ---------------------------------------------------------------------------

// 10 at 1,00; a sale of 5; a purchase of 10 at 2,00 averages the lot to 1,6667. The deleted sale's
// 5 come back at the 1,00 they left at: 20 at 1,50, worth 30,00.
TEST_F(PartieWydania, AReturnInTheAverageModeAveragesWithThePriceTheGoodsLeftAt)
{
    listaBezDokumentu();
    g().TrybMagazynu = 4;
    const qint32 lot = dodajPartie(u"S1"_s, u"Towar"_s, "10", "1.00");
    const qint32 s = zapisz(faktura("5", u"S1"_s));
    ASSERT_NE(serwer.TowaryZapiszListe(u"listy_towarowe_zakupu"_s, {pozycja(u"Towar"_s, u"S1"_s, "10", "2.00")},
                                       QDate(2024, 3, 11), TypListyTowarowej::Zakup, false),
              0);
    ASSERT_EQ(partie(u"S1"_s).at(0).cenaN, kw("1.6667"));

    ASSERT_TRUE(basDokumenty::UsunDokument(s, true, false));

    const Partia p = partie(u"S1"_s).at(0);
    EXPECT_EQ(p.id, lot);
    EXPECT_EQ(p.ilosc, kw("20"));
    EXPECT_EQ(p.cenaN, kw("1.5"));
    EXPECT_EQ((p.ilosc * p.cenaN).roundHalfAwayFromZero(2), kw("30"));
}

// ---- a correction gives back only what it changes -----------------------------------------------

// The purchase value of the goods line of sales document `id`.
Currency kosztLinii(platform::db::Database &db, qint32 id)
{
    return db.scalar(u"SELECT l.WARTOSC_CENA_ZAKUPU_N FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d "
                     u"ON d.LISTA_TOWAROWA=l.NR_LISTY WHERE d.ID=?"_s,
                     {id})
        .value<Currency>();
}

// 20 at 5,00; a sale of 12 (cost 60,00); a receipt of 10 at 8,00 gives 18 at 6,6667, worth 120,00.
// The sale corrected to 5 gives back the 7 it no longer sells at the 5,00 they left at: 25 worth
// 155,00, the 5 that stay sold still cost 25,00. Deleting the correction puts the correction's 5
// back at the 5,00 they left at (30 at 6,00) and gives the sale's 12 out again at the lot's average
// of that moment, 6,00, never at the 5,00 they once left at: 18 worth 108,00, the sale 72,00.
TEST_F(PartieWydania, ASalesCorrectionInTheAverageModeMovesOnlyItsDifference)
{
    suite_test::WaiveCompanyFileRule(u"links.line-document"_s,
                                     u"the receipt is stored as its goods list alone, without its document"_s);
    g().TrybMagazynu = 4;
    const qint32 lot = dodajPartie(u"T1"_s, u"Towar"_s, "20", "5.00");
    const qint32 s = sprzedaj("12");
    ASSERT_NE(serwer.TowaryZapiszListe(u"listy_towarowe_zakupu"_s, {pozycja(u"Towar"_s, u"T1"_s, "10", "8.00")},
                                       QDate(2024, 3, 11), TypListyTowarowej::Zakup, false),
              0);
    const auto wartosc = [&] {
        const Partia p = partie(u"T1"_s).at(0);
        return std::pair{p.ilosc, (p.ilosc * p.cenaN).roundHalfAwayFromZero(2)};
    };
    ASSERT_EQ(wartosc(), std::pair(kw("18"), kw("120")));

    const qint32 k = koryguj(s, "5");
    EXPECT_EQ(wartosc(), std::pair(kw("25"), kw("155")));
    EXPECT_EQ(kosztLinii(*db, k), kw("25"));

    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(k));
    EXPECT_EQ(wartosc(), std::pair(kw("18"), kw("108")));
    EXPECT_EQ(kosztLinii(*db, s), kw("72"));
    EXPECT_EQ(partie(u"T1"_s).at(0).id, lot);
}

// FIFO: the older lot A (10 at 0,10) and B (10 at 1,00); a sale of 12 takes A's 10 and 2 of B. A is
// re-dated after B since (a later receipt at its price). The sale corrected to 5 keeps its 5 in A,
// where they were taken, and gives back 5 to A and 2 to B: A 5, B 10, and the 5 cost 0,50.
TEST_F(PartieWydania, ASalesCorrectionLeavesWhatStaysSoldWhereItWasTaken)
{
    g().TrybMagazynu = 2;
    dwiePartie();
    const qint32 s = sprzedaj("12");
    ASSERT_EQ(stan(), oczekiwany("0", "8"));
    db->execute(u"UPDATE towary SET DATA_ZAKUPU=? WHERE ID=?"_s, {QDate(2024, 3, 1), starsza});

    const qint32 k = koryguj(s, "5");
    EXPECT_EQ(stan(), oczekiwany("5", "10"));
    EXPECT_EQ(kosztLinii(*db, k), kw("0.5"));

    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(k));
    EXPECT_EQ(stan(), oczekiwany("0", "8"));
}

// ---- a change keeps what the sale was issued with ------------------------------------------------

// A sale issued with GTU 3 from its goods card and REGON 111 from its customer's; both cards
// change since (GTU 5, REGON 222). A change of the sale, nothing edited, keeps 3 and 111: a tax
// file of the month it was filed in stays as it was.
TEST_F(PartieWydania, AChangeKeepsTheGtuAndRegonTheSaleWasIssuedWith)
{
    g().TrybMagazynu = 2;
    const qint32 l = dodajPartie(u"G1"_s, u"Towar"_s, "10", "1.00");
    db->execute(u"UPDATE towary SET GTU=3 WHERE ID=?"_s, {l});
    const qint32 k = qint32(db->insert(u"kontrahenci"_s, {{u"NAZWA"_s, u"Odbiorca"_s}, {u"REGON"_s, u"111"_s}}));
    DokumentSprzedazy d = faktura("2", u"G1"_s);
    d.Nabywca.ID = k;
    d.Platnik = d.Nabywca;
    const qint32 s = zapisz(d);
    db->execute(u"UPDATE towary SET GTU=5"_s);
    db->execute(u"UPDATE kontrahenci SET REGON='222' WHERE ID=?"_s, {k});

    // the change as the sales editor stores it
    d.dokumentWEdytorze = s;
    d.WydanieZmienianego = serwer.WydanieDokumentu(s);
    ASSERT_TRUE(basDokumenty::UsunDokument(s, true, true, true));
    const qint32 z = zapisz(d, 2);

    auto rs = db->query(u"SELECT l.GTU, d.KLIENT_REGON, d.PLATNIK_REGON FROM dokumenty_sprzedazy d JOIN "
                        u"listy_towarowe_sprzedazy l ON l.NR_LISTY=d.LISTA_TOWAROWA WHERE d.ID=?"_s,
                        {z});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getInt(0), 3);
    EXPECT_EQ(rs.getString(1), u"111"_s);
    EXPECT_EQ(rs.getString(2), u"111"_s);
}

// ---- a document stays in its own warehouse -------------------------------------------------------

// A sale of 3 in the main warehouse, corrected to 1 while the shop is current: the correction
// gives back and takes in the main warehouse and is stored there (main 9, shop 10), in its series.
TEST_F(PartieWydania, ASalesCorrectionStaysInTheSalesWarehouse)
{
    g().TrybMagazynu = 2;
    const auto [sklep, tutaj, tam] = dwaMagazyny(u"W1"_s);
    const qint32 s = zapisz(faktura("3", u"W1"_s));
    g().BiezacyMagazyn = sklep;

    DokumentSprzedazy k = faktura("1", u"W1"_s);
    k.dokumentWEdytorze = s;
    const qint32 korekta = zapisz(k, 3);

    EXPECT_EQ(lot(tutaj).first, kw("9"));
    EXPECT_EQ(lot(tam).first, kw("10"));
    EXPECT_EQ(db->scalar(u"SELECT NR_MAGAZYNU FROM dokumenty_sprzedazy WHERE ID=?"_s, {korekta}).toInt(), 1);
}

// ---- two desks --------------------------------------------------------------------------------

// Sales of 5 and 3 of the first lot; desk B deletes the first while this desk corrects it to 4.
// The deletion reads inside its transaction that the sale is corrected now and refuses it: the
// lot keeps the 3 the two sales leave, where deleting it would give its 5 back a second time.
// With warehouses numbering on their own, a correction of an invoice of the main warehouse "A"
// issued while the shop "B" is current, its number proposed by the shop's counter and laid out with
// the shop's suffix, is numbered in A's series: A's next correction number with A's suffix, A's
// counter moved past it, the shop's left at 1 (its next correction prints "1/.../B" once only).
TEST_F(PartieWydania, ACorrectionAfterASwitchIsNumberedInItsOwnWarehousesSeries)
{
    const int rok = QDate::currentDate().year();
    db->execute(u"UPDATE magazyny SET DOKUMENT_ROZSZERZENIE='A', Faktura_kor=3 WHERE ID=1"_s);
    const qint32 sklep = qint32(
        db->insert(u"magazyny"_s, {{u"NAZWA"_s, u"Sklep"_s}, {u"DOKUMENT_ROZSZERZENIE"_s, u"B"_s}, {u"Faktura_kor"_s, 1}}));
    Liczniki::UstawMagazyn(1);
    const qint32 towar = dodajPartie(u"T1"_s, u"Towar"_s, "10", "1.00");
    const qint32 fvs = sprzedaj("4");
    Liczniki::UstawMagazyn(sklep);

    DokumentSprzedazy k = faktura("3");
    k.dokumentWEdytorze = fvs;
    k.DATA_DOKUMENTU = k.DATA_TRANSAKCJI = QDate::currentDate();
    k.NUMER = g().Liczniki.NumerFVSK;
    const auto pelny = [rok](qint32 n) { return u"%1/%2/%3"_s.arg(n).arg(rok).arg(g().RozszerzenieNumeru); };
    k.NR_ROZSZERZENIE = pelny(k.NUMER);
    k.Numeracja = {Liczniki::ZrodloNumeru::Licznik, pelny};
    ASSERT_EQ(k.NR_ROZSZERZENIE, u"1/%1/B"_s.arg(rok));
    const qint32 id = zapisz(k, 3);

    auto rs = db->query(u"SELECT RODZAJ, NR_MAGAZYNU, NUMER, NR_ROZSZERZENIE FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getString(0), u"FVSK"_s);
    EXPECT_EQ(rs.getInt(1), 1);
    EXPECT_EQ(rs.getInt(2), 3);
    EXPECT_EQ(rs.getString(3), u"3/%1/A"_s.arg(rok));
    EXPECT_EQ(db->scalar(u"SELECT Faktura_kor FROM magazyny WHERE ID=1"_s).toInt(), 4);
    EXPECT_EQ(db->scalar(u"SELECT Faktura_kor FROM magazyny WHERE ID=?"_s, {sklep}).toInt(), 1);
    EXPECT_EQ(g().Liczniki.NumerFVSK, 1) << "the shop's own next correction";
    // 10 in at 1,00, 3 stay sold
    EXPECT_EQ(lot(towar).first, kw("7"));
    EXPECT_EQ(stan().wartosc, kw("10") * kw("1") - kw("3") * kw("1"));
    Liczniki::UstawMagazyn(1);
}

TEST_F(PartieWydania, ADeletionOfASaleCorrectedMeanwhileIsRefused)
{
    g().TrybMagazynu = 2;
    db->execute(u"UPDATE tParametry SET tryb_magazynu=2"_s);
    dwiePartie();
    const qint32 s1 = sprzedaj("5");
    sprzedaj("3");
    auto desk = testing_support::desks::startDesk(QStringLiteral(MAGAZYN_WAREHOUSE_DESK),
                                                  {db->path(), dir.path(), u"B"_s, u"usun"_s, QString::number(s1)},
                                                  dir.path());
    ASSERT_TRUE(desk->waitForStarted(10000));
    ASSERT_TRUE(testing_support::desks::allReady(dir.path(), {u"B"_s}));
    koryguj(s1, "4");
    ASSERT_EQ(stan(), oczekiwany("3", "10"));

    ASSERT_TRUE(testing_support::desks::letAllGo(dir.path()));
    ASSERT_TRUE(desk->waitForFinished(30000));
    const QStringList said = QString::fromUtf8(desk->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
    EXPECT_TRUE(said[0].contains(u"Nie możesz usunąć tego dokumentu ponieważ jest on dokumentem korygowanym."_s))
        << said[0].toStdString();
    EXPECT_EQ(said[1], u"NOT SAVED"_s);
    EXPECT_EQ(stan(), oczekiwany("3", "10"));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy WHERE ID=?"_s, {s1}).toInt(), 1);
}

// ---- a sale of another warehouse ----------------------------------------------------------------

// A sale of warehouse 1 deleted while warehouse 2 is current: its goods go back to warehouse 1's
// lots, whether the sale recorded its lots or was stored before that record.
TEST_F(PartieWydania, ASaleOfAnotherWarehouseGoesBackToItsOwnWarehouse)
{
    g().TrybMagazynu = 2;
    const auto [w2, tutaj, tam] = dwaMagazyny(u"M1"_s);
    const qint32 zapisana = zapisz(faktura("4", u"M1"_s));
    const qint32 dawna = zapisz(faktura("3", u"M1"_s));
    db->execute(u"DELETE FROM POBRANIA_PARTII WHERE LINIA IN (SELECT l.ID FROM listy_towarowe_sprzedazy l "
                u"JOIN dokumenty_sprzedazy d ON d.LISTA_TOWAROWA=l.NR_LISTY WHERE d.ID=?)"_s,
                {dawna});
    LotRecords::recordUnexplained(*db); // as the upgrade of such a file records it
    ASSERT_EQ(lot(tutaj).first, kw("3"));

    g().BiezacyMagazyn = w2;
    for (const qint32 id : {zapisana, dawna})
        ASSERT_TRUE(basDokumenty::UsunDokument(id, true, false)) << id;

    EXPECT_EQ(lot(tutaj), std::make_pair(kw("10"), kw("0")));
    EXPECT_EQ(calkowita(tutaj), kw("10"));
    EXPECT_EQ(lot(tam), std::make_pair(kw("10"), kw("0")));
}

// ---- the opening balance ------------------------------------------------------------------------

// A sale dated before the warehouse's opening balance, whose stock counts it, moves no stock any
// more: its deletion and a correction of its quantity are refused naming the balance, a
// correction of its prices only is stored without touching the lots, and so is that
// correction's deletion.
TEST_F(PartieWydania, ASaleBeforeTheOpeningBalanceMovesNoStock)
{
    g().TrybMagazynu = 2;
    const qint32 l = dodajPartie(u"B1"_s, u"Towar"_s, "10", "1.00");
    const qint32 s = zapisz(faktura("4", u"B1"_s)); // dated 10-03-2024
    ASSERT_TRUE(bo::WykonajBilans(*db, false, false));
    const QString bilans = u"Dokument z dnia 10-03-2024 poprzedza bilans otwarcia magazynu Główny z dnia %1"_s.arg(
        QDate::currentDate().toString(u"dd-MM-yyyy"_s));
    const auto stanTeraz = [&] { return std::make_tuple(lot(l), calkowita(l), ile(u"dokumenty_sprzedazy"_s)); };
    const auto przed = stanTeraz();
    ASSERT_EQ(lot(l), std::make_pair(kw("6"), kw("0")));

    ScriptedUi::expectText(bilans, vbOK);
    EXPECT_FALSE(basDokumenty::UsunDokument(s, true, false));
    EXPECT_EQ(stanTeraz(), przed);

    ScriptedUi::expectText(bilans, vbOK);
    DokumentSprzedazy ilosc = faktura("3", u"B1"_s);
    ilosc.dokumentWEdytorze = s;
    bool nieSciagaj = false;
    EXPECT_EQ(serwer.DokumentSprzedazyZapisz(ilosc, 3, nieSciagaj), 0);
    EXPECT_EQ(stanTeraz(), przed);
    EXPECT_FALSE(korygowany(u"dokumenty_sprzedazy"_s, s));

    DokumentSprzedazy ceny = faktura("4", u"B1"_s);
    ceny.Pozycje = {pozycja(u"Towar"_s, u"B1"_s, "4", "4.50")};
    ceny.dokumentWEdytorze = s;
    ceny.DATA_DOKUMENTU = ceny.DATA_TRANSAKCJI = QDate::currentDate();
    const qint32 k = zapisz(ceny, 3);
    EXPECT_NE(k, s);
    EXPECT_TRUE(korygowany(u"dokumenty_sprzedazy"_s, s));
    EXPECT_EQ(lot(l), std::get<0>(przed));

    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(k));
    EXPECT_EQ(lot(l), std::get<0>(przed));
    EXPECT_FALSE(korygowany(u"dokumenty_sprzedazy"_s, s));

    // A sale dated after the balance is deleted as ever: what it took comes back.
    DokumentSprzedazy dzis = faktura("2", u"B1"_s);
    dzis.DATA_DOKUMENTU = dzis.DATA_TRANSAKCJI = QDate::currentDate();
    const qint32 pozniej = zapisz(dzis);
    ASSERT_EQ(lot(l).first, kw("4"));
    ASSERT_TRUE(basDokumenty::UsunDokument(pozniej, true, false));
    EXPECT_EQ(lot(l).first, kw("6"));
}

// The balance counts every sale entered before it ran, whatever its date: one dated the balance's
// own day is refused like one dated before, while one entered after the run on that day is
// deleted as ever. A new sale dated before the balance is refused, naming it: nothing moves.
TEST_F(PartieWydania, TheOpeningBalanceCountsWhatWasEnteredBeforeIt)
{
    g().TrybMagazynu = 2;
    const QDate dzis = QDate::currentDate();
    const qint32 l = dodajPartie(u"B1"_s, u"Towar"_s, "10", "1.00");
    const auto sprzedaz = [&](const char *ilosc, QDate data) {
        DokumentSprzedazy d = faktura(ilosc, u"B1"_s);
        d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = data;
        return d;
    };
    const qint32 rano = zapisz(sprzedaz("4", dzis));
    ASSERT_TRUE(bo::WykonajBilans(*db, false, false));
    const qint32 potem = zapisz(sprzedaz("6", dzis));
    ASSERT_EQ(lot(l).first, kw("0"));
    const QString bilans = u"Dokument z dnia %1 poprzedza bilans otwarcia magazynu Główny z dnia %2"_s.arg(
        dzis.toString(u"dd-MM-yyyy"_s), dzis.toString(u"dd-MM-yyyy"_s));

    ScriptedUi::expectText(bilans, vbOK);
    EXPECT_FALSE(basDokumenty::UsunDokument(rano, true, false));
    EXPECT_EQ(lot(l).first, kw("0"));
    ASSERT_TRUE(basDokumenty::UsunDokument(potem, true, false));
    EXPECT_EQ(lot(l).first, kw("6"));

    ScriptedUi::expectText(u"Dokument z dnia %1 poprzedza bilans otwarcia magazynu Główny z dnia %2, który policzył "
                           u"już stan magazynu: takiego dokumentu nie można już zapisać. Zmień jego datę."_s.arg(
                               dzis.addDays(-1).toString(u"dd-MM-yyyy"_s), dzis.toString(u"dd-MM-yyyy"_s)),
                           vbOK);
    bool nieSciagaj = false;
    EXPECT_EQ(serwer.DokumentSprzedazyZapisz(sprzedaz("1", dzis.addDays(-1)), 1, nieSciagaj), 0);
    EXPECT_EQ(lot(l).first, kw("6"));
}

// ---- a file of the former structure -----------------------------------------------------------

// A file whose lot records knew nothing of what went back (the structure before ZWROCONO), its rows
// as its program left them, brought up to date by the upgrade. The documents are named as stored
// by hand; the lots are not: each is checked against its records, as the program's own paths
// leave them after the upgrade.
class StaryPlik : public PartieWydania {
protected:
    void SetUp() override
    {
        PartieWydania::SetUp();
        db->dropField(u"POBRANIA_PARTII"_s, u"ZWROCONO"_s);
        db->execute(u"UPDATE wersja SET Wersja='123'"_s);
    }
    // A lot as the former program kept it: no record of its own.
    qint32 staraPartia(const QString &nazwa, const QString &indeks, qint32 magazyn, const char *ilosc,
                       const char *prog, const char *cena, QDate data)
    {
        const Currency n = kw(cena);
        return qint32(db->insert(u"towary"_s, {{u"NAZWA"_s, nazwa},
                                               {u"INDEKS"_s, indeks},
                                               {u"NR_MAGAZYNU"_s, magazyn},
                                               {u"ILOSC"_s, QVariant::fromValue(kw(ilosc))},
                                               {u"PROG_ZWROTU"_s, QVariant::fromValue(kw(prog))},
                                               {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(n)},
                                               {u"CENA_ZAKUPU_B"_s, QVariant::fromValue((n * kw("1.23")).roundVat())},
                                               {u"VAT_Z"_s, u"23"_s},
                                               {u"VAT_S"_s, u"23"_s},
                                               {u"JM"_s, u"szt"_s},
                                               {u"DATA_ZAKUPU"_s, data}}));
    }
    void razem(const QString &indeks, qint32 magazyn)
    {
        db->execute(u"UPDATE towary SET ILOSC_CALKOWITA=(SELECT SUM(ILOSC) FROM towary WHERE INDEKS=? AND "
                    u"NR_MAGAZYNU=?) WHERE INDEKS=? AND NR_MAGAZYNU=?"_s,
                    {indeks, magazyn, indeks, magazyn});
    }
    qint32 dokument(const QString &tabela, platform::db::FieldValues pola)
    {
        const qint32 id = qint32(db->insert(tabela, pola));
        suite_test::StoredByHand(tabela.toUpper(), id, u"a document the former program stored"_s);
        return id;
    }
    // A line of list `nr` of `tabela` naming lot `lot`; what its issue recorded, when it recorded it.
    qint32 linia(const QString &tabela, qint32 nr, qint32 lot, const QString &nazwa, const QString &indeks,
                 const char *ilosc, const char *cena, std::optional<bool> pobranie = std::nullopt)
    {
        const Currency n = kw(cena);
        platform::db::FieldValues pola = {{u"NR_LISTY"_s, nr},
                                          {u"NR_TOWARU"_s, lot},
                                          {u"NAZWA"_s, nazwa},
                                          {u"INDEKS"_s, indeks},
                                          {u"ILOSC"_s, QVariant::fromValue(kw(ilosc))}};
        if (tabela != u"listy_towarowe_sprzedazy"_s) // a sales line keeps no unit purchase price
            pola += platform::db::FieldValues{{u"CENA_ZAKUPU_N"_s, QVariant::fromValue(n)},
                                              {u"CENA_ZAKUPU_B"_s, QVariant::fromValue((n * kw("1.23")).roundVat())}};
        else // but the purchase value of what it took
            pola += platform::db::FieldValues{
                {u"WARTOSC_CENA_ZAKUPU_N"_s, QVariant::fromValue(n * kw(ilosc))},
                {u"WARTOSC_CENA_ZAKUPU_B"_s, QVariant::fromValue((n * kw("1.23")).roundVat() * kw(ilosc))}};
        const qint32 id = qint32(db->insert(tabela, pola));
        if (pobranie)
            db->insert(u"POBRANIA_PARTII"_s, {{u"LISTA"_s, tabela},
                                              {u"LINIA"_s, id},
                                              {u"NR_TOWARU"_s, lot},
                                              {u"ILOSC"_s, QVariant::fromValue(kw(ilosc))},
                                              {u"CENA_N"_s, QVariant::fromValue(n)},
                                              {u"CENA_B"_s, QVariant::fromValue((n * kw("1.23")).roundVat())},
                                              {u"PRZYJECIE"_s, *pobranie ? -1 : 0}});
        return id;
    }
    void uaktualnij()
    {
        const UpgradeResult r = PoprawBaze(*db);
        ASSERT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    }
    // What the check finds of the lots and their records.
    QStringList partieIRekordy()
    {
        QStringList wynik;
        for (const QString &l : suite_test::CheckCompanyDatabase(*db))
            if (l.startsWith(u"stock."_s) || l.startsWith(u"links.pickup"_s))
                wynik << l;
        return wynik;
    }
    Currency wartosc(qint32 lot)
    {
        const auto [ilosc, cena] = lot_(lot);
        return (ilosc * cena).roundHalfAwayFromZero(2);
    }
    std::pair<Currency, Currency> lot_(qint32 id)
    {
        auto rs = db->query(u"SELECT ILOSC, CENA_ZAKUPU_N FROM towary WHERE ID=?"_s, {id});
        return {rs.getCurrency(0), rs.getCurrency(1)};
    }

    // Lot T1 (`lot`) holding 7 at 1,00 of 10 received, a sale of 4 corrected to 3 by the former
    // program: 3 may come back. The correction's ID.
    qint32 skorygowanaSprzedaz(qint32 &lot)
    {
        lot = staraPartia(u"Towar"_s, u"T1"_s, 1, "7", "3", "1.00", QDate(2024, 1, 1));
        razem(u"T1"_s, 1);
        const QDate dzien(2024, 3, 10);
        dokument(u"dokumenty_zakupu"_s, {{u"RODZAJ"_s, u"FVZ"_s}, {u"NUMER"_s, 1}, {u"NR_ROZSZERZENIE"_s, u"1/2024"_s},
                                         {u"DATA_DOKUMENTU"_s, dzien}, {u"NR_MAGAZYNU"_s, 1}, {u"LISTA_TOWAROWA"_s, 1},
                                         {u"KORYGOWANY"_s, 0}, {u"KOREKTA_DO_DOKUMENTU"_s, 0}});
        linia(u"listy_towarowe_zakupu"_s, 1, lot, u"Towar"_s, u"T1"_s, "10", "1.00");
        const auto sprzedaz = [&](const QString &rodzaj, qint32 lista, bool korygowany, qint32 korektaDo) {
            return dokument(u"dokumenty_sprzedazy"_s,
                            {{u"RODZAJ"_s, rodzaj}, {u"NUMER"_s, 1}, {u"NR_ROZSZERZENIE"_s, u"1/2024"_s},
                             {u"DATA_DOKUMENTU"_s, dzien}, {u"DATA_TRANSAKCJI"_s, dzien}, {u"NR_MAGAZYNU"_s, 1},
                             {u"LISTA_TOWAROWA"_s, lista}, {u"SCIAGA_Z_MAG"_s, true}, {u"KORYGOWANY"_s, korygowany},
                             {u"KOREKTA_DO_DOKUMENTU"_s, korektaDo}});
        };
        const qint32 fvs = sprzedaz(u"FVS"_s, 2, true, 0);
        linia(u"listy_towarowe_sprzedazy"_s, 2, lot, u"Towar"_s, u"T1"_s, "4", "1.00", false);
        const qint32 fvsk = sprzedaz(u"FVSK"_s, 3, false, fvs);
        linia(u"listy_towarowe_sprzedazy"_s, 3, lot, u"Towar"_s, u"T1"_s, "3", "1.00", false);
        return fvsk;
    }

    // A move of the former program: 1 piece of Śruba at 1,00 from warehouse 1 (4 left, 1 may come
    // back) into its copy of the lot in warehouse 2, which holds a first lot of the name and code at
    // 2,00 too (3).
    struct Przesuniecie {
        qint32 mm = 0, zrodlo = 0, pierwsza = 0, kopia = 0;
    };
    Przesuniecie przesuniecie()
    {
        Przesuniecie p;
        const qint32 drugi = qint32(db->insert(u"magazyny"_s, {{u"NAZWA"_s, u"Drugi"_s}}));
        p.zrodlo = staraPartia(u"Śruba"_s, u"A"_s, 1, "4", "1", "1.00", QDate(2024, 2, 1));
        p.pierwsza = staraPartia(u"Śruba"_s, u"A"_s, drugi, "3", "0", "2.00", QDate(2024, 1, 1));
        p.kopia = staraPartia(u"Śruba"_s, u"A"_s, drugi, "1", "0", "1.00", QDate(2024, 2, 1));
        razem(u"A"_s, 1);
        razem(u"A"_s, drugi);
        p.mm = dokument(u"MM"_s, {{u"NUMER"_s, 1}, {u"NR_ROZSZERZENIE"_s, u"1/2024"_s},
                                  {u"DATA_DOKUMENTU"_s, QDate(2024, 3, 10)}, {u"Z_MAGAZYNU"_s, 1},
                                  {u"DO_MAGAZYNU"_s, drugi}, {u"LISTA_TOWAROWA"_s, 1}});
        linia(u"LISTA_MM"_s, 1, p.zrodlo, u"Śruba"_s, u"A"_s, "1", "1.00", false);
        return p;
    }

    // Deleting the correction takes the sale's 4 out again: the lot holds 6 at 1,00, worth 10 x 1,00
    // received less 4 x 1,00 sold, and may take the 4 back; deleting the move takes the piece out
    // of the copy, the first lot keeping its 3 worth 6,00.
    void usunKorekte(qint32 korekta, qint32 lot)
    {
        ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(korekta));
        EXPECT_EQ(lot_(lot).first, kw("6"));
        EXPECT_EQ(partie(u"T1"_s).value(0).prog, kw("4"));
        EXPECT_EQ(wartosc(lot), kw("10") * kw("1.00") - kw("4") * kw("1.00"));
        EXPECT_TRUE(partieIRekordy().isEmpty()) << partieIRekordy().join(u'\n').toStdString();
    }
    void usunPrzesuniecie(const Przesuniecie &p)
    {
        ASSERT_TRUE(basFInanse::UsunMM(p.mm));
        EXPECT_EQ(lot_(p.zrodlo).first, kw("5"));
        EXPECT_EQ(lot_(p.pierwsza).first, kw("3"));
        EXPECT_EQ(lot_(p.kopia).first, kw("0"));
        EXPECT_EQ(wartosc(p.pierwsza) + wartosc(p.kopia), kw("6"));
        EXPECT_TRUE(partieIRekordy().isEmpty()) << partieIRekordy().join(u'\n').toStdString();
    }
};

// Received 10, sold 4, the sale corrected to 3 by the former program: the sale's records count its 4
// still out. The upgrade notes that the correction gave them back, so no record of the lot's own
// makes up for them; deleting the correction then takes the sale's 4 out again: the lot holds 6 at
// 1,00, worth 10 x 1,00 received less 4 x 1,00 sold, and may take the 4 back.
TEST_F(StaryPlik, ASaleCorrectedBeforeGetsItsGoodsBackRecordedAndItsCorrectionDeletesCleanly)
{
    qint32 lot = 0;
    const qint32 fvsk = skorygowanaSprzedaz(lot);

    uaktualnij();
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM POBRANIA_PARTII WHERE LISTA='TOWARY'"_s).toInt(), 0)
        << "the documents give the lot's records";
    EXPECT_TRUE(partieIRekordy().isEmpty()) << partieIRekordy().join(u'\n').toStdString();

    usunKorekte(fvsk, lot);
}

// A move of the former program put 1 piece at 1,00 into its copy of the lot in the other warehouse,
// which holds a first lot of the name and code at 2,00 too: the upgrade records the receipt on the
// copy, so the move's deletion takes the piece out of the copy, and the first lot keeps its 3
// worth 6,00.
TEST_F(StaryPlik, AMoveOfTheFormerProgramIsRecordedOnTheLotItFilled)
{
    const Przesuniecie p = przesuniecie();

    uaktualnij();
    EXPECT_EQ(db->scalar(u"SELECT NR_TOWARU FROM POBRANIA_PARTII WHERE LISTA='LISTA_MM' AND PRZYJECIE<>0"_s).toInt(),
              p.kopia);
    EXPECT_TRUE(partieIRekordy().isEmpty()) << partieIRekordy().join(u'\n').toStdString();

    usunPrzesuniecie(p);
}

// ---- a file the former upgrade brought to its version --------------------------------------------

// The same older file brought up by the upgrade of the previous build, which recorded a move's
// receipt on the first lot of its name and code, noted nothing of a corrected sale's goods given
// back, and made each lot's difference up by records of its own; the file then stood at version 131,
// or at 133 once the next build stored each sales line's gross purchase value (the parameter).
class PlikPoStarymKroku : public StaryPlik, public ::testing::WithParamInterface<qint32> {
protected:
    void staryKrok124()
    {
        db->addField(u"POBRANIA_PARTII"_s, {u"ZWROCONO"_s, platform::db::FieldType::Currency, 0, false,
                                            QVariant::fromValue(Currency())});
        db->execute(u"UPDATE POBRANIA_PARTII SET ZWROCONO = 0"_s);
        const QString insert = u"INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, CENA_N, CENA_B, PRZYJECIE, "
                               "ZWROCONO) "_s;
        const QString unrecorded = u"COALESCE(l.ILOSC, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM POBRANIA_PARTII p WHERE "
                                   "p.LISTA = '%1' AND p.LINIA = l.ID AND COALESCE(p.PRZYJECIE, 0) <> 0)"_s;
        db->execute(insert + u"SELECT 'LISTY_TOWAROWE_ZAKUPU', l.ID, l.NR_TOWARU, l.ILOSC, COALESCE(l.CENA_ZAKUPU_N, 0), "
                             "COALESCE(l.CENA_ZAKUPU_B, 0), -1, CASE WHEN COALESCE(d.KORYGOWANY, 0) <> 0 THEN l.ILOSC "
                             "ELSE 0 END FROM LISTY_TOWAROWE_ZAKUPU l JOIN DOKUMENTY_ZAKUPU d ON d.LISTA_TOWAROWA = "
                             "l.NR_LISTY WHERE EXISTS (SELECT 1 FROM TOWARY t WHERE t.ID = l.NR_TOWARU) AND "_s
                    + unrecorded.arg(u"LISTY_TOWAROWE_ZAKUPU"_s) + u" ORDER BY l.ID"_s);
        db->execute(insert + u"SELECT 'LISTA_MM', l.ID, t.ID, l.ILOSC, COALESCE(l.CENA_ZAKUPU_N, 0), "
                             "COALESCE(t.CENA_ZAKUPU_B, 0), -1, 0 FROM LISTA_MM l JOIN MM m ON m.LISTA_TOWAROWA = "
                             "l.NR_LISTY JOIN TOWARY t ON t.ID = (SELECT x.ID FROM TOWARY x WHERE x.NR_MAGAZYNU = "
                             "m.DO_MAGAZYNU AND x.NAZWA = l.NAZWA AND x.INDEKS = l.INDEKS ORDER BY x.ID LIMIT 1) WHERE "_s
                    + unrecorded.arg(u"LISTA_MM"_s) + u" ORDER BY l.ID"_s);
        LotRecords::recordUnexplained(*db);
        if (GetParam() >= 133)
            LotRecords::fillSaleGrossCosts(*db);
        db->execute(u"UPDATE wersja SET Wersja=?"_s, {QString::number(GetParam())});
    }
    // The lots' own records: "lot in|out quantity" each.
    QStringList wlasne()
    {
        QStringList r;
        for (auto rs = db->query(u"SELECT NR_TOWARU, PRZYJECIE, ILOSC FROM POBRANIA_PARTII WHERE LISTA='TOWARY' "
                                 "ORDER BY NR_TOWARU, ID"_s);
             !rs.eof(); rs.next())
            r << u"%1 %2 %3"_s.arg(rs.getInt(0))
                     .arg(rs.getInt(1) != 0 ? u"in"_s : u"out"_s, platform::text::formatShortest(rs.getCurrency(2)));
        return r;
    }
    QStringList rekordy()
    {
        QStringList r;
        for (auto rs = db->query(u"SELECT ID, LISTA, LINIA, NR_TOWARU, ILOSC, CENA_B, PRZYJECIE, ZWROCONO FROM "
                                 "POBRANIA_PARTII UNION ALL SELECT ID, 'sale', NR_LISTY, NR_TOWARU, ILOSC, ZAKUP_BRUTTO, "
                                 "0, 0 FROM listy_towarowe_sprzedazy ORDER BY 2, 1"_s);
             !rs.eof(); rs.next()) {
            QStringList w;
            for (int i = 0; i < rs.columnCount(); ++i)
                w << rs.value(i).toString();
            r << w.join(u' ');
        }
        return r;
    }
};

// A sale of 4 corrected to 3 by the former program (lot T1: 10 received, 7 held) and a move of 1
// piece at 1,00 into the copy of the lot in warehouse 2 beside a first lot at 2,00, in a file the
// previous build's upgrade brought to 131 with records of the lots' own making up what it missed.
// The upgrade to this build repairs them in place of those records: the sale's goods went back, the
// move filled the copy, and only the lots whose quantity no document gives keep records of their
// own, as a file brought up by the step as it stands now; the sale's lines hold the gross purchase
// value of their records (4 and 3 at 1,00 + 23 %: 4,92 and 3,69). Run again it changes nothing.
// Deleting the correction and the move then leaves each lot as its records say.
TEST_P(PlikPoStarymKroku, TheRepairsReachAFileTheFormerUpgradeBroughtToItsVersion)
{
    qint32 lot = 0;
    const qint32 fvsk = skorygowanaSprzedaz(lot);
    const Przesuniecie p = przesuniecie();

    staryKrok124();
    // the former step made up the lots' differences: T1's sale's goods given back, the move's piece
    // on the first lot at 2,00 where the copy holds it
    ASSERT_EQ(wlasne(), (QStringList{u"%1 out -4"_s.arg(lot), u"%1 in 5"_s.arg(p.zrodlo), u"%1 in 2"_s.arg(p.pierwsza),
                                     u"%1 in 1"_s.arg(p.kopia)}));
    uaktualnij();
    EXPECT_EQ(db->scalar(u"SELECT Wersja FROM wersja"_s).toInt(), CurrentStructureVersion);
    // only the lots whose quantity no document gives hold records of their own
    EXPECT_EQ(wlasne(), (QStringList{u"%1 in 5"_s.arg(p.zrodlo), u"%1 in 3"_s.arg(p.pierwsza)}));
    EXPECT_EQ(db->scalar(u"SELECT NR_TOWARU FROM POBRANIA_PARTII WHERE LISTA='LISTA_MM' AND PRZYJECIE<>0"_s).toInt(),
              p.kopia);
    EXPECT_TRUE(partieIRekordy().isEmpty()) << partieIRekordy().join(u'\n').toStdString();
    QList<Currency> brutto;
    for (auto rs = db->query(u"SELECT ZAKUP_BRUTTO FROM listy_towarowe_sprzedazy ORDER BY ID"_s); !rs.eof(); rs.next())
        brutto << rs.getCurrency(0);
    EXPECT_EQ(brutto, (QList<Currency>{kw("4.92"), kw("3.69")}));
    const QStringList poNaprawie = rekordy();
    db->execute(u"UPDATE wersja SET Wersja=?"_s, {QString::number(GetParam())});
    uaktualnij();
    EXPECT_EQ(rekordy(), poNaprawie) << "run again, the step changes nothing";

    usunKorekte(fvsk, lot);
    usunPrzesuniecie(p);
}

INSTANTIATE_TEST_SUITE_P(Wersje, PlikPoStarymKroku, ::testing::Values(131, 133));

} // namespace
