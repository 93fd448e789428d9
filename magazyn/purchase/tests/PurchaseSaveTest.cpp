// The purchase issue on a company database: the document the editor's form stands for, the
// kind rule, the supplier actions, a change as one transaction, the steps after the commit
// and the order a purchase was made from.

#include "magazyn/purchase/OrderSave.h"
#include "magazyn/purchase/tests/PurchaseFixture.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/documents/basDokumenty.h"
#include "magazyn/purchase/OrderSave.h"
#include "magazyn/purchase/PurchaseLoad.h"

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace magazyn::test {
namespace {

using PurchaseSaveTest = PurchaseTest;

TEST_F(PurchaseSaveTest, NewPurchaseIsStoredWithItsLotsAndStepsAfterTheCommit)
{
    PurchaseForm f = form({typed(u"Śruba 'M8' żółta"_s, u"ŚR-'8'"_s, "3", "12,50")});
    f.zaplacono = u"46,13"_s;
    ASSERT_TRUE(savePurchase(serwer, f));
    auto rs = stored(lastId());
    EXPECT_EQ(rs.getString(u"RODZAJ"), u"FVZ"_s);
    EXPECT_EQ(rs.getInt(u"NUMER"), 5);
    EXPECT_EQ(rs.getString(u"NR_ROZSZERZENIE"), u"5/2026"_s);
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_BRUTTO"), kw("46.13"));
    EXPECT_TRUE(rs.getBool(u"ZAPLACONY"));
    EXPECT_EQ(stock(u"ŚR-'8'"_s), kw("3"));
    EXPECT_EQ(g().Liczniki.NumerFVZ, 6);
    EXPECT_EQ(rec.calls, (QStringList{u"FVZ 0@0"_s, u"KW dokumenty_zakupu 46,13 Gotówka@0"_s,
                                      u"przelew dokumenty_zakupu 46,13 Gotówka@0"_s}));
}

// A purchase or an order with no line is not issued: the user is told, nothing is stored and
// no number is spent.
TEST_F(PurchaseSaveTest, ADocumentWithoutALineIsNotIssued)
{
    const auto dokumentow = [&] {
        return db->scalar(u"SELECT (SELECT COUNT(*) FROM dokumenty_zakupu) + (SELECT COUNT(*) FROM "
                          "DOKUMENTY_ZAMOWIENIA)"_s)
            .toInt();
    };
    const qint32 przed = dokumentow();
    const LicznikiDokumentow liczniki = g().Liczniki;
    for (int przypadek = 0; przypadek < 3; ++przypadek) {
        SCOPED_TRACE(przypadek);
        PurchaseForm f = form({});
        ScriptedUi::expectText(u"Nie podałeś towarów."_s, vbOK);
        if (przypadek < 2) {
            g().DokumentRR = przypadek == 1;
            EXPECT_FALSE(savePurchase(serwer, f));
        } else {
            OrderForm o;
            o.Numer = 5;
            o.NumerPelny = u"5/2026"_s;
            o.DataDokumentu = f.DataDokumentu;
            o.kontrahent = f.kontrahent;
            EXPECT_FALSE(saveOrder(serwer, o));
        }
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
    EXPECT_EQ(dokumentow(), przed);
    EXPECT_EQ(g().Liczniki.NumerFVZ, liczniki.NumerFVZ);
    EXPECT_EQ(g().Liczniki.NumerZDD, liczniki.NumerZDD);
}

TEST_F(PurchaseSaveTest, PaymentDateFollowsTheTerm)
{
    for (const auto &[termin, dni] : {std::pair{QString(), 0}, {u"14"_s, 14}}) {
        PurchaseForm f = form({typed(u"Towar"_s, u"T1"_s, "1", "10")});
        f.terminDni = termin;
        ASSERT_TRUE(savePurchase(serwer, f));
        auto rs = stored(lastId());
        EXPECT_EQ(rs.getInt(u"W_CIAGU_DNI"), dni);
        EXPECT_EQ(rs.getDate(u"DATA_PLATNOSCI"), QDate(2026, 3, 1).addDays(dni)) << termin.toStdString();
    }
}

TEST_F(PurchaseSaveTest, KindRule)
{
    // A stored purchase invoice, its RR sibling, and a correction to change later.
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T1"_s, "4", "10")})));
    const qint32 fvz = lastId();

    struct Case {
        const char *name;
        qint32 tryb;
        bool wywolanieRR, dokumentRR;
        QString rodzajZaladowany, korektaTag;
        QString rodzaj;
        bool czyRR;
    };
    const Case cases[] = {
        {"new", 0, false, false, {}, {}, u"FVZ"_s, false},
        {"RR from the menu", 0, true, true, {}, {}, u"FVRR"_s, true},
        {"RR from the dialog", 0, false, true, {}, {}, u"FVZ"_s, true},
        {"correction", 3, false, true, {}, {}, u"FVZK"_s, false},
        {"changed RR", 2, false, true, u"FVRR"_s, {}, u"FVRR"_s, true},
        {"changed correction", 2, false, false, u"FVZK"_s, u"%1"_s.arg(fvz), u"FVZK"_s, false},
    };
    qint32 numerRR = 7;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        qint32 zmieniany = 0;
        if (c.tryb == 2) {
            ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T1"_s, "1", "10")})));
            zmieniany = lastId();
            g().ZmianaDokumentu = true;
        }
        g().WywolanieRR = c.wywolanieRR;
        g().DokumentRR = c.dokumentRR;
        g().NumerRR = numerRR++;
        PurchaseForm f = form({typed(u"Towar"_s, u"T1"_s, "1", "10")});
        f.TrybEdycji = c.tryb;
        f.IdDokumentu = c.tryb == 3 ? fvz : zmieniany;
        f.rodzaj = c.rodzajZaladowany;
        f.korektaTag = c.korektaTag;
        f.dowod = {u"DO"_s, u"ABC123"_s, u"Prezydent"_s, u"01-01-2020"_s};
        ASSERT_TRUE(savePurchase(serwer, f));
        auto rs = stored(lastId());
        EXPECT_EQ(rs.getString(u"RODZAJ"), c.rodzaj);
        EXPECT_EQ(rs.getInt(u"CZY_RR") != 0, c.czyRR);
        EXPECT_EQ(rs.getInt(u"NUMER"), c.czyRR ? g().NumerRR : f.Numer);
        EXPECT_EQ(rs.getString(u"NR_ROZSZERZENIE"), u"%1/2026"_s.arg(c.czyRR ? g().NumerRR : f.Numer));
        EXPECT_EQ(rs.getString(u"NR_DOW"), c.czyRR ? u"ABC123"_s : QString());
        if (c.rodzaj == u"FVZK"_s) {
            EXPECT_EQ(rs.getInt(u"KOREKTA_DO_DOKUMENTU"), fvz);
        }
        EXPECT_FALSE(g().WywolanieRR);
        if (c.tryb == 2) {
            EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM dokumenty_zakupu WHERE ID=?"_s,
                                 {zmieniany}).toInt(), 0);
        }
    }
    EXPECT_TRUE(korygowany(u"dokumenty_zakupu"_s, fvz));
}

