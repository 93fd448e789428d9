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
            {{"Towar o indeksie: 'X'\r\n już znajduje się na liście. Czy może tak pozostać?", vbYes}},
            1},
        SprCase{"duplicate refused",
                2,
                {x("1", "11"), x("1", "11")},
                {{"już znajduje się na liście", vbNo}},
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

// A line at 0 % (an export's) is weighed by its net alone: 11,00 net is above a cost of 10,00 net
// though below its 12,30 gross, which holds a VAT the line does not carry.
TEST_F(DbServiceTest, ALineAtZeroPercentIsWeighedByItsNet)
{
    dodajPartie(u"X"_s, u"Towar X"_s, "4", "10");
    const struct {
        int tryb;
        const char *cena;
        bool ponizej;
    } cases[] = {{1, "11", false}, {2, "11", false}, {1, "9.99", true}, {2, "9.99", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.tryb) + " " + c.cena);
        g().TrybMagazynu = c.tryb;
        if (c.ponizej)
            ScriptedUi::expectText(u"Cena sprzedaży poniżej ceny zakupu"_s, vbOK);
        EXPECT_EQ(serwer.TowaryListaSpr({pozycja(u"Towar X"_s, u"X"_s, "1", c.cena, u"0"_s)}, nullptr, true, true, 0),
                  c.ponizej ? 0 : 1);
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

// A code on several lines is weighed once, as the sum of its lines, against the stock of the code
// in the current warehouse (every lot of it; another warehouse's lots do not count); a correction
// adds what all the corrected document's lines of the code give back. The shortage is told once,
// at the code's first line, as for a single line; the save weighs the code again against the
// stock the check kept for it.
TEST_F(DbServiceTest, ACodeOnSeveralLinesIsWeighedAsTheirSum)
{
    g().TrybMagazynu = 2;
    dodajPartie(u"X"_s, u"Towar X"_s, "4", "10", QDate(2024, 1, 1));
    dodajPartie(u"X"_s, u"Towar X"_s, "6", "10", QDate(2024, 2, 1));
    dodajPartie(u"X"_s, u"Towar X"_s, "100", "10", QDate(2024, 1, 1), 2);
    const auto x = [](const char *ilosc) { return pozycja(u"Towar X"_s, u"X"_s, ilosc, "11"); };
    const struct {
        const char *opis;
        QList<PozycjaDokumentu> linie, korygowany;
        const char *jest; // the stock the shortage names; "" none
        int wynik;
        const char *zKorekty;
    } cases[] = {
        {"6 + 6 of 10", {x("6"), x("6")}, {}, "10", 0, "0"},
        {"5 + 5 of 10", {x("5"), x("5")}, {}, "", 1, "0"},
        {"4 + 4 + 4 of 10: told once", {x("4"), x("4"), x("4")}, {}, "10", 0, "0"},
        {"a correction's lines give back their sum", {x("13")}, {x("2"), x("2")}, "", 1, "4"},
        {"8 + 8 against 10 and a correction of 3 + 2", {x("8"), x("8")}, {x("3"), x("2")}, "15", 0, "5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        for (qsizetype i = 0; i < c.linie.size(); ++i) {
            if (c.linie.size() > 1 && i == 0) // asked once of the code
                ScriptedUi::expectText(u"Towar o indeksie: 'X'"_s, vbYes);
            if (i == 0 && *c.jest)
                ScriptedUi::expectText(
                    u"Towar: Towar X,X\r\nBrak wystarczającej ilości w magazynie (jest:%1)"_s.arg(
                        QString::fromLatin1(c.jest)),
                    vbOK);
        }
        QList<StanPrzySprawdzeniu> stany;
        EXPECT_EQ(serwer.TowaryListaSpr(c.linie, c.korygowany.isEmpty() ? nullptr : &c.korygowany, true, true, 0,
                                        &stany),
                  c.wynik);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ScriptedUi::clear();
        ASSERT_EQ(stany.size(), 1);
        EXPECT_EQ(stany[0].linia, 0);
        EXPECT_EQ(stany[0].stan, kw("10"));
        EXPECT_EQ(stany[0].zKorekty, kw(c.zKorekty));
    }
}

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

namespace {

// Lots A1 of 5 and of 7, the second one's code since changed to A2 while both kept the total 12:
// the check weighs what each code's lots hold, not a total stored on them.
TEST_F(DbServiceTest, TheStockIsWhatTheLotsOfTheCodeHoldNotTheirStoredTotal)
{
    suite_test::WaiveCompanyFileRule(u"stock.total"_s, u"the lots' stored total is made wrong on purpose"_s);
    g().TrybMagazynu = 2;
    dodajPartie(u"A1"_s, u"Klej"_s, "5", "10");
    dodajPartie(u"A1"_s, u"Klej"_s, "7", "10");
    db->execute(u"UPDATE towary SET ILOSC_CALKOWITA=?"_s, {QVariant::fromValue(kw("12"))});
    db->execute(u"UPDATE towary SET INDEKS='A2' WHERE ID=(SELECT MAX(ID) FROM towary)"_s);
    const struct {
        const char *kod;
        const char *ilosc;
        const char *jest; // "" no shortage
    } cases[] = {{"A1", "6", "5"}, {"A1", "5", ""}, {"A2", "8", "7"}, {"A2", "7", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kod) + " " + c.ilosc);
        if (*c.jest)
            ScriptedUi::expectText(u"Towar: Klej,%1\r\nBrak wystarczającej ilości w magazynie (jest:%2)"_s.arg(
                                       QString::fromLatin1(c.kod), QString::fromLatin1(c.jest)),
                                   vbOK);
        QList<StanPrzySprawdzeniu> stany;
        EXPECT_EQ(serwer.TowaryListaSpr({pozycja(u"Klej"_s, QString::fromLatin1(c.kod), c.ilosc, "11")}, nullptr,
                                        true, true, 0, &stany),
                  *c.jest ? 0 : 1);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ScriptedUi::clear();
    }
}

} // namespace
