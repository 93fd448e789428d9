/*
 * Checks the goods and customer lists: which rows a filter lets through, in what order and with
 * which cells, and when a row may be deleted. The fixture stores five lots in two departments and
 * two warehouses, with stock above, at and below zero and one without a quantity. Deletion returns
 * an outcome and a message, and the tests confirm by counting rows that a refusal kept the row.
 * Tests that need another situation store their own lots, customers or documents first.
 */
#include "tests/support/CompanyFileCheck.h"
#include "MasterDataTestSupport.h"

#include "magazyn/masterdata/Listy.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn_masterdata_test;

namespace {

class ListyTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        suite_test::WaiveCompanyFileRule(u"stock.below-zero"_s, u"a lot the user issued below zero, listed as owed"_s);
        // The departments already in the database are removed, so that the filters can meet just
        // the two added here.
        db->execute(u"DELETE FROM DZIALY_TOWAROWE"_s);
        narzedzia = qint32(db->insert(u"DZIALY_TOWAROWE"_s, {{u"NAZWA"_s, u"Narzędzia"_s}}));
        lampy = qint32(db->insert(u"DZIALY_TOWAROWE"_s, {{u"NAZWA"_s, u"Lampy"_s}}));
        auto dz = [](qint32 id) { return platform::db::FieldValues{{u"DZIAL_TOWAROWY"_s, id}}; };
        towar(u"Łopata"_s, u"LOP"_s, "5", 1, dz(narzedzia));
        towar(u"łyżka"_s, u"LYZ"_s, "0", 1, dz(narzedzia));
        towar(u"Lampa"_s, u"LAM"_s, "-2", 1, dz(lampy));
        towar(u"Grabie"_s, u"GRA"_s, "3", 2, dz(narzedzia));
        towar(u"Bez ilości"_s, u"BEZ"_s, "0", 1, dz(narzedzia));
        // A lot whose quantity is NULL rather than 0. It is missing from the expected lists below
        // even when zero stock is asked for.
        db->execute(u"UPDATE TOWARY SET ILOSC=NULL WHERE INDEKS='BEZ'"_s);
    }

    // The names in the order of the list, so that comparing them checks the sorting as well as the
    // filter.
    QStringList listed(const FiltrTowarow &f)
    {
        QStringList out;
        for (const auto &r : WczytajTowary(*db, f))
            out.append(r.cells[TowNazwa]);
        return out;
    }

    qint32 narzedzia = 0, lampy = 0;
};

