// The order issue on a company database: the kind, a change as one transaction, the counter
// and printout after the commit.

#include "magazyn/purchase/OrderSave.h"
#include "magazyn/purchase/tests/PurchaseFixture.h"

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

// Saves orders through saveOrder, then reads back the stored rows, the counters and the recorded
// printouts. The tests start from a form with one priced line and find the result by the largest
// ID. A change is the same call with TrybZamowienia 2 and IdWczytanego naming the stored row; it
// puts a new row in place of the old one, so an ID read before a change no longer names the order.
class OrderSaveTest : public PurchaseTest {
protected:
    OrderForm order(qint32 typ, const char *ilosc)
    {
        OrderLines o;
        o.OdNetto = true;
        GridLine l(K::LiczbaZamowienia, QString());
        l[K::Nazwa] = u"Śruba 'M8' żółta"_s;
        l[K::Indeks] = u"ŚR'8"_s;
        l[K::Ilosc] = QString::fromUtf8(ilosc);
        l[K::Netto] = u"2"_s;
        l[K::Vat] = u"23"_s;
        o.afterColUpdate(l, K::Netto);
        const PurchaseForm p = form({});
        OrderForm f;
        f.TypDokumentu = typ;
        f.Numer = 5;
        f.NumerPelny = u"5/2026"_s;
        f.DataDokumentu = QDate(2026, 3, 2);
        f.kontrahent = p.kontrahent;
        // The table is a list of columns, so the one line is spread over them cell by cell; blank
        // cells are appended too, which keeps the columns as long as wierszy says.
        f.linie = UnbGridStore::Table(K::LiczbaZamowienia);
        for (int c = 0; c < K::LiczbaZamowienia; ++c)
            f.linie[c].append(l.value(c));
        f.wierszy = 1;
        return f;
    }
    qint32 lastOrder()
    {
        return db->scalar(u"SELECT MAX(ID) AS \"m [INTEGER]\" FROM DOKUMENTY_ZAMOWIENIA"_s).toInt();
    }
};

TEST_F(OrderSaveTest, KindsCountersAndPrintout)
{
    // Both orders are saved under number 5 and both counters end at 6, so the two kinds count
    // separately.
    for (const auto &[typ, rodzaj] : {std::pair{1, u"ZDD"_s}, {2, u"ZDO"_s}}) {
        rec.calls.clear();
        ASSERT_TRUE(saveOrder(serwer, order(typ, "3")));
        auto rs = db->query(u"SELECT RODZAJ, NUMER, KLIENT_NAZWA, PRZEDSTAWICIEL, LISTA_TOWAROWA FROM "
                            u"DOKUMENTY_ZAMOWIENIA WHERE ID=?"_s,
                            {lastOrder()});
        EXPECT_EQ(rs.getString(0), rodzaj);
        EXPECT_EQ(rs.getInt(1), 5);
        EXPECT_EQ(rs.getString(2), u"Hurtownia 'Łąka'"_s);
        EXPECT_EQ(rs.getString(3), u"Jan Żuk"_s);
        auto l = db->query(u"SELECT ILOSC, W_VAT_WARTOSC FROM LISTY_TOWAROWE_ZAMOWIENIA WHERE NR_LISTY=?"_s,
                           {rs.getInt(4)});
        EXPECT_EQ(l.getCurrency(0), kw("3"));
        // 3 pieces at 2,00 make 6,00 net, and 23 % of that is 1,38.
        EXPECT_EQ(l.getCurrency(1), kw("1.38"));
        // The recorder writes the transaction level after the @, so 0 shows that the printout ran
        // outside any transaction.
        EXPECT_EQ(rec.calls, QStringList{u"zamowienie 0@0"_s});
    }
    EXPECT_EQ(g().Liczniki.NumerZDD, 6);
    EXPECT_EQ(g().Liczniki.NumerZDO, 6);
}

TEST_F(OrderSaveTest, ChangeIsOneTransaction)
{
    ASSERT_TRUE(saveOrder(serwer, order(1, "3")));
    const qint32 id = lastOrder();
    const QString przed = stan();
    g().ZmianaDokumentu = true;
    OrderForm f = order(1, "7");
    f.TrybZamowienia = 2;
    f.IdWczytanego = id;
    f.kontrahent[10] = QString(200, u'x'); // longer than its column
    // Queued before the save, because the message box opens inside it.
    ScriptedUi::expectText(u"Błąd"_s, platform::ui::vbOK);
    EXPECT_FALSE(saveOrder(serwer, f));
    EXPECT_EQ(stan(), przed);
    EXPECT_TRUE(g().ZmianaDokumentu);

    f.kontrahent[10] = u"Ola"_s;
    ASSERT_TRUE(saveOrder(serwer, f));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) AS \"n [INTEGER]\" FROM DOKUMENTY_ZAMOWIENIA"_s).toInt(), 1);
    // The change stored a new row and dropped the old one: the count stays 1 while the ID moves
    // on.
    EXPECT_NE(lastOrder(), id);
    EXPECT_EQ(db->scalar(u"SELECT NUMER AS \"n [INTEGER]\" FROM DOKUMENTY_ZAMOWIENIA"_s).toInt(), 5);
    EXPECT_EQ(g().Liczniki.NumerZDD, 6);
    EXPECT_FALSE(g().ZmianaDokumentu);
}

// Orders are listed from every warehouse: warehouse 2 changes warehouse 1's order, whose number
// warehouse 2's own order holds too; the order stays warehouse 1's, under its number, in warehouse
// 1's series.
TEST_F(OrderSaveTest, AChangedOrderStaysTheOrderOfItsWarehouse)
{
    db->execute(u"UPDATE tparametry SET roz_z_mag = ?"_s, {true});
    db->execute(u"INSERT INTO magazyny (id, nazwa) VALUES (2, 'Filia')"_s);
    Liczniki::UstawMagazyn(1);
    ASSERT_TRUE(saveOrder(serwer, order(1, "3")));
    const qint32 id = lastOrder();
    Liczniki::UstawMagazyn(2);
    OrderForm wlasne = order(1, "4");
    wlasne.NumerPelny = u"5/2026/F"_s;
    ASSERT_TRUE(saveOrder(serwer, wlasne));

    OrderForm f = order(1, "7");
    f.TrybZamowienia = 2;
    f.IdWczytanego = id;
    ASSERT_TRUE(saveOrder(serwer, f));
    auto rs = db->query(u"SELECT NUMER, NR_ROZSZERZENIE, NR_MAGAZYNU FROM DOKUMENTY_ZAMOWIENIA WHERE ID=?"_s,
                        {lastOrder()});
    EXPECT_EQ(rs.getInt(0), 5);
    EXPECT_EQ(rs.getString(1), u"5/2026"_s);
    EXPECT_EQ(rs.getInt(2), 1);
    // Warehouse 2's own order 5 moved its counter to 6; a 7 here would mean that changing
    // warehouse 1's order had spent one of its numbers.
    EXPECT_EQ(db->scalar(u"SELECT ZamowienieDoDostawcy FROM magazyny WHERE id = 2"_s).toInt(), 6);
}

} // namespace
} // namespace magazyn::test
