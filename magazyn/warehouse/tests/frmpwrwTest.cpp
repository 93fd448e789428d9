// The internal receipt and issue editor as a real window.

#include "WarehouseFixture.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/warehouse/frmpwrw.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// RW of 45 takes 40 at 6,15 and 5 at 6,40: the window shows the 278,00 it stores, with the VAT of
// its 5 % rate (13,90, not the lots' gross prices' 14,00), and asks nothing of two purchase prices.
TEST_F(OlejTest, AnIssueOverTwoLotsShowsTheValueItStoresAndItsRatesVat)
{
    const qint32 nowsza = dodajPartie(u"OL"_s, u"Olej"_s, "10", "6.40", QDate(2026, 1, 3));
    db->execute(u"UPDATE towary SET VAT_Z='5', VAT_S='5', CENA_ZAKUPU_B=? WHERE ID=?"_s,
                {QVariant::fromValue(kw("6.72")), nowsza});
    frmpwrw w;
    w.drukuj = [](const QString &, const QVariant &) { return true; };
    w.show();
    w.Tryb(0);
    w.lstdokument->setCurrentIndex(1);
    linia(w, karta, u"45"_s);
    const PozycjaDokumentu l = w.Linie().value(0);
    EXPECT_EQ(l.W_CENA_N, kw("278"));
    EXPECT_EQ(l.W_VAT_WARTOSC, kw("13.90"));
    EXPECT_EQ(l.W_CENA_B, kw("291.90"));
    EXPECT_EQ(w.txtnetto_razem->text(), u"278,00 zł"_s);

    QTest::keyClick(&w, Qt::Key_F10);

    auto rs = db->query(u"SELECT d.WARTOSC_NETTO, l.W_CENA_ZAKUPU_N, l.W_VAT_WARTOSC, l.W_CENA_ZAKUPU_B FROM dok_mag_wew "
                        u"d JOIN lista_towarowa_mag_wew l ON l.NR_LISTY=d.LISTA_TOWAROWA"_s);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.getCurrency(0), kw("278"));
    EXPECT_EQ(rs.getCurrency(1), kw("278"));
    EXPECT_EQ(rs.getCurrency(2), kw("13.90"));
    EXPECT_EQ(rs.getCurrency(3), kw("291.90"));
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
