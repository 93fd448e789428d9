// The internal receipt and issue editor as a real window.

#include "WarehouseFixture.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/masterdata/frmtow_hist.h"
#include "magazyn/warehouse/PwRw.h"
#include "magazyn/warehouse/frmpwrw.h"

#include "tests/support/KeyWalk.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

class frmpwrwTest : public WarehouseTest {};

// An issue is worth what it takes from the lots: a price typed into its line gives way to the
// lots' own, and no selling-price question is asked of a document that sells nothing.
TEST_F(frmpwrwTest, IssueThroughF10StoresWhatTheLotsGiveAndOffersTheNextNumber)
{
    g().TrybMagazynu = 1;
    const qint32 id = dodajPartie(u"K1"_s, u"Klej 'B'"_s, "10", "3.00");
    frmpwrw w;
    QStringList druki;
    w.drukuj = [&druki](const QString &nazwa, const QVariant &parametr) {
        druki << nazwa + u' ' + parametr.toString();
        return true;
    };
    w.show();
    w.Tryb(0);
    w.lstdokument->setCurrentIndex(1);
    EXPECT_EQ(w.txtNumer->text(), u"1"_s);
    EXPECT_EQ(w.lstrodzaj->currentText(), u"Wydanie"_s);

    ASSERT_TRUE(w.WybranoTowar(id));
    EXPECT_EQ(w.UnbGridtowary->COl(), 2) << "the quantity is typed next";
    w.UnbGridtowary->ColSet(2, u"4"_s);
    w.UnbGridtowary_AfterColUpdate(2);
    w.UnbGridtowary->ColSet(4, u"1,00"_s);
    w.UnbGridtowary_AfterColUpdate(4);
    EXPECT_EQ(w.Linie().value(0).CENA_N, kw("3"));
    EXPECT_EQ(w.Linie().value(0).W_CENA_B, kw("14.76"));

    QTest::keyClick(&w, Qt::Key_F10);

    auto h = db->query(u"SELECT ID, RODZAJ, NAZWA, NUMER, LISTA_TOWAROWA, WARTOSC_NETTO FROM dok_mag_wew"_s);
    ASSERT_FALSE(h.eof());
    EXPECT_EQ(h.getString(1), u"RW"_s);
    EXPECT_EQ(h.getString(2), u"Wydanie"_s);
    EXPECT_EQ(h.getInt(3), 1);
    EXPECT_EQ(h.getCurrency(5), kw("12"));
    auto l = db->query(u"SELECT NAZWA, ILOSC, NR_TOWARU, W_CENA_ZAKUPU_B FROM lista_towarowa_mag_wew WHERE nr_listy=?"_s,
                       {h.getInt(4)});
    EXPECT_EQ(l.getString(0), u"Klej 'B'"_s);
    EXPECT_EQ(l.getCurrency(1), kw("4"));
    EXPECT_EQ(l.getInt(2), id);
    EXPECT_EQ(l.getCurrency(3), kw("14.76"));
    EXPECT_EQ(lot(id).first, kw("6"));
    EXPECT_EQ(druki, QStringList{u"pwrw "_s + QString::number(h.getInt(0))});

    EXPECT_EQ(w.txtNumer->text(), u"2"_s);
    EXPECT_EQ(w.UnbGridtowary->Rows(), 0);
    EXPECT_EQ(w.lstdokument->currentText(), u"RW"_s);
}

class OlejTest : public frmpwrwTest {
protected:
    // FIFO, Olej at 5 %: 40 at 6,15 (its card, selling at 8,00 / 8,40) and 10 at 6,40.
    void SetUp() override
    {
        frmpwrwTest::SetUp();
        g().TrybMagazynu = 2;
        karta = dodajPartie(u"OL"_s, u"Olej"_s, "40", "6.15", QDate(2026, 1, 2));
        cenyZakupu(karta, kw("6.15"), kw("6.46"));
        db->execute(u"UPDATE towary SET VAT_Z='5', VAT_S='5', CENA_SN_1=?, CENA_SB_1=? WHERE ID=?"_s,
                    {QVariant::fromValue(kw("8.00")), QVariant::fromValue(kw("8.40")), karta});
    }

    // The window's line: the goods picked, `ilosc` typed as a clerk types it.
    static void linia(frmpwrw &w, qint32 id, const QString &ilosc)
    {
        ASSERT_TRUE(w.WybranoTowar(id));
        w.UnbGridtowary->ColSet(2, ilosc);
        w.UnbGridtowary_AfterColUpdate(2);
    }

    qint32 karta = 0;
};