// The header dialog takes 32-bit RR numbers; the upgraded company stores them.
TEST_F(PurchaseSaveTest, RrNumberAbove32767IsStored)
{
    g().WywolanieRR = true;
    g().DokumentRR = true;
    g().NumerRR = 40000;
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Jabłka"_s, u"J1"_s, "100", "1,25")})));
    auto rs = stored(lastId());
    EXPECT_EQ(rs.getInt(u"NR_RR"), 40000);
    EXPECT_EQ(rs.getString(u"NR_ROZSZERZENIE"), u"40000/2026"_s);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

TEST_F(PurchaseSaveTest, SupplierActions)
{
    const qint32 stary = customer(u"Stara nazwa"_s);
    struct Case {
        const char *name;
        QString tag;
        SupplierBox box;
        bool nowy;       // a customer is added
        QString nip;     // NIP2 of the held customer afterwards
    };
    const Case cases[] = {
        {"add", {}, {true, true, {}}, true, u"111-111-11-11"_s},
        {"none keeps the held customer", u"%1"_s.arg(stary), {false, true, {}}, false, u"111-111-11-11"_s},
        {"unticked box", u"%1"_s.arg(stary), {true, false, u"x"_s}, false, u"111-111-11-11"_s},
        {"update", u"%1"_s.arg(stary), {true, true, u"Dodać kontrahenta do słownika"_s}, false,
         u"123-456-32-18"_s},
        {"update of nobody adds", {}, {true, true, u"Dodać kontrahenta do słownika"_s}, true, u"123-456-32-18"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 przed = db->scalar(u"SELECT MAX(ID) AS \"m [INTEGER]\" FROM KONTRAHENCI"_s).toInt();
        PurchaseForm f = form({typed(u"Towar"_s, u"T1"_s, "1", "10")});
        f.dostawcaTag = c.tag;
        f.box = c.box;
        ASSERT_TRUE(savePurchase(serwer, f));
        const qint32 po = db->scalar(u"SELECT MAX(ID) AS \"m [INTEGER]\" FROM KONTRAHENCI"_s).toInt();
        auto rs = stored(lastId());
        EXPECT_EQ(rs.getInt(u"NR_KLIENTA"), c.nowy ? po : c.tag.toInt());
        EXPECT_EQ(po != przed, c.nowy);
        EXPECT_EQ(rs.getString(u"KLIENT_NAZWA"), u"Hurtownia 'Łąka'"_s);
        auto k = db->query(u"SELECT NAZWA, NIP2, PRZEDSTAWICIEL FROM KONTRAHENCI WHERE ID=?"_s, {stary});
        EXPECT_EQ(k.getString(0), u"Stara nazwa"_s);
        EXPECT_EQ(k.getString(1), c.nip);
    }
}

// The standard mode asks, before the save holds the company file, whether a new purchase price
// replaces the lot's; the save takes it only while the lot holds the price asked about.
TEST_F(PurchaseSaveTest, ThePriceQuestionComesBeforeTheSaveAndHoldsOnlyForThePriceAskedAbout)
{
    g().TrybMagazynu = 1;
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T1"_s, "4", "10")})));
    const QVariant lot = db->scalar(u"SELECT ID FROM towary WHERE INDEKS='T1'"_s);
    const auto pytanie = [](std::function<void()> tymczasem = {}) {
        ScriptedUi::expectText(u"Towar-T1\r\nNie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s,
                               vbOK);
        ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, vbYes, std::move(tymczasem));
    };
    pytanie([&] { // another desk gives the lot new purchase prices, as its goods card stores them
        db->execute(u"UPDATE towary SET CENA_ZAKUPU_N=?, CENA_ZAKUPU_B=? WHERE ID=?"_s,
                    {QVariant::fromValue(kw("11")), QVariant::fromValue(kw("13.53")), lot});
        LotRecords::recordRevaluation(*db, lot.toInt(), kw("4"), kw("10"), kw("12.30"), kw("11"), kw("13.53"));
    });
    ScriptedUi::expectText(u"Cena zakupu tego towaru zmieniła się od sprawdzenia listy towarów. "
                           u"Dokument nie został zapisany."_s,
                           vbOK);
    EXPECT_FALSE(savePurchase(serwer, form({typed(u"Towar"_s, u"T1"_s, "1", "12")})));
    EXPECT_EQ(stock(u"T1"_s), kw("4"));

    pytanie();
    EXPECT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T1"_s, "1", "12")})));
    EXPECT_EQ(stock(u"T1"_s), kw("5"));
    EXPECT_EQ(db->scalar(u"SELECT CENA_ZAKUPU_N FROM towary WHERE INDEKS='T1'"_s).value<Currency>(), kw("12"));
}

// The standard mode: a PZ of a new code N on two lines at two prices (10 at 2,00, 5 at 3,00) asks
// about the second price as it asks of a stored lot, and stores the 15 pieces at the price agreed;
// declined, nothing is stored.
TEST_F(PurchaseSaveTest, ANewCodeOnTwoLinesAtTwoPricesIsAskedAboutAsAStoredLotIs)
{
    g().TrybMagazynu = 1;
    for (const auto odpowiedz : {platform::ui::vbNo, vbYes}) {
        ScriptedUi::expectText(u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s, vbOK);
        ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, odpowiedz);
        EXPECT_EQ(savePurchase(serwer, form({typed(u"Nowy"_s, u"N"_s, "10", "2"), typed(u"Nowy"_s, u"N"_s, "5", "3")})),
                  odpowiedz == vbYes);
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
    EXPECT_EQ(stock(u"N"_s), kw("15"));
    EXPECT_EQ(db->scalar(u"SELECT CENA_ZAKUPU_N FROM towary WHERE INDEKS='N'"_s).value<Currency>(), kw("3"));
    EXPECT_EQ(suite_test::CheckCompanyDatabase(*db), QStringList());
}

// A purchase taken back undoes the price its receipt moved: the average mode takes the line's
// goods out of the average at the line's price, the standard mode puts back the price the line
// replaced after "Uaktualnić cenę zakupu". A lot of 10 at 1,00 receives a purchase of 10 at 3,00,
// which is changed with nothing edited, corrected to 5, the correction deleted, the purchase
// deleted: the lot after each.
TEST_F(PurchaseSaveTest, ATakeBackUndoesThePriceItsReceiptMoved)
{
    struct Lot {
        const char *ilosc, *netto, *brutto;
    };
    const struct {
        int tryb;
        std::array<Lot, 5> po; // receipt, change, correction, the correction deleted, the purchase deleted
    } cases[] = {
        {4, {{{"20", "2", "2.46"}, {"20", "2", "2.46"}, {"15", "1.6667", "2.05"}, {"20", "2", "2.46"},
              {"10", "1", "1.23"}}}},
        {1, {{{"20", "3", "3.69"}, {"20", "3", "3.69"}, {"15", "3", "3.69"}, {"20", "3", "3.69"},
              {"10", "1", "1.23"}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tryb);
        g().TrybMagazynu = c.tryb;
        const QString kod = u"T%1"_s.arg(c.tryb);
        const qint32 lot = dodajPartie(kod, u"Towar"_s, "10", "1.00");
        const auto sprawdz = [&](int krok) {
            SCOPED_TRACE(krok);
            const Lot &po = c.po[size_t(krok)];
            expectLot(lot, po.ilosc, po.netto, po.brutto);
        };
        if (c.tryb == 1) {
            ScriptedUi::expectText(u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s, vbOK);
            ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, vbYes);
        }
        ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, kod, "10", "3")})));
        qint32 zakup = lastId();
        sprawdz(0);

        // the replacement was agreed when the purchase was saved: a change asks nothing
        g().ZmianaDokumentu = true;
        PurchaseForm f = form({typed(u"Towar"_s, kod, "10", "3")});
        f.TrybEdycji = 2;
        f.IdDokumentu = zakup;
        f.rodzaj = u"FVZ"_s;
        ASSERT_TRUE(savePurchase(serwer, f));
        zakup = lastId();
        sprawdz(1);

        f = form({typed(u"Towar"_s, kod, "5", "3")});
        f.TrybEdycji = 3;
        f.IdDokumentu = zakup;
        ASSERT_TRUE(savePurchase(serwer, f));
        sprawdz(2);

        ASSERT_TRUE(basDokumenty::UsunKorekteZakupu(lastId()));
        sprawdz(3);
        ASSERT_TRUE(basDokumenty::UsunDokument(zakup, false, false));
        sprawdz(4);
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

