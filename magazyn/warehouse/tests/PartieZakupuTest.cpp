// Receipts undone and corrected: in the weighted-average mode every path prices a lot by the one
// average, a correction is weighed by what it changes, and undoing a receipt or a move takes out
// what it brought at its own price; in every mode a lot keeps the purchase date a correction does
// not change and gets back the one a deleted receipt gave it. The lots a LIFO issue takes of one
// day, and the lot a receipt at another VAT rate fills.

#include "WarehouseFixture.h"

#include "magazyn/warehouse/PwRw.h"
#include "magazyn/warehouse/Przesuniecie.h"
#include "tests/support/CompanyFileCheck.h"

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

struct Stan {
    Currency ilosc, cena, wartosc;
    bool operator==(const Stan &) const = default;
};

void PrintTo(const Stan &s, std::ostream *os)
{
    *os << s.ilosc.toPlainString().toStdString() << " @ " << s.cena.toPlainString().toStdString() << " = "
        << s.wartosc.toPlainString().toStdString();
}

class PartieZakupu : public WarehouseTest {
protected:
    void SetUp() override
    {
        WarehouseTest::SetUp();
        g().TrybMagazynu = 4;
        g().MiastoFirmy = u"Radom"_s;
        g().NazwaUzytkownika = u"Jan"_s;
        g().MiejscaIlosci = 2;
    }

    static QDate dzien() { return QDate(QDate::currentDate().year(), 3, 10); }

    // A purchase of `linie` dated `data` (a correction of purchase `korygowany`).
    qint32 zakup(QList<PozycjaDokumentu> linie, QDate data, qint32 korygowany = 0)
    {
        DokumentZakupu d;
        d.NUMER = ++numer;
        d.NR_ROZSZERZENIE = u"%1/Z"_s.arg(numer);
        d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = data;
        d.FORMA_PLATNOSCI = u"gotówka"_s;
        d.Dostawca = {0, u"Dostawca"_s, u"555"_s, u"Polna 2"_s, u"26-600"_s, u"Radom"_s, AkcjaKontrahenta::Brak};
        d.dokumentKorygowany = korygowany;
        d.Pozycje = std::move(linie);
        EXPECT_EQ(serwer.DokumentZakupuZapisz(d, korygowany != 0 ? 3 : 1), -1);
        return db->scalar(u"SELECT MAX(ID) FROM dokumenty_zakupu"_s).toInt();
    }
    qint32 zakup(const char *ilosc, const char *cena, qint32 korygowany = 0)
    {
        return zakup({pozycja(u"Towar"_s, u"T1"_s, ilosc, cena)}, dzien(), korygowany);
    }

    qint32 sprzedaj(const char *ilosc, const QString &indeks = u"T1"_s)
    {
        DokumentSprzedazy d;
        d.TypDokumentu = 1;
        d.NUMER = ++numer;
        d.NR_ROZSZERZENIE = u"%1/S"_s.arg(numer);
        d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = dzien();
        d.FORMA_PLATNOSCI = u"przelew"_s;
        d.KierCenNetto = true;
        d.Nabywca = {0, u"Odbiorca"_s, u"123"_s, u"Długa 1"_s, u"00-001"_s, u"Kielce"_s, AkcjaKontrahenta::Brak};
        d.Platnik = d.Nabywca;
        d.Pozycje = {pozycja(indeks == u"T1"_s ? u"Towar"_s : indeks, indeks, ilosc, "20")};
        bool nieSciagaj = false;
        EXPECT_EQ(serwer.DokumentSprzedazyZapisz(d, 1, nieSciagaj), -1);
        return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }

    // A PW (an RW with `rodzaj`) of one line at the net price and the rate.
    qint32 pw(const char *ilosc, const char *cena, QDate data = dzien(), const QString &indeks = u"T1"_s,
              const QString &stawka = u"23"_s, const QString &rodzaj = u"PW"_s)
    {
        pwrw::DokumentWewnetrzny d;
        d.RODZAJ = rodzaj;
        d.NAZWA = rodzaj == u"PW"_s ? u"Przyjęcie"_s : u"Wydanie"_s;
        d.numer = QString::number(++numer);
        d.etykieta = pwrw::EtykietaNumeru(QString(), data);
        d.data = data.toString(u"dd-MM-yyyy"_s);
        PozycjaDokumentu p = liniaWewnetrzna(indeks == u"T1"_s ? u"Towar"_s : indeks, indeks, ilosc, cena);
        p.VAT_STAWKA = stawka;
        magazynowe::PrzeliczLinie(p, magazynowe::OdNetto);
        d.Pozycje = {p};
        return pwrw::Zapisz(d, 0);
    }
    qint32 rw(const char *ilosc, const QString &indeks) { return pw(ilosc, "0", dzien(), indeks, u"23"_s, u"RW"_s); }

    // A move of `ilosc` from lot `z` (of the current warehouse) to warehouse "Sklep".
    qint32 przesun(qint32 z, const char *ilosc)
    {
        mm::Przesuniecie p;
        p.numer = QString::number(++numer);
        p.rozszerzenie = u"M/"_s + QString::number(dzien().year());
        p.data = dzien().toString(u"dd-MM-yyyy"_s);
        p.doMagazynu = u"Sklep"_s;
        auto rs = db->query(u"SELECT NAZWA, INDEKS, JM, CENA_ZAKUPU_N FROM towary WHERE ID=?"_s, {z});
        p.linie = {{z, rs.getString(0), rs.getString(1), rs.getString(2), kw(ilosc), rs.getCurrency(3)}};
        rs = {};
        return mm::Zapisz(p);
    }

    // The only lot of T1 in warehouse `w`: its quantity, net price and value at cost.
    Stan stan(qint32 w = 1)
    {
        const QList<Partia> p = partie(u"T1"_s, w);
        EXPECT_EQ(p.size(), 1);
        if (p.isEmpty())
            return {};
        return {p[0].ilosc, p[0].cenaN, (p[0].ilosc * p[0].cenaN).roundHalfAwayFromZero(2)};
    }
    static Stan oczekiwany(const char *ilosc, const char *cena, const char *wartosc)
    {
        return {kw(ilosc), kw(cena), kw(wartosc)};
    }

    // The purchase value of the goods line of sales document `id`.
    Currency koszt(qint32 id)
    {
        return db->scalar(u"SELECT l.WARTOSC_CENA_ZAKUPU_N FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d "
                          u"ON d.LISTA_TOWAROWA=l.NR_LISTY WHERE d.ID=?"_s,
                          {id})
            .value<Currency>();
    }

    qint32 numer = 0;
};

// 10 at 1,00 and 10 at 3,00 give 20 at 2,00; after a sale the first purchase is corrected to 9.
// The correction takes one piece at 1,00 out of the lot's value: what the lot is worth falls by
// 1,00 whatever was sold, and the correction's deletion gives the lot back what it had.
TEST_F(PartieZakupu, APurchaseCorrectionIsWeighedByItsDifference)
{
    suite_test::WaiveCompanyFileRule(u"links.pickup-lot"_s, u"each case clears the lots by hand for the next"_s);
    const struct {
        const char *sprzedane;
        Stan poKorekcie, przed;
    } cases[] = {
        {"12", oczekiwany("7", "2.1429", "15.00"), oczekiwany("8", "2", "16")},
        {"10", oczekiwany("9", "2.1111", "19.00"), oczekiwany("10", "2", "20")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sprzedane);
        db->execute(u"DELETE FROM towary"_s);
        const qint32 pierwszy = zakup("10", "1.00");
        zakup("10", "3.00");
        ASSERT_EQ(stan(), oczekiwany("20", "2", "40"));
        sprzedaj(c.sprzedane);
        ASSERT_EQ(stan(), c.przed);

        const qint32 korekta = zakup("9", "1.00", pierwszy);
        EXPECT_EQ(stan(), c.poKorekcie);

        ASSERT_TRUE(basDokumenty::UsunKorekteZakupu(korekta));
        EXPECT_EQ(stan(), c.przed);
    }
}

