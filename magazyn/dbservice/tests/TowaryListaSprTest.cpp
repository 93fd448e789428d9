// The check of a document's lines before the save.

#include "DbServiceFixture.h"

#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace {

struct Pytanie {
    const char *tekst;
    int odpowiedz;
};

struct SprCase {
    const char *opis;
    int tryb;
    std::vector<PozycjaDokumentu> linie;
    std::vector<Pytanie> pytania;
    int wynik;
    int typDok = 0;
};

class ListaSpr : public DbServiceTest, public ::testing::WithParamInterface<SprCase> { };

// Lot X: 4 in stock bought at 10,00 net (12,30 gross); service U1.
TEST_P(ListaSpr, ReportsEveryFindingAndReturnsTheMostSevere)
{
    const SprCase &c = GetParam();
    g().TrybMagazynu = c.tryb;
    dodajPartie(u"X"_s, u"Towar X"_s, "4", "10");
    db->insert(u"uslugi"_s, {{u"INDEKS"_s, u"U1"_s}});
    for (const Pytanie &p : c.pytania)
        ScriptedUi::expectText(QString::fromUtf8(p.tekst), p.odpowiedz);
    const QList<PozycjaDokumentu> linie(c.linie.begin(), c.linie.end());
    EXPECT_EQ(serwer.TowaryListaSpr(linie, nullptr, true, true, c.typDok), c.wynik);
}

PozycjaDokumentu x(const char *ilosc, const char *cena) { return pozycja(u"Towar X"_s, u"X"_s, ilosc, cena); }
PozycjaDokumentu usluga(const char *kod)
{
    PozycjaDokumentu p = pozycja(u"Usługa"_s, QString::fromLatin1(kod), "1", "1");
    p.USLUGA_JEST = true;
    return p;
}
PozycjaDokumentu bezNazwy()
{
    PozycjaDokumentu p;
    p.INDEKS = u"Q"_s;
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, ListaSpr,
    ::testing::Values(
        SprCase{"nothing to say", 1, {x("4", "11"), PozycjaDokumentu()}, {}, 1},
        SprCase{
            "too little stock", 2, {x("5", "11")}, {{"Brak wystarczającej ilości w magazynie (jest:4)", vbOK}}, 0},
        SprCase{"a receipt does not check stock", 2, {x("5", "11")}, {}, 1, 3},
        // a warning after a stop keeps the stop
        SprCase{"missing name, then too little stock",
                2,
                {bezNazwy(), x("5", "11")},
                {{"Nie wprowadzono nazwy", vbOK}, {"Brak wystarczającej", vbOK}},
                -1},
        SprCase{
            "duplicates accepted",
            2,
            {x("1", "11"), x("1", "11")},
            {{"Towar o indeksie: 'X'\r\n już znajduje się na liście", vbYes}, {"Czy może tak pozostać?", vbYes}},
            1},
        SprCase{"duplicate refused",
                2,
                {x("1", "11"), x("1", "11")},
                {{"już znajduje się na liście", vbNo}, {"już znajduje się na liście", vbYes}},
                -1},
        SprCase{"unknown goods",
                2,
                {pozycja(u"Towar Q"_s, u"X"_s, "1", "1")},
                {{"Nie znaleziono towaru: Towar Q,X", vbOK}},
                -1},
        SprCase{"known service", 2, {usluga("U1")}, {}, 1},
        SprCase{
            "unknown service refused", 2, {usluga("U2")}, {{"Nie znaleziono usługi czy kontynuować ?", vbNo}}, -1},
        SprCase{"price below purchase, mode 1",
                1,
                {x("1", "9.99")},
                {{"Cena sprzedaży poniżej ceny zakupu (cena zakupu netto:10)", vbOK}},
                0},
        SprCase{"price below the highest lot",
                2,
                {x("1", "9.99")},
                {{"najwyższa cena zakupu netto tego towaru w jednej z dostaw: 10,00", vbOK}},
                0},
        SprCase{"equal price passes", 2, {x("1", "10")}, {}, 1}));

TEST_F(DbServiceTest, TheCorrectedDocumentsQuantityCountsAsStock)
{
    g().TrybMagazynu = 2;
    dodajPartie(u"X"_s, u"Towar X"_s, "4", "10");
    const QList<PozycjaDokumentu> linie{pozycja(u"Towar X"_s, u"X"_s, "10", "11")};
    QList<PozycjaDokumentu> korygowany{pozycja(u"Towar X"_s, u"X"_s, "6", "11")};
    EXPECT_EQ(serwer.TowaryListaSpr(linie, &korygowany, true, true, 0), 1);
    korygowany[0].ILOSC = kw("5");
    ScriptedUi::expectText(u"(jest:9)"_s, vbOK);
    EXPECT_EQ(serwer.TowaryListaSpr(linie, &korygowany, true, true, 0), 0);
}

// What the check saw of each weighed line is kept for the save to weigh again: the stock and
// what the corrected document gives back; a service, an empty line and a receipt are not weighed.
TEST_F(DbServiceTest, TheCheckKeepsTheStockEachLineWasWeighedAgainst)
{
    g().TrybMagazynu = 2;
    dodajPartie(u"X"_s, u"Towar X"_s, "4", "10");
    db->insert(u"uslugi"_s, {{u"INDEKS"_s, u"U1"_s}});
    PozycjaDokumentu usluga = pozycja(u"Usługa"_s, u"U1"_s, "1", "1");
    usluga.USLUGA_JEST = true;
    const QList<PozycjaDokumentu> linie{usluga, PozycjaDokumentu(), pozycja(u"Towar X"_s, u"X"_s, "3", "11")};
    const QList<PozycjaDokumentu> korygowany{pozycja(u"Towar X"_s, u"X"_s, "2", "11")};
    QList<StanPrzySprawdzeniu> stany;
    EXPECT_EQ(serwer.TowaryListaSpr(linie, &korygowany, true, true, 0, &stany), 1);
    ASSERT_EQ(stany.size(), 1);
    EXPECT_EQ(stany[0].linia, 2);
    EXPECT_EQ(stany[0].stan, kw("4"));
    EXPECT_EQ(stany[0].zKorekty, kw("2"));

    stany.clear();
    EXPECT_EQ(serwer.TowaryListaSpr(linie, nullptr, true, true, 3, &stany), 1);
    EXPECT_TRUE(stany.isEmpty());
}

} // namespace
