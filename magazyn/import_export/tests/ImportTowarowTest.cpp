// The goods of a DOS warehouse into the company's goods.

#include "ImportFixture.h"

#include "magazyn/import_export/ImportTowarow.h"
#include "platform/dbase/DbaseTable.h"
#include "tests/support/QtPrint.h"
#include "tests/support/QueryPlans.h"
#include "tests/support/StoredLots.h"
#include "platform/dbase/tests/support/DbfFile.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

const QDate Dzis(2024, 3, 15);

using platform::dbase::test::DbfField;

class ImportTowarowTest : public ImportTest {
protected:
    WynikImportuTowarow importuj(qint16 punkt, qint32 mag = 1)
    {
        return ImportujTowary(platform::dbase::Folder(folderDos("dos")), punkt, mag, *db, Dzis);
    }
    // The columns of the rows of an index, in the order the query names them.
    QVariantList wiersz(const QString &indeks, const QString &kolumny)
    {
        auto rs = db->query(u"SELECT %1 FROM towary WHERE indeks=?"_s.arg(kolumny), {indeks});
        return rs.eof() ? QVariantList() : rs.values();
    }
    qint64 wierszy(const QString &indeks)
    {
        return db->scalar(u"SELECT COUNT(*) FROM towary WHERE indeks=?"_s, {indeks}).toLongLong();
    }
    QString stan() { return magazyn_schema_test::DumpDatabase(*db); }
};

TEST_F(ImportTowarowTest, FileNamesHaveTwoDigits)
{
    EXPECT_EQ(PlikTowarow(7), u"tow07.dbf"_s);
    EXPECT_EQ(PlikTowarow(10), u"tow10.dbf"_s);
}