// The lot of 100 at 4,10 and a receipt of 100 at 6,10 give 200 at 5,10; 50 are sold at 5,10. The
// receipt deleted (a purchase, a PW, a move in) takes out what it brought at its own price: the
// 150 left were worth 765,00, less 610,00 leaves 155,00 for 50, 3,10 each. The same with 16 at
// 6,4081 and 3 at 3,4025 (19 at 5,9335, 3 sold): 112,7371 - 17,8005 - 10,2075 = 84,7291 for 13,
// 6,5176 each. Deleted before anything left the lot, the receipt puts it back at the price it had.
TEST_F(PartieZakupu, ADeletedReceiptTakesOutWhatItBroughtAtItsOwnPrice)
{
    suite_test::WaiveCompanyFileRule(u"links.pickup-lot"_s, u"each case clears the lots by hand for the next"_s);
    const qint32 sklep = magazyn(u"Sklep"_s);
    const struct {
        const char *bylo, *cenaBylo, *przyjeto, *cena, *sprzedano;
        Stan razem, poUsunieciu;
    } cases[] = {
        {"100", "4.10", "100", "6.10", "50", oczekiwany("200", "5.1", "1020"), oczekiwany("50", "3.1", "155")},
        {"16", "6.4081", "3", "3.4025", "3", oczekiwany("19", "5.9335", "112.74"),
         oczekiwany("13", "6.5176", "84.73")},
        {"100", "4.10", "100", "6.10", "0", oczekiwany("200", "5.1", "1020"), oczekiwany("100", "4.1", "410")},
    };
    for (const auto &c : cases)
        for (const char *droga : {"zakup", "PW", "MM"}) {
            SCOPED_TRACE(std::string(droga) + " " + c.cenaBylo + " " + c.sprzedano);
            // a fresh lot, the records of the previous ones gone with them
            db->execute(u"DELETE FROM towary"_s);
            db->execute(u"DELETE FROM POBRANIA_PARTII"_s);
            const bool mm = QByteArray(droga) == "MM";
            const qint32 w = mm ? sklep : 1;
            dodajPartie(u"T1"_s, u"Towar"_s, c.bylo, c.cenaBylo, QDate(2024, 1, 1), w);
            std::function<bool()> usun;
            if (QByteArray(droga) == "zakup") {
                const qint32 id = zakup(c.przyjeto, c.cena);
                usun = [=] { return basDokumenty::UsunDokument(id, false, false); };
            } else if (!mm) {
                const qint32 id = pw(c.przyjeto, c.cena);
                ASSERT_GT(id, 0);
                usun = [=] { return basDokumenty::UsunDokMagWew(id); };
            } else {
                const qint32 id = przesun(dodajPartie(u"T1"_s, u"Towar"_s, c.przyjeto, c.cena), c.przyjeto);
                ASSERT_GT(id, 0);
                usun = [=] { return basFInanse::UsunMM(id); };
                g().BiezacyMagazyn = sklep;
            }
            ASSERT_EQ(stan(w), c.razem);
            if (kw(c.sprzedano) > Currency())
                sprzedaj(c.sprzedano);
            g().BiezacyMagazyn = 1;

            ASSERT_TRUE(usun());
            EXPECT_EQ(stan(w), c.poUsunieciu);
        }
}

