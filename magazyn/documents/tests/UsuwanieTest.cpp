// Deletions of saved documents: stock reversed, rows removed, counters recounted; failures and
// a caller's rollback leave everything as it was.

#include "RegisterFixture.h"

#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

using Pole = qint32 LicznikiDokumentow::*;

// What one deletion leaves: lots (ILOSC, PROG_ZWROTU), the rows left in the tables it touches,
// and the counter it recounts (none: every counter keeps 9).
struct Po {
    std::vector<std::pair<const char *, const char *>> partie;
    std::vector<std::pair<QString, qint64>> wiersze;
    Pole licznik = nullptr;
    qint32 wartosc = 0;
};

struct UsuniecieCase {
    const char *opis;
    // Stores the documents and lots; returns the document to delete and fills the lots to check.
    std::function<qint32(RegisterTest &, std::vector<qint32> &)> przygotuj;
    std::function<bool(qint32)> usun;
    Po po;
};

class Usuniecie : public RegisterTest, public ::testing::WithParamInterface<UsuniecieCase> {
public:
    // Fixture members the table's steps use.
    using RegisterTest::dokMagWew;
    using RegisterTest::mm;
    using RegisterTest::oznaczKorygowany;
    using RegisterTest::partia;
    using RegisterTest::protokol;
    using RegisterTest::sprzedaz;
    using RegisterTest::zakup;
    using RegisterTest::zamowienie;
};

TEST_P(Usuniecie, ReversesStockRemovesRowsAndRecounts)
{
    const UsuniecieCase &c = GetParam();
    g().TrybMagazynu = 2;
    liczniki(9);
    std::vector<qint32> partie;
    const qint32 id = c.przygotuj(*this, partie);

    EXPECT_TRUE(c.usun(id));

    ASSERT_EQ(partie.size(), c.po.partie.size());
    for (size_t i = 0; i < partie.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lot(partie[i]), std::make_pair(kw(c.po.partie[i].first), kw(c.po.partie[i].second)));
    }
    for (const auto &[tabela, wierszy] : c.po.wiersze)
        EXPECT_EQ(ile(tabela), wierszy) << tabela.toStdString();
    LicznikiDokumentow oczekiwane;
    for (Pole p : {&LicznikiDokumentow::NumerFVS, &LicznikiDokumentow::NumerFVSK, &LicznikiDokumentow::NumerFVZK,
                   &LicznikiDokumentow::NumerPW, &LicznikiDokumentow::NumerRW, &LicznikiDokumentow::NumerMM,
                   &LicznikiDokumentow::NumerZDO})
        oczekiwane.*p = 9;
    if (c.po.licznik)
        oczekiwane.*c.po.licznik = c.po.wartosc;
    for (Pole p : {&LicznikiDokumentow::NumerFVS, &LicznikiDokumentow::NumerFVSK, &LicznikiDokumentow::NumerFVZK,
                   &LicznikiDokumentow::NumerPW, &LicznikiDokumentow::NumerRW, &LicznikiDokumentow::NumerMM,
                   &LicznikiDokumentow::NumerZDO})
        EXPECT_EQ(g().Liczniki.*p, oczekiwane.*p);
}