// Without the zero flag a lot at 0 is hidden, but one at -2 stays, as stock is owed. The order is
// Polish and ignores case: L before Ł, and Łopata before łyżka. Spaces around the department name
// are ignored, and a filter that matches nothing gives an empty list.
TEST_F(ListyTest, FiltersByDepartmentZeroStockAndWarehouse)
{
    struct Case {
        qint32 magazyn;
        QString dzial;
        bool zero;
        QStringList expected;
    };
    const QString all = QString::fromUtf16(WszystkieDzialy);
    const Case cases[] = {
        {1, all, false, {u"Lampa"_s, u"Łopata"_s}},
        {1, all, true, {u"Lampa"_s, u"Łopata"_s, u"łyżka"_s}},
        {1, u"Narzędzia"_s, false, {u"Łopata"_s}},
        {1, u" Narzędzia "_s, true, {u"Łopata"_s, u"łyżka"_s}},
        {1, u"Lampy"_s, false, {u"Lampa"_s}},
        {2, all, false, {u"Grabie"_s}},
        {2, u"Lampy"_s, true, {}},
        {3, all, true, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listed({c.magazyn, c.dzial, c.zero, false}), c.expected) << c.magazyn << " " << c.dzial.toStdString()
                                                                            << " " << c.zero;
}

TEST_F(ListyTest, PriceColumnsFollowTheCallersLayout)
{
    db->execute(u"UPDATE TOWARY SET CENA_SN_1=?, CENA_SB_1=?, CENA_ZAKUPU_N=?, CENA_ZAKUPU_B=? WHERE INDEKS='LOP'"_s,
                {QVariant::fromValue(cur("1234.5")), QVariant::fromValue(cur("1518.44")),
                 QVariant::fromValue(cur("800")), QVariant::fromValue(cur("984"))});
    // what the lot started with, at those prices
    db->execute(u"UPDATE POBRANIA_PARTII SET CENA_N=?, CENA_B=? WHERE NR_TOWARU IN (SELECT ID FROM TOWARY WHERE "
                u"INDEKS='LOP')"_s,
                {QVariant::fromValue(cur("800")), QVariant::fromValue(cur("984"))});
    const QString all = QString::fromUtf16(WszystkieDzialy);
    // The last value of the filter picks the layout: false puts the sale prices in the two price
    // columns, true the purchase prices.
    const auto sales = WczytajTowary(*db, {1, all, false, false});
    const auto purchase = WczytajTowary(*db, {1, all, false, true});
    ASSERT_EQ(sales.size(), 2);
    // The rate is taken from the row itself, so the comparison below checks its place and that
    // both layouts agree on it, not its value.
    const QString vat = sales[1].cells[TowVat];
    // The sales layout has one cell more, the net purchase price after the id. Prices get a space
    // between thousands and two decimals, while the quantity 5 is shown without any.
    EXPECT_EQ(sales[1].cells, (QStringList{u"Łopata"_s, u"LOP"_s, u"5"_s, u"5"_s, QString(), u"1 234,50"_s,
                                           u"1 518,44"_s, vat, QString::number(sales[1].id), u"800,00"_s}));
    EXPECT_EQ(purchase[1].cells, (QStringList{u"Łopata"_s, u"LOP"_s, u"5"_s, u"5"_s, QString(), u"800,00"_s,
                                              u"984,00"_s, vat, QString::number(sales[1].id)}));
    EXPECT_EQ(sales[0].cells[TowIlosc], u"-2"_s);
}

// 70000 is above 65535, so an id squeezed into 16 bits anywhere on the way would show another
// number or delete nothing. The lot holds 0, hence the zero flag. Deleting it again reports that
// there is no such row.
TEST_F(ListyTest, AnIdAboveSixteenBitsIsListedAndDeleted)
{
    db->execute(u"INSERT INTO TOWARY (ID, NAZWA, INDEKS, ILOSC, ILOSC_CALKOWITA, NR_MAGAZYNU) "
                u"VALUES (70000, 'Duży', 'DUZ', 0, 0, 1)"_s);
    const auto rows = WczytajTowary(*db, {1, QString::fromUtf16(WszystkieDzialy), true, false});
    ASSERT_EQ(rows.first().id, 70000);
    EXPECT_EQ(rows.first().cells[TowNumer], u"70000"_s);
    EXPECT_EQ(UsunTowar(*db, 70000).wynik, WynikUsuniecia::Usuniety);
    EXPECT_EQ(count(u"SELECT count(*) FROM TOWARY WHERE ID=70000"_s), 0);
    EXPECT_EQ(UsunTowar(*db, 70000).wynik, WynikUsuniecia::Brak);
}

TEST_F(ListyTest, ALotThatADocumentLinePointsToIsKept)
{
    suite_test::WaiveCompanyFileRule(u"links.line-document"_s, u"a line of each list stored by hand to hold the lot"_s);
    for (const QString &lines : {u"LISTY_TOWAROWE_SPRZEDAZY"_s, u"LISTY_TOWAROWE_ZAKUPU"_s, u"LISTA_MM"_s,
                                 u"LISTA_TOWAROWA_MAG_WEW"_s, u"LISTA_PROTOKOL"_s, u"LISTY_TOWAROWE_ZAMOWIENIA"_s}) {
        // A new lot for each table, as the previous one is kept. It holds 1 in stock, yet the
        // outcome is Powiazany and not the refusal for stock: the link to a document is checked
        // first.
        const qint32 id = towar(u"Użyty"_s, u"UZY"_s, "1");
        db->insert(lines, {{u"NR_LISTY"_s, 1}, {u"NR_TOWARU"_s, id}});
        EXPECT_EQ(UsunTowar(*db, id).wynik, WynikUsuniecia::Powiazany) << lines.toStdString();
        EXPECT_EQ(count(u"SELECT count(*) FROM TOWARY WHERE ID=?"_s, {id}), 1);
    }
}

TEST_F(ListyTest, DeletingALotLeavesTheOtherLotsTheirRemainingTotal)
{
    suite_test::WaiveCompanyFileRule(u"stock.total"_s, u"the totals are set apart from the lots on purpose, to show which ones the deletion counts again"_s);
    const qint32 a = towar(u"Cement"_s, u"CEM"_s, "0");
    const qint32 b = towar(u"Cement"_s, u"CEM"_s, "4");
    const qint32 other = towar(u"Cement"_s, u"CEM"_s, "7", 2);
    // Both warehouses get the total 14, which matches neither, so a total that was counted again
    // can be recognised. Deleting a brings b to the 4 left in its warehouse, while the lot in
    // warehouse 2 must keep its 14.
    db->execute(u"UPDATE TOWARY SET ILOSC_CALKOWITA=? WHERE INDEKS='CEM'"_s, {QVariant::fromValue(cur("14"))});
    EXPECT_EQ(UsunTowar(*db, a).wynik, WynikUsuniecia::Usuniety);
    EXPECT_EQ(db->scalar(u"SELECT ILOSC_CALKOWITA FROM TOWARY WHERE ID=?"_s, {b}).value<Currency>(), cur("4"));
    EXPECT_EQ(db->scalar(u"SELECT ILOSC_CALKOWITA FROM TOWARY WHERE ID=?"_s, {other}).value<Currency>(), cur("14"));
}

// A lot of 10 at 4,00 (and one of -2 owed) holds stock: it stays, and the refusal names its
// quantity and purchase value; the same lot emptied by a document goes.
TEST_F(ListyTest, ALotHoldingStockIsKeptNamingItsQuantityAndValue)
{
    const struct {
        const char *ilosc;
        WynikUsuniecia wynik;
        QString komunikat;
    } cases[] = {
        {"10", WynikUsuniecia::Odmowa,
         u"Towar ma stan w magazynie: 10 kg o wartości 40,00 zł (w cenach zakupu netto). Nie można go usunąć – stan "
         "zdejmuje dokument RW lub protokół zniszczenia."_s},
        {"-2", WynikUsuniecia::Odmowa,
         u"Towar ma stan w magazynie: -2 kg o wartości -8,00 zł (w cenach zakupu netto). Nie można go usunąć – stan "
         "zdejmuje dokument RW lub protokół zniszczenia."_s},
        {"0", WynikUsuniecia::Usuniety, QString()},
    };
    // The value is the quantity times the net purchase price: 10 * 4 = 40 and -2 * 4 = -8. Stock
    // below zero blocks the deletion just as stock above it does. The refused lots stay under the
    // same code, so the rows are counted by id.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ilosc);
        const qint32 id = towar(u"Gips"_s, u"GIP"_s, c.ilosc, 1,
                                {{u"CENA_ZAKUPU_N"_s, QVariant::fromValue(cur("4"))}, {u"JM"_s, u"kg"_s}});
        const Usuniecie u = UsunTowar(*db, id);
        EXPECT_EQ(u.wynik, c.wynik);
        EXPECT_EQ(u.komunikat, c.komunikat);
        EXPECT_EQ(count(u"SELECT count(*) FROM TOWARY WHERE ID=?"_s, {id}), c.wynik == WynikUsuniecia::Usuniety ? 0 : 1);
    }
}