// A PW at a new purchase price makes a new lot: it sells at the card's prices, not at 0,00.
TEST_F(OlejTest, AReceiptAtANewPriceMakesALotSellingAtTheCardsPrices)
{
    frmpwrw w;
    w.drukuj = [](const QString &, const QVariant &) { return true; };
    w.show();
    w.Tryb(0);
    linia(w, karta, u"10"_s);
    w.UnbGridtowary->ColSet(4, u"6,40"_s);
    w.UnbGridtowary_AfterColUpdate(4);
    QTest::keyClick(&w, Qt::Key_F10);

    auto rs = db->query(u"SELECT ILOSC, CENA_ZAKUPU_N, CENA_SN_1, CENA_SB_1, CENA_SN_2 FROM towary WHERE INDEKS='OL' "
                        u"AND ID<>? ORDER BY ID"_s,
                        {karta});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), kw("10"));
    EXPECT_EQ(rs.getCurrency(1), kw("6.40"));
    EXPECT_EQ(rs.getCurrency(2), kw("8.00"));
    EXPECT_EQ(rs.getCurrency(3), kw("8.40"));
    EXPECT_EQ(rs.getCurrency(4), kw("0"));
}

// RW of 45 takes 40 at 6,15 (6,46 gross) and 5 at 6,40 (6,72): the window shows the 278,00 it
// stores and the 292,00 gross that left the lots at their gross prices (VAT 14,00, never 278,00 at
// the 5 % rate, 291,90), and asks nothing of two purchase prices.
TEST_F(OlejTest, AnIssueOverTwoLotsShowsTheValueItStoresAndItsRatesVat)
{
    const qint32 nowsza = dodajPartie(u"OL"_s, u"Olej"_s, "10", "6.40", QDate(2026, 1, 3));
    cenyZakupu(nowsza, kw("6.40"), kw("6.72"));
    db->execute(u"UPDATE towary SET VAT_Z='5', VAT_S='5' WHERE ID=?"_s, {nowsza});
    frmpwrw w;
    w.drukuj = [](const QString &, const QVariant &) { return true; };
    w.show();
    w.Tryb(0);
    w.lstdokument->setCurrentIndex(1);
    linia(w, karta, u"45"_s);
    const PozycjaDokumentu l = w.Linie().value(0);
    EXPECT_EQ(l.W_CENA_N, kw("278"));
    EXPECT_EQ(l.W_VAT_WARTOSC, kw("14"));
    EXPECT_EQ(l.W_CENA_B, kw("292"));
    EXPECT_EQ(w.txtnetto_razem->text(), u"278,00 zł"_s);

    QTest::keyClick(&w, Qt::Key_F10);

    auto rs = db->query(u"SELECT d.WARTOSC_NETTO, l.W_CENA_ZAKUPU_N, l.W_VAT_WARTOSC, l.W_CENA_ZAKUPU_B FROM dok_mag_wew "
                        u"d JOIN lista_towarowa_mag_wew l ON l.NR_LISTY=d.LISTA_TOWAROWA"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), kw("278"));
    EXPECT_EQ(rs.getCurrency(1), kw("278"));
    EXPECT_EQ(rs.getCurrency(2), kw("14"));
    EXPECT_EQ(rs.getCurrency(3), kw("292"));
    EXPECT_EQ(lot(karta).first + lot(nowsza).first, kw("5"));
}

// A receipt of no goods is refused as an issue of none is, naming the goods: nothing is stored.
TEST_F(frmpwrwTest, ALineOfNoQuantityIsRefusedInAReceiptAsInAnIssue)
{
    const qint32 id = dodajPartie(u"K1"_s, u"Klej"_s, "10", "3.00");
    for (const int rodzaj : {0, 1}) {
        SCOPED_TRACE(rodzaj);
        frmpwrw w;
        w.drukuj = [](const QString &, const QVariant &) { return true; };
        w.show();
        w.Tryb(0);
        w.lstdokument->setCurrentIndex(rodzaj);
        ASSERT_TRUE(w.WybranoTowar(id));
        ASSERT_EQ(w.Linie().value(0).ILOSC, Currency());
        ScriptedUi::expectText(u"Ilość musi być większa od zera."_s, platform::ui::vbOK);
        QTest::keyClick(&w, Qt::Key_F10);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dok_mag_wew"_s).toInt(), 0);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM lista_towarowa_mag_wew"_s).toInt(), 0);
        EXPECT_EQ(lot(id).first, kw("10"));
        EXPECT_EQ(w.UnbGridtowary->Rows(), 1) << "the line stays to be mended";
    }
}