INSTANTIATE_TEST_SUITE_P(
    SzescUsuniec, Usuniecie,
    ::testing::Values(
        // FVS 5 sold 3 (and a service); its correction FVSK 1 holds 2: the lot had 10, now 8 with 2 returnable.
        // Deleting the correction gives its 2 back and issues the 3 again; the service line takes nothing.
        UsuniecieCase{"korekta_sprzedazy",
                      [](RegisterTest &fx, std::vector<qint32> &p) {
                          auto &u = static_cast<Usuniecie &>(fx);
                          p = {u.partia(u"K1"_s, "8", "2")};
                          const qint32 fvs = u.sprzedaz(u"FVS"_s, 5, {{u"K1"_s, "3"}, {u"U1"_s, "1", 0, true}});
                          u.oznaczKorygowany(u"dokumenty_sprzedazy"_s, fvs);
                          return u.sprzedaz(u"FVSK"_s, 1, {{u"K1"_s, "2"}}, true, false, fvs);
                      },
                      [](qint32 id) { return basFInanse::UsunKorekteSprzedazy(id); },
                      {{{"7", "3"}},
                       {{u"dokumenty_sprzedazy"_s, 1}, {u"listy_towarowe_sprzedazy"_s, 2}},
                       &LicznikiDokumentow::NumerFVSK,
                       1}},
        // FVZ 3 received 4 into its lot; the correction FVZK 1 holds 6 in a lot of its own.
        UsuniecieCase{"korekta_zakupu",
                      [](RegisterTest &fx, std::vector<qint32> &p) {
                          auto &u = static_cast<Usuniecie &>(fx);
                          p = {u.partia(u"Z1"_s, "0"), u.partia(u"Z2"_s, "6")};
                          const qint32 fvz = u.zakup(u"FVZ"_s, 3, {{u"Z1"_s, "4", p[0]}});
                          u.oznaczKorygowany(u"dokumenty_zakupu"_s, fvz);
                          return u.zakup(u"FVZK"_s, 1, {{u"Z2"_s, "6", p[1]}}, fvz);
                      },
                      [](qint32 id) { return basDokumenty::UsunKorekteZakupu(id); },
                      {{{"4", "0"}, {"0", "0"}},
                       {{u"dokumenty_zakupu"_s, 1}, {u"listy_towarowe_zakupu"_s, 1}},
                       &LicznikiDokumentow::NumerFVZK,
                       1}},
        // MM 3 moved 4 from warehouse 1 to warehouse 2.
        UsuniecieCase{"mm",
                      [](RegisterTest &fx, std::vector<qint32> &p) {
                          auto &u = static_cast<Usuniecie &>(fx);
                          p = {u.partia(u"M1"_s, "6", "4"),
                               u.partia(u"M1"_s, "4", "0", QDate(2024, 1, 1), 2)};
                          return u.mm(3, 2, {{u"M1"_s, "4", p[0]}});
                      },
                      [](qint32 id) { return basFInanse::UsunMM(id); },
                      {{{"10", "0"}, {"0", "0"}}, {{u"MM"_s, 0}, {u"LISTA_MM"_s, 0}}, &LicznikiDokumentow::NumerMM, 1}},
        // A protocol destroyed 2; no counter is recounted.
        UsuniecieCase{"protokol",
                      [](RegisterTest &fx, std::vector<qint32> &p) {
                          auto &u = static_cast<Usuniecie &>(fx);
                          p = {u.partia(u"P1"_s, "5", "2")};
                          return u.protokol({{u"P1"_s, "2", p[0]}});
                      },
                      [](qint32 id) { return basDokumenty::UsunProtokolZniszczenia(id); },
                      {{{"7", "0"}}, {{u"PROTOKOL_ZNISZCZENIA"_s, 0}, {u"LISTA_PROTOKOL"_s, 0}}}},
        // PW 2 received 4; PW 7 stays, so the next PW is 8.
        UsuniecieCase{"pw",
                      [](RegisterTest &fx, std::vector<qint32> &p) {
                          auto &u = static_cast<Usuniecie &>(fx);
                          p = {u.partia(u"W1"_s, "10")};
                          u.dokMagWew(u"PW"_s, 7, {});
                          return u.dokMagWew(u"PW"_s, 2, {{u"W1"_s, "4", p[0]}});
                      },
                      [](qint32 id) { return basDokumenty::UsunDokMagWew(id); },
                      {{{"6", "0"}},
                       {{u"DOK_MAG_WEW"_s, 1}, {u"LISTA_TOWAROWA_MAG_WEW"_s, 0}},
                       &LicznikiDokumentow::NumerPW,
                       8}},
        // RW 4 issued 4.
        UsuniecieCase{"rw",
                      [](RegisterTest &fx, std::vector<qint32> &p) {
                          auto &u = static_cast<Usuniecie &>(fx);
                          p = {u.partia(u"R1"_s, "6", "4")};
                          return u.dokMagWew(u"RW"_s, 4, {{u"R1"_s, "4", p[0]}});
                      },
                      [](qint32 id) { return basDokumenty::UsunDokMagWew(id); },
                      {{{"10", "0"}},
                       {{u"DOK_MAG_WEW"_s, 0}, {u"LISTA_TOWAROWA_MAG_WEW"_s, 0}},
                       &LicznikiDokumentow::NumerRW,
                       1}},
        // ZDO 6 of two lines; ZDO 3 stays. No stock moves.
        UsuniecieCase{"zamowienie",
                      [](RegisterTest &fx, std::vector<qint32> &p) {
                          auto &u = static_cast<Usuniecie &>(fx);
                          p = {u.partia(u"O1"_s, "5", "1")};
                          u.zamowienie(u"ZDO"_s, 3, {{u"O1"_s, "1", p[0]}});
                          return u.zamowienie(u"ZDO"_s, 6, {{u"O1"_s, "2", p[0]}, {u"O1"_s, "3", p[0]}});
                      },
                      [](qint32 id) { return basDokumenty::UsunZamowienie(id); },
                      {{{"5", "1"}},
                       {{u"DOKUMENTY_ZAMOWIENIA"_s, 1}, {u"LISTY_TOWAROWE_ZAMOWIENIA"_s, 1}},
                       &LicznikiDokumentow::NumerZDO,
                       4}}),
    [](const auto &tc) { return std::string(tc.param.opis); });

