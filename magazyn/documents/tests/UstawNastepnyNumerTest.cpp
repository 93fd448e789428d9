// The counter of a kind after a save: the saved number + 1, never at or below a stored number.

#include "RegisterFixture.h"

#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

using Pole = qint32 LicznikiDokumentow::*;

struct NumerCase {
    const char *opis;
    qint16 grupa;
    qint32 rodzaj;
    QString numer;       // the saved number as its window holds it
    QString tabela;      // a document stored before ("" none)
    QString kod;         // its kind
    qint32 zapisany = 0; // its number
    int lat = 0;         // years before this one
    Pole licznik = nullptr;
    qint32 oczekiwany = 0; // nullptr counter: every counter keeps 50
    bool blad = false;     // "Błąd" shown
};

class NastepnyNumer : public RegisterTest, public ::testing::WithParamInterface<NumerCase> { };

TEST_P(NastepnyNumer, FollowsTheSavedNumberAndNeverAUsedOne)
{
    const NumerCase &c = GetParam();
    liczniki(50);
    g().Liczniki.NumerFVS = g().Liczniki.NumerPW = g().Liczniki.NumerNoty = g().Liczniki.NumerZDO = 1;
    if (!c.tabela.isEmpty()) {
        platform::db::FieldValues v = {{u"NUMER"_s, c.zapisany},
                                       {u"DATA_DOKUMENTU"_s, QDate::currentDate().addYears(-c.lat)}};
        if (!c.kod.isEmpty())
            v.append({u"RODZAJ"_s, c.kod});
        db->insert(c.tabela, v);
    }
    LicznikiDokumentow oczekiwane = g().Liczniki;
    if (c.licznik)
        oczekiwane.*c.licznik = c.oczekiwany;
    if (c.blad)
        ScriptedUi::expectText(u"Błąd"_s, vbOK);

    EXPECT_TRUE(basDokumenty::UstawNastepnyNumer(c.grupa, c.rodzaj, c.numer));

    for (Pole p : {&LicznikiDokumentow::NumerFVS, &LicznikiDokumentow::NumerFVSK, &LicznikiDokumentow::NumerPW,
                   &LicznikiDokumentow::NumerNoty, &LicznikiDokumentow::NumerZDO})
        EXPECT_EQ(g().Liczniki.*p, oczekiwane.*p);
    // Only the moved counter is written: the others keep what the company holds (50), not what
    // this desk remembers (1), so another desk's counters are never put back.
    const auto zapisany = [&](Pole p) { return c.licznik == p ? c.oczekiwany : 50; };
    EXPECT_EQ(db->scalar(u"SELECT Faktura FROM magazyny WHERE id=1"_s).toInt(), zapisany(&LicznikiDokumentow::NumerFVS));
    EXPECT_EQ(db->scalar(u"SELECT PW FROM magazyny WHERE id=1"_s).toInt(), zapisany(&LicznikiDokumentow::NumerPW));
}

const QString S = u"dokumenty_sprzedazy"_s;

INSTANTIATE_TEST_SUITE_P(
    Przypadki, NastepnyNumer,
    ::testing::Values(
        NumerCase{"numer_z_rokiem", 0, 1, u"12/2024"_s, {}, {}, 0, 0, &LicznikiDokumentow::NumerFVS, 13},
        NumerCase{"nizszy_niz_zapisane", 0, 1, u"5"_s, S, u"FVS"_s, 9, 0, &LicznikiDokumentow::NumerFVS, 10},
        NumerCase{"zapisane_rok_temu", 0, 1, u"5"_s, S, u"FVS"_s, 9, 1, &LicznikiDokumentow::NumerFVS, 6},
        NumerCase{"innego_rodzaju", 0, 1, u"5"_s, S, u"PAS"_s, 9, 0, &LicznikiDokumentow::NumerFVS, 6},
        NumerCase{"A12", 200, 0, u"A12"_s, u"DOK_MAG_WEW"_s, u"PW"_s, 7, 0, &LicznikiDokumentow::NumerPW, 8},
        NumerCase{"nota_ponad_kazdy_rok", 250, 0, u"3"_s, u"NOTY_KORYGUJACE"_s, {}, 40, 2,
                  &LicznikiDokumentow::NumerNoty, 41},
        NumerCase{"zamowienie", 300, 0, u" 4"_s, {}, {}, 0, 0, &LicznikiDokumentow::NumerZDO, 5},
        NumerCase{"korekta_proformy", 50, 5, u"7"_s, {}, {}, 0, 0, nullptr, 0},
        NumerCase{"rodzaj_spoza_listy", 0, 6, u"7"_s, {}, {}, 0, 0, nullptr, 0},
        NumerCase{"grupa_spoza_listy", 999, 1, u"7"_s, {}, {}, 0, 0, nullptr, 0, true}),
    [](const auto &tc) { return std::string(tc.param.opis); });

TEST_F(RegisterTest, MoveCounterOnlyFromGroup200)
{
    liczniki(50);
    EXPECT_TRUE(basDokumenty::UstawNastepnyNumerMM(200, 7));
    EXPECT_EQ(g().Liczniki.NumerMM, 8);
    ScriptedUi::expectText(u"Błąd"_s, vbOK);
    EXPECT_TRUE(basDokumenty::UstawNastepnyNumerMM(0, 20));
    EXPECT_EQ(g().Liczniki.NumerMM, 8);
}

// Through the service's saves: a new invoice moves the counter, the save of a change of the
// latest invoice does not, and the next new invoice moves it again.
TEST_F(RegisterTest, SaveOfAChangeKeepsTheCounter)
{
    dodajPartie(u"X"_s, u"Towar X"_s, "10", "4");
    DokumentSprzedazy d;
    d.NUMER = 12;
    d.NR_ROZSZERZENIE = u"12/2024"_s;
    d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = QDate::currentDate();
    d.Nabywca.NAZWA = u"Odbiorca"_s;
    d.Platnik = d.Nabywca;
    d.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "2", "50")};
    bool nieSciagaj = false;
    ASSERT_EQ(serwer.DokumentSprzedazyZapisz(d, 0, nieSciagaj), -1);
    EXPECT_EQ(g().Liczniki.NumerFVS, 13);

    // The browser's change: the saved version is deleted keeping the counter, then saved again.
    g().ZmianaDokumentu = true;
    const qint32 id = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    ASSERT_TRUE(basDokumenty::UsunDokument(id, true, true));
    ASSERT_EQ(serwer.DokumentSprzedazyZapisz(d, 2, nieSciagaj), -1);
    EXPECT_EQ(g().Liczniki.NumerFVS, 13);
    EXPECT_FALSE(g().ZmianaDokumentu);
    EXPECT_EQ(partie(u"X"_s).front().ilosc, kw("8"));

    d.NUMER = 13;
    ASSERT_EQ(serwer.DokumentSprzedazyZapisz(d, 0, nieSciagaj), -1);
    EXPECT_EQ(g().Liczniki.NumerFVS, 14);
}

} // namespace