TEST_F(ListyTest, CustomersByGroupInIdOrder)
{
    db->execute(u"DELETE FROM GRUPY_KONTRAHENTOW"_s);
    const qint32 podst = qint32(db->insert(u"GRUPY_KONTRAHENTOW"_s, {{u"NAZWA"_s, u"Podstawowa"_s}}));
    const qint32 hurt = qint32(db->insert(u"GRUPY_KONTRAHENTOW"_s, {{u"NAZWA"_s, u"Hurt"_s}}));
    // Zenon is stored first and must stay first, which a list sorted by name would not give.
    const qint32 z = kontrahent(u"Zenon"_s, {{u"GRUPA"_s, podst}, {u"NIP2"_s, u"123"_s}, {u"MIASTO"_s, u"Łódź"_s}});
    kontrahent(u"Adam"_s, {{u"GRUPA"_s, hurt}});
    kontrahent(u"Beata"_s, {{u"GRUPA"_s, podst}});
    EXPECT_EQ(NazwyGrup(*db), (QStringList{u"Podstawowa"_s, u"Hurt"_s}));

    auto names = [&](const QString &g) {
        QStringList out;
        for (const auto &r : WczytajKontrahentow(*db, g))
            out.append(r.cells[KonNazwa]);
        return out;
    };
    EXPECT_EQ(names(QString::fromUtf16(WszyscyKontrahenci)), (QStringList{u"Zenon"_s, u"Adam"_s, u"Beata"_s}));
    EXPECT_EQ(names(u"Podstawowa"_s), (QStringList{u"Zenon"_s, u"Beata"_s}));
    const auto first = WczytajKontrahentow(*db, u"Podstawowa"_s).first();
    // The city and the NIP sit in the fourth and fifth cells and the id in the last; fields
    // without a value give empty cells.
    EXPECT_EQ(first.cells, (QStringList{u"Zenon"_s, QString(), QString(), u"Łódź"_s, u"123"_s, QString(),
                                        QString::number(z)}));
    EXPECT_EQ(UsunKontrahenta(*db, z).wynik, WynikUsuniecia::Usuniety);
    EXPECT_EQ(UsunKontrahenta(*db, z).wynik, WynikUsuniecia::Brak);
}

} // namespace