// ---- the re-issue of a corrected sale in each mode ----------------------------------------------

struct PonownieCase {
    int tryb;
    const char *po[2]; // ILOSC of the older and the newer lot after 3 issued again
};

class WydaniePonowne : public RegisterTest, public ::testing::WithParamInterface<PonownieCase> { };

// Lots of 2 (older, stored second) and 5 (newer, stored first): FIFO takes the older first, LIFO
// the newer, the other modes the one stored first.
TEST_P(WydaniePonowne, TakesTheLotsInTheOrderOfTheMode)
{
    g().TrybMagazynu = GetParam().tryb;
    const qint32 nowsza = partia(u"K1"_s, "5", "0", QDate(2024, 5, 1));
    const qint32 starsza = partia(u"K1"_s, "2", "0", QDate(2024, 1, 1));
    const qint32 fvs = sprzedaz(u"FVS"_s, 5, {{u"K1"_s, "3"}});
    oznaczKorygowany(u"dokumenty_sprzedazy"_s, fvs);
    const qint32 korekta = sprzedaz(u"FVSK"_s, 1, {}, true, false, fvs);

    EXPECT_TRUE(basFInanse::UsunKorekteSprzedazy(korekta));
    EXPECT_EQ(lot(starsza).first, kw(GetParam().po[0]));
    EXPECT_EQ(lot(nowsza).first, kw(GetParam().po[1]));
    EXPECT_EQ(lot(starsza).second + lot(nowsza).second, kw("3"));
    EXPECT_FALSE(korygowany(u"dokumenty_sprzedazy"_s, fvs));
}

INSTANTIATE_TEST_SUITE_P(SzescTrybow, WydaniePonowne,
                         ::testing::Values(PonownieCase{1, {"2", "2"}}, PonownieCase{2, {"0", "4"}},
                                           PonownieCase{3, {"2", "2"}}, PonownieCase{4, {"2", "2"}},
                                           PonownieCase{5, {"0", "4"}}, PonownieCase{6, {"2", "2"}}),
                         [](const auto &tc) { return "tryb" + std::to_string(tc.param.tryb); });

// ---- refusals and failures --------------------------------------------------------------------


TEST_F(RegisterTest, CorrectionWhoseGoodsWereSoldSinceIsRefused)
{
    g().TrybMagazynu = 2;
    partia(u"K1"_s, "1", "2");
    const qint32 fvs = sprzedaz(u"FVS"_s, 5, {{u"K1"_s, "4"}});
    oznaczKorygowany(u"dokumenty_sprzedazy"_s, fvs);
    const qint32 korekta = sprzedaz(u"FVSK"_s, 1, {{u"K1"_s, "2"}}, true, false, fvs);
    const QString przed = stan();

    ScriptedUi::expectText(kNiedobor, vbOK);
    ScriptedUi::expectText(kBladZwrotu, vbOK);
    EXPECT_FALSE(basFInanse::UsunKorekteSprzedazy(korekta));
    EXPECT_EQ(stan(), przed);
}