TEST_F(ImportTowarowTest, NewIndexesBecomeOneLotEachAndTheRestIsToldOnce)
{
    const qint32 drugi = magazyn(u"Drugi"_s);
    suite_test::StoreLot(*db,
                         {{u"INDEKS"_s, u"łódź-1"_s},
                          {u"NAZWA"_s, u"Stary"_s},
                          {u"NR_MAGAZYNU"_s, drugi},
                          {u"ILOSC"_s, QVariant::fromValue(kw("4"))},
                          {u"ILOSC_CALKOWITA"_s, QVariant::fromValue(kw("4"))}});
    ScriptedUi::expectText(u"Pominięte towary: bez stawki VAT: 1, bez indeksu: 1, z indeksem dłuższym niż 30 "
                           u"znaków: 1, ze stawką VAT, której nie ma w ustawieniach: 1, z indeksem powtórzonym w "
                           u"pliku: 1.\r\nIndeksy dłuższe niż 30 znaków: XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.\r\n"
                           u"Stawki VAT, których nie ma w ustawieniach firmy: 220.\r\nIndeksy powtórzone w pliku (bez względu na wielkość liter; przyjęto pierwszy rekord): "
                           u"a1.\r\nSkrócone: nazwy do 30 znaków: 1, jednostki miary do 10 znaków: 1."_s,
                           vbOK);
    const WynikImportuTowarow w = importuj(7);
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(w.dodane, 7); // A1, A2, A3, ŁÓDŹ-1 (held by the other warehouse only), O'BRIEN, A11, A13
    EXPECT_EQ(w.istniejace, 0);
    EXPECT_EQ(w.powtorzone, 1); // "a1" added a moment before as "A1"
    EXPECT_EQ(zmianyTowarow, 1);

    const QString kolumny = u"NAZWA, JM, ILOSC, ILOSC_CALKOWITA, DZIAL_TOWAROWY, SWW, STAN_MINIMALNY, RODZAJ_TOWARU, "
                            u"NR_MAGAZYNU, CENA_SN_1, CENA_SB_1, CENA_ZAKUPU_N, WARTOSC_VAT, CENA_ZAKUPU_B, "
                            u"DATA_ZAKUPU, VAT_S, VAT_Z, CENA_SN_2, PROG_ZWROTU, KIERCENNETTO"_s;
    const auto c = [](const char *t) { return QVariant::fromValue(kw(t)); };
    const struct {
        QString indeks;
        QVariantList oczekiwane;
    } cases[] = {
        {u"A1"_s, {u"Śrubokręt płaski"_s, u"szt"_s, c("5"), c("5"), 1, u"SWW-1"_s, c("2"), u"H"_s, 1, c("15"),
                   c("18.3"), c("10"), c("2.2"), c("12.2"), QDate(2001, 5, 15), u"22"_s, u"22"_s, c("0"), c("0"), true}},
        {u"A2"_s, {u"Zwolniony"_s, u"kg"_s, c("1.5"), c("1.5"), 1, QString(), c("0"), u"H"_s, 1, c("10"), c("10"),
                   c("10"), c("0"), c("10"), Dzis, u"zw"_s, u"zw"_s, c("0"), c("0"), true}},
        // the gross purchase price as every receipt makes it: 12,345 at 7 % is 13,2092, not 13,205
        {u"A3"_s, {u"Siedem"_s, u"l"_s, c("2"), c("2"), 1, QString(), c("1"), u"H"_s, 1, c("12"), c("12.84"),
                   c("12.345"), c("0.8642"), c("13.2092"), QDate(2002, 1, 2), u"7"_s, u"7"_s, c("0"), c("0"), true}},
        {u"A11"_s, {u"Nazwa dłuższa niż trzydzieści "_s, u"opakowanie"_s, c("1"), c("1"), 1, u"123456789012345"_s,
                    c("0"), u"H"_s, 1, c("1"), c("1"), c("1"), c("0.22"), c("1.22"), Dzis, u"22"_s, u"22"_s,
                    c("0"), c("0"), true}},
        // Null name, quantity and prices: the row is stored all the same
        {u"A13"_s, {QVariant(), QString(), c("0"), c("0"), 1, QString(), c("0"), u"H"_s, 1, c("0"), c("0"), c("0"),
                    c("0"), c("0"), Dzis, u"22"_s, u"22"_s, c("0"), c("0"), true}},
    };
    for (const auto &k : cases) {
        const QVariantList got = wiersz(k.indeks, kolumny);
        ASSERT_EQ(got.size(), k.oczekiwane.size()) << k.indeks.toStdString();
        const QStringList nazwy = kolumny.split(u", "_s);
        for (int i = 0; i < got.size(); ++i)
            EXPECT_EQ(magazyn_schema_test::ShowValue(got[i]), magazyn_schema_test::ShowValue(k.oczekiwane[i]))
                << k.indeks.toStdString() << " " << nazwy[i].toStdString();
    }
    EXPECT_EQ(wierszy(u"A1"_s), 1);
    QList<QVariantList> lodz;
    for (auto rs = db->query(u"SELECT NAZWA, NR_MAGAZYNU, ILOSC FROM towary WHERE indeks=? ORDER BY NR_MAGAZYNU"_s,
                             {u"ŁÓDŹ-1"_s});
         !rs.eof(); rs.next())
        lodz << rs.values();
    // the stock of the warehouse imported into is taken; the other warehouse's row is left as it was
    EXPECT_EQ(lodz, (QList<QVariantList>{{u"Już jest w innym magazynie"_s, 1, c("1")}, {u"Stary"_s, drugi, c("4")}}));
    for (const QString &brak : {u"A4"_s, u""_s, u"A10"_s, u"DEL"_s, QString(31, u'X')})
        EXPECT_EQ(wierszy(brak), 0) << brak.toStdString();
}