// The window shown and active, in the mode `tryb` (0: a new document, 2: a change).
void otworz(frmpwrw &w, int tryb)
{
    w.drukuj = [](const QString &, const QVariant &) { return true; };
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Tryb(tryb);
}

// F10 pressed while a quantity is being typed stores what the cell shows: a number is written
// into the line and stored; a text that is no number is said once, stores nothing and stays in
// the cell with the focus, to be mended.
TEST_F(frmpwrwTest, F10TakesTheQuantityBeingTypedOrKeepsARefusedOne)
{
    const qint32 id = dodajPartie(u"K1"_s, u"Klej"_s, "10", "3.00");
    const struct {
        const char *typed;
        int stored; // documents stored
    } cases[] = {{"4", 1}, {"szt", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const int przed = db->scalar(u"SELECT COUNT(*) FROM dok_mag_wew"_s).toInt();
        ScriptedUi::clear();
        frmpwrw w;
        otworz(w, 0);
        ASSERT_TRUE(w.WybranoTowar(id));
        w.UnbGridtowary->StartAt(0, 2);
        testing_support::typeKeys(QString::fromUtf8(c.typed));
        if (!c.stored)
            ScriptedUi::expectText(u"Kolumna „Ilość” przyjmuje liczbę"_s, platform::ui::vbOK);
        testing_support::pressKey(Qt::Key_F10);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(ScriptedUi::log().size(), c.stored ? 0 : 1);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dok_mag_wew"_s).toInt(), przed + c.stored);
        if (c.stored) {
            EXPECT_EQ(db->scalar(u"SELECT ILOSC FROM lista_towarowa_mag_wew ORDER BY ID DESC LIMIT 1"_s).value<Currency>(),
                      kw("4"));
        } else {
            auto *wpis = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(wpis, nullptr) << testing_support::focusName().toStdString();
            EXPECT_EQ(wpis->text(), u"szt"_s);
            EXPECT_EQ(w.UnbGridtowary->COl(), 2);
        }
    }
}

// A document of the kind (0 PW, 1 RW) made in the window: each line's goods picked and its
// quantity and net price typed, then F10.
qint32 wystaw(int rodzaj, const QList<std::tuple<qint32, QString, QString>> &linie)
{
    frmpwrw w;
    w.drukuj = [](const QString &, const QVariant &) { return true; };
    w.show();
    w.Tryb(0);
    w.lstdokument->setCurrentIndex(rodzaj);
    int l = 0;
    for (const auto &[partia, ilosc, cena] : linie) {
        w.UnbGridtowary->SetRow(l++);
        EXPECT_TRUE(w.WybranoTowar(partia));
        w.UnbGridtowary->ColSet(2, ilosc);
        w.UnbGridtowary_AfterColUpdate(2);
        w.UnbGridtowary->ColSet(4, cena);
        w.UnbGridtowary_AfterColUpdate(4);
    }
    QTest::keyClick(&w, Qt::Key_F10);
    return w.idDokumentu();
}

// The stored document `id` opened for a change as the browser's Zmień opens it, the window active.
void otworzZmiane(frmpwrw &w, qint32 id)
{
    otworz(w, 2);
    w.PokazDokument(id);
}

// Each lot of `indeks`: (quantity, net price, value to the grosz), by ID.
QList<std::tuple<Currency, Currency, Currency>> partieKodu(platform::db::Database &db, const QString &indeks)
{
    QList<std::tuple<Currency, Currency, Currency>> w;
    for (auto rs = db.query(u"SELECT ILOSC, CENA_ZAKUPU_N FROM towary WHERE INDEKS=? ORDER BY ID"_s, {indeks});
         !rs.eof(); rs.next())
        w.append({rs.getCurrency(0), rs.getCurrency(1), (rs.getCurrency(0) * rs.getCurrency(1)).roundHalfAwayFromZero(2)});
    return w;
}

Currency wartoscKodu(platform::db::Database &db, const QString &indeks)
{
    Currency s;
    for (const auto &[ilosc, cena, wartosc] : partieKodu(db, indeks))
        s += wartosc;
    return s;
}

// Weighted average: Olej 40 at 6,00 and Ocet 20 at 2,00; a PW of Olej 10 at 6,15 and Ocet 5 at
// 2,03 (Ocet averages to 2,006), then 12 Ocet issued. The PW changed in the window with only
// Olej 10 -> 12: Ocet's lot keeps its quantity and price, and Olej's lot takes the 2 pieces more
// at 6,15, so each lot is worth what the documents brought in less what they took out.
TEST_F(frmpwrwTest, AChangeMovesOnlyWhatChangedAtItsOwnPrice)
{
    g().TrybMagazynu = 4;
    const qint32 olej = dodajPartie(u"OL"_s, u"Olej"_s, "40", "6.00");
    const qint32 ocet = dodajPartie(u"OC"_s, u"Ocet"_s, "20", "2.00");
    const qint32 pw = wystaw(0, {{olej, u"10"_s, u"6,15"_s}, {ocet, u"5"_s, u"2,03"_s}});
    ASSERT_GT(pw, 0);
    ASSERT_GT(wystaw(1, {{ocet, u"12"_s, u"2,10"_s}}), 0);
    const Currency rw = db->scalar(u"SELECT WARTOSC_NETTO FROM dok_mag_wew WHERE RODZAJ='RW'"_s).value<Currency>();
    EXPECT_EQ(rw, kw("24.07")); // 12 x 2,006
    const auto ocetPrzed = partieKodu(*db, u"OC"_s);
    ASSERT_EQ(ocetPrzed.value(0), std::make_tuple(kw("13"), kw("2.006"), kw("26.08")));

    frmpwrw w;
    w.drukuj = [](const QString &, const QVariant &) { return true; };
    w.show();
    w.Tryb(2);
    w.PokazDokument(pw);
    ASSERT_EQ(w.UnbGridtowary->Rows(), 2);
    w.UnbGridtowary->SetRow(0);
    w.UnbGridtowary->ColSet(2, u"12"_s);
    w.UnbGridtowary_AfterColUpdate(2);
    QTest::keyClick(&w, Qt::Key_F10);
    ASSERT_GT(w.idDokumentu(), pw);

    EXPECT_EQ(partieKodu(*db, u"OC"_s), ocetPrzed) << "the line left as it was moves nothing";
    EXPECT_EQ(wartoscKodu(*db, u"OC"_s), kw("40") + kw("10.15") - rw);
    EXPECT_EQ(std::get<0>(partieKodu(*db, u"OL"_s).value(0)), kw("52"));
    EXPECT_EQ(wartoscKodu(*db, u"OL"_s), kw("240") + kw("12") * kw("6.15"));
}

// Weighted average: Ocet 20 at 2,00, an RW of 5 (at 2,00), then a PW of 10 at 2,30 (the lot 25 at
// 2,12). The RW changed in the window to 6 keeps its 5 at 2,00 where they were and takes the one
// more at today's 2,12: it is worth 12,12, and the lot keeps 2,12, worth what came in less what
// the documents took out.
TEST_F(frmpwrwTest, AChangedIssueKeepsWhatItTookAndTakesTheDifferenceAtTodaysPrice)
{
    g().TrybMagazynu = 4;
    const qint32 ocet = dodajPartie(u"OC"_s, u"Ocet"_s, "20", "2.00");
    const qint32 rw = wystaw(1, {{ocet, u"5"_s, u"2,00"_s}});
    ASSERT_GT(rw, 0);
    ASSERT_GT(wystaw(0, {{ocet, u"10"_s, u"2,30"_s}}), 0);
    ASSERT_EQ(partieKodu(*db, u"OC"_s).value(0), std::make_tuple(kw("25"), kw("2.12"), kw("53")));

    frmpwrw w;
    w.drukuj = [](const QString &, const QVariant &) { return true; };
    w.show();
    w.Tryb(2);
    w.PokazDokument(rw);
    w.UnbGridtowary->SetRow(0);
    w.UnbGridtowary->ColSet(2, u"6"_s);
    w.UnbGridtowary_AfterColUpdate(2);
    QTest::keyClick(&w, Qt::Key_F10);
    ASSERT_GT(w.idDokumentu(), rw);

    const Currency wydano =
        db->scalar(u"SELECT WARTOSC_NETTO FROM dok_mag_wew WHERE ID=?"_s, {w.idDokumentu()}).value<Currency>();
    EXPECT_EQ(wydano, kw("12.12"));
    EXPECT_EQ(partieKodu(*db, u"OC"_s).value(0), std::make_tuple(kw("24"), kw("2.12"), kw("50.88")));
    EXPECT_EQ(wartoscKodu(*db, u"OC"_s), kw("40") + kw("23") - wydano);
}

// A stored RW of 3 changed in the window to 8 shows what its save stores: the 3 it took kept at
// their prices, the 5 more taken from today's lots (FIFO: 3 at 10,00 kept, 2 at 10,00 and 3 at
// 11,00 taken, 83,00 where the 8 from today's lots read 86,00; average: 3 at 2,00 kept, 5 at 2,1111
// taken, 16,56 where 16,89 was shown).
TEST_F(frmpwrwTest, AChangedIssueShowsWhatItsSaveStores)
{
    struct Case {
        int tryb;
        const char *pokazane;
    };
    for (const Case c : {Case{2, "83"}, Case{4, "16.56"}}) {
        SCOPED_TRACE(c.tryb);
        g().TrybMagazynu = c.tryb;
        const QString kod = u"K%1"_s.arg(c.tryb);
        qint32 partia = 0;
        if (c.tryb == 2) {
            partia = dodajPartie(kod, u"Klej"_s, "5", "10.00", QDate(2024, 1, 1));
            dodajPartie(kod, u"Klej"_s, "10", "11.00", QDate(2024, 2, 1));
        } else {
            partia = dodajPartie(kod, u"Klej"_s, "20", "2.00");
        }
        const qint32 rw = wystaw(1, {{partia, u"3"_s, u"10,00"_s}});
        ASSERT_GT(rw, 0);
        if (c.tryb == 4) {
            ASSERT_GT(wystaw(0, {{partia, u"10"_s, u"2,30"_s}}), 0);
        }

        frmpwrw w;
        w.drukuj = [](const QString &, const QVariant &) { return true; };
        w.show();
        w.Tryb(2);
        w.PokazDokument(rw);
        w.UnbGridtowary->SetRow(0);
        w.UnbGridtowary->ColSet(2, u"8"_s);
        w.UnbGridtowary_AfterColUpdate(2);
        EXPECT_EQ(w.Linie().value(0).W_CENA_N, kw(c.pokazane));
        QTest::keyClick(&w, Qt::Key_F10);
        ASSERT_GT(w.idDokumentu(), rw);
        EXPECT_EQ(db->scalar(u"SELECT WARTOSC_NETTO FROM dok_mag_wew WHERE ID=?"_s, {w.idDokumentu()}).value<Currency>(),
                  kw(c.pokazane));
    }
}

// FIFO, Klej 5 at 10,00 and 10 at 11,00: an RW of two lines of the code, 4 and 3, shows each as the
// save takes them in their order: 40,00, then 1 at 10,00 and 2 at 11,00, 32,00 (not 3 at 10,00).
TEST_F(frmpwrwTest, ASecondLineOfACodeShowsWhatTheFirstLeavesIt)
{
    g().TrybMagazynu = 2;
    const qint32 starsza = dodajPartie(u"K1"_s, u"Klej"_s, "5", "10.00", QDate(2024, 1, 1));
    dodajPartie(u"K1"_s, u"Klej"_s, "10", "11.00", QDate(2024, 2, 1));
    frmpwrw w;
    w.drukuj = [](const QString &, const QVariant &) { return true; };
    w.show();
    w.Tryb(0);
    w.lstdokument->setCurrentIndex(1);
    for (const auto &[l, ilosc] : {std::pair{0, u"4"_s}, std::pair{1, u"3"_s}}) {
        w.UnbGridtowary->SetRow(l);
        ASSERT_TRUE(w.WybranoTowar(starsza));
        w.UnbGridtowary->ColSet(2, ilosc);
        w.UnbGridtowary_AfterColUpdate(2);
    }
    ScriptedUi::expectText(u"Towar o indeksie: 'K1'\r\n już znajduje się na liście. Czy może tak pozostać?"_s,
                           platform::ui::vbYes);
    EXPECT_EQ(w.Linie().value(0).W_CENA_N, kw("40"));
    EXPECT_EQ(w.Linie().value(1).W_CENA_N, kw("32"));
    QTest::keyClick(&w, Qt::Key_F10);
    ASSERT_GT(w.idDokumentu(), 0);
    QList<Currency> zapisane;
    for (auto rs = db->query(u"SELECT l.W_CENA_ZAKUPU_N FROM dok_mag_wew d JOIN lista_towarowa_mag_wew l ON "
                             u"l.NR_LISTY=d.LISTA_TOWAROWA WHERE d.ID=? ORDER BY l.ID"_s,
                             {w.idDokumentu()});
         !rs.eof(); rs.next())
        zapisane << rs.getCurrency(0);
    EXPECT_EQ(zapisane, (QList<Currency>{kw("40"), kw("32")}));
}

// Klej at 10,50 net, 23 % (12,915 gross, its net price with the VAT of its rate): an RW of 3 is worth
// 31,50 with 7,25 of VAT, 38,75; its unit gross price is the lot's, 12,915, shown and stored, not
// 38,75 / 3 = 12,9167.
TEST_F(frmpwrwTest, AnIssuesUnitGrossPriceIsItsNetPriceWithItsRatesVat)
{
    g().TrybMagazynu = 1;
    const qint32 klej = dodajPartie(u"K1"_s, u"Klej"_s, "10", "10.50");
    db->execute(u"UPDATE towary SET CENA_ZAKUPU_B=? WHERE ID=?"_s, {QVariant::fromValue(kw("12.915")), klej});
    db->execute(u"UPDATE POBRANIA_PARTII SET CENA_B=? WHERE NR_TOWARU=?"_s, {QVariant::fromValue(kw("12.915")), klej});
    frmpwrw w;
    w.drukuj = [](const QString &, const QVariant &) { return true; };
    w.show();
    w.Tryb(0);
    w.lstdokument->setCurrentIndex(1);
    ASSERT_TRUE(w.WybranoTowar(klej));
    w.UnbGridtowary->ColSet(2, u"3"_s);
    w.UnbGridtowary_AfterColUpdate(2);
    const PozycjaDokumentu l = w.Linie().value(0);
    EXPECT_EQ(l.CENA_N, kw("10.50"));
    EXPECT_EQ(l.CENA_B, kw("12.915"));
    EXPECT_EQ(l.W_CENA_B, kw("38.75"));
    QTest::keyClick(&w, Qt::Key_F10);
    auto rs = db->query(u"SELECT l.CENA_ZAKUPU_N, l.CENA_ZAKUPU_B, l.VAT_WARTOSC, l.W_VAT_WARTOSC, l.W_CENA_ZAKUPU_B "
                        u"FROM dok_mag_wew d JOIN lista_towarowa_mag_wew l ON l.NR_LISTY=d.LISTA_TOWAROWA"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), kw("10.50"));
    EXPECT_EQ(rs.getCurrency(1), kw("12.915"));
    EXPECT_EQ(rs.getCurrency(2), kw("2.415"));
    EXPECT_EQ(rs.getCurrency(3), kw("7.25"));
    EXPECT_EQ(rs.getCurrency(4), kw("38.75"));
}