namespace {

// A customer stays while a document names it as buyer, supplier or payer; the refusal says how
// many documents there are, and a customer without any goes.
TEST_F(ListyTest, ACustomerWithStoredDocumentsIsKeptNamingHowMany)
{
    const qint32 buyer = kontrahent(u"Nabywca"_s);
    const qint32 payer = kontrahent(u"Płatnik"_s);
    const qint32 supplier = kontrahent(u"Dostawca"_s);
    const qint32 none = kontrahent(u"Bez dokumentów"_s);
    // One sale with two different customers counts for both: it is the payer's single document and
    // one of the buyer's three, next to a second sale and an order.
    dokument(u"DOKUMENTY_SPRZEDAZY"_s, u"LISTY_TOWAROWE_SPRZEDAZY"_s,
             {{u"NR_KLIENTA"_s, buyer}, {u"NR_PLATNIKA"_s, payer}}, {});
    dokument(u"DOKUMENTY_SPRZEDAZY"_s, u"LISTY_TOWAROWE_SPRZEDAZY"_s, {{u"NR_KLIENTA"_s, buyer}}, {});
    dokument(u"DOKUMENTY_ZAMOWIENIA"_s, u"LISTY_TOWAROWE_ZAMOWIENIA"_s, {{u"NR_KLIENTA"_s, buyer}}, {});
    dokument(u"DOKUMENTY_ZAKUPU"_s, u"LISTY_TOWAROWE_ZAKUPU"_s, {{u"NR_KLIENTA"_s, supplier}}, {});
    const struct {
        qint32 id;
        WynikUsuniecia wynik;
        QString komunikat;
    } cases[] = {
        {buyer, WynikUsuniecia::Odmowa, u"W bazie są zapisane dokumenty tego kontrahenta (3). Nie można go usunąć."_s},
        {payer, WynikUsuniecia::Odmowa, u"W bazie są zapisane dokumenty tego kontrahenta (1). Nie można go usunąć."_s},
        {supplier, WynikUsuniecia::Odmowa,
         u"W bazie są zapisane dokumenty tego kontrahenta (1). Nie można go usunąć."_s},
        {none, WynikUsuniecia::Usuniety, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const Usuniecie u = UsunKontrahenta(*db, c.id);
        EXPECT_EQ(u.wynik, c.wynik);
        EXPECT_EQ(u.komunikat, c.komunikat);
        // The reason asked for on its own must match the text of the refusal. For the last
        // customer it is asked after the deletion and is empty.
        EXPECT_EQ(PowodZachowaniaKontrahenta(*db, c.id), c.komunikat);
        EXPECT_EQ(count(u"SELECT count(*) FROM KONTRAHENCI WHERE ID=?"_s, {c.id}),
                  c.wynik == WynikUsuniecia::Usuniety ? 0 : 1);
    }
}

} // namespace