// Codes the warehouse holds already are left out, counted and named in the summary, compared as
// the database compares codes.
TEST_F(ImportTowarowTest, CodesHeldInTheWarehouseAreLeftOutAndNamed)
{
    for (const QString &indeks : {u"a2"_s, u"o'brien"_s})
        db->insert(u"towary"_s, {{u"INDEKS"_s, indeks}, {u"NAZWA"_s, u"Stary"_s}, {u"NR_MAGAZYNU"_s, 1}});
    ScriptedUi::expectText(u"z indeksem, który już jest w tym magazynie: 2, z indeksem powtórzonym w pliku: 1.\r\n"
                           u"Indeksy dłuższe niż 30 znaków: XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.\r\n"
                           u"Stawki VAT, których nie ma w ustawieniach firmy: 220.\r\nIndeksy, które już są w tym magazynie (ich stan nie został zmieniony): A2, O'BRIEN."_s,
                           vbOK);
    const WynikImportuTowarow w = importuj(7);
    EXPECT_EQ(w.dodane, 5);
    EXPECT_EQ(w.istniejace, 2);
    EXPECT_EQ(w.istniejaceIndeksy, (QStringList{u"A2"_s, u"O'BRIEN"_s}));
    EXPECT_EQ(wierszy(u"A2"_s), 1);
}

// Each code is found among the warehouse's lots by the code's index: the warehouse's own would
// read every lot of the warehouse for every item of the file.
TEST_F(ImportTowarowTest, EachCodeIsLookedUpByTheCodesIndex)
{
    for (qint32 mag : {1, magazyn(u"Drugi"_s)})
        db->insert(u"towary"_s, {{u"INDEKS"_s, u"a2"_s}, {u"NAZWA"_s, u"Stary"_s}, {u"NR_MAGAZYNU"_s, mag}});
    ScriptedUi::expect(vbOK);
    const QStringList run = suite::test::statementsOf(*db, [&] { EXPECT_TRUE(importuj(7).ok); });
    ASSERT_TRUE(run.join(u' ').contains(u"FROM TOWARY WHERE INDEKS"_s)) << run.join(u'\n').toStdString();
    EXPECT_EQ(suite::test::stepsNotByKey(*db, run, {{u"TOWARY"_s, {u"INDEKS"_s}}}), QStringList());
}

TEST_F(ImportTowarowTest, ASecondRunAddsNothingAndFindsTheApostropheAgain)
{
    ScriptedUi::expect(vbOK);
    importuj(7);
    const QString po = stan();
    ScriptedUi::expect(vbOK);
    const WynikImportuTowarow w = importuj(7);
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(w.dodane, 0);
    EXPECT_EQ(stan(), po);
    EXPECT_EQ(wiersz(u"O'BRIEN"_s, u"NAZWA"_s), QVariantList{u"Z apostrofem"_s});
}

TEST_F(ImportTowarowTest, TheChosenWarehouseTakesThemAndATextPriceIsReadAsAnAmount)
{
    const qint32 drugi = magazyn(u"Drugi"_s);
    const WynikImportuTowarow w = importuj(10, drugi); // no purchase date column: today
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(w.dodane, 1);
    const auto c = [](const char *t) { return QVariant::fromValue(kw(t)); };
    EXPECT_EQ(wiersz(u"B1"_s, u"NR_MAGAZYNU, CENA_ZAKUPU_N, WARTOSC_VAT, CENA_ZAKUPU_B, DATA_ZAKUPU"_s),
              (QVariantList{drugi, c("10"), c("2.2"), c("12.2"), Dzis}));
}

TEST_F(ImportTowarowTest, AMissingFileOrColumnIsToldBeforeAnythingIsWritten)
{
    const QString przed = stan();
    const struct {
        qint16 punkt;
        const char *komunikat;
    } cases[] = {{3, "Nie można odnaleźć pliku tow03.dbf"}, {5, "Brak pola vat w pliku"}};
    for (const auto &k : cases) {
        ScriptedUi::expectText(QString::fromUtf8(k.komunikat), vbOK);
        EXPECT_FALSE(importuj(k.punkt).ok) << k.punkt;
    }
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Błąd"_s);
    EXPECT_EQ(stan(), przed);
    EXPECT_EQ(zmianyTowarow, 0);
}