// LIFO: a receipt at another purchase price makes a lot of its own, at what it cost (PW 10 at
// 6,40 beside the card's 40 at 6,15), so the stock is worth what the documents gave, and an
// issue takes the newest delivery first.
TEST_F(OlejTest, InLifoEachReceiptKeepsWhatItCostAndTheNewestGoesFirst)
{
    for (const int tryb : {3, 6}) {
        SCOPED_TRACE(tryb);
        g().TrybMagazynu = tryb;
        const QString kod = u"OL%1"_s.arg(tryb);
        const qint32 karta = dodajPartie(kod, u"Olej"_s, "40", "6.15", QDate(2026, 1, 2));
        ASSERT_GT(wystaw(0, {{karta, u"10"_s, u"6,40"_s}}), 0);
        EXPECT_EQ(partieKodu(*db, kod).size(), 2);
        EXPECT_EQ(wartoscKodu(*db, kod), kw("246") + kw("64"));

        ASSERT_GT(wystaw(1, {{karta, u"12"_s, u"7,00"_s}}), 0);
        // the PW's 10 at 6,40 first, then 2 of the card's
        EXPECT_EQ(db->scalar(u"SELECT l.W_CENA_ZAKUPU_N FROM dok_mag_wew d JOIN lista_towarowa_mag_wew l ON "
                             u"l.NR_LISTY=d.LISTA_TOWAROWA WHERE d.RODZAJ='RW' ORDER BY d.ID DESC LIMIT 1"_s)
                      .value<Currency>(),
                  kw("76.30"));
        EXPECT_EQ(wartoscKodu(*db, kod), kw("246") + kw("64") - kw("76.30"));
    }
}

