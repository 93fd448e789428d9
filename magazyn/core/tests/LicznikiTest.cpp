#include "magazyn/core/Globals.h"
#include "tests/support/CompanyFileCheck.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/CoreTestSupport.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;

namespace {

class LicznikiTest : public magazyn_core_test::CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        suite_test::WaiveCompanyFileRule(u"numbers.counter"_s, u"counters and documents set apart by hand, for the "
                                                                u"recount and the proposals to meet"_s);
        db().execute(u"UPDATE magazyny SET nazwa = 'Główny', nr_kasy = 1, dokument_rozszerzenie = '/A', "
                     "Faktura = 11, Paragon = 12, ZamowienieDlaOdbiorcy = 13 WHERE id = 1"_s);
        db().insert(u"magazyny"_s, {{u"id"_s, 2}, {u"nazwa"_s, u"Sklep"_s}, {u"nr_kasy"_s, 7},
                                    {u"dokument_rozszerzenie"_s, u"/S"_s}, {u"Faktura"_s, 21}, {u"Paragon"_s, 22},
                                    {u"ZamowienieDlaOdbiorcy"_s, 23}});
    }
    void setPerWarehouse(bool on) { db().execute(u"UPDATE tparametry SET roz_z_mag = ?"_s, {on}); }
    qint32 stored(qint32 warehouse, const QString &column)
    {
        return db().scalar(u"SELECT %1 FROM magazyny WHERE id = ?"_s.arg(column), {warehouse}).toInt();
    }
    void sale(const QString &kind, qint32 number, QDate date)
    {
        db().insert(u"dokumenty_sprzedazy"_s, {{u"rodzaj"_s, kind},
                                               {u"numer"_s, number},
                                               {u"data_dokumentu"_s, date},
                                               {u"lista_towarowa"_s, ++lists}});
    }
    const QDate today = QDate::currentDate();
    int lists = 0;
};

TEST_F(LicznikiTest, EachWarehouseKeepsItsOwnCounters)
{
    setPerWarehouse(true);
    Liczniki::UstawMagazyn(2);
    EXPECT_EQ(g().BiezacyMagazyn, 2);
    EXPECT_EQ(g().NazwaMagazynu, u"Sklep"_s);
    EXPECT_EQ(g().NrKasyMagazynu, 7);
    EXPECT_EQ(g().RozszerzenieNumeru, u"/S"_s);
    EXPECT_EQ(g().Liczniki.NumerFVS, 21);
    EXPECT_EQ(g().Liczniki.NumerPAS, 22);
    EXPECT_EQ(g().Liczniki.NumerZDO, 23);

    g().Liczniki.NumerFVS = 40;
    EXPECT_TRUE(Liczniki::ZapiszMagNr());
    EXPECT_EQ(stored(2, u"Faktura"_s), 40);
    EXPECT_EQ(stored(1, u"Faktura"_s), 11);

    Liczniki::UstawMagazyn(1);
    EXPECT_EQ(g().Liczniki.NumerFVS, 11);
    EXPECT_EQ(g().RozszerzenieNumeru, u"/A"_s);
}

TEST_F(LicznikiTest, OneSetOfCountersInRowOneWhenNotPerWarehouse)
{
    setPerWarehouse(false);
    Liczniki::UstawMagazyn(2);
    EXPECT_EQ(g().NrKasyMagazynu, 7); // the cash desk stays the warehouse's own
    EXPECT_EQ(g().RozszerzenieNumeru, u"/A"_s);
    EXPECT_EQ(g().Liczniki.NumerFVS, 11);
    g().Liczniki.NumerPAS = 50;
    EXPECT_TRUE(Liczniki::ZapiszMagNr());
    EXPECT_EQ(stored(1, u"Paragon"_s), 50);
    EXPECT_EQ(stored(2, u"Paragon"_s), 22);
}

TEST_F(LicznikiTest, ANullSuffixReadsEmpty)
{
    db().execute(u"UPDATE magazyny SET dokument_rozszerzenie = NULL WHERE id = 2"_s);
    setPerWarehouse(true);
    Liczniki::UstawMagazyn(2);
    EXPECT_EQ(g().RozszerzenieNumeru, QString());
}

