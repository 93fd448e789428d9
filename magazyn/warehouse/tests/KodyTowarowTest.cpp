// Goods codes weighed as the database compares them: the lines of an internal issue, a move and
// a destruction protocol whose codes differ only in letter case take one item's stock.

#include "WarehouseFixture.h"
#include "tests/support/CompanyFileCheck.h"

#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/warehouse/Protokol.h"
#include "magazyn/warehouse/Przesuniecie.h"
#include "magazyn/warehouse/PwRw.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace magazyn::test {
namespace {

class KodyTowarowTest : public WarehouseTest {
protected:
    void SetUp() override
    {
        WarehouseTest::SetUp();
        g().MiejscaIlosci = 2;
        magazyn(u"Sklep"_s);
    }

    // Lots "K1" 4 and "k1" 6 of one goods item, as a database that takes both codes for one has them.
    std::pair<qint32, qint32> partieKlej()
    {
        return {dodajPartie(u"K1"_s, u"Klej"_s, "4", "1.00"), dodajPartie(u"k1"_s, u"Klej"_s, "6", "1.00")};
    }
    Currency stanKleju()
    {
        return db->query(u"SELECT SUM(ILOSC) FROM towary WHERE INDEKS='K1' AND NR_MAGAZYNU=1"_s).getCurrency(0);
    }
};

// Two lines of "K1" and "k1" are one item's: 6 + 6 against 10 in stock is refused, whole, with the
// item named once; 4 + 6 is stored and empties both lots. An issue and a protocol ask first whether
// the code may stand on two lines.
TEST_F(KodyTowarowTest, CodesDifferingInLetterCaseTakeOneItemsStock)
{
    suite_test::WaiveCompanyFileRule(u"links.pickup-lot"_s, u"each case clears the lots by hand under the documents of the case before"_s);
    using Zapis = std::function<qint32(const char *, const char *, qint32, qint32)>;
    const auto linie = [](const char *a, const char *b) {
        return QList<PozycjaDokumentu>{liniaWewnetrzna(u"Klej"_s, u"K1"_s, a, "1.00"),
                                       liniaWewnetrzna(u"Klej"_s, u"k1"_s, b, "1.00")};
    };
    const struct {
        const char *opis;
        bool pytaODwaWiersze;
        Zapis zapisz;
    } cases[] = {
        {"internal issue", true,
         [&](const char *a, const char *b, qint32, qint32) {
             pwrw::DokumentWewnetrzny d;
             d.RODZAJ = u"RW"_s;
             d.NAZWA = u"Wydanie"_s;
             d.numer = u"5"_s;
             d.etykieta = pwrw::EtykietaNumeru(QString(), QDate(2024, 6, 1));
             d.data = u"01-06-2024"_s;
             d.Pozycje = linie(a, b);
             return pwrw::Zapisz(d, 0);
         }},
        {"move between warehouses", false,
         [&](const char *a, const char *b, qint32 pa, qint32 pb) {
             mm::Przesuniecie p;
             p.numer = u"5"_s;
             p.rozszerzenie = u"M2/2024"_s;
             p.data = u"02-03-2024"_s;
             p.doMagazynu = u"Sklep"_s;
             p.linie = {{pa, u"Klej"_s, u"K1"_s, u"szt"_s, kw(a), kw("1.00")},
                        {pb, u"Klej"_s, u"k1"_s, u"szt"_s, kw(b), kw("1.00")}};
             return mm::Zapisz(p);
         }},
        {"destruction protocol", false,
         [&](const char *a, const char *b, qint32, qint32) {
             protokol::Protokol p;
             p.data = u"03-04-2024"_s;
             p.W_OBECNOSCI = u"Komisja"_s;
             p.PRZYCZYNY = u"Zalanie"_s;
             p.USUNIETO_PRZEZ = u"Kierownik"_s;
             p.Pozycje = linie(a, b);
             return protokol::Zapisz(p, 0);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        db->execute(u"DELETE FROM towary"_s);
        const auto [a, b] = partieKlej();
        const auto pytania = [&] {
            if (c.pytaODwaWiersze) {
                ScriptedUi::expectText(u"Towar o indeksie: 'K1'"_s, vbYes); // once, of the code on two lines
            }
        };
        pytania();
        ScriptedUi::expectText(u"Towar: Klej,K1\r\nBrak wystarczającej ilości w magazynie (jest:10)"_s, vbOK);
        EXPECT_EQ(c.zapisz("6", "6", a, b), 0);
        EXPECT_EQ(stanKleju(), kw("10"));
        pytania();
        EXPECT_GT(c.zapisz("4", "6", a, b), 0);
        EXPECT_EQ(stanKleju(), kw("0"));
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ScriptedUi::clear();
    }
}

// The stock check of the warehouse documents inside their saves: a service line that shares a
// goods code takes no goods; a line without a code is weighed on its own.
TEST_F(KodyTowarowTest, TheSavesCheckWeighsOnlyGoodsAndEachLineWithoutACodeApart)
{
    dodajPartie(u"K1"_s, u"Klej"_s, "10", "1.00");
    dodajPartie(QString(), u"Alfa"_s, "4", "1.00");
    dodajPartie(QString(), u"Beta"_s, "6", "1.00");
    PozycjaDokumentu usluga = liniaWewnetrzna(u"Montaż"_s, u"K1"_s, "6", "1.00");
    usluga.USLUGA_JEST = true;
    const struct {
        const char *opis;
        QList<PozycjaDokumentu> linie;
        const char *odmowa; // "" stored
    } cases[] = {
        {"goods 6 and a service of the code 6 of 10",
         {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "6", "1.00"), usluga}, ""},
        {"goods 6 + 6 of 10", {liniaWewnetrzna(u"Klej"_s, u"K1"_s, "6", "1.00"), liniaWewnetrzna(u"Klej"_s, u"k1"_s, "6", "1.00")},
         "Towar: Klej,K1\r\nBrak wystarczającej ilości w magazynie (jest:10)"},
        {"two lines without a code, 6 each, of 10",
         {liniaWewnetrzna(u"Alfa"_s, QString(), "6", "1.00"), liniaWewnetrzna(u"Beta"_s, QString(), "6", "1.00")},
         ""},
        {"a line without a code, 11 of 10", {liniaWewnetrzna(u"Alfa"_s, QString(), "11", "1.00")},
         "Towar: Alfa,\r\nBrak wystarczającej ilości w magazynie (jest:10)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        try {
            magazynowe::WymagajStanu(*db, c.linie, 1);
            EXPECT_STREQ(c.odmowa, "");
        } catch (const OdmowaZapisu &o) {
            EXPECT_EQ(o.tekst(), QString::fromUtf8(c.odmowa));
        }
    }
}

} // namespace
} // namespace magazyn::test
