// Destruction protocols: the loss percentage, the delivery evidence, the checks and the save.

#include "WarehouseFixture.h"

#include "magazyn/warehouse/BilansOtwarcia.h"
#include "magazyn/warehouse/Protokol.h"
#include "magazyn/warehouse/PwRw.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

TEST(ProcentUbytkuTest, QuantityOfTheTotalToTwoPlaces)
{
    struct Case {
        const char *ilosc, *calkowita, *procent;
    } cases[] = {{"5", "40", "12.5"}, {"1", "3", "33.33"}, {"2", "2", "100"}};
    for (const Case &c : cases)
        EXPECT_EQ(protokol::ProcentUbytku(kw(c.ilosc), kw(c.calkowita)), kw(c.procent)) << c.ilosc;
    EXPECT_FALSE(protokol::ProcentUbytku(kw("5"), kw("0")));
}

class ProtokolTest : public WarehouseTest {
protected:
    protokol::Protokol protokol(QList<PozycjaDokumentu> linie)
    {
        protokol::Protokol p;
        p.data = u"03-04-2024"_s;
        p.W_OBECNOSCI = u"Komisja"_s;
        p.PRZYCZYNY = u"Zalanie"_s;
        p.USUNIETO_PRZEZ = u"Kierownik"_s;
        p.Pozycje = std::move(linie);
        return p;
    }
};

// A purchase of a file whose documents recorded no lots names the lot it delivered on its date; a lot
// no document brought in, in a company that never ran an opening balance, names nothing ("BO" was
// said of it).
TEST_F(ProtokolTest, EvidenceIsThePurchaseOfThatDeliveryOrNothing)
{
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00", QDate(2024, 2, 5));
    const qint32 b = dodajPartie(u"K2"_s, u"Kit"_s, "10", "1.00", QDate(2024, 2, 6));
    db->insert(u"listy_towarowe_zakupu"_s, {{u"NR_LISTY"_s, 7}, {u"NR_TOWARU"_s, a}});
    db->insert(u"dokumenty_zakupu"_s, {{u"NR_ROZSZERZENIE"_s, u"12/'A'/2024"_s},
                                       {u"DATA_DOKUMENTU"_s, QDate(2024, 2, 5)},
                                       {u"LISTA_TOWAROWA"_s, 7}});
    EXPECT_EQ(protokol::Dowod(a, QDate(2024, 2, 5)), u"FVZ 12/'A'/2024"_s);
    EXPECT_EQ(protokol::Dowod(a, QDate(2024, 2, 6)), QString());
    EXPECT_EQ(protokol::Dowod(b, QDate(2024, 2, 6)), QString());
}

// The lot's records name the receipt that brought it: PW 1/26 for a lot a PW received, "BO" once an
// opening balance counted a lot no document brought in, nothing before.
TEST_F(ProtokolTest, EvidenceNamesTheReceiptTheLotsRecordsGive)
{
    const QDate dzien(2026, 1, 5);
    pwrw::DokumentWewnetrzny pw;
    pw.NAZWA = u"Przyjęcie"_s;
    pw.numer = u"1"_s;
    pw.etykieta = pwrw::EtykietaNumeru(QString(), dzien);
    pw.data = dzien.toString(u"dd-MM-yyyy"_s);
    pw.Pozycje = {liniaWewnetrzna(u"Farba"_s, u"F1"_s, "6", "4.00")};
    ASSERT_GT(pwrw::Zapisz(pw, 0), 0);
    const qint32 farba = db->scalar(u"SELECT ID FROM towary WHERE INDEKS='F1'"_s).toInt();
    const qint32 kit = dodajPartie(u"K2"_s, u"Kit"_s, "10", "1.00", QDate(2024, 2, 6));
    EXPECT_EQ(protokol::Dowod(farba, dzien), u"PW 1/26"_s);
    EXPECT_EQ(protokol::Dowod(kit, QDate(2024, 2, 6)), QString());

    ASSERT_TRUE(bo::WykonajBilans(*db, false, false));
    EXPECT_EQ(protokol::Dowod(farba, dzien), u"PW 1/26"_s) << "the receipt of the lot's date";
    EXPECT_EQ(protokol::Dowod(kit, QDate(2024, 2, 6)), u"BO"_s);
}

TEST_F(ProtokolTest, RequiredTextsAreReportedInOrder)
{
    protokol::Protokol p = protokol({});
    p.PRZYCZYNY = u"  "_s;
    p.USUNIETO_PRZEZ.clear();
    ScriptedUi::expectText(u"Nie podałeś zawartości pola - Przyczyny..."_s, vbOK);
    EXPECT_EQ(protokol::SprawdzTeksty(p), 1);
    p.PRZYCZYNY = u"x"_s;
    ScriptedUi::expectText(u"Nie podałeś zawartości pola - Materiały..."_s, vbOK);
    EXPECT_EQ(protokol::SprawdzTeksty(p), 2);
}