// A stored PW or RW opened for a change keeps its kind: the list of kinds is locked as the number is
// and the keys start on the first line's quantity, so the arrow a clerk presses moves in the lines,
// and F10 stores the document of its own kind again, the lot moving nothing (Klej 20 at 6,00; the
// document 4 at 6,00).
TEST_F(frmpwrwTest, AChangeOpensInTheGridAndKeepsTheDocumentsKind)
{
    g().TrybMagazynu = 1;
    for (const int rodzaj : {0, 1}) {
        const QString kind = rodzaj == 0 ? u"PW"_s : u"RW"_s;
        SCOPED_TRACE(kind.toStdString());
        const qint32 partia = dodajPartie(u"K"_s + kind, u"Klej"_s, "20", "6.00");
        const qint32 id = wystaw(rodzaj, {{partia, u"4"_s, u"6,00"_s}});
        ASSERT_GT(id, 0);
        const Currency stan = lot(partia).first;

        frmpwrw w;
        otworzZmiane(w, id);
        EXPECT_FALSE(w.lstdokument->isEnabled());
        EXPECT_EQ(testing_support::focusName(), u"DBGrid1"_s);
        EXPECT_EQ(w.UnbGridtowary->COl(), 2);
        testing_support::pressKey(Qt::Key_Down);
        testing_support::pressKey(Qt::Key_Up);
        EXPECT_EQ(w.lstdokument->currentText(), kind);
        testing_support::pressKey(Qt::Key_F10);
        ASSERT_GT(w.idDokumentu(), id);
        EXPECT_EQ(db->scalar(u"SELECT RODZAJ FROM dok_mag_wew WHERE ID=?"_s, {w.idDokumentu()}).toString(), kind);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dok_mag_wew WHERE ID=?"_s, {id}).toInt(), 0);
        EXPECT_EQ(lot(partia).first, stan) << "the goods neither came nor went";
    }
}