// Weighted average: Olej 40 at 6,00 and Ocet 20 at 2,00; a purchase of Olej 10 at 6,15 and Ocet
// 5 at 2,03 (Ocet averages to 2,006), then 12 Ocet issued. The purchase changed with only Olej
// 10 -> 12 moves only that difference at its own price: Ocet's lot keeps its quantity and price,
// and each lot is worth what came in less what went out.
TEST_F(PurchaseSaveTest, AChangeInTheAverageModeMovesOnlyWhatChanged)
{
    g().TrybMagazynu = 4;
    const qint32 olej = dodajPartie(u"OL"_s, u"Olej"_s, "40", "6.00");
    const qint32 ocet = dodajPartie(u"OC"_s, u"Ocet"_s, "20", "2.00");
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Olej"_s, u"OL"_s, "10", "6,15"), typed(u"Ocet"_s, u"OC"_s, "5", "2,03")})));
    serwer.TowarRozchod(ocet, kw("12"));
    const auto partia = [&](qint32 id) {
        auto rs = db->query(u"SELECT ILOSC, CENA_ZAKUPU_N FROM towary WHERE ID=?"_s, {id});
        return std::pair{rs.getCurrency(0), rs.getCurrency(1)};
    };
    const auto wartosc = [&](qint32 id) { return (partia(id).first * partia(id).second).roundHalfAwayFromZero(2); };
    ASSERT_EQ(partia(ocet), std::pair(kw("13"), kw("2.006")));

    g().ZmianaDokumentu = true;
    PurchaseForm f = form({typed(u"Olej"_s, u"OL"_s, "12", "6,15"), typed(u"Ocet"_s, u"OC"_s, "5", "2,03")});
    f.TrybEdycji = 2;
    f.IdDokumentu = lastId();
    f.rodzaj = u"FVZ"_s;
    ASSERT_TRUE(savePurchase(serwer, f));

    EXPECT_EQ(partia(ocet), std::pair(kw("13"), kw("2.006"))) << "the line left as it was moves nothing";
    // to the grosz: the average is kept to four decimals
    EXPECT_EQ(wartosc(ocet), (kw("40") + kw("10.15") - kw("12") * kw("2.006")).roundHalfAwayFromZero(2));
    EXPECT_EQ(partia(olej).first, kw("52"));
    EXPECT_EQ(wartosc(olej), kw("240") + kw("12") * kw("6.15"));
}