TEST_F(ImportTowarowTest, AFailureInTheMiddleLeavesNoRow)
{
    // the fourth new row fails
    db->execute(u"CREATE TRIGGER awaria BEFORE INSERT ON towary WHEN (SELECT COUNT(*) FROM towary) >= 3 "
                u"BEGIN SELECT RAISE(ABORT, 'awaria'); END"_s);
    const QString przed = stan();
    ScriptedUi::expectText(u"Błąd. Anuluję transakcję."_s, vbOK);
    ScriptedUi::expectText(u"awaria"_s, vbOK);
    EXPECT_FALSE(importuj(7).ok);
    EXPECT_EQ(stan(), przed);
    EXPECT_EQ(zmianyTowarow, 0);
    EXPECT_EQ(db->transactionLevel(), 0);
}

// A small goods file of the DOS program: index, name, the number fields, the purchase price as
// text, rate and purchase date, each value as its bytes stand in the file.
class MalyPlikTowarow : public ImportTowarowTest {
protected:
    WynikImportuTowarow importujRekordy(const QList<QStringList> &rekordy)
    {
        const QString plik = dir.filePath(u"tow01.dbf"_s);
        platform::dbase::test::writeDbf(plik,
                                        {{u"indeks"_s, 'C', 10},
                                         {u"nazwa"_s, 'C', 20},
                                         {u"ilosc"_s, 'N', 7, 2},
                                         {u"minimum"_s, 'N', 7, 2},
                                         {u"cena_sprz"_s, 'N', 8, 2},
                                         {u"cena_sp_br"_s, 'N', 8, 2},
                                         {u"cena_zak"_s, 'C', 8},
                                         {u"vat"_s, 'C', 5},
                                         {u"data_we"_s, 'D', 8}},
                                        rekordy);
        return ImportujTowary(platform::dbase::Table::read(plik), 1, *db, Dzis);
    }
    QTemporaryDir dir;
};

// A number too wide for its field ("*****"), letters in a number, no real date: the record is
// left out and named with its field, never stored as 0 or today; a blank field is 0 as before.
TEST_F(MalyPlikTowarow, AValueThatCannotBeReadLeavesItsRecordOutNamedWithItsField)
{
    const QStringList dobry = {u"G"_s, u"Dobry"_s, u"5.00"_s, u"1.00"_s, u"10.00"_s, u"12.20"_s, u"8,00"_s,
                               u"22"_s, u"20010515"_s};
    const struct {
        int pole; // of `dobry`, given `wartosc`
        const char *wartosc;
        const char *nazwane; // "" when the record is stored
    } cases[] = {
        {2, "*******", "(ilosc)"},
        {2, "abc", "(ilosc)"},
        {3, "1.2.3", "(minimum)"},
        {4, "abc", "(cena_sprz)"},
        {5, "********", "(cena_sp_br)"},
        {6, "abc", "(cena_zak)"},
        {6, "1,2,3", "(cena_zak)"},
        {8, "20010230", "(data_we)"},
        {2, "", ""},         // a blank quantity is 0
        {8, "00000000", ""}, // an empty date as zeros: today
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString indeks = u"G%1"_s.arg(++n);
        SCOPED_TRACE(indeks.toStdString() + " " + c.wartosc);
        QStringList rekord = dobry;
        rekord[0] = indeks;
        rekord[c.pole] = QString::fromLatin1(c.wartosc);
        const bool pominiety = *c.nazwane != 0;
        if (pominiety)
            ScriptedUi::expectText(u"Pominięte towary: z nieczytelną liczbą lub datą: 1.\r\nTowary z nieczytelną "
                                   u"wartością (indeks i pole): %1 %2."_s.arg(indeks, QString::fromLatin1(c.nazwane)),
                                   vbOK);
        const WynikImportuTowarow w = importujRekordy({rekord});
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_TRUE(w.ok);
        EXPECT_EQ(w.dodane, pominiety ? 0 : 1);
        EXPECT_EQ(wierszy(indeks), pominiety ? 0 : 1);
    }
    const auto c = [](const char *t) { return QVariant::fromValue(kw(t)); };
    EXPECT_EQ(wiersz(u"G9"_s, u"ILOSC, ILOSC_CALKOWITA, CENA_ZAKUPU_N, DATA_ZAKUPU"_s),
              (QVariantList{c("0"), c("0"), c("8"), QDate(2001, 5, 15)}));
    EXPECT_EQ(wiersz(u"G10"_s, u"ILOSC, DATA_ZAKUPU"_s), (QVariantList{c("5"), Dzis}));
}

