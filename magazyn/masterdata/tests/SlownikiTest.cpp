/*
 * Checks the dictionaries, discount thresholds and exchange rates by direct calls, with no window
 * open. A change answers with a code in kod, or with a message in tekst and tytul, and the tests
 * compare those and the rows left behind. Steps within a test build on the rows of earlier steps,
 * so their order matters.
 */
#include "MasterDataTestSupport.h"

#include "magazyn/masterdata/Slowniki.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn_masterdata_test;

namespace {

class SlownikiTest : public MasterDataTest {
protected:
    QStringList names(const Slownik &s)
    {
        QStringList out;
        for (const DictRow &r : WierszeSlownika(*db, s))
            out.append(r.nazwa);
        return out;
    }
    QString defaultName(const Slownik &s)
    {
        // The default is asked for as a zero-based position, so it is looked up in a fresh list of
        // rows; a position past the end gives an empty name.
        const auto rows = WierszeSlownika(*db, s);
        const int pos = PozycjaDomyslna(*db, s);
        return pos < rows.size() ? rows[pos].nazwa : QString();
    }
};

TEST_F(SlownikiTest, NameDictionaryCodes)
{
    const Slownik s = GrupyKontrahentow();
    db->execute(u"DELETE FROM grupy_kontrahentow"_s);
    struct Case {
        int step; // 0 add, 1 change
        const char *a, *b;
        int code;
    };
    // The cases run in order on one table. " Hurt " is stored trimmed, which is why "Hurt" then
    // gives 5, a duplicate; blanks alone give 6. Changing a name to itself is also 5, and a name
    // not found is 4.
    const Case cases[] = {
        {0, " Hurt ", "", 0},      {0, "Hurt", "", 5},   {0, "   ", "", 6},
        {0, "O'Brien", "", 0},     {1, "Hurt", "Hurt", 5}, {1, "Hurt", "O'Brien", 5},
        {1, "Hurt", "", 6},        {1, "Brak", "Nowa", 4}, {1, "O'Brien", "D'Artagnan", 0},
    };
    for (const Case &c : cases) {
        const DictResult r = c.step == 0 ? DodajNazwe(*db, s, QString::fromUtf8(c.a))
                                         : ZmienNazwe(*db, s, QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ(r.kod, c.code) << c.a << " " << c.b;
    }
    EXPECT_EQ(names(s), (QStringList{u"D'Artagnan"_s, u"Hurt"_s}));
    EXPECT_TRUE(PrzedUsunieciem(*db, s).ok());
    EXPECT_EQ(UsunNazwe(*db, s, u"Nie ma"_s).kod, 2);
    EXPECT_TRUE(UsunNazwe(*db, s, u"D'Artagnan"_s).ok());
    const DictResult last = PrzedUsunieciem(*db, s);
    EXPECT_EQ(last.tekst, u"Nie możesz skasować ostatniej grupy"_s);
    EXPECT_EQ(last.tytul, u"Zabronione"_s);
}

TEST_F(SlownikiTest, TheDefaultFollowsItsRowThroughAddsAndDeletes)
{
    const Slownik s = DzialyTowarowe();
    db->execute(u"DELETE FROM dzialy_towarowe"_s);
    for (const QString &n : {u"Beton"_s, u"Cegły"_s, u"Drewno"_s})
        ASSERT_TRUE(DodajDzial(*db, n, {}).ok());
    UstawDomyslna(*db, s, 2);
    EXPECT_EQ(defaultName(s), u"Drewno"_s);
    // Armatura sorts before the others and pushes Drewno from position 2 to 3. The default stays
    // with it because tparametry keeps the row's ID, not its position.
    ASSERT_TRUE(DodajDzial(*db, u"Armatura"_s, u"opis"_s).ok());
    EXPECT_EQ(defaultName(s), u"Drewno"_s);
    EXPECT_EQ(PozycjaDomyslna(*db, s), 3);
    const qint32 drewno = WierszeSlownika(*db, s)[3].id;
    EXPECT_EQ(db->scalar(u"SELECT def_dzialy_towarowe_ID FROM tparametry"_s).toInt(), drewno);
    ASSERT_TRUE(UsunWiersz(*db, s, WierszeSlownika(*db, s)[0].id).ok());
    EXPECT_EQ(defaultName(s), u"Drewno"_s);
    // The renamed row keeps its ID, so it stays the default although it now sorts first.
    ASSERT_TRUE(ZmienDzial(*db, drewno, u"Akacja"_s, {}).ok());
    EXPECT_EQ(defaultName(s), u"Akacja"_s);
    EXPECT_EQ(ZmienDzial(*db, 99999, u"X"_s, {}).tekst, u"Błąd nie znalazł"_s);
    EXPECT_EQ(names(s), (QStringList{u"Akacja"_s, u"Beton"_s, u"Cegły"_s}));
    // A change to a name another row has passes here, while adding that name again gives 5.
    EXPECT_EQ(ZmienDzial(*db, drewno, u"Beton"_s, {}).kod, 0);
    EXPECT_EQ(DodajDzial(*db, u"Beton"_s, {}).kod, 5);
}

TEST_F(SlownikiTest, MeansOfTransportInANewCompany)
{
    EXPECT_TRUE(db->fieldExists(u"tparametry"_s, u"def_jednostki_miar"_s));
    const Slownik s = SrodkiTransportu();
    for (const QString &n : {u"Auto"_s, u"Bus"_s})
        ASSERT_TRUE(DodajNazwe(*db, s, n).ok());
    UstawDomyslna(*db, s, 1);
    // Autobus sorts between Auto and Bus, so Bus moves from position 1 to 2, then to 0 once both
    // others are deleted.
    ASSERT_TRUE(DodajNazwe(*db, s, u"Autobus"_s).ok());
    EXPECT_EQ(defaultName(s), u"Bus"_s);
    EXPECT_TRUE(UsunNazwe(*db, s, u"Auto"_s).ok());
    EXPECT_TRUE(UsunNazwe(*db, s, u"Autobus"_s).ok());
    EXPECT_EQ(defaultName(s), u"Bus"_s);
    EXPECT_EQ(PrzedUsunieciem(*db, s).tekst, u"Nie możesz usunąć ostatniego środka"_s);
}

TEST_F(SlownikiTest, ThresholdCodes)
{
    ASSERT_TRUE(DodajProg(*db, u"1 000"_s, u"5"_s).ok());
    const qint32 id = Progi(*db).first().id;
    // One amount written two ways, "1 000" and "1000,00", is one threshold. A change that keeps
    // the threshold's own amount gives 5 too, even with a new discount.
    EXPECT_EQ(DodajProg(*db, u"1000,00"_s, u"7"_s).kod, 5);
    EXPECT_EQ(ZmienProg(*db, id, u"1000"_s, u"8"_s).kod, 5);
    EXPECT_EQ(DodajProg(*db, u""_s, u"7"_s).kod, 6);
    EXPECT_EQ(DodajProg(*db, u"2000"_s, u"abc"_s).kod, 3);
    EXPECT_EQ(ZmienProg(*db, id, u"1500"_s, u"abc"_s).kod, 4);
    EXPECT_TRUE(ZmienProg(*db, id, u"1500"_s, u"8"_s).ok());
    EXPECT_EQ(Progi(*db).first().rabat, cur("8"));
    EXPECT_TRUE(UsunProg(*db, id).ok());
    EXPECT_TRUE(Progi(*db).isEmpty());
}

TEST_F(SlownikiTest, ExchangeRates)
{
    auto idOf = [&](const QString &n) {
        for (const Kurs &k : Kursy(*db))
            if (k.nazwa == n)
                return k.id;
        return 0;
    };
    ASSERT_TRUE(DodajKurs(*db, u"GBP"_s, u"1 234,56"_s, u"0,00"_s, u"14-12-2026"_s).ok());
    const qint32 gbp = idOf(u"GBP"_s);
    for (const Kurs &x : Kursy(*db)) {
        if (x.id == gbp) {
            EXPECT_EQ(x.kurs1, cur("1234.56"));
            EXPECT_EQ(x.data, QDate(2026, 12, 14));
        }
    }
    EXPECT_EQ(DodajKurs(*db, u"GBP"_s, u"1"_s, u"1"_s, {}).kod, 5);
    EXPECT_EQ(DodajKurs(*db, u" "_s, u"1"_s, u"1"_s, {}).kod, 6);
    EXPECT_EQ(DodajKurs(*db, u"XYZ"_s, u"1a"_s, u"1"_s, {}).kod, 3);
    EXPECT_TRUE(ZmienKurs(*db, gbp, u"EUR"_s, u"1"_s, u"1"_s, {}).ok());
    const qint32 pln = idOf(u"PLN"_s);
    ASSERT_GT(pln, 0);
    // PLN keeps its name, though its rates and date may change.
    EXPECT_EQ(ZmienKurs(*db, pln, u"PLZ"_s, u"100"_s, u"100"_s, {}).tytul, u"Zabronione"_s);
    EXPECT_TRUE(ZmienKurs(*db, pln, u"PLN"_s, u"100"_s, u"100"_s, u"01-01-2026"_s).ok());
    EXPECT_EQ(UsunKurs(*db, pln).tekst, u"Nie możesz usunąć tej waluty"_s);
    // With the others gone PLN is also the last row, and the answer changes to the one for a last
    // row, so that check comes before the one for PLN.
    for (const Kurs &x : Kursy(*db)) {
        if (x.id != pln) {
            EXPECT_TRUE(UsunKurs(*db, x.id).ok());
        }
    }
    EXPECT_EQ(UsunKurs(*db, pln).tekst, u"Nie możesz usunąć ostatniej grupy"_s);
}

} // namespace