TEST_F(LicznikiTest, RecountTakesTheYearsHighestOfTheKindAcrossWarehouses)
{
    setPerWarehouse(true);
    Liczniki::UstawMagazyn(1);
    sale(u"FVS"_s, 5, today);
    sale(u"FVS"_s, 9, QDate(today.year(), 1, 1));
    sale(u"FVS"_s, 90, today.addYears(-1));
    sale(u"PAS"_s, 30, today);
    sale(u"fvs"_s, 60, today); // codes compare exactly
    EXPECT_TRUE(Liczniki::PrzeliczNumer(u"FVS"_s));
    EXPECT_EQ(g().Liczniki.NumerFVS, 10);
    EXPECT_EQ(stored(1, u"Faktura"_s), 10);
    EXPECT_EQ(g().Liczniki.NumerPAS, 12); // others untouched

    EXPECT_TRUE(Liczniki::PrzeliczNumer(u"RUS"_s)); // nothing of the kind this year
    EXPECT_EQ(g().Liczniki.NumerRUS, 1);
}

TEST_F(LicznikiTest, MovesAndNotesAreCountedWithoutKind)
{
    Liczniki::UstawMagazyn(1);
    db().insert(u"MM"_s, {{u"numer"_s, 4}, {u"data_dokumentu"_s, today}});
    db().insert(u"NOTY_KORYGUJACE"_s, {{u"numer"_s, 7}, {u"data_dokumentu"_s, today}, {u"rodzaj"_s, 3}});
    EXPECT_TRUE(Liczniki::PrzeliczNumer(u"MM"_s));
    EXPECT_TRUE(Liczniki::PrzeliczNumer(u"Nota korygująca"_s));
    EXPECT_EQ(g().Liczniki.NumerMM, 5);
    EXPECT_EQ(g().Liczniki.NumerNoty, 8);
}

TEST_F(LicznikiTest, TheLowestFreeNumberOfAKindWritesNothing)
{
    Liczniki::UstawMagazyn(1);
    sale(u"FVS"_s, 9, today);
    sale(u"FVS"_s, 90, today.addYears(-1));
    db().insert(u"NOTY_KORYGUJACE"_s, {{u"numer"_s, 7}, {u"data_dokumentu"_s, today.addYears(-2)}, {u"rodzaj"_s, 3}});
    const struct {
        const char16_t *kod;
        std::optional<qint32> wolny;
    } cases[] = {{u"FVS", 10}, {u"RUS", 1}, {u"Nota korygująca", 8}, {u"FVRR", std::nullopt}, {u"XYZ", std::nullopt}};
    QStringList kody;
    for (const auto &c : cases)
        kody.append(QString::fromUtf16(c.kod));
    const QList<std::optional<qint32>> wolne = Liczniki::NajmniejszeWolne(kody);
    ASSERT_EQ(wolne.size(), kody.size());
    for (qsizetype i = 0; i < kody.size(); ++i)
        EXPECT_EQ(wolne[i], cases[i].wolny) << kody[i].toStdString();
    EXPECT_EQ(stored(1, u"Faktura"_s), 11);
    EXPECT_EQ(g().Liczniki.NumerFVS, 11);
}

TEST_F(LicznikiTest, AnUnknownKindChangesNothing)
{
    Liczniki::UstawMagazyn(1);
    const LicznikiDokumentow before = g().Liczniki;
    ScriptedUi::expectText(u"Błąd"_s, platform::ui::vbOK);
    EXPECT_FALSE(Liczniki::PrzeliczNumer(u"XYZ"_s));
    EXPECT_EQ(g().Liczniki.NumerFVS, before.NumerFVS);
    EXPECT_EQ(stored(1, u"Faktura"_s), 11);
}

