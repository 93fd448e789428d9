// The warehouses dictionary: counters, names and the deletion rules.

#include "WarehouseFixture.h"

#include "magazyn/warehouse/Magazyny.h"

#include "tests/support/Desks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace magazyn::test {
namespace {

TEST(LicznikTest, CounterBoxRoundsAHalfToTheEvenNeighbour)
{
    struct Case {
        const char *tekst;
        std::optional<qint32> wynik;
    } cases[] = {{"12,5", 12}, {"13,5", 14}, {" 7 ", 7}, {"12.6", 13}, {"x", std::nullopt}, {"", std::nullopt}};
    for (const Case &c : cases)
        EXPECT_EQ(magazyny::Licznik(QString::fromLatin1(c.tekst)), c.wynik) << c.tekst;
}

class MagazynyTest : public WarehouseTest {};

TEST_F(MagazynyTest, NamesAreUniqueWithoutRegardToCaseAlsoOnARename)
{
    magazyny::DaneMagazynu d;
    d.nazwa = u"Sklep 'Łódź'"_s;
    d.rozszerzenie = u"SL"_s;
    d.liczniki[8] = u"12,5"_s; // PW
    ASSERT_TRUE(magazyny::Zapisz(*db, d).ok());
    const qint32 id = db->scalar(u"SELECT ID FROM magazyny WHERE NAZWA=?"_s, {d.nazwa}).toInt();
    EXPECT_EQ(db->scalar(u"SELECT PW FROM magazyny WHERE ID=?"_s, {id}).toInt(), 12);

    d.nazwa = u"SKLEP 'łódź'"_s;
    EXPECT_EQ(magazyny::Zapisz(*db, d).kod, 5);
    magazyny::DaneMagazynu glowny = magazyny::Lista(*db).value(0);
    ASSERT_EQ(glowny.id, 1);
    glowny.nazwa = u"sklep 'ŁÓDŹ'"_s;
    EXPECT_EQ(magazyny::Zapisz(*db, glowny).kod, 5);
    glowny.nazwa = u"  "_s;
    EXPECT_EQ(magazyny::Zapisz(*db, glowny).kod, 6);
    glowny.nazwa = u"Główny"_s;
    glowny.liczniki[0] = u"abc"_s;
    EXPECT_EQ(magazyny::Zapisz(*db, glowny).tekst, u"'abc' nie jest liczbą."_s);
    glowny.liczniki[0] = u"1"_s;
    glowny.rozszerzenie = u"123456"_s;
    EXPECT_FALSE(magazyny::Zapisz(*db, glowny).ok());
}

// A suffix another warehouse has is named (the window asks about it before the save); one another
// desk gave away between the question and the save stops the save, naming that warehouse, and a
// save that agreed to share it stores it. A suffix kept as stored is no question.
TEST_F(MagazynyTest, ASuffixAnotherWarehouseHasIsSavedOnlyWithConsent)
{
    magazyny::DaneMagazynu d;
    d.nazwa = u"Sklep"_s;
    d.rozszerzenie = u" SL"_s;
    EXPECT_EQ(magazyny::InnyZRozszerzeniem(*db, d), QString());
    db->execute(u"UPDATE magazyny SET DOKUMENT_ROZSZERZENIE = 'SL' WHERE ID = 1"_s); // another desk
    EXPECT_EQ(magazyny::InnyZRozszerzeniem(*db, d), u"Główny"_s);
    const DictResult r = magazyny::Zapisz(*db, d);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.tekst,
              u"Rozszerzenie numeru \"SL\" ma już magazyn Główny. Magazyn nie został zapisany: wpisz inne "
              "rozszerzenie albo zapisz go jeszcze raz i potwierdź wspólne."_s);
    EXPECT_FALSE(db->scalar(u"SELECT 1 FROM magazyny WHERE NAZWA = 'Sklep'"_s).isValid());
    ASSERT_TRUE(magazyny::Zapisz(*db, d, nullptr, true).ok());
    d.id = db->scalar(u"SELECT ID FROM magazyny WHERE NAZWA = 'Sklep'"_s).toInt();
    d.miasto = u"Radom"_s;
    EXPECT_EQ(magazyny::InnyZRozszerzeniem(*db, d), QString());
    EXPECT_TRUE(magazyny::Zapisz(*db, d).ok());
}