// 10 at 4,00 and a receipt of 10 at 6,00 give 20 at 5,00; 10 are sold at 5,00. Deleting the
// receipt would take 60,00 out of the 50,00 left and leave no goods worth -10,00: refused, the
// stock as it was. The purchase corrected to nothing is refused the same.
TEST_F(PartieZakupu, ATakeBackThatWouldLeaveAValueWithNoGoodsIsRefused)
{
    dodajPartie(u"T1"_s, u"Towar"_s, "10", "4.00");
    const qint32 id = zakup("10", "6.00");
    sprzedaj("10");
    ASSERT_EQ(stan(), oczekiwany("10", "5", "50"));
    ScriptedUi::expectText(u"Towar: Towar,T1\r\nPo tej operacji nie byłoby go w magazynie, a jego wartość w cenach "
                           u"zakupu wynosiłaby -10,00 zł"_s,
                           vbOK);
    ScriptedUi::expectText(u"Błąd podczas próby zwrotu dokumentu."_s, vbOK);
    EXPECT_FALSE(basDokumenty::UsunDokument(id, false, false));
    EXPECT_EQ(stan(), oczekiwany("10", "5", "50"));
    ScriptedUi::expectText(u"wynosiłaby -10,00 zł"_s, vbOK);
    EXPECT_EQ(serwer.DokumentZakupuZapisz(
                  [&] {
                      DokumentZakupu d;
                      d.NUMER = ++numer;
                      d.NR_ROZSZERZENIE = u"%1/Z"_s.arg(numer);
                      d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = dzien();
                      d.FORMA_PLATNOSCI = u"gotówka"_s;
                      d.Dostawca = {0, u"Dostawca"_s, u"555"_s, u"Polna 2"_s, u"26-600"_s, u"Radom"_s,
                                    AkcjaKontrahenta::Brak};
                      d.dokumentKorygowany = id;
                      d.Pozycje = {pozycja(u"Towar"_s, u"T1"_s, "0", "6.00")};
                      return d;
                  }(),
                  3),
              0);
    EXPECT_EQ(stan(), oczekiwany("10", "5", "50"));
}

// A 5 at 1,00 and B 2 at 2,00: a move of 4 to B gives B 6 at 1,3333. Deleting the move puts both
// back as they were, however often it is done.
TEST_F(PartieZakupu, ADeletedMovePutsBothLotsBackAsTheyWere)
{
    const qint32 sklep = magazyn(u"Sklep"_s);
    const qint32 a = dodajPartie(u"T1"_s, u"Towar"_s, "5", "1.00");
    dodajPartie(u"T1"_s, u"Towar"_s, "2", "2.00", QDate(2024, 1, 1), sklep);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const qint32 id = przesun(a, "4");
        ASSERT_GT(id, 0);
        ASSERT_EQ(stan(sklep), oczekiwany("6", "1.3333", "8"));
        ASSERT_TRUE(basFInanse::UsunMM(id));
        EXPECT_EQ(stan(1), oczekiwany("5", "1", "5"));
        EXPECT_EQ(stan(sklep), oczekiwany("2", "2", "4"));
    }
}

// ---- purchase dates ------------------------------------------------------------------------------

// FIFO and the average mode: lot K of 10 at 1,00 (January). A receipt of 10 more at 1,00 in March
// (a purchase, a PW) goes into K and dates it March; deleting the receipt gives K its January
// back, so in FIFO K again goes before lot N of 10 at 0,50 dated February: a sale of 2 costs 2,00.
TEST_F(PartieZakupu, ADeletedReceiptGivesTheLotItsDateBack)
{
    suite_test::WaiveCompanyFileRule(u"links.pickup-lot"_s, u"each case clears the lots by hand for the next"_s);
    for (int tryb : {2, 4})
        for (const char *droga : {"zakup", "PW"}) {
            SCOPED_TRACE(std::to_string(tryb) + droga);
            g().TrybMagazynu = tryb;
            db->execute(u"DELETE FROM towary"_s);
            const QDate styczen(dzien().year(), 1, 5), luty(dzien().year(), 2, 5), marzec(dzien().year(), 3, 5);
            const qint32 k = dodajPartie(u"K"_s, u"K"_s, "10", "1.00", styczen);
            if (tryb == 2)
                dodajPartie(u"K"_s, u"K"_s, "10", "0.50", luty);
            const qint32 id = QByteArray(droga) == "PW"
                ? pw("10", "1.00", marzec, u"K"_s)
                : zakup({pozycja(u"K"_s, u"K"_s, "10", "1.00")}, marzec);
            ASSERT_GT(id, 0);
            ASSERT_EQ(partie(u"K"_s).at(0).data, marzec);

            ASSERT_TRUE(QByteArray(droga) == "PW" ? basDokumenty::UsunDokMagWew(id)
                                                  : basDokumenty::UsunDokument(id, false, false));
            EXPECT_EQ(partie(u"K"_s).at(0).id, k);
            EXPECT_EQ(partie(u"K"_s).at(0).data, styczen);
            if (tryb == 2) {
                EXPECT_EQ(koszt(sprzedaj("2", u"K"_s)), kw("2"));
            }
        }
}