TEST_F(RegisterTest, BookedDocumentIsRefusedAfterItsReturn)
{
    const qint32 a = partia(u"A1"_s, "5", "3");
    const qint32 dok = sprzedaz(u"FVS"_s, 1, {{u"A1"_s, "3"}}, true, true);
    const QString przed = stan();
    ScriptedUi::expectText(u"Nie możesz dokonywać zmian w już zaksięgowanym dokumencie"_s, vbOK);
    EXPECT_FALSE(basDokumenty::UsunDokument(dok, true, false));
    EXPECT_EQ(stan(), przed);
    EXPECT_EQ(ScriptedUi::log().constLast().title, u"Niemożliwe"_s);

    // A booked correction cannot be deleted either.
    oznaczKorygowany(u"dokumenty_sprzedazy"_s, dok);
    const qint32 korekta = sprzedaz(u"FVSK"_s, 1, {}, true, true, dok);
    const QString zKorekta = stan();
    ScriptedUi::expectText(u"Nie możesz dokonywać zmian w już zaksięgowanym dokumencie"_s, vbOK);
    EXPECT_FALSE(basFInanse::UsunKorekteSprzedazy(korekta));
    EXPECT_EQ(stan(), zKorekta);
    EXPECT_EQ(lot(a).first, kw("5"));
}

TEST_F(RegisterTest, ProFormaIsDeletedWithoutTouchingLots)
{
    const qint32 a = partia(u"A1"_s, "5", "0");
    const qint32 dok = sprzedaz(u"FPS"_s, 1, {{u"A1"_s, "3"}}, false);
    EXPECT_TRUE(basDokumenty::UsunDokument(dok, true, false));
    EXPECT_EQ(lot(a), std::make_pair(kw("5"), kw("0")));
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s) + ile(u"listy_towarowe_sprzedazy"_s), 0);
}

// Deleting the last invoice of the year makes its number the next again; an earlier one leaves
// the highest remaining number + 1. Inside a change the counter stays.
TEST_F(RegisterTest, DeletionRecountsTheCounterOfItsKind)
{
    partia(u"A1"_s, "5", "9");
    const qint32 f7 = sprzedaz(u"FVS"_s, 7, {{u"A1"_s, "1"}});
    const qint32 f8 = sprzedaz(u"FVS"_s, 8, {{u"A1"_s, "1"}});
    const qint32 f9 = sprzedaz(u"FVS"_s, 9, {{u"A1"_s, "1"}});
    g().Liczniki.NumerFVS = 10;
    EXPECT_TRUE(basDokumenty::UsunDokument(f9, true, false));
    EXPECT_EQ(g().Liczniki.NumerFVS, 9);
    EXPECT_TRUE(basDokumenty::UsunDokument(f7, true, false));
    EXPECT_EQ(g().Liczniki.NumerFVS, 9);
    EXPECT_TRUE(basDokumenty::UsunDokument(f8, true, true));
    EXPECT_EQ(g().Liczniki.NumerFVS, 9);
    EXPECT_EQ(db->scalar(u"SELECT Faktura FROM magazyny WHERE id=1"_s).toInt(), 9);
}

// A numbered kind kept per warehouse and the deletion of its documents: kind, document table,
// its lines' table, column of the warehouse that numbered it, counter column, counter in
// memory, the deletion.
struct SeriaUsuwana {
    const char16_t *kod, *tabela, *linie, *magazyn, *kolumna;
    Pole pole;
    bool (*usun)(qint32);
};