// The cash desk number is stored as typed or refused with the range kasa has; nothing is cut to
// a different number.
TEST_F(MagazynyTest, CashDeskNumberIsADeskKasaHas)
{
    const struct {
        const char *kasa;
        std::optional<qint32> zapisany; // none: refused and the row unchanged
    } cases[] = {{"3", 3},
                 {" 12 ", 12},
                 {"1", 1},
                 {"399", 399},
                 {"400", std::nullopt},
                 {"0", std::nullopt},
                 {"", std::nullopt},
                 {"65537", std::nullopt},
                 {"2147483647", std::nullopt},
                 {"2147483648", std::nullopt},
                 {"-3,7", std::nullopt},
                 {"-1", std::nullopt},
                 {"1e400", std::nullopt},
                 {"99999999999999999999999999", std::nullopt},
                 {"4abc", std::nullopt}};
    magazyny::DaneMagazynu glowny = magazyny::Lista(*db).value(0);
    ASSERT_EQ(glowny.id, 1);
    for (const auto &c : cases) {
        db->execute(u"UPDATE magazyny SET NR_KASY=5 WHERE ID=1"_s);
        glowny.kasa = QString::fromLatin1(c.kasa);
        const DictResult r = magazyny::Zapisz(*db, glowny);
        const qint32 stored = db->scalar(u"SELECT NR_KASY FROM magazyny WHERE ID=1"_s).toInt();
        if (c.zapisany) {
            EXPECT_TRUE(r.ok()) << c.kasa;
            EXPECT_EQ(stored, *c.zapisany) << c.kasa;
        } else {
            EXPECT_EQ(r.tekst,
                      u"'%1' nie jest poprawnym numerem kasy programu Duve (liczba całkowita od 1 do 399)."_s.arg(
                          glowny.kasa.trimmed()))
                << c.kasa;
            EXPECT_EQ(stored, 5) << c.kasa;
        }
    }
}

TEST_F(MagazynyTest, TwentyWarehousesAtMost)
{
    for (int i = 2; i <= 20; ++i)
        magazyn(u"M%1"_s.arg(i));
    EXPECT_EQ(magazyny::PrzedDodaniem(*db), u"Nie możesz wprowadzić więcej niż 20 magazynów"_s);
    magazyny::DaneMagazynu d;
    d.nazwa = u"M21"_s;
    EXPECT_FALSE(magazyny::Zapisz(*db, d).ok());
    EXPECT_EQ(ile(u"magazyny"_s), 20);
}

TEST_F(MagazynyTest, WarehousesInUseAreNotDeleted)
{
    const qint32 zLotem = magazyn(u"Z lotem"_s);
    dodajPartie(u"K1"_s, u"Klej"_s, "0", "1.00", QDate(2024, 1, 1), zLotem);
    const qint32 zMM = magazyn(u"Z przesunięciem"_s);
    mm(1, zMM, {});
    const qint32 biezacy = magazyn(u"Bieżący"_s);
    const qint32 wolny = magazyn(u"Wolny"_s);
    Liczniki::UstawMagazyn(biezacy);

    EXPECT_EQ(magazyny::Usun(*db, 1).tytul, u"Systemowy"_s);
    const struct {
        qint32 id;
        int kod;
        QString tekst;
    } cases[] = {{zLotem, 0, u"Magazynu Z lotem nie można usunąć: są w nim towary albo dokumenty."_s},
                 {zMM, 0, u"Magazynu Z przesunięciem nie można usunąć: są w nim towary albo dokumenty."_s},
                 {biezacy, 2, QString()}};
    for (const auto &c : cases) {
        const auto r = magazyny::Usun(*db, c.id);
        EXPECT_EQ(r.kod, c.kod) << c.id;
        EXPECT_EQ(r.tekst, c.tekst) << c.id;
    }
    EXPECT_TRUE(magazyny::Usun(*db, wolny).ok());
    EXPECT_EQ(ile(u"magazyny"_s), 4);
}

// One series for every warehouse: desk B saves a PW in warehouse Filia, its current one, while
// this desk deletes Filia, empty as yet. The PW's save finds inside its transaction that its
// warehouse is gone and stores nothing: no document and no lot of a warehouse that is not there.
TEST_F(MagazynyTest, ASaveInAWarehouseDeletedMeanwhileIsRefused)
{
    db->execute(u"UPDATE tparametry SET roz_z_mag = 0"_s);
    const qint32 filia = magazyn(u"Filia"_s);
    auto desk = testing_support::desks::startDesk(QStringLiteral(MAGAZYN_WAREHOUSE_DESK),
                                                  {db->path(), dir.path(), u"B"_s, u"pw"_s, QString::number(filia)},
                                                  dir.path());
    ASSERT_TRUE(desk->waitForStarted(10000));
    ASSERT_TRUE(testing_support::desks::allReady(dir.path(), {u"B"_s}));
    ASSERT_TRUE(magazyny::Usun(*db, filia).ok());

    ASSERT_TRUE(testing_support::desks::letAllGo(dir.path()));
    ASSERT_TRUE(desk->waitForFinished(30000));
    const QStringList said = QString::fromUtf8(desk->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
    EXPECT_TRUE(said[0].contains(u"Magazynu, w którym zapisujesz dokument (nr %1), nie ma już w firmie"_s.arg(filia)))
        << said[0].toStdString();
    EXPECT_EQ(said[1], u"NOT SAVED"_s);
    EXPECT_EQ(ile(u"DOK_MAG_WEW"_s), 0);
    EXPECT_EQ(ile(u"towary"_s), 0);
}

} // namespace
} // namespace magazyn::test