// Deleting a correction that replaced the lot's price puts back the price it replaced: a purchase
// of 3 at 33,33 corrected to 30,00 in the standard mode, the correction deleted, the lot 3 at 33,33.
TEST_F(PurchaseSaveTest, DeletingAPriceCorrectionPutsBackThePriceItReplaced)
{
    g().TrybMagazynu = 1;
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T1"_s, "3", "33,33")})));
    PurchaseForm f = form({typed(u"Towar"_s, u"T1"_s, "3", "30")});
    f.TrybEdycji = 3;
    f.IdDokumentu = lastId();
    ScriptedUi::expectText(u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s, vbOK);
    ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, vbYes);
    ASSERT_TRUE(savePurchase(serwer, f));
    const auto cena = [&] { return db->scalar(u"SELECT CENA_ZAKUPU_N FROM towary WHERE INDEKS='T1'"_s).value<Currency>(); };
    ASSERT_EQ(cena(), kw("30"));
    ASSERT_TRUE(basDokumenty::UsunKorekteZakupu(lastId()));
    EXPECT_EQ(stock(u"T1"_s), kw("3"));
    EXPECT_EQ(cena(), kw("33.33"));
}

// A correction of a partly sold delivery is weighed by what it changes: a purchase of 10 with 8
// sold is corrected to 9 and to 12; a correction to 1 would take 9 of the 2 left and is refused,
// naming the correction and the goods. The deletion of a correction is weighed the same way.
// FIFO, a lot per price: PZ 10 at 2,00 with 8 issued, corrected to 3,00 alone: the 2 it holds move
// to a lot at 3,00 and the 8 issued left at 3,00; the correction deleted puts them back at 2,00.
TEST_F(PurchaseSaveTest, ARepricingCorrectionMovesOnlyWhatTheDeliveryStillHolds)
{
    using Lots = QList<std::pair<Currency, Currency>>;
    g().TrybMagazynu = 2;
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"R"_s, "10", "2")})));
    const qint32 zakup = lastId();
    serwer.TowarRozchod(db->scalar(u"SELECT ID FROM towary WHERE INDEKS='R'"_s).toInt(), kw("8"));
    const auto lots = [&] {
        Lots l;
        for (auto rs = db->query(u"SELECT ILOSC, CENA_ZAKUPU_N FROM towary WHERE INDEKS='R' ORDER BY ID"_s); !rs.eof();
             rs.next())
            l.append({rs.getCurrency(0), rs.getCurrency(1)});
        return l;
    };
    PurchaseForm f = form({typed(u"Towar"_s, u"R"_s, "10", "3")});
    f.TrybEdycji = 3;
    f.IdDokumentu = zakup;
    ASSERT_TRUE(savePurchase(serwer, f));
    EXPECT_EQ(lots(), (Lots{{kw("0"), kw("2")}, {kw("2"), kw("3")}}));
    EXPECT_EQ(suite_test::CheckCompanyDatabase(*db), QStringList());
    ASSERT_TRUE(basDokumenty::UsunKorekteZakupu(lastId()));
    EXPECT_EQ(lots(), (Lots{{kw("2"), kw("2")}, {kw("0"), kw("3")}}));
}