// A stored PW of Klej 4 and Farba 2 changed by the keys: Down from the first quantity stays in the
// quantities (3 typed makes Farba 3), Farba's index takes no typing ("X9" leaves F1), and F10 stores
// the change: Klej 24, Farba 23, no goods X9.
TEST_F(frmpwrwTest, AChangesLinesKeepTheirGoodsAndDownKeepsTheColumn)
{
    g().TrybMagazynu = 1;
    const qint32 klej = dodajPartie(u"K1"_s, u"Klej"_s, "20", "6.00");
    const qint32 farba = dodajPartie(u"F1"_s, u"Farba"_s, "20", "3.00");
    const qint32 id = wystaw(0, {{klej, u"4"_s, u"6,00"_s}, {farba, u"2"_s, u"3,00"_s}});
    ASSERT_GT(id, 0);
    frmpwrw w;
    otworzZmiane(w, id);
    ASSERT_EQ(w.UnbGridtowary->COl(), 2);
    testing_support::pressKey(Qt::Key_Down);
    EXPECT_EQ(w.UnbGridtowary->CurrentLine(), 1);
    EXPECT_EQ(w.UnbGridtowary->COl(), 2);
    testing_support::typeKeys(u"3"_s);
    testing_support::pressKey(Qt::Key_Return);
    w.UnbGridtowary->SetCOl(1);
    testing_support::typeKeys(u"X9"_s);
    testing_support::pressKey(Qt::Key_Return);
    EXPECT_EQ(w.UnbGridtowary->Cell(1, 1).toString(), u"F1"_s);
    testing_support::pressKey(Qt::Key_F10);
    ASSERT_GT(w.idDokumentu(), id);
    EXPECT_EQ(lot(klej).first, kw("24"));
    EXPECT_EQ(lot(farba).first, kw("23"));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM towary WHERE INDEKS='X9'"_s).toInt(), 0);
}