class UsuniecieWMagazynie : public RegisterTest, public ::testing::WithParamInterface<SeriaUsuwana> {
protected:
    // A document of the kind numbered `numer` by warehouse `magazyn`, with no lines; a
    // correction corrects a document of its warehouse.
    qint32 dokument(qint32 magazyn, qint32 numer)
    {
        const SeriaUsuwana &r = GetParam();
        const QString kod = QString::fromUtf16(r.kod), tabela = QString::fromUtf16(r.tabela);
        platform::db::FieldValues v = {{u"NUMER"_s, numer},
                                       {u"DATA_DOKUMENTU"_s, QDate::currentDate()},
                                       {u"LISTA_TOWAROWA"_s, lista(QString::fromUtf16(r.linie), {})},
                                       {QString::fromUtf16(r.magazyn), magazyn}};
        if (kod == u"MM"_s) {
            v.append({u"DO_MAGAZYNU"_s, 3 - magazyn});
        } else {
            v.append({u"RODZAJ"_s, kod});
            if (kod.endsWith(u'K'))
                v.append({u"KOREKTA_DO_DOKUMENTU"_s,
                          db->insert(tabela, {{u"RODZAJ"_s, kod.chopped(1)},
                                              {u"NUMER"_s, 100 + numer},
                                              {u"DATA_DOKUMENTU"_s, QDate::currentDate()},
                                              {u"LISTA_TOWAROWA"_s, lista(QString::fromUtf16(r.linie), {})},
                                              {u"NR_MAGAZYNU"_s, magazyn},
                                              {u"KORYGOWANY"_s, true}})});
        }
        return qint32(db->insert(tabela, v));
    }
    qint32 licznik(qint32 magazyn)
    {
        return db->scalar(u"SELECT %1 FROM magazyny WHERE id = ?"_s.arg(QString::fromUtf16(GetParam().kolumna)),
                          {magazyn})
            .toInt();
    }
};

// With every warehouse numbering on its own, warehouse 2 (current) deletes warehouse 1's last
// document: warehouse 1's counter goes back to its own next number, warehouse 2's counter
// stays, in the file and in memory.
TEST_P(UsuniecieWMagazynie, TheLastOfAnotherWarehouseSetsBackThatWarehousesCounter)
{
    suite_test::WaiveCompanyFileRule(u"numbers.counter"_s, u"the corrected documents are stored by hand beside "
                                                            u"counters set apart, as the recount meets them"_s);
    const SeriaUsuwana &r = GetParam();
    db->execute(u"UPDATE tparametry SET roz_z_mag = ?"_s, {true});
    db->execute(u"INSERT INTO magazyny (id, nazwa) VALUES (2, 'Filia')"_s);
    dokument(1, 1);
    const qint32 ostatni = dokument(1, 2);
    for (qint32 n = 1; n <= 3; ++n)
        dokument(2, n);
    db->execute(u"UPDATE magazyny SET %1 = CASE id WHEN 1 THEN 3 ELSE 4 END"_s.arg(QString::fromUtf16(r.kolumna)));
    Liczniki::UstawMagazyn(2);
    ASSERT_EQ(g().Liczniki.*r.pole, 4);

    EXPECT_TRUE(r.usun(ostatni));
    EXPECT_EQ(licznik(1), 2);
    EXPECT_EQ(licznik(2), 4);
    EXPECT_EQ(g().Liczniki.*r.pole, 4);
}