TEST_F(PurchaseSaveTest, ACorrectionOfAPartlySoldDeliveryIsWeighedByItsDifference)
{
    for (const int tryb : {1, 2, 4}) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        const struct {
            const char *ilosc;
            const char *stan; // the lot after the correction; "" refused
        } cases[] = {{"9", "1"}, {"12", "4"}, {"1", ""}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.ilosc);
            const QString kod = u"K%1-%2"_s.arg(tryb).arg(QString::fromLatin1(c.ilosc));
            ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, kod, "10", "2")})));
            const qint32 zakup = lastId();
            const qint32 lot = db->scalar(u"SELECT ID FROM towary WHERE INDEKS=?"_s, {kod}).toInt();
            serwer.TowarRozchod(lot, kw("8"));
            PurchaseForm f = form({typed(u"Towar"_s, kod, c.ilosc, "2")});
            f.TrybEdycji = 3;
            f.IdDokumentu = zakup;
            if (!*c.stan) {
                ScriptedUi::expectText(
                    u"Towar: Towar,%1\r\nKorekta dokumentu %2 zmniejsza jego ilość o 9, a z tej "
                    u"dostawy zostało w magazynie 2. Korekta nie została zapisana."_s.arg(
                        kod, serwer.OpisZakupu(zakup)),
                    vbOK);
                const QString przed = stan();
                EXPECT_FALSE(savePurchase(serwer, f));
                EXPECT_EQ(stan(), przed);
                continue;
            }
            ASSERT_TRUE(savePurchase(serwer, f));
            EXPECT_EQ(stock(kod), kw(c.stan));
            EXPECT_EQ(db->scalar(u"SELECT CENA_ZAKUPU_N FROM towary WHERE ID=?"_s, {lot}).value<Currency>(), kw("2"));
            const qint32 korekta = lastId();
            if (QByteArray(c.ilosc) == "12") { // 3 more sold: its deletion would take 2 of the 1 left
                serwer.TowarRozchod(lot, kw("3"));
                ScriptedUi::expectText(
                    u"Usunięcie korekty %1 zmniejsza jego ilość o 2, a z tej dostawy zostało w magazynie 1. "
                    u"Korekta nie została usunięta."_s.arg(serwer.OpisZakupu(korekta)),
                    vbOK);
                EXPECT_FALSE(basDokumenty::UsunKorekteZakupu(korekta));
                EXPECT_EQ(stock(kod), kw("1"));
                serwer.TowarZwrotRozchodu(lot, kw("3"));
            }
            ASSERT_TRUE(basDokumenty::UsunKorekteZakupu(korekta));
            EXPECT_EQ(stock(kod), kw("2"));
            EXPECT_EQ(db->scalar(u"SELECT CENA_ZAKUPU_N FROM towary WHERE ID=?"_s, {lot}).value<Currency>(), kw("2"));
        }
    }
}

TEST_F(PurchaseSaveTest, FailedChangeLeavesEverythingAsItWas)
{
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T1"_s, "4", "10")})));
    const qint32 id = lastId();
    rec.calls.clear();
    const QString przed = stan();
    g().ZmianaDokumentu = true;

    PurchaseForm f = form({typed(u"Towar"_s, u"T1"_s, "9", "10")});
    f.TrybEdycji = 2;
    f.IdDokumentu = id;
    f.rodzaj = u"FVZ"_s;
    f.Numer = 5; // the change keeps the number the purchase was stored with
    f.NumerPelny = u"5/2026"_s;
    f.dokumentDostawcy = QString(40, u'X'); // longer than its column
    ScriptedUi::expectText(u"Błąd"_s, platform::ui::vbOK);
    EXPECT_FALSE(savePurchase(serwer, f));
    EXPECT_EQ(stan(), przed);
    EXPECT_TRUE(g().ZmianaDokumentu);
    EXPECT_TRUE(rec.calls.isEmpty());
    EXPECT_EQ(ws->transactionLevel(), 0);

    // The same input, mended, goes through: the old version is replaced under its number.
    f.dokumentDostawcy = u"FV 1/03"_s;
    ASSERT_TRUE(savePurchase(serwer, f));
    EXPECT_EQ(stock(u"T1"_s), kw("9"));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM dokumenty_zakupu"_s).toInt(), 1);
    EXPECT_EQ(g().Liczniki.NumerFVZ, 6); // a change does not advance the counter
    EXPECT_FALSE(g().ZmianaDokumentu);
    EXPECT_EQ(rec.calls.value(0), u"FVZ 0@0"_s);
}

// A purchase of warehouse 1 changed after the user switched to warehouse 2 stays warehouse 1's:
// its goods go back into warehouse 1's lots and it keeps that warehouse, as a sale's change does.
TEST_F(PurchaseSaveTest, AChangedPurchaseStaysInItsWarehouse)
{
    db->execute(u"INSERT INTO magazyny (id, nazwa) VALUES (2, 'Filia')"_s);
    Liczniki::UstawMagazyn(1);
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T1"_s, "4", "10")})));
    const qint32 id = lastId();
    Liczniki::UstawMagazyn(2);
    g().ZmianaDokumentu = true;
    PurchaseForm f = form({typed(u"Towar"_s, u"T1"_s, "9", "10")});
    f.TrybEdycji = 2;
    f.IdDokumentu = id;
    f.rodzaj = u"FVZ"_s;
    f.Numer = 5;
    f.NumerPelny = u"5/2026"_s;
    ASSERT_TRUE(savePurchase(serwer, f));
    EXPECT_EQ(db->scalar(u"SELECT NR_MAGAZYNU FROM dokumenty_zakupu WHERE ID=?"_s, {lastId()}).toInt(), 1);
    QStringList partie;
    for (auto rs = db->query(u"SELECT NR_MAGAZYNU, ILOSC FROM towary WHERE INDEKS='T1' ORDER BY ID"_s); !rs.eof(); rs.next())
        partie << u"%1: %2"_s.arg(rs.getInt(0)).arg(rs.getCurrency(1).toPlainString());
    EXPECT_EQ(partie, QStringList{u"1: 9.0000"_s});
}