// Klej 10 in stock: a PW of 10, an RW of 5 the same day, then the PW changed in its window to 20.
// The change stores the PW anew, yet Ruch towaru lists it where its goods came in, before the RW,
// so each running stock is that of its moment: 10, 30, 25 (not the RW's 5 below the PW's 20).
TEST_F(frmpwrwTest, RuchTowaruListsAChangedReceiptWhereItsGoodsCameIn)
{
    g().TrybMagazynu = 1;
    const qint32 klej = dodajPartie(u"K1"_s, u"Klej"_s, "10", "6.00");
    const qint32 pw = wystaw(0, {{klej, u"10"_s, u"6,00"_s}});
    ASSERT_GT(pw, 0);
    ASSERT_GT(wystaw(1, {{klej, u"5"_s, u"6,00"_s}}), 0);
    {
        frmpwrw w;
        otworzZmiane(w, pw);
        ASSERT_EQ(testing_support::focusName(), u"DBGrid1"_s);
        testing_support::typeKeys(u"20"_s);
        testing_support::pressKey(Qt::Key_Return);
        testing_support::pressKey(Qt::Key_F10);
        ASSERT_GT(w.idDokumentu(), pw);
    }
    ASSERT_EQ(lot(klej).first, kw("25"));

    frmtow_hist historia;
    historia.show();
    historia.PokazTowar(klej);
    QStringList wiersze;
    for (int r = 0; r < historia.lista->rowCount(); ++r) {
        QStringList komorki;
        for (const int c : {2, 3, 4, 5, 6})
            if (QTableWidgetItem *i = historia.lista->item(r, c); i && !i->text().isEmpty())
                komorki << i->text();
        wiersze << komorki.join(u' ');
    }
    const QString numer = u"/"_s + QDate::currentDate().toString(u"yy"_s);
    EXPECT_EQ(wiersze, (QStringList{u"Stan początkowy 10,00"_s, u"PW 1"_s + numer + u" 20,00 30,00"_s,
                                    u"RW 1"_s + numer + u" 5,00 25,00"_s}))
        << wiersze.join(u'\n').toStdString();
}