// More than five records that cannot be read: the first five are named, the rest counted.
TEST_F(MalyPlikTowarow, ManyValuesThatCannotBeReadAreNamedFirstAndCounted)
{
    QList<QStringList> rekordy;
    for (int i = 1; i <= 7; ++i)
        rekordy.append({u"Z%1"_s.arg(i), u"Zły"_s, u"*******"_s, QString(), u"abc"_s, QString(), QString(), u"7"_s});
    rekordy.append({u"OK"_s, u"Dobry"_s, u"1"_s, QString(), QString(), QString(), QString(), u"7"_s});
    ScriptedUi::expectText(u"Pominięte towary: z nieczytelną liczbą lub datą: 7.\r\nTowary z nieczytelną wartością "
                           u"(indeks i pole): Z1 (ilosc, cena_sprz), Z2 (ilosc, cena_sprz), Z3 (ilosc, cena_sprz), "
                           u"Z4 (ilosc, cena_sprz), Z5 (ilosc, cena_sprz) i 2 innych."_s,
                           vbOK);
    const WynikImportuTowarow w = importujRekordy(rekordy);
    EXPECT_EQ(w.dodane, 1);
    EXPECT_EQ(w.nieczytelne, 7);
}

// Only a rate of the company's settings is taken, in the company's own text; any other leaves
// its record out and is named once.
TEST_F(MalyPlikTowarow, OnlyTheCompanysRatesAreTaken)
{
    const struct {
        const char *dos;
        const char *zapisana; // "" when the record is left out
    } cases[] = {
        {"22", "22"}, {"ZW", "zw"}, {"7,00", "7"}, {" 0", "0"}, {"99", ""}, {"x", ""},
        {"23", ""},   {"x", ""},   {"7%", ""},
    };
    QList<QStringList> rekordy;
    int n = 0;
    for (const auto &c : cases)
        rekordy.append({u"S%1"_s.arg(++n), u"Stawka"_s, u"1"_s, QString(), u"10"_s, u"10"_s, u"10"_s,
                        QString::fromLatin1(c.dos)});
    ScriptedUi::expectText(u"Pominięte towary: ze stawką VAT, której nie ma w ustawieniach: 5.\r\nStawki VAT, których "
                           u"nie ma w ustawieniach firmy: 99, x, 23, 7%."_s,
                           vbOK);
    const WynikImportuTowarow w = importujRekordy(rekordy);
    EXPECT_EQ(w.dodane, 4);
    n = 0;
    for (const auto &c : cases) {
        const QString indeks = u"S%1"_s.arg(++n);
        SCOPED_TRACE(indeks.toStdString() + " " + c.dos);
        const QVariantList zapisana = wiersz(indeks, u"VAT_S, VAT_Z"_s);
        if (*c.zapisana == 0)
            EXPECT_TRUE(zapisana.isEmpty());
        else
            EXPECT_EQ(zapisana, (QVariantList{QString::fromLatin1(c.zapisana), QString::fromLatin1(c.zapisana)}));
    }
}

} // namespace
} // namespace magazyn::test