// The standard mode's price question for a purchase of warehouse 1 changed or corrected after the
// user switched to warehouse 2 weighs the lot of warehouse 1, the one the save receives into:
// warehouse 2's lot of the code at another price asks nothing while the price stays, and a new
// price is asked about though warehouse 2 holds no lot of the code.
TEST_F(PurchaseSaveTest, AChangedPurchaseIsAskedAboutThePriceOfItsOwnWarehousesLot)
{
    g().TrybMagazynu = 1;
    db->execute(u"INSERT INTO magazyny (id, nazwa) VALUES (2, 'Filia')"_s);
    const struct {
        const char *name;
        int tryb;
        bool lotInTwo; // warehouse 2 holds a lot of the code at 20,00
        const char *cena;
        bool asked;
    } cases[] = {
        {"change, price kept", 2, true, "10", false},
        {"change, new price", 2, false, "12", true},
        {"correction, price kept", 3, true, "10", false},
        {"correction, new price", 3, false, "12", true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString kod = u"T%1"_s.arg(++n);
        Liczniki::UstawMagazyn(1);
        ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, kod, "4", "10")})));
        const qint32 id = lastId();
        if (c.lotInTwo)
            dodajPartie(kod, u"Towar"_s, "0", "20", QDate(2024, 1, 1), 2);
        PurchaseForm f = form({typed(u"Towar"_s, kod, "4", c.cena)});
        f.TrybEdycji = c.tryb;
        f.IdDokumentu = id;
        if (c.tryb == 2) {
            f.rodzaj = u"FVZ"_s;
            f.Numer = db->scalar(u"SELECT NUMER FROM dokumenty_zakupu WHERE ID=?"_s, {id}).toInt();
        } else {
            f.Numer = Liczniki::NumerDla(150).value_or(0); // the next correction of warehouse 1
        }
        f.NumerPelny = u"%1/2026"_s.arg(f.Numer);
        Liczniki::UstawMagazyn(2);
        g().ZmianaDokumentu = c.tryb == 2;
        if (c.asked) {
            ScriptedUi::expectText(u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s, vbOK);
            ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, vbYes);
        }
        ASSERT_TRUE(savePurchase(serwer, f));
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(db->scalar(u"SELECT CENA_ZAKUPU_N FROM towary WHERE INDEKS=? AND NR_MAGAZYNU=1"_s, {kod})
                      .value<Currency>(),
                  kw(c.cena));
    }
}

TEST_F(PurchaseSaveTest, FailedDeletionStopsTheChange)
{
    ASSERT_TRUE(savePurchase(serwer, form({typed(u"Towar"_s, u"T1"_s, "4", "10")})));
    const qint32 id = lastId();
    db->execute(u"UPDATE dokumenty_zakupu SET ROZLICZONY=? WHERE ID=?"_s, {true, id});
    const QString przed = stan();
    PurchaseForm f = form({typed(u"Towar"_s, u"T1"_s, "9", "10")});
    f.TrybEdycji = 2;
    f.IdDokumentu = id;
    ScriptedUi::expect(platform::ui::vbOK);
    EXPECT_FALSE(savePurchase(serwer, f));
    EXPECT_EQ(stan(), przed);
}