TEST_F(ProtokolTest, SaveIssuesTheLossAndAChangeReplacesItInOneTransaction)
{
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    PozycjaDokumentu l = liniaWewnetrzna(u"Klej"_s, u"K1"_s, "4", "1.00");
    l.NR_DOWODU = u"BO"_s;
    l.PROCENT_UBYTKU = kw("40");
    const qint32 id = protokol::Zapisz(protokol({l}), 0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(lot(a).first, kw("6"));
    auto h = db->query(u"SELECT WARTOSC_RAZEM, NR_MAGAZYNU, LISTA_TOWAROWA, NAZWA FROM protokol_zniszczenia"_s);
    EXPECT_EQ(h.getCurrency(0), kw("4"));
    EXPECT_EQ(h.getInt(2), 1);
    EXPECT_EQ(h.getString(3), u"zepsucia materiałów"_s);

    l.ILOSC = kw("10"); // the goods of the old protocol come back first
    magazynowe::PrzeliczLinie(l, magazynowe::OdNetto);
    const qint32 nowy = protokol::Zapisz(protokol({l}), 2, id);
    ASSERT_GT(nowy, id);
    EXPECT_EQ(lot(a).first, kw("0"));
    EXPECT_EQ(ile(u"protokol_zniszczenia"_s), 1);
    const std::optional<protokol::Protokol> shown = protokol::Wczytaj(nowy);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Pozycje.value(0).NR_DOWODU, u"BO"_s);
    EXPECT_EQ(shown->Pozycje.value(0).PROCENT_UBYTKU, kw("40"));

    awaria(u"LISTA_PROTOKOL"_s);
    const QString przed = stan();
    l.ILOSC = kw("1");
    ScriptedUi::expectText(u"Błąd podczas transakcji, anuluję zapis"_s, vbOK);
    ScriptedUi::expectText(u"awaria"_s, vbOK);
    EXPECT_EQ(protokol::Zapisz(protokol({l}), 2, nowy), 0);
    EXPECT_EQ(stan(), przed);
}

TEST_F(ProtokolTest, EvidenceLongerThanItsColumnAndShortagesAreRefused)
{
    dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    const QString przed = stan();
    PozycjaDokumentu l = liniaWewnetrzna(u"Klej"_s, u"K1"_s, "1", "1.00");
    l.NR_DOWODU = u"FVZ 1234567/2024"_s; // 16 characters
    ScriptedUi::expectText(u"najwyżej 15 znaków"_s, vbOK);
    EXPECT_EQ(protokol::Zapisz(protokol({l}), 0), 0);

    l = liniaWewnetrzna(u"Klej"_s, u"K1"_s, "11", "1.00");
    ScriptedUi::expectText(u"Brak wystarczającej ilości"_s, vbOK);
    EXPECT_FALSE(protokol::SprawdzListe({l}));
    ScriptedUi::expectText(u"Brak wystarczającej ilości"_s, vbOK);
    EXPECT_EQ(protokol::Zapisz(protokol({l}), 0), 0);
    ScriptedUi::expectText(u"Nie podałeś towarów."_s, vbOK);
    EXPECT_FALSE(protokol::SprawdzListe({}));
    EXPECT_EQ(stan(), przed);
}

// A code on two lines of a protocol is weighed as their sum: the check before the save tells the
// shortage as for one line and the save refuses it; a change weighs it once the protocol it
// replaces has given its goods back.
TEST_F(ProtokolTest, ACodeOnTwoLinesIsWeighedAsTheirSum)
{
    const qint32 a = dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    const auto linie = [](std::initializer_list<const char *> ilosci) {
        QList<PozycjaDokumentu> l;
        for (const char *q : ilosci)
            l.append(liniaWewnetrzna(u"Klej"_s, u"K1"_s, q, "1.00"));
        return l;
    };
    const QString brak = u"Towar: Klej,K1\r\nBrak wystarczającej ilości w magazynie (jest:10)"_s;
    const QString przed = stan();
    ScriptedUi::expectText(u"już znajduje się na liście"_s, vbYes);
    ScriptedUi::expectText(brak, vbOK);
    EXPECT_FALSE(protokol::SprawdzListe(linie({"6", "6"})));
    ScriptedUi::expectText(brak, vbOK);
    EXPECT_EQ(protokol::Zapisz(protokol(linie({"6", "6"})), 0), 0);
    EXPECT_EQ(stan(), przed);

    ScriptedUi::expectText(u"już znajduje się na liście"_s, vbYes);
    EXPECT_TRUE(protokol::SprawdzListe(linie({"5", "5"})));
    const qint32 id = protokol::Zapisz(protokol(linie({"2", "2"})), 0);
    ASSERT_GT(id, 0);
    ASSERT_EQ(lot(a).first, kw("6"));
    ScriptedUi::expectText(brak, vbOK);
    EXPECT_EQ(protokol::Zapisz(protokol(linie({"6", "6"})), 2, id), 0);
    EXPECT_EQ(lot(a).first, kw("6"));
    EXPECT_GT(protokol::Zapisz(protokol(linie({"5", "5"})), 2, id), 0);
    EXPECT_EQ(lot(a).first, kw("0"));
}

} // namespace
} // namespace magazyn::test