using L = LicznikiDokumentow;
INSTANTIATE_TEST_SUITE_P(
    Rodzaje, UsuniecieWMagazynie,
    ::testing::Values(
        SeriaUsuwana{u"FVS", u"dokumenty_sprzedazy", u"listy_towarowe_sprzedazy", u"NR_MAGAZYNU", u"Faktura",
                     &L::NumerFVS, [](qint32 id) { return basDokumenty::UsunDokument(id, true, false); }},
        SeriaUsuwana{u"FVSK", u"dokumenty_sprzedazy", u"listy_towarowe_sprzedazy", u"NR_MAGAZYNU", u"Faktura_kor",
                     &L::NumerFVSK, [](qint32 id) { return basFInanse::UsunKorekteSprzedazy(id); }},
        SeriaUsuwana{u"FVZ", u"dokumenty_zakupu", u"listy_towarowe_zakupu", u"NR_MAGAZYNU", u"Zakup", &L::NumerFVZ,
                     [](qint32 id) { return basDokumenty::UsunDokument(id, false, false); }},
        SeriaUsuwana{u"FVZK", u"dokumenty_zakupu", u"listy_towarowe_zakupu", u"NR_MAGAZYNU", u"Zakup_kor",
                     &L::NumerFVZK, [](qint32 id) { return basDokumenty::UsunKorekteZakupu(id); }},
        SeriaUsuwana{u"PW", u"DOK_MAG_WEW", u"LISTA_TOWAROWA_MAG_WEW", u"NR_MAGAZYNU", u"PW", &L::NumerPW,
                     [](qint32 id) { return basDokumenty::UsunDokMagWew(id); }},
        SeriaUsuwana{u"RW", u"DOK_MAG_WEW", u"LISTA_TOWAROWA_MAG_WEW", u"NR_MAGAZYNU", u"RW", &L::NumerRW,
                     [](qint32 id) { return basDokumenty::UsunDokMagWew(id); }},
        SeriaUsuwana{u"MM", u"MM", u"LISTA_MM", u"Z_MAGAZYNU", u"MM", &L::NumerMM,
                     [](qint32 id) { return basFInanse::UsunMM(id); }},
        SeriaUsuwana{u"ZDO", u"DOKUMENTY_ZAMOWIENIA", u"LISTY_TOWAROWE_ZAMOWIENIA", u"NR_MAGAZYNU",
                     u"ZamowienieDlaOdbiorcy", &L::NumerZDO, [](qint32 id) { return basDokumenty::UsunZamowienie(id); }}),
    [](const auto &tc) { return QString::fromUtf16(tc.param.kod).toStdString(); });

// A move whose second line finds no target lot: the first line's stock is back as it was.
TEST_F(RegisterTest, FailureInTheMiddleOfADeletionLeavesEverythingUntouched)
{
    g().TrybMagazynu = 2;
    liczniki(9);
    const qint32 a = partia(u"M1"_s, "6", "4");
    partia(u"M1"_s, "4", "0", QDate(2024, 1, 1), 2);
    const qint32 b = partia(u"M2"_s, "6", "4");
    const qint32 dok = mm(3, 2, {{u"M1"_s, "4", a}, {u"M2"_s, "4", b}});
    const QString przed = stan();

    ScriptedUi::expectText(u"Błąd podczas transakcji. Anuluję zapis"_s, vbOK);
    ScriptedUi::expectText(u"W magazynie docelowym nie ma towaru"_s, vbOK);
    EXPECT_FALSE(basFInanse::UsunMM(dok));
    EXPECT_EQ(stan(), przed);
    EXPECT_TRUE(ws->errors().isEmpty());
}

// A PW whose second lot was sold down meanwhile: refused, nothing changes.
TEST_F(RegisterTest, ReceiptWhoseGoodsWereIssuedSinceIsRefused)
{
    liczniki(9);
    const qint32 a = partia(u"W1"_s, "10");
    const qint32 b = partia(u"W2"_s, "1", "3");
    const qint32 dok = dokMagWew(u"PW"_s, 2, {{u"W1"_s, "4", a}, {u"W2"_s, "4", b}});
    const QString przed = stan();

    ScriptedUi::expectText(kNiedobor, vbOK);
    ScriptedUi::expectText(kBladZwrotu, vbOK);
    EXPECT_FALSE(basDokumenty::UsunDokMagWew(dok));
    EXPECT_EQ(stan(), przed);
}

// The deletion commits its level; the caller rolls its transaction back: stock, rows and
// counters are as they were.
TEST_F(RegisterTest, CallersRollbackUndoesANestedDeletion)
{
    liczniki(9);
    const qint32 a = partia(u"A1"_s, "5", "3");
    const qint32 dok = sprzedaz(u"FVS"_s, 1, {{u"A1"_s, "3"}});
    const QString przed = stan();
    {
        platform::db::Transaction t(*db);
        EXPECT_TRUE(basDokumenty::UsunDokument(dok, true, false));
        EXPECT_EQ(lot(a).first, kw("8"));
        t.rollback();
    }
    EXPECT_EQ(stan(), przed);
}

} // namespace