TEST_F(LicznikiTest, CounterOfAnEditorByGroupAndKind)
{
    Globals &s = g();
    s.Liczniki = {};
    s.Liczniki.NumerFVS = 1;
    s.Liczniki.NumerFPS = 5;
    s.Liczniki.NumerWZSK = 14;
    s.Liczniki.NumerFVZ = 100;
    s.Liczniki.NumerRW = 201;
    s.Liczniki.NumerNoty = 250;
    s.Liczniki.NumerZDO = 300;
    s.Liczniki.NumerZDD = 350;
    s.Liczniki.NumerMM = 77;
    const struct {
        qint16 group;
        qint32 kind;
        std::optional<qint32> number;
    } cases[] = {{0, 1, 1},      {0, 5, 5},      {0, 6, std::nullopt}, {50, 4, 14},  {50, 5, std::nullopt},
                 {100, 0, 100},  {200, 1, 201},  {200, 2, std::nullopt}, {250, 0, 250}, {300, 0, 300},
                 {350, 0, 350},  {400, 0, std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(Liczniki::NumerDla(c.group, c.kind), c.number) << c.group << "/" << c.kind;
    EXPECT_EQ(Liczniki::NumerMM(), 77);
    EXPECT_TRUE(Liczniki::UstawLicznik(0, 2, 8));
    EXPECT_EQ(s.Liczniki.NumerRUS, 8);
    EXPECT_FALSE(Liczniki::UstawLicznik(0, 6, 8));
}

// ---- the number of a document inside its save ------------------------------------------------

struct Zapisany {
    const char *tabela;
    const char *rodzaj; // "" for none
    qint32 numer;
    int latWstecz = 0;
    bool rr = false;
    const char *pelny = ""; // the printed number, "%1" the current year ("" none)
};

struct NumerCase {
    const char *opis;
    const char *kod;
    QList<Zapisany> zapisane;
    const char *kolumna; // counter column ("" none)
    qint32 licznik;      // its value before
    qint32 pokazany;     // the window's number
    Liczniki::ZrodloNumeru zrodlo;
    qint32 nadany;       // 0: refused
    qint32 licznikPo;
    const char *odmowa = "";
    int rokDokumentu = 0; // the saved document's year against the current one
};

class NumerWZapisie : public LicznikiTest, public ::testing::WithParamInterface<NumerCase> {};

TEST_P(NumerWZapisie, TakesAFreeNumberOrRefusesATypedOneAndMovesItsCounter)
{
    const NumerCase &c = GetParam();
    setPerWarehouse(false);
    Liczniki::UstawMagazyn(1);
    const QString kolumna = QString::fromLatin1(c.kolumna);
    if (!kolumna.isEmpty())
        db().execute(u"UPDATE magazyny SET %1 = ? WHERE id = 1"_s.arg(kolumna), {c.licznik});
    for (const Zapisany &z : c.zapisane) {
        platform::db::FieldValues v = {{u"NUMER"_s, z.numer},
                                       {u"DATA_DOKUMENTU"_s, today.addYears(-z.latWstecz)},
                                       {u"LISTA_TOWAROWA"_s, ++lists}};
        if (*z.rodzaj)
            v.append({u"RODZAJ"_s, QString::fromLatin1(z.rodzaj)});
        if (z.rr)
            v.append({u"CZY_RR"_s, -1});
        if (*z.pelny)
            v.append({u"NR_ROZSZERZENIE"_s, QString::fromLatin1(z.pelny).arg(today.year())});
        db().insert(QString::fromLatin1(z.tabela), v);
    }
    // the window numbers a document by its own date's year
    const QDate data = today.addYears(c.rokDokumentu);
    const QString rok = QString::number(data.year());
    const Liczniki::Numeracja numeracja{c.zrodlo, [&](qint32 n) { return u"%1/%2"_s.arg(n).arg(rok); }};
    const QString pokazany = u"%1/%2"_s.arg(c.pokazany).arg(rok);
    try {
        platform::db::Transaction t(db());
        const Liczniki::NadanyNumer nr =
            Liczniki::NumerWZapisie(QString::fromLatin1(c.kod), c.pokazany, pokazany, numeracja, data);
        t.commit();
        ASSERT_NE(c.nadany, 0) << "refused nothing";
        EXPECT_EQ(nr.numer, c.nadany);
        EXPECT_EQ(nr.pelny, u"%1/%2"_s.arg(c.nadany).arg(rok));
        EXPECT_EQ(nr.pokazany, pokazany);
        EXPECT_EQ(nr.zmieniony, c.nadany != c.pokazany);
    } catch (const OdmowaZapisu &o) {
        EXPECT_EQ(c.nadany, 0) << o.tekst().toStdString();
        const QString odmowa = QString::fromUtf8(c.odmowa);
        EXPECT_EQ(o.tekst(), odmowa.contains(u"%2"_s) ? odmowa.arg(pokazany, rok) : odmowa.arg(pokazany));
    }
    if (!kolumna.isEmpty()) {
        EXPECT_EQ(stored(1, kolumna), c.licznikPo);
    }
}

using Z = Liczniki::ZrodloNumeru;
const char *const kZajety = "Numer %1 ma już inny dokument FVS z %2 roku. Dokument nie został zapisany: wpisz inny numer.";
const char *const kZachowanyZajety = "Numer %1 ma już inny dokument PW z %2 roku. Zmiany nie zostały zapisane: "
                                     "dokument zachowuje swój numer, zmień jego datę.";
const char *const S = "dokumenty_sprzedazy";

INSTANTIATE_TEST_SUITE_P(
    Przypadki, NumerWZapisie,
    ::testing::Values(
        NumerCase{"wolny_z_licznika", "FVS", {}, "Faktura", 11, 11, Z::Licznik, 11, 12},
        NumerCase{"zajety_z_licznika", "FVS", {{S, "FVS", 11}}, "Faktura", 11, 11, Z::Licznik, 12, 13},
        NumerCase{"zajety_licznik_dalej", "FVS", {{S, "FVS", 11}}, "Faktura", 20, 11, Z::Licznik, 20, 21},
        NumerCase{"zajety_licznik_w_tyle", "FVS", {{S, "FVS", 11}, {S, "FVS", 30}}, "Faktura", 11, 11,
                  Z::Licznik, 31, 32},
        NumerCase{"zeszloroczny_wolny", "FVS", {{S, "FVS", 11, 1}}, "Faktura", 11, 11, Z::Licznik, 11, 12},
        NumerCase{"innego_rodzaju_wolny", "FVS", {{S, "PAS", 11}, {S, "fvs", 11}}, "Faktura", 11, 11,
                  Z::Licznik, 11, 12},
        NumerCase{"wpisany_wolny", "FVS", {{S, "FVS", 11}}, "Faktura", 12, 40, Z::Wpisany, 40, 41},
        NumerCase{"wpisany_nizej_wolny", "FVS", {{S, "FVS", 11}}, "Faktura", 12, 5, Z::Wpisany, 5, 12},
        NumerCase{"wpisany_zajety", "FVS", {{S, "FVS", 11}}, "Faktura", 12, 11, Z::Wpisany, 0, 12, kZajety},
        // a changed document's stored row is removed before its number is weighed
        NumerCase{"zachowany", "FVS", {{S, "FVS", 10}}, "Faktura", 12, 11, Z::Zachowany, 11, 12},
        // a kept number at or past the counter moves it on past the number
        NumerCase{"zachowany_przed_licznikiem", "FVS", {{S, "FVS", 2}}, "Faktura", 3, 5, Z::Zachowany, 5, 6},
        NumerCase{"zachowany_rowny_licznikowi", "PW", {{"DOK_MAG_WEW", "PW", 2}}, "PW", 3, 3, Z::Zachowany, 3, 4},
        // across a year's turn: a document of another year is numbered in that year and moves
        // no counter; a number printed by any document of the kind is not printed again
        NumerCase{"wstecz_wolny", "FVS", {{S, "FVS", 1, 1}, {S, "FVS", 1}}, "Faktura", 2, 2, Z::Licznik, 2, 2, "",
                  -1},
        NumerCase{"wstecz_licznik_tego_roku", "FVS", {{S, "FVS", 1, 1}, {S, "FVS", 2, 1}, {S, "FVS", 3, 1}, {S, "FVS", 1}},
                  "Faktura", 2, 2, Z::Licznik, 4, 2, "", -1},
        NumerCase{"naprzod", "FVS", {{S, "FVS", 4}}, "Faktura", 5, 1, Z::Licznik, 1, 5, "", 1},
        NumerCase{"naprzod_zajety", "FVS", {{S, "FVS", 1, -1}}, "Faktura", 5, 1, Z::Licznik, 2, 5, "", 1},
        NumerCase{"wpisany_wstecz", "FVS", {{S, "FVS", 1, 1}}, "Faktura", 5, 7, Z::Wpisany, 7, 5, "", -1},
        NumerCase{"wpisany_drukowany_zajety", "FVS", {{S, "FVS", 2, 1, false, "11/%1"}}, "Faktura", 11, 11,
                  Z::Wpisany, 0, 11, "Numer %1 ma już inny dokument FVS. Dokument nie został zapisany: wpisz inny numer."},
        NumerCase{"z_licznika_drukowany_zajety", "FVS", {{S, "FVS", 2, 1, false, "11/%1"}}, "Faktura", 11, 11,
                  Z::Licznik, 12, 13},
        NumerCase{"zachowany_zajety_w_roku_daty", "PW", {{"DOK_MAG_WEW", "PW", 1, 1}}, "PW", 2, 1, Z::Zachowany, 0, 2,
                  kZachowanyZajety, -1},
        NumerCase{"zachowany_wolny_w_roku_daty", "PW", {{"DOK_MAG_WEW", "PW", 1}}, "PW", 2, 1, Z::Zachowany, 1, 2, "",
                  -1},
        NumerCase{"mm_bez_rodzaju", "MM", {{"MM", "", 4}}, "MM", 4, 4, Z::Licznik, 5, 6},
        NumerCase{"pw_wpisany_zajety", "PW", {{"DOK_MAG_WEW", "PW", 7}, {"DOK_MAG_WEW", "RW", 8}}, "PW", 8, 7,
                  Z::Wpisany, 0, 8,
                  "Numer %1 ma już inny dokument PW z %2 roku. Dokument nie został zapisany: wpisz inny numer."},
        NumerCase{"rw_wpisany_wolny", "RW", {{"DOK_MAG_WEW", "PW", 8}}, "RW", 3, 8, Z::Wpisany, 8, 9},
        NumerCase{"rr_przez_lata", "FVRR", {{"dokumenty_zakupu", "FVZ", 3, 2, true}}, "", 0, 3, Z::Wpisany, 0, 0,
                  "Numer %1 ma już inny dokument FVRR. Dokument nie został zapisany: wpisz inny numer."},
        NumerCase{"korekta_proformy", "FPSK", {{S, "FPSK", 1}, {S, "FPSK", 2}}, "", 0, 1, Z::Licznik, 3, 0}),
    [](const auto &tc) { return std::string(tc.param.opis); });

// The numbered kinds kept per warehouse: kind code, table, counter column, column of the
// warehouse that numbered a document, counter in memory.
struct RodzajMagazynu {
    const char16_t *kod, *tabela, *kolumna, *magazyn;
    qint32 LicznikiDokumentow::*pole;
};
using L = LicznikiDokumentow;
constexpr RodzajMagazynu kRodzajeMagazynow[] = {
    {u"FVS", u"dokumenty_sprzedazy", u"Faktura", u"NR_MAGAZYNU", &L::NumerFVS},
    {u"PAS", u"dokumenty_sprzedazy", u"Paragon", u"NR_MAGAZYNU", &L::NumerPAS},
    {u"WZS", u"dokumenty_sprzedazy", u"WZ", u"NR_MAGAZYNU", &L::NumerWZS},
    {u"FVSK", u"dokumenty_sprzedazy", u"Faktura_kor", u"NR_MAGAZYNU", &L::NumerFVSK},
    {u"FVZ", u"dokumenty_zakupu", u"Zakup", u"NR_MAGAZYNU", &L::NumerFVZ},
    {u"FVZK", u"dokumenty_zakupu", u"Zakup_kor", u"NR_MAGAZYNU", &L::NumerFVZK},
    {u"PW", u"DOK_MAG_WEW", u"PW", u"NR_MAGAZYNU", &L::NumerPW},
    {u"RW", u"DOK_MAG_WEW", u"RW", u"NR_MAGAZYNU", &L::NumerRW},
    {u"MM", u"MM", u"MM", u"Z_MAGAZYNU", &L::NumerMM},
    {u"ZDO", u"dokumenty_zamowienia", u"ZamowienieDlaOdbiorcy", u"NR_MAGAZYNU", &L::NumerZDO},
    {u"ZDD", u"dokumenty_zamowienia", u"ZamowienieDoDostawcy", u"NR_MAGAZYNU", &L::NumerZDD},
};

class SeriaMagazynu : public LicznikiTest, public ::testing::WithParamInterface<RodzajMagazynu> {
protected:
    QString kod() const { return QString::fromUtf16(GetParam().kod); }
    QString kolumna() const { return QString::fromUtf16(GetParam().kolumna); }
    QString pelny(qint32 numer, qint32 magazyn) const
    {
        return u"%1/%2/%3"_s.arg(numer).arg(today.year()).arg(magazyn == 1 ? u"A"_s : u"S"_s);
    }
    // A stored document of the kind numbered `numer` by warehouse `magazyn`.
    qint64 dokument(qint32 magazyn, qint32 numer)
    {
        platform::db::FieldValues v = {{u"NUMER"_s, numer},
                                       {u"NR_ROZSZERZENIE"_s, pelny(numer, magazyn)},
                                       {u"DATA_DOKUMENTU"_s, today},
                                       {u"LISTA_TOWAROWA"_s, ++lists},
                                       {QString::fromUtf16(GetParam().magazyn), magazyn}};
        if (kod() != u"MM"_s)
            v.append({u"RODZAJ"_s, kod()});
        return db().insert(QString::fromUtf16(GetParam().tabela), v);
    }
    // The number the counter proposed, saved by warehouse `magazyn` (made current).
    Liczniki::NadanyNumer zapisz(qint32 magazyn)
    {
        Liczniki::UstawMagazyn(magazyn);
        const qint32 numer = g().Liczniki.*GetParam().pole;
        platform::db::Transaction t(db());
        const Liczniki::NadanyNumer nr =
            Liczniki::NumerWZapisie(kod(), numer, pelny(numer, magazyn),
                                    {Liczniki::ZrodloNumeru::Licznik, [&](qint32 n) { return pelny(n, magazyn); }},
                                    today);
        t.commit();
        return nr;
    }
};

// With roz_z_mag every warehouse numbers each kind in its own series: warehouse 1 holds 1 and
// 2, warehouse 2's first is its own 1, without a word; deleting warehouse 1's last, with
// warehouse 2 current, recounts warehouse 1's counter from its own documents and leaves
// warehouse 2's as it is, in the file and in memory.
TEST_P(SeriaMagazynu, EachWarehouseNumbersItsOwnDocuments)
{
    setPerWarehouse(true);
    db().execute(u"UPDATE magazyny SET %1 = 1"_s.arg(kolumna()));
    for (qint32 n = 1; n <= 2; ++n) {
        const Liczniki::NadanyNumer nr = zapisz(1);
        EXPECT_EQ(nr.numer, n);
        dokument(1, nr.numer);
    }
    const qint64 ostatni = db().scalar(u"SELECT max(ID) FROM %1"_s.arg(QString::fromUtf16(GetParam().tabela))).toLongLong();
    const Liczniki::NadanyNumer nr = zapisz(2);
    EXPECT_EQ(nr.numer, 1);
    EXPECT_EQ(nr.pelny, pelny(1, 2));
    EXPECT_FALSE(nr.zmieniony) << "no box: warehouse 1's numbers are not warehouse 2's";
    dokument(2, nr.numer);
    EXPECT_EQ(stored(1, kolumna()), 3);
    EXPECT_EQ(stored(2, kolumna()), 2);

    db().execute(u"DELETE FROM %1 WHERE ID = ?"_s.arg(QString::fromUtf16(GetParam().tabela)), {ostatni});
    EXPECT_TRUE(Liczniki::PrzesunLicznik(kod(), std::nullopt, 1));
    EXPECT_EQ(stored(1, kolumna()), 2);
    EXPECT_EQ(stored(2, kolumna()), 2);
    EXPECT_EQ(g().Liczniki.*GetParam().pole, 2) << "the current warehouse's counter in memory stays";
    EXPECT_EQ(zapisz(1).numer, 2);
}

// Without roz_z_mag one series counts every warehouse's documents: warehouse 2 goes on after
// warehouse 1's numbers, and row 1 holds the counter.
TEST_P(SeriaMagazynu, OneSeriesForEveryWarehouseWithoutTheSetting)
{
    setPerWarehouse(false);
    db().execute(u"UPDATE magazyny SET %1 = 1"_s.arg(kolumna()));
    dokument(1, 1);
    dokument(1, 2);
    const Liczniki::NadanyNumer nr = zapisz(2);
    EXPECT_EQ(nr.numer, 3);
    EXPECT_TRUE(nr.zmieniony);
    EXPECT_EQ(stored(1, kolumna()), 4);
    EXPECT_EQ(stored(2, kolumna()), 1);
}

INSTANTIATE_TEST_SUITE_P(Rodzaje, SeriaMagazynu, ::testing::ValuesIn(kRodzajeMagazynow),
                         [](const auto &tc) { return QString::fromUtf16(tc.param.kod).toStdString(); });

// Two warehouses' invoices with their printed numbers, and a save numbered by the counter.
class SeriaPoSufiksie : public LicznikiTest {
protected:
    void SetUp() override
    {
        LicznikiTest::SetUp();
        db().execute(u"UPDATE magazyny SET Faktura = 1"_s);
    }
    QString pelny(qint32 numer, const QString &sufiks) const
    {
        return u"%1/%2/%3"_s.arg(numer).arg(today.year()).arg(sufiks);
    }
    void faktura(qint32 magazyn, qint32 numer, const QString &sufiks)
    {
        db().insert(u"dokumenty_sprzedazy"_s,
                    {{u"RODZAJ"_s, u"FVS"_s},
                     {u"NUMER"_s, numer},
                     {u"NR_ROZSZERZENIE"_s, pelny(numer, sufiks)},
                     {u"DATA_DOKUMENTU"_s, today},
                     {u"LISTA_TOWAROWA"_s, ++lists},
                     {u"NR_MAGAZYNU"_s, magazyn}});
    }
    // The invoice warehouse `magazyn` (made current) saves from its counter (the window showing
    // `pokazany`, when given), stored with the number it got; the message the user is shown after
    // the commit ("" none).
    std::pair<Liczniki::NadanyNumer, QString> zapisz(qint32 magazyn, std::optional<qint32> pokazany = std::nullopt)
    {
        Liczniki::UstawMagazyn(magazyn);
        const QString sufiks = g().RozszerzenieNumeru;
        const qint32 numer = pokazany.value_or(g().Liczniki.NumerFVS);
        Liczniki::NadanyNumer nr;
        {
            platform::db::Transaction t(db());
            nr = Liczniki::NumerWZapisie(
                u"FVS"_s, numer, pelny(numer, sufiks),
                {Liczniki::ZrodloNumeru::Licznik, [&](qint32 n) { return pelny(n, sufiks); }}, today);
            faktura(magazyn, nr.numer, sufiks);
            t.commit();
        }
        ScriptedUi::clear();
        if (nr.zmieniony)
            ScriptedUi::expect(platform::ui::vbOK);
        Liczniki::PokazNadanyNumer(nr);
        return {nr, ScriptedUi::log().isEmpty() ? QString() : ScriptedUi::log().constLast().text};
    }
};

// Numbering per warehouse switched on after the shop had issued 3/A in the common series (the
// main warehouse's suffix A): the shop's own series begins at 1 and goes on from it, its 3/A
// belonging to the series of A, whose recount goes past it and whose next invoice is 4 without
// a word.
TEST_F(SeriaPoSufiksie, NumberingSwitchedOnLeavesACommonNumberInTheSeriesItIsPrintedIn)
{
    db().execute(u"UPDATE magazyny SET dokument_rozszerzenie = CASE id WHEN 1 THEN 'A' ELSE 'S' END"_s);
    setPerWarehouse(false);
    faktura(1, 1, u"A"_s);
    faktura(1, 2, u"A"_s);
    faktura(2, 3, u"A"_s);
    setPerWarehouse(true);
    for (const qint32 n : {1, 2}) {
        const auto [nr, komunikat] = zapisz(2);
        EXPECT_EQ(nr.numer, n);
        EXPECT_EQ(komunikat, QString());
    }
    EXPECT_EQ(stored(2, u"Faktura"_s), 3);
    Liczniki::UstawMagazyn(1);
    EXPECT_TRUE(Liczniki::PrzeliczNumer(u"FVS"_s));
    EXPECT_EQ(stored(1, u"Faktura"_s), 4);
    const auto [nr, komunikat] = zapisz(1);
    EXPECT_EQ(nr.pelny, pelny(4, u"A"_s));
    EXPECT_EQ(komunikat, QString());
}

// Two warehouses with one suffix print their numbers in one series: a number the other
// warehouse printed is passed over, and the user is told it is printed on another document,
// not that another desk took it; a number this warehouse's own document took keeps that box.
TEST_F(SeriaPoSufiksie, ANumberPrintedByAWarehouseWithTheSameSuffixIsSaidToBePrinted)
{
    db().execute(u"UPDATE magazyny SET dokument_rozszerzenie = 'X'"_s);
    setPerWarehouse(true);
    EXPECT_EQ(zapisz(1).first.numer, 1);
    EXPECT_EQ(zapisz(1).first.numer, 2);
    const QString drukowany =
        u"Numer %1 jest już wydrukowany na innym dokumencie. Dokument zapisano pod numerem %2."_s;
    auto [nr, komunikat] = zapisz(2);
    EXPECT_EQ(nr.numer, 3);
    EXPECT_EQ(komunikat, drukowany.arg(pelny(1, u"X"_s), pelny(3, u"X"_s)));
    std::tie(nr, komunikat) = zapisz(1);
    EXPECT_EQ(nr.numer, 4);
    EXPECT_EQ(komunikat, drukowany.arg(pelny(3, u"X"_s), pelny(4, u"X"_s)));
    // the shop's window shows 5, which another desk of the shop saves meanwhile
    faktura(2, 5, u"X"_s);
    std::tie(nr, komunikat) = zapisz(2, 5);
    EXPECT_EQ(nr.numer, 6);
    EXPECT_EQ(komunikat,
              u"Numer %1 nadano w międzyczasie innemu dokumentowi. Dokument zapisano pod numerem %2."_s.arg(
                  pelny(5, u"X"_s), pelny(6, u"X"_s)));
}

// Correction notes are numbered in one series for the company (their numbers are unique): one
// counter in row 1 serves every warehouse, so warehouse 2 proposes the number after warehouse
// 1's notes.
TEST_F(LicznikiTest, CorrectionNotesShareOneCounter)
{
    setPerWarehouse(true);
    db().execute(u"UPDATE magazyny SET Nota_kor = 1"_s);
    Liczniki::UstawMagazyn(1);
    for (qint32 n = 1; n <= 2; ++n) {
        EXPECT_EQ(Liczniki::NumerDla(250), n);
        db().insert(u"noty_korygujace"_s, {{u"NUMER"_s, n}, {u"DATA_DOKUMENTU"_s, today}});
        ASSERT_TRUE(Liczniki::PrzesunLicznik(u"Nota korygująca"_s, n + 1));
    }
    Liczniki::UstawMagazyn(2);
    EXPECT_EQ(Liczniki::NumerDla(250), 3);
    EXPECT_EQ(stored(1, u"Nota_kor"_s), 3);
}

// Counters are written one at a time: what another desk stored in the other columns stays.
TEST_F(LicznikiTest, AMovedCounterLeavesTheOthersAsStored)
{
    setPerWarehouse(false);
    Liczniki::UstawMagazyn(1);
    db().execute(u"UPDATE magazyny SET Paragon = 40 WHERE id = 1"_s); // another desk, meanwhile
    EXPECT_EQ(g().Liczniki.NumerPAS, 12);
    ASSERT_TRUE(Liczniki::PrzesunLicznik(u"FVS"_s, 15));
    EXPECT_EQ(stored(1, u"Faktura"_s), 15);
    EXPECT_EQ(stored(1, u"Paragon"_s), 40);
    Liczniki::WczytajLiczniki();
    EXPECT_EQ(g().Liczniki.NumerPAS, 40);
    EXPECT_EQ(g().Liczniki.NumerFVS, 15);
}

} // namespace