// FIFO: a purchase of January brings K 10 at 1,00 and L 5 at 2,00; N 10 at 1,20 of K comes in
// February. A correction of L alone (5 to 4, in March) leaves every lot's date as it was: K is
// still older than N, so a sale of 1 K costs 1,00.
TEST_F(PartieZakupu, APurchaseCorrectionKeepsItsLotsDates)
{
    g().TrybMagazynu = 2;
    const QDate styczen(dzien().year(), 1, 5), luty(dzien().year(), 2, 5), marzec(dzien().year(), 3, 5);
    const qint32 p = zakup({pozycja(u"K"_s, u"K"_s, "10", "1.00"), pozycja(u"L"_s, u"L"_s, "5", "2.00")}, styczen);
    zakup({pozycja(u"K"_s, u"K"_s, "10", "1.20")}, luty);
    ASSERT_EQ(partie(u"K"_s).size(), 2);

    zakup({pozycja(u"K"_s, u"K"_s, "10", "1.00"), pozycja(u"L"_s, u"L"_s, "4", "2.00")}, marzec, p);

    EXPECT_EQ(partie(u"K"_s).at(0).data, styczen);
    EXPECT_EQ(partie(u"K"_s).at(1).data, luty);
    EXPECT_EQ(partie(u"L"_s).at(0).data, styczen);
    EXPECT_EQ(partie(u"L"_s).at(0).ilosc, kw("4"));
    EXPECT_EQ(koszt(sprzedaj("1", u"K"_s)), kw("1"));
}

// ---- the lots an issue takes and a receipt fills --------------------------------------------------

// LIFO (modes 3 and 6): PZ 10 at 10,00, PW 10 at 10,50 and PZ 10 at 11,2345, all on one day. A sale
// of 12 takes the lot received last first: 10 at 11,2345 and 2 at 10,50, 133,345; an RW of 3 then
// takes 3 at 10,50 and leaves the stock worth 10 at 10,00 and 5 at 10,50, 152,50. A return that
// names no lot fills back first the lot the issues took last, and deleting the sale puts its goods
// back where they were.
TEST_F(PartieZakupu, LifoTakesTheLotReceivedLastOfADayFirst)
{
    for (int tryb : {3, 6}) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        const QString kod = u"L%1"_s.arg(tryb);
        zakup({pozycja(kod, kod, "10", "10.00")}, dzien());
        ASSERT_GT(pw("10", "10.50", dzien(), kod), 0);
        zakup({pozycja(kod, kod, "10", "11.2345")}, dzien());
        const auto ilosci = [&] {
            QList<Currency> q;
            Currency wartosc;
            for (const Partia &p : partie(kod)) {
                q << p.ilosc;
                wartosc += p.ilosc * p.cenaN;
            }
            return std::pair{q, wartosc};
        };
        ASSERT_EQ(ilosci().first, (QList<Currency>{kw("10"), kw("10"), kw("10")}));

        const qint32 sprzedaz = sprzedaj("12", kod);
        EXPECT_EQ(koszt(sprzedaz), kw("133.345"));
        ASSERT_GT(rw("3", kod), 0);
        EXPECT_EQ(ilosci(), std::pair(QList<Currency>{kw("10"), kw("5"), kw("0")}, kw("152.50")));

        serwer.TowarZwrotRozchodu(partie(kod).at(0).id, kw("1"));
        EXPECT_EQ(ilosci().first, (QList<Currency>{kw("10"), kw("6"), kw("0")}));
        ASSERT_TRUE(basDokumenty::UsunDokument(sprzedaz, true, false));
        EXPECT_EQ(ilosci(), std::pair(QList<Currency>{kw("10"), kw("8"), kw("10")}, kw("296.345")));
    }
}