// What the editor shows is what is stored, to the grosz: each line's values, each rate and the
// header, which is the sum of its rates; with net and with gross prices, on a purchase invoice and
// on a VAT RR invoice.
TEST_F(PurchaseSaveTest, EveryAmountIsStoredToTheGroszAsTheEditorShowsIt)
{
    const struct {
        const char *name;
        bool odNetto, rr;
        const char *cena1, *cena2;           // 3,5 at 5 % and 1 at 23 %
        const char *linia1, *netto, *brutto; // the first line's value, the header
    } cases[] = {{"net prices", true, false, "4,19", "4,44", "14.67", "19.11", "20.86"},
                 {"gross prices", false, false, "4,39", "5,46", "15.37", "19.08", "20.83"},
                 {"RR, net prices", true, true, "4,19", "4,44", "14.67", "19.11", "20.86"}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g().CenyOdNetto = c.odNetto;
        g().DokumentRR = g().WywolanieRR = c.rr;
        g().NumerRR = 10 + n;
        const QString s1 = u"S%1"_s.arg(++n), n1 = u"N%1"_s.arg(n); // new goods in each case
        const int kolumna = c.odNetto ? K::Netto : K::Brutto;
        const auto wpisana = [&](const QString &indeks, const char *ilosc, const char *cena, const QString &stawka) {
            GridLine l(K::LiczbaZakupu, QString());
            l[K::Nazwa] = u"Towar "_s + indeks;
            l[K::Indeks] = indeks;
            l[K::Ilosc] = QString::fromUtf8(ilosc);
            l[kolumna] = QString::fromUtf8(cena);
            l[K::Vat] = stawka;
            lines.afterColUpdate(l, kolumna, false);
            return l;
        };
        PurchaseForm f = form({wpisana(s1, "3,5", c.cena1, u"5"_s), wpisana(n1, "1", c.cena2, u"23"_s)});
        const GridTotals t = gridTotals(f.linie, f.wierszy, c.odNetto); // the editor's totals
        EXPECT_EQ(t.netto, kw(c.netto));
        EXPECT_EQ(t.vat, kw("1.75"));
        EXPECT_EQ(t.brutto, kw(c.brutto));
        ASSERT_TRUE(savePurchase(serwer, f));
        auto rs = stored(lastId());
        EXPECT_EQ(rs.getCurrency(u"WARTOSC_NETTO"), t.netto);
        EXPECT_EQ(rs.getCurrency(u"WARTOSC_VAT"), t.vat);
        EXPECT_EQ(rs.getCurrency(u"WARTOSC_BRUTTO"), t.brutto);
        Currency netto, vat, brutto;
        for (int k = 1; k <= 6; ++k) {
            netto += rs.getCurrency(u"NETTO%1"_s.arg(k));
            vat += rs.getCurrency(u"VAT%1_W"_s.arg(k));
            brutto += rs.getCurrency(u"BRUTTO%1"_s.arg(k));
        }
        EXPECT_EQ(netto, t.netto);
        EXPECT_EQ(vat, t.vat);
        EXPECT_EQ(brutto, t.brutto);
        EXPECT_EQ(rs.getCurrency(u"VAT1_W"), kw("0.73"));
        auto l = db->query(u"SELECT W_CENA_ZAKUPU_N, W_CENA_ZAKUPU_B FROM listy_towarowe_zakupu WHERE NR_LISTY=? "
                           "AND INDEKS=?"_s,
                           {rs.getInt(u"LISTA_TOWAROWA"), s1});
        EXPECT_EQ(c.odNetto ? l.getCurrency(0) : l.getCurrency(1), kw(c.linia1));
        EXPECT_EQ(l.getCurrency(0) + kw("0.73"), l.getCurrency(1));
    }
}

// A VAT RR invoice of three lines of 0,50 at 7 %: its refund is 0,11, reckoned once on 1,50, and
// its lines carry those 0,11 between them (0,04, 0,04, 0,03), each line's gross its net and VAT.
TEST_F(PurchaseSaveTest, TheLinesOfAVatRrInvoiceAddUpToItsRefund)
{
    g().CenyOdNetto = true;
    g().DokumentRR = g().WywolanieRR = true;
    g().NumerRR = 30;
    QList<GridLine> linie;
    for (const char *indeks : {"R1", "R2", "R3"}) {
        GridLine l = typed(u"Zboże "_s + QString::fromLatin1(indeks), QString::fromLatin1(indeks), "1", "0,50");
        l[K::Vat] = u"7"_s;
        lines.afterColUpdate(l, K::Netto, false);
        linie.append(l);
    }
    ASSERT_TRUE(savePurchase(serwer, form(linie)));
    auto rs = stored(lastId());
    EXPECT_EQ(rs.getCurrency(u"WARTOSC_VAT"), kw("0.11"));
    QList<Currency> vat;
    for (auto l = db->query(u"SELECT W_CENA_ZAKUPU_N, W_VAT_WARTOSC, W_CENA_ZAKUPU_B FROM listy_towarowe_zakupu "
                            "WHERE NR_LISTY=? ORDER BY ID"_s,
                            {rs.getInt(u"LISTA_TOWAROWA")});
         !l.eof(); l.next()) {
        vat.append(l.getCurrency(1));
        EXPECT_EQ(l.getCurrency(0) + l.getCurrency(1), l.getCurrency(2));
    }
    EXPECT_EQ(vat, (QList<Currency>{kw("0.04"), kw("0.04"), kw("0.03")}));
}

// ---- orders taken into purchases --------------------------------------------------------------

// A purchase notes the order it was taken from; taking that order again names the purchase that
// took it and goes on only when the user says so. A change of the purchase takes nothing anew, and
// an order whose purchase was deleted is free again.
TEST_F(PurchaseSaveTest, AnOrderTakenIntoAPurchaseIsNamedWhenItIsTakenAgain)
{
    const qint32 z = zamowienie(u"ZDD"_s, 3, {Wiersz{u"T1"_s, "2"}});
    PurchaseForm f = form({typed(u"Towar"_s, u"T1"_s, "2", "10")});
    f.zamowienie = z;
    ASSERT_TRUE(savePurchase(serwer, f));
    const qint32 pierwszy = lastId();
    EXPECT_EQ(stored(pierwszy).getInt(u"ID_ZAMOWIENIA"), z);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());

    const QString pytanie = u"Zamówienie 3 zostało już przyjęte do dokumentu FVZ 5/2026 z dnia 02-03-2026.\r\n"
                            "Czy przyjąć je ponownie?"_s;
    f = form({typed(u"Towar"_s, u"T1"_s, "2", "10")});
    f.zamowienie = z;
    ScriptedUi::expectText(pytanie, platform::ui::vbNo);
    EXPECT_FALSE(savePurchase(serwer, f));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM dokumenty_zakupu"_s).toInt(), 1);
    ASSERT_FALSE(ScriptedUi::log().isEmpty());
    EXPECT_EQ(ScriptedUi::log().constLast().title, u"Zamówienie przyjęte"_s);
    ScriptedUi::expectText(pytanie, vbYes);
    ASSERT_TRUE(savePurchase(serwer, f));
    const qint32 drugi = lastId();
    EXPECT_EQ(stored(drugi).getInt(u"ID_ZAMOWIENIA"), z);

    // a change of the first asks nothing and keeps its order
    ScriptedUi::clear();
    g().ZmianaDokumentu = true;
    PurchaseForm zmiana = form({typed(u"Towar"_s, u"T1"_s, "3", "10")});
    zmiana.TrybEdycji = 2;
    zmiana.IdDokumentu = pierwszy;
    zmiana.rodzaj = u"FVZ"_s;
    zmiana.zamowienie = z;
    ASSERT_TRUE(savePurchase(serwer, zmiana));
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    EXPECT_EQ(stored(lastId()).getInt(u"ID_ZAMOWIENIA"), z);

    // both purchases deleted: the order is taken by none
    for (const qint32 id : {drugi, lastId()})
        ASSERT_TRUE(basDokumenty::UsunDokument(id, false, true));
    bool ponownie = true;
    PrzyjeciaZamowien::Stan wczytany;
    EXPECT_TRUE(serwer.ZgodaNaZamowienie(z, ponownie, wczytany));
    EXPECT_FALSE(ponownie);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// A supplier order taken in part is taken again for what is left, as a customer's order is: 6 of