// The numbers of PW follow their dates: a PW dated 05-03 after PW 1 of 10-03 is asked about
// before it takes number 2, as an invoice is; No stores nothing and keeps the window's lines,
// Yes stores it.
TEST_F(frmpwrwTest, APwDatedBeforeThePreviousPwIsAskedAbout)
{
    g().TrybMagazynu = 1;
    const qint32 klej = dodajPartie(u"K1"_s, u"Klej"_s, "10", "6.00");
    const QString rok = QString::number(QDate::currentDate().year());
    const QString yy = rok.right(2);
    frmpwrw w;
    otworz(w, 0);
    const auto wystawZDniem = [&](const QString &dzien) {
        w.txtdata_dokumentu->setFocus();
        w.txtdata_dokumentu->selectAll();
        testing_support::typeKeys(dzien + u'-' + rok);
        testing_support::pressKey(Qt::Key_Tab);
        ASSERT_TRUE(w.WybranoTowar(klej));
        w.UnbGridtowary->StartAt(0, 2);
        testing_support::typeKeys(u"1"_s);
        testing_support::pressKey(Qt::Key_Return);
        testing_support::pressKey(Qt::Key_F10);
    };
    wystawZDniem(u"10-03"_s);
    ASSERT_EQ(db->scalar(u"SELECT COUNT(*) FROM dok_mag_wew"_s).toInt(), 1);
    const QString pytanie = u"Dokument z datą 05-03-%1 dostanie numer 2/%2, a poprzedni numer 1/%2 ma późniejszą datę: "
                            u"10-03-%1.\r\nNumery dokumentów nie pójdą w kolejności dat.\r\n\r\nWystawić dokument z "
                            u"datą 05-03-%1?"_s.arg(rok, yy);
    ScriptedUi::expectText(pytanie, platform::ui::vbNo);
    wystawZDniem(u"05-03"_s);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dok_mag_wew"_s).toInt(), 1);
    EXPECT_EQ(w.UnbGridtowary->Rows(), 1) << "the lines stay";
    ScriptedUi::expectText(pytanie, platform::ui::vbYes);
    testing_support::pressKey(Qt::Key_F10);
    EXPECT_EQ(db->scalar(u"SELECT NUMER FROM dok_mag_wew WHERE DATA_DOKUMENTU=?"_s, {QDate(rok.toInt(), 3, 5)}).toInt(),
              2);
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

// The save holds the rule too: a change given the other kind is refused, naming both, and the
// stored RW stays as it was.
TEST_F(frmpwrwTest, AChangeGivenTheOtherKindIsRefused)
{
    g().TrybMagazynu = 1;
    const qint32 partia = dodajPartie(u"K1"_s, u"Klej"_s, "20", "6.00");
    const qint32 rw = wystaw(1, {{partia, u"4"_s, u"6,00"_s}});
    ASSERT_GT(rw, 0);
    std::optional<pwrw::DokumentWewnetrzny> d = pwrw::Wczytaj(rw);
    ASSERT_TRUE(d);
    d->RODZAJ = u"PW"_s;
    ScriptedUi::expectText(u"Zmieniany dokument RW pozostaje dokumentem RW. Dokument PW wystaw jako nowy."_s,
                           platform::ui::vbOK);
    EXPECT_EQ(pwrw::Zapisz(*d, 2, rw), 0);
    EXPECT_EQ(db->scalar(u"SELECT RODZAJ FROM dok_mag_wew WHERE ID=?"_s, {rw}).toString(), u"RW"_s);
    EXPECT_EQ(lot(partia).first, kw("16"));
}

// The total stands clear of the buttons below it.
TEST_F(frmpwrwTest, TheTotalIsNotUnderTheButtons)
{
    frmpwrw w;
    w.show();
    const QRect suma(w.txtnetto_razem->mapTo(&w, QPoint(0, 0)), w.txtnetto_razem->size());
    for (QPushButton *b : w.findChildren<QPushButton *>()) {
        if (b->parentWidget() == &w) {
            EXPECT_FALSE(QRect(b->pos(), b->size()).intersects(suma)) << b->text().toStdString();
        }
    }
}

} // namespace
} // namespace magazyn::test