// The modes that keep a lot per purchase price (2, 3, 5, 6) tell lots by both prices: PW 10 at
// 6,15 and 23 % (gross 7,5645), then 5 at 6,15 and 8 % (gross 6,642) make two lots, and 2 more at
// 23 % go into the first; the stock is worth 12 x 7,5645 + 5 x 6,642 = 123,984 gross. Deleting the
// PW at 8 % empties its own lot alone.
TEST_F(PartieZakupu, AReceiptAtAnotherVatRateMakesItsOwnLot)
{
    for (int tryb : {2, 3, 5, 6}) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        const QString kod = u"V%1"_s.arg(tryb);
        ASSERT_GT(pw("10", "6.15", dzien(), kod), 0);
        const qint32 osiem = pw("5", "6.15", dzien(), kod, u"8"_s);
        ASSERT_GT(osiem, 0);
        ASSERT_GT(pw("2", "6.15", dzien(), kod), 0);

        const auto stany = [&] {
            QList<std::tuple<Currency, Currency, Currency>> s;
            Currency brutto;
            for (const Partia &p : partie(kod)) {
                s << std::tuple{p.ilosc, p.cenaN, p.cenaB};
                brutto += p.ilosc * p.cenaB;
            }
            return std::pair{s, brutto};
        };
        EXPECT_EQ(stany(),
                  std::pair(QList<std::tuple<Currency, Currency, Currency>>{{kw("12"), kw("6.15"), kw("7.5645")},
                                                                            {kw("5"), kw("6.15"), kw("6.642")}},
                            kw("123.984")));

        ASSERT_TRUE(basDokumenty::UsunDokMagWew(osiem));
        EXPECT_EQ(stany(),
                  std::pair(QList<std::tuple<Currency, Currency, Currency>>{{kw("12"), kw("6.15"), kw("7.5645")},
                                                                            {kw("0"), kw("6.15"), kw("6.642")}},
                            kw("90.774")));
    }
}

// An internal issue is worth at gross what its lots lose: PW 10 at 11,2345 and 23 % (gross
// 11,2345 x 1,23 = 13,8184), RW 3 of it: the lot loses 3 x 13,8184 = 41,4552, and the RW's line is
// worth 33,70 net and 41,46 gross (VAT 7,76), never the net rounded with the VAT of its rate (41,45).
TEST_F(PartieZakupu, AnInternalIssueIsWorthAtGrossWhatItsLotLoses)
{
    g().TrybMagazynu = 2;
    ASSERT_GT(pw("10", "11.2345", dzien(), u"R1"_s), 0);
    ASSERT_EQ(partie(u"R1"_s).value(0).cenaB, kw("13.8184"));
    ASSERT_GT(rw("3", u"R1"_s), 0);

    const Partia lot = partie(u"R1"_s).value(0);
    EXPECT_EQ(lot.ilosc, kw("7"));
    auto rs = db->query(u"SELECT W_CENA_ZAKUPU_N, W_VAT_WARTOSC, W_CENA_ZAKUPU_B FROM LISTA_TOWAROWA_MAG_WEW "
                        u"ORDER BY ID DESC LIMIT 1"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(std::tuple(rs.getCurrency(0), rs.getCurrency(1), rs.getCurrency(2)),
              std::tuple(kw("33.70"), kw("7.76"), kw("41.46")));
    EXPECT_EQ(rs.getCurrency(2), (kw("3") * lot.cenaB).roundHalfAwayFromZero(2));
}

} // namespace
} // namespace magazyn::test
