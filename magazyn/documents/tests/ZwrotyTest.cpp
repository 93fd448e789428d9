// Returns of saved sales and purchase documents to the lots, in the six warehouse modes.

#include "RegisterFixture.h"

#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/StoredLots.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {


void oczekujNiedoboru()
{
    ScriptedUi::expectText(kNiedobor, vbOK);
    ScriptedUi::expectText(kBladZwrotu, vbOK);
}

// ---- sales return in each mode --------------------------------------------------------------

struct StanPartii {
    const char *ilosc, *prog, *calkowita;
};

struct ZwrotSprzedazyCase {
    int tryb;
    StanPartii po[3]; // lots by ID after a return of 4
};

class ZwrotSprzedazy : public RegisterTest, public ::testing::WithParamInterface<ZwrotSprzedazyCase> { };

// A sale stored without the record of the lots it took gives its goods back in the reverse of the
// mode's issue order. Three lots of 10 each: by ID returnable 5, 2, 0, by delivery date the second,
// the third, the first. FIFO gives back newest first (4 into the first), LIFO oldest first (2, 0,
// 2 back), the other modes by ID from the last (0, 2, 2 back); every lot keeps the code's total.
TEST_P(ZwrotSprzedazy, GivesBackInTheReverseOfTheModesIssueOrder)
{
    const ZwrotSprzedazyCase &c = GetParam();
    g().TrybMagazynu = c.tryb;
    const qint32 l1 = partia(u"A1"_s, "10", "5", QDate(2024, 3, 1));
    const qint32 l2 = partia(u"A1"_s, "10", "2", QDate(2024, 1, 1));
    const qint32 l3 = partia(u"A1"_s, "10", "0", QDate(2024, 2, 1));
    const qint32 dok = sprzedaz(u"FVS"_s, 1, {{u"A1"_s, "4"}, {u"U1"_s, "3", 0, true}});

    EXPECT_TRUE(basDokumenty::ZwrocDokumentSprzedazy(dok));

    const qint32 ids[] = {l1, l2, l3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lot(ids[i]), std::make_pair(kw(c.po[i].ilosc), kw(c.po[i].prog)));
        EXPECT_EQ(calkowita(ids[i]), kw(c.po[i].calkowita));
    }
    // The document itself stays; only its stock came back.
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SzescTrybow, ZwrotSprzedazy,
    ::testing::Values(ZwrotSprzedazyCase{1, {{"12", "3", "34"}, {"12", "0", "34"}, {"10", "0", "34"}}},
                      ZwrotSprzedazyCase{2, {{"14", "1", "34"}, {"10", "2", "34"}, {"10", "0", "34"}}},
                      ZwrotSprzedazyCase{3, {{"12", "3", "34"}, {"12", "0", "34"}, {"10", "0", "34"}}},
                      ZwrotSprzedazyCase{4, {{"12", "3", "34"}, {"12", "0", "34"}, {"10", "0", "34"}}},
                      ZwrotSprzedazyCase{5, {{"14", "1", "34"}, {"10", "2", "34"}, {"10", "0", "34"}}},
                      ZwrotSprzedazyCase{6, {{"12", "3", "34"}, {"12", "0", "34"}, {"10", "0", "34"}}}),
    [](const auto &tc) { return "tryb" + std::to_string(tc.param.tryb); });

// ---- purchase return in each mode -----------------------------------------------------------

class ZwrotZakupu : public RegisterTest, public ::testing::WithParamInterface<int> { };

// Each line leaves the very lot it names, and the total stays the item's total in every mode.
TEST_P(ZwrotZakupu, TakesEachLineOutOfItsLot)
{
    g().TrybMagazynu = GetParam();
    const qint32 b1 = partia(u"B1"_s, "10");
    const qint32 b2 = partia(u"B2"_s, "6");
    const qint32 dok = zakup(u"FVZ"_s, 1, {{u"B1"_s, "4", b1}, {u"B2"_s, "6", b2}});

    EXPECT_TRUE(basDokumenty::ZwrocDokumentZakupu(dok));

    EXPECT_EQ(lot(b1).first, kw("6"));
    EXPECT_EQ(calkowita(b1), kw("6"));
    EXPECT_EQ(lot(b2).first, kw("0"));
    EXPECT_EQ(calkowita(b2), kw("0"));
}

INSTANTIATE_TEST_SUITE_P(SzescTrybow, ZwrotZakupu, ::testing::Values(1, 2, 3, 4, 5, 6),
                         [](const auto &tc) { return "tryb" + std::to_string(tc.param); });

// ---- refusals -------------------------------------------------------------------------------

struct OdmowaCase {
    const char *opis;
    bool sprzedaz;
};

class OdmowaZwrotu : public RegisterTest, public ::testing::WithParamInterface<OdmowaCase> { };

// A sale of 8 from lots that can take back 5 + 2; a purchase of 5 into a lot sold down to 1.
// Both messages, nothing changes, and a deletion around the return says nothing more.
TEST_P(OdmowaZwrotu, ShortageChangesNothing)
{
    const bool zeSprzedazy = GetParam().sprzedaz;
    g().TrybMagazynu = 2;
    const qint32 a = partia(u"A1"_s, "10", "5");
    partia(u"A1"_s, "10", "2", QDate(2024, 2, 1));
    const qint32 dok =
        zeSprzedazy ? sprzedaz(u"FVS"_s, 1, {{u"A1"_s, "8"}}) : zakup(u"FVZ"_s, 1, {{u"A1"_s, "5", a}});
    if (!zeSprzedazy) { // sold meanwhile: the lot holds 1, the code's total with it
        suite_test::SetLotQuantity(*db, a, kw("1"));
        db->execute(u"UPDATE towary SET ILOSC_CALKOWITA=(SELECT SUM(ILOSC) FROM towary) WHERE INDEKS='A1'"_s);
    }
    const QString przed = stan();

    oczekujNiedoboru();
    EXPECT_FALSE(zeSprzedazy ? basDokumenty::ZwrocDokumentSprzedazy(dok) : basDokumenty::ZwrocDokumentZakupu(dok));
    EXPECT_EQ(stan(), przed);

    oczekujNiedoboru();
    EXPECT_FALSE(basDokumenty::UsunDokument(dok, zeSprzedazy, false));
    EXPECT_EQ(stan(), przed);
}

INSTANTIATE_TEST_SUITE_P(Strony, OdmowaZwrotu,
                         ::testing::Values(OdmowaCase{"sprzedaz", true}, OdmowaCase{"zakup", false}),
                         [](const auto &tc) { return std::string(tc.param.opis); });

TEST_F(RegisterTest, ZeroLineWithoutLotsIsNoShortage)
{
    const qint32 dok = sprzedaz(u"FVS"_s, 1, {{u"BRAK"_s, "0"}});
    EXPECT_TRUE(basDokumenty::ZwrocDokumentSprzedazy(dok));
}

TEST_F(RegisterTest, MissingDocumentFailsTheReturn)
{
    ScriptedUi::expectText(kBladZwrotu, vbOK);
    EXPECT_FALSE(basDokumenty::ZwrocDokumentZakupu(4711));
    EXPECT_TRUE(ws->errors().isEmpty());
}

} // namespace