// its 10 received, the next purchase from it loads the 4 left without a question. A change of the
// order to 12 keeps what the purchase took (6 left); the purchase's deletion gives back all 12.
TEST_F(PurchaseSaveTest, AnOrderTakenInPartIsTakenAgainForWhatIsLeft)
{
    qint32 z = zamowienie(u"ZDD"_s, 3, {Wiersz{u"T1"_s, "10"}});
    PurchaseForm f = form({typed(u"Towar"_s, u"T1"_s, "6", "10")});
    f.zamowienie = z;
    ASSERT_TRUE(savePurchase(serwer, f));
    const qint32 zakup = lastId();
    ScriptedUi::clear();
    const auto zostalo = [&] {
        bool ponownie = true;
        PrzyjeciaZamowien::Stan wczytany;
        EXPECT_TRUE(serwer.ZgodaNaZamowienie(z, ponownie, wczytany));
        EXPECT_FALSE(ponownie);
        const std::optional<LoadedOrder> o = loadOrderForPurchase(*db, z, true, false);
        QList<Currency> ilosci;
        for (int r = 0; o && r < o->wierszy; ++r)
            ilosci.append(cellAmount(o->linie[K::Ilosc][r]).value_or(Currency()));
        return ilosci;
    };
    EXPECT_EQ(zostalo(), QList<Currency>{kw("4")});

    const std::optional<LoadedOrder> o = loadOrder(*db, z, K::LiczbaZamowienia + 1);
    ASSERT_TRUE(o);
    OrderForm zmiana;
    zmiana.Numer = 3;
    zmiana.NumerPelny = u"3"_s;
    zmiana.DataDokumentu = QDate::currentDate();
    zmiana.linie = o->linie;
    zmiana.linie[K::Ilosc][0] = u"12"_s;
    zmiana.wierszy = o->wierszy;
    zmiana.TrybZamowienia = 2;
    zmiana.IdWczytanego = z;
    ASSERT_TRUE(saveOrder(serwer, zmiana));
    z = db->scalar(u"SELECT MAX(ID) FROM DOKUMENTY_ZAMOWIENIA"_s).toInt();
    EXPECT_EQ(stored(zakup).getInt(u"ID_ZAMOWIENIA"), z);
    EXPECT_EQ(zostalo(), QList<Currency>{kw("6")});

    ASSERT_TRUE(basDokumenty::UsunDokument(zakup, false, true));
    EXPECT_EQ(zostalo(), QList<Currency>{kw("12")});
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// The order was taken by another purchase after the user was asked (another desk): the save stops
// with a message and keeps nothing, and the next issue asks.
TEST_F(PurchaseSaveTest, AnOrderTakenMeanwhileStopsTheSave)
{
    const qint32 z = zamowienie(u"ZDD"_s, 3, {Wiersz{u"T1"_s, "2"}});
    PurchaseForm inny = form({typed(u"Towar"_s, u"T1"_s, "2", "10")});
    inny.zamowienie = z;
    DokumentZakupu dok = purchaseDocument(inny);
    ASSERT_TRUE(savePurchase(serwer, inny));
    const QString przed = stan();
    ScriptedUi::expectText(u"Zamówienie 3 zostało w międzyczasie przyjęte do dokumentu FVZ 5/2026 z dnia 02-03-2026."_s,
                           vbOK);
    EXPECT_EQ(serwer.DokumentZakupuZapisz(dok, 0), 0);
    EXPECT_EQ(stan(), przed);
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

TEST_F(PurchaseSaveTest, OrderIsDeletedOnlyWhenTheUserSaysSo)
{
    for (const int odpowiedz : {platform::ui::vbNo, platform::ui::vbYes}) {
        qint32 idZamowienia = zamowienie(u"ZDD"_s, 3, {Wiersz{u"T1"_s, "2"}});
        ScriptedUi::expectText(u"Usunąć zamówienie ?"_s, odpowiedz);
        offerOrderDeletion(idZamowienia);
        EXPECT_EQ(idZamowienia, 0);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM DOKUMENTY_ZAMOWIENIA"_s)
                      .toInt(),
                  1);
    }
}

} // namespace
} // namespace magazyn::test
