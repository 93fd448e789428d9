// The split of a DOS address line by the chosen order of its parts.

#include "magazyn/import_export/PodzialAdresu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace magazyn::PodzialAdresu {
namespace {

const QStringList UKM{u"Ulica"_s, u"Kod"_s, u"Miasto"_s};
const QStringList MKU{u"Miasto"_s, u"Kod"_s, u"Ulica"_s};
const QStringList UMK{u"Ulica"_s, u"Miasto"_s, u"Kod"_s};
const QStringList MUK{u"Miasto"_s, u"Ulica"_s, u"Kod"_s};
const QStringList KMU{u"Kod"_s, u"Miasto"_s, u"Ulica"_s};

struct Przypadek {
    const char *adres;
    QStringList kolejnosc;
    const char *ulica, *kod, *miasto;
};

TEST(PodzialAdresuTest, SplitsByTheChosenOrder)
{
    const Przypadek cases[] = {
        {"ul. Długa 5, 31-000 Kraków", UKM, "ul. Długa 5", "31-000", "Kraków"},
        {"Kraków 31-000 ul. Długa 5", MKU, "ul. Długa 5", "31-000", "Kraków"},
        {"ul. Długa 5 Kraków 31-000", UMK, "ul. Długa 5", "31-000", "Kraków"},
        {"  31-000 Kraków, ul. Długa 5 ;", KMU, "ul. Długa 5", "31-000", "Kraków"},
        // no code: the last word is the town with the street first, the first word with the town first
        {"ul. Długa 5 Kraków", UMK, "ul. Długa 5", "", "Kraków"},
        {"Kraków ul. Długa 5", MUK, "ul. Długa 5", "", "Kraków"},
        // nothing chosen yet: as Kod, Miasto, Ulica
        {"31-000 Kraków ul. Długa 5", {}, "ul. Długa 5", "31-000", "Kraków"},
        {"Kraków, ul. Długa 5", {u"Ulica"_s}, "ul. Długa 5", "", "Kraków"},
        // a rest without a separator is the town
        {"31-000 Kraków", KMU, "", "31-000", "Kraków"},
        {"Kraków", UMK, "", "", "Kraków"},
        {"Kraków", MUK, "", "", "Kraków"},
        // a code needs two digits before its dash: "1-000" is none
        {"1-000 X", UMK, "1-000", "", "X"},
        // a code is NN-NNN standing apart: house numbers are part of the street
        {"Al. Jerozolimskie 123-125, 02-017 Warszawa", UKM, "Al. Jerozolimskie 123-125", "02-017", "Warszawa"},
        {"ul. Polna 12-14 02-017 Warszawa", UKM, "ul. Polna 12-14", "02-017", "Warszawa"},
        {"Warszawa 02-017 Al. Jerozolimskie 123-125", MKU, "Al. Jerozolimskie 123-125", "02-017", "Warszawa"},
        {"ul. Nowa 12-AB1 Kraków", UMK, "ul. Nowa 12-AB1", "", "Kraków"},
        {"02-017 Warszawa", KMU, "", "02-017", "Warszawa"},
        {"", UKM, "", "", ""},
        // the boxes take 40, 6 and 30 characters
        {"Aleja Trzydziestolecia Niepodległości Polski 12, 00-001 Warszawa", UKM,
         "Aleja Trzydziestolecia Niepodległości Po", "00-001", "Warszawa"},
    };
    for (const Przypadek &c : cases) {
        const Wynik w = PodzielAdres(QString::fromUtf8(c.adres), c.kolejnosc);
        EXPECT_FALSE(w.odmowa) << c.adres;
        EXPECT_EQ(w.ulica, QString::fromUtf8(c.ulica)) << c.adres;
        EXPECT_EQ(w.kod, QString::fromUtf8(c.kod)) << c.adres;
        EXPECT_EQ(w.miasto, QString::fromUtf8(c.miasto)) << c.adres;
    }
}

TEST(PodzialAdresuTest, ACodeAtTheEndNeedsKodLast)
{
    for (const QStringList &kolejnosc : {UKM, MKU, KMU, QStringList()})
        EXPECT_TRUE(PodzielAdres(u"ul. Długa 5 Kraków 31-000"_s, kolejnosc).odmowa) << kolejnosc.join(u',').toStdString();
    EXPECT_FALSE(PodzielAdres(u"ul. Długa 5 Kraków 31-000"_s, MUK).odmowa);
}

TEST(PodzialAdresuTest, SeparatorsAreCutFromBothEnds)
{
    EXPECT_TRUE(JestSeparatorem(u','));
    EXPECT_TRUE(JestSeparatorem(u' '));
    EXPECT_TRUE(JestSeparatorem(u';'));
    EXPECT_FALSE(JestSeparatorem(u'-'));
    EXPECT_FALSE(JestSeparatorem(u'.'));
    EXPECT_EQ(ObetnijSeparatory(u" ;, ul. Długa 5 , ;"_s), u"ul. Długa 5"_s);
    EXPECT_EQ(ObetnijSeparatory(u" , ; "_s), QString());
}

} // namespace
} // namespace magazyn::PodzialAdresu
