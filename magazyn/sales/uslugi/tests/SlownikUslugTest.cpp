/*
 * Exercises the service dictionary: first its price arithmetic as a plain function, then storing,
 * refusing, listing and deleting services through SQL. Each fixture test opens its own copy of the
 * new-company database in a temporary directory, so the row counts and list orders depend on what
 * that test itself adds. Dodaj returns nothing when it has stored the service and a refusal with
 * text and title when it has not, which is why success is written as ASSERT_FALSE.
 */
#include "magazyn/sales/uslugi/SlownikUslug.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "platform/db/Database.h"
#include "tests/support/CurrencyText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = platform::db::Database::open(magazyn_schema_test::CopyOfNewCompanyDb(dir.path()));
    }
    SlownikUslug::Usluga usluga(const QString &nazwa, const QString &indeks)
    {
        SlownikUslug::Usluga u;
        u.Nazwa = nazwa;
        u.Indeks = indeks;
        return u;
    }
    QTemporaryDir dir;
    // Declared after dir and so destroyed before it: the Database object is gone when
    // QTemporaryDir removes the directory that holds its file.
    std::unique_ptr<platform::db::Database> db;
};

TEST(ServicePrices, TheOtherSideOfThePrice)
{
    // zBrutto says which side cena is on. From net, 0.99 at 8 gives 0.99 * 1.08 = 1.0692, so 1.07;
    // from gross, 10 at 23 gives 10 / 1.23 = 8.1301, so 8.13. A code such as zw or NP leaves the
    // price as it is.
    const struct {
        const char *stawka, *cena;
        bool zBrutto;
        const char *wynik;
    } cases[] = {
        {"23", "100", false, "123"}, {"23", "123", true, "100"},   {"zw", "100", false, "100"},
        {"NP", "50", true, "50"},    {"8", "0.99", false, "1.07"}, {"23", "10", true, "8.13"},
        {"", "10", false, "10"},     {"5", "0", false, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SlownikUslug::CenaDrugiejStrony(QString::fromUtf8(c.stawka), cur(c.cena), c.zBrutto), cur(c.wynik))
            << c.stawka << " " << c.cena << " " << c.zBrutto;
}

TEST_F(ServicesTest, AServiceIsStoredAndReadBackWithItsDefaults)
{
    // 120 letters make the short name come back cut to 100 while Nazwa stays whole. The quotes in
    // the index check that it reaches the SQL intact.
    SlownikUslug::Usluga u = usluga(QString(120, u'ż'), u"Śruba 'M8'"_s);
    u.Cena_SN = cur("100");
    u.cena_Sb = cur("123");
    u.jm = u"godz."_s;
    u.Tresc[1] = u"Druga linia"_s;
    u.Naglowek[1] = u"Opis:"_s;
    u.GTU = 12;
    qint32 id = 0;
    ASSERT_FALSE(SlownikUslug::Dodaj(*db, u, &id));
    const auto back = SlownikUslug::Czytaj(*db, id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Nazwa, u.Nazwa);
    EXPECT_EQ(back->nazwa_skrocona, QString(100, u'ż'));
    EXPECT_EQ(back->Indeks, u"Śruba 'M8'"_s);
    EXPECT_EQ(back->vat_s, u"0"_s); // an empty rate is stored as 0
    EXPECT_EQ(back->Cena_SN, cur("100"));
    EXPECT_EQ(back->cena_Sb, cur("123"));
    EXPECT_EQ(back->Tresc[1], u"Druga linia"_s);
    EXPECT_EQ(back->Naglowek[1], u"Opis:"_s);
    EXPECT_EQ(back->Tresc[0], QString());
    EXPECT_EQ(back->GTU, 12);
    EXPECT_FALSE(SlownikUslug::Czytaj(*db, id + 1));

    // Null texts and a Null group of an older row read as empty and 0.
    db->execute(u"UPDATE uslugi SET jm=NULL, GTU=NULL, Nazwa_2=NULL WHERE ID=?"_s, {id});
    const auto nulls = SlownikUslug::Czytaj(*db, id);
    EXPECT_EQ(nulls->jm, QString());
    EXPECT_EQ(nulls->GTU, 0);
}

TEST_F(ServicesTest, RefusalsLeaveTheDictionaryAsItWas)
{
    ASSERT_FALSE(SlownikUslug::Dodaj(*db, usluga(u"Naprawa"_s, u"śr-1"_s)));
    // The third case differs from the stored śr-1 in case alone, so the comparison must fold
    // Polish letters too; the message repeats the index as typed.
    const struct {
        const char *nazwa, *indeks, *tekst, *tytul;
    } cases[] = {
        {"", "X1", "Pola nazwa i indeks nie mogą być puste", ""},
        {"Montaż", "", "Pola nazwa i indeks nie mogą być puste", ""},
        {"Montaż", "ŚR-1", "W słowniku już jest usługa z indeksem: ŚR-1. Zmień indeks", "Indeks"},
    };
    for (const auto &c : cases) {
        const auto odmowa = SlownikUslug::Dodaj(*db, usluga(QString::fromUtf8(c.nazwa), QString::fromUtf8(c.indeks)));
        ASSERT_TRUE(odmowa) << c.indeks;
        EXPECT_EQ(odmowa->tekst, QString::fromUtf8(c.tekst));
        EXPECT_EQ(odmowa->tytul, QString::fromUtf8(c.tytul));
    }
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM uslugi"_s).toInt(), 1);
}

TEST_F(ServicesTest, TheListIsInNameOrIndexOrder)
{
    ASSERT_FALSE(SlownikUslug::Dodaj(*db, usluga(u"Żwirowanie"_s, u"A"_s)));
    ASSERT_FALSE(SlownikUslug::Dodaj(*db, usluga(u"Cięcie"_s, u"C"_s)));
    ASSERT_FALSE(SlownikUslug::Dodaj(*db, usluga(u"Ładowanie"_s, u"B"_s)));
    EXPECT_EQ(SlownikUslug::Lista(*db)[1], (QVariantList{u"Cięcie"_s, u"Ładowanie"_s, u"Żwirowanie"_s}));
    EXPECT_EQ(SlownikUslug::Lista(*db, true)[1], (QVariantList{u"Żwirowanie"_s, u"Ładowanie"_s, u"Cięcie"_s}));
    // Lista is indexed by column first: [0] holds the IDs and [1] the names, so lista[0][0] is the
    // ID of Cięcie.
    const auto lista = SlownikUslug::Lista(*db);
    SlownikUslug::Usun(*db, lista[0][0].toInt());
    EXPECT_EQ(SlownikUslug::Lista(*db)[1], (QVariantList{u"Ładowanie"_s, u"Żwirowanie"_s}));
}

} // namespace
