// Per-rate slots and totals of the document headers, and the kind codes of sales.

#include "magazyn/dbservice/Dokumenty.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

Currency kw(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)); }

PozycjaDokumentu linia(const QString &stawka, const char *netto, const char *brutto)
{
    PozycjaDokumentu p;
    p.NAZWA = u"Towar"_s;
    p.VAT_STAWKA = stawka;
    p.W_CENA_N = kw(netto);
    p.W_CENA_B = kw(brutto);
    return p;
}

TEST(SumySprzedazy, GrossPricesTakeTheVatOutOfTheGrossSum)
{
    const SumyDokumentu s =
        sumySprzedazy({linia(u"23"_s, "0", "123.005"), linia(u"8"_s, "0", "10.80")}, false, false);
    EXPECT_EQ(s.Sloty[1].BRUTTO, kw("123.01")); // the sum shown with two decimals, halves away from zero
    EXPECT_EQ(s.Sloty[1].VAT_W, kw("23.00"));
    EXPECT_EQ(s.Sloty[1].NETTO, kw("100.01"));
    EXPECT_EQ(s.Sloty[2].NETTO, kw("10.00"));
    EXPECT_EQ(s.WARTOSC_BRUTTO, kw("133.81"));
    EXPECT_EQ(s.WARTOSC_NETTO, kw("110.01"));
    EXPECT_EQ(s.WARTOSC_VAT, kw("23.80"));
}

// Every line is in the totals: rates without VAT that share slot 6 keep their own figures, the
// second in slot 4, which the fixed rates leave free; a rate of no fixed slot takes slot 4 too.
struct SlotyCase {
    QList<std::array<const char *, 3>> linie; // rate, net, gross
    bool odNetto;
    QStringList stawki4i6;        // the rate texts of slots 4 and 6
    const char *netto4, *netto6;  // their net amounts
    const char *netto, *brutto;   // the totals
};

class SlotyBezVat : public ::testing::TestWithParam<SlotyCase> { };

TEST_P(SlotyBezVat, EveryLineIsInTheTotalsAndEachRateKeepsItsFigure)
{
    const SlotyCase &c = GetParam();
    QList<PozycjaDokumentu> linie;
    for (const auto &l : c.linie)
        linie.append(linia(QString::fromLatin1(l[0]), l[1], l[2]));
    const SumyDokumentu s = sumySprzedazy(linie, c.odNetto, c.odNetto);
    EXPECT_EQ((QStringList{s.Sloty[4].VAT, s.Sloty[6].VAT}), c.stawki4i6);
    EXPECT_EQ(s.Sloty[4].NETTO, kw(c.netto4));
    EXPECT_EQ(s.Sloty[6].NETTO, kw(c.netto6));
    EXPECT_EQ(s.Sloty[6].VAT_W, Currency());
    EXPECT_EQ(s.WARTOSC_NETTO, kw(c.netto));
    EXPECT_EQ(s.WARTOSC_BRUTTO, kw(c.brutto));
    Currency sloty;
    for (int k = 1; k <= 6; ++k)
        sloty += s.Sloty[k].BRUTTO;
    EXPECT_EQ(sloty, s.WARTOSC_BRUTTO);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotyBezVat,
    ::testing::Values(
        // a reverse-charge line and an exempt one
        SlotyCase{{{"--", "1000", "1000"}, {"zw", "50", "50"}}, true, {u"zw"_s, u"--"_s}, "50", "1000", "1050", "1050"},
        SlotyCase{{{"zw", "5", "5"}, {"np", "7", "7"}}, true, {u"np"_s, u"zw"_s}, "7", "5", "12", "12"},
        // a third rate without VAT joins the second
        SlotyCase{{{"zw", "5", "5"}, {"--", "7", "7"}, {"np", "1", "1"}}, false, {u"--"_s, u"zw"_s}, "8", "5", "13",
                  "13"},
        // gross prices: "Zw" is a rate without VAT, "22" has no fixed slot
        SlotyCase{{{"Zw", "50", "50"}, {"22", "10", "12.20"}, {"23", "10", "12.30"}}, false, {u"22"_s, u"Zw"_s},
                  "10", "50", "70", "74.50"}));

TEST(SumyZakupu, SixRatesInTheOrderTheyFirstOccur)
{
    QList<PozycjaDokumentu> linie;
    for (const char *r : {"23", "8", "23", "5", "0", "zw", "np", "7", "22"})
        linie.append(linia(QString::fromLatin1(r), "10", "10"));
    const SumyDokumentu s = sumyZakupu(linie, true);
    EXPECT_EQ(s.Sloty[1].VAT, u"23"_s);
    EXPECT_EQ(s.Sloty[1].NETTO, kw("20"));
    EXPECT_EQ(s.Sloty[1].BRUTTO, kw("24.60"));
    EXPECT_EQ(s.Sloty[2].VAT, u"8"_s);
    EXPECT_EQ(s.Sloty[6].VAT, u"np"_s);
    EXPECT_EQ(s.WARTOSC_NETTO, kw("70")); // the seventh and eighth rate count nowhere
    EXPECT_EQ(s.WARTOSC_BRUTTO, kw("75.90"));

    const SumyDokumentu dwie = sumyZakupu({linia(u"23"_s, "10", "12.30")}, true);
    EXPECT_EQ(dwie.Sloty[2].VAT, QString());
    EXPECT_TRUE(dwie.Sloty[2].zapisany);
}

struct RodzajCase {
    int typ, tryb, korektaWEdytorze;
    const char *kod;
    bool korekta;
};

class RodzajeSprzedazy : public ::testing::TestWithParam<RodzajCase> { };

TEST_P(RodzajeSprzedazy, FollowTheKindAndTheCorrectionState)
{
    DokumentSprzedazy d;
    d.TypDokumentu = GetParam().typ;
    d.korektaDokumentuWEdytorze = GetParam().korektaWEdytorze;
    const RodzajSprzedazy r = rodzajSprzedazy(d, GetParam().tryb);
    EXPECT_EQ(r.kod, QString::fromLatin1(GetParam().kod));
    EXPECT_EQ(r.korekta, GetParam().korekta);
}

INSTANTIATE_TEST_SUITE_P(Kody, RodzajeSprzedazy,
                         ::testing::Values(RodzajCase{1, 1, 0, "FVS", false}, RodzajCase{3, 3, 0, "PASK", true},
                                           RodzajCase{5, 3, 0, "FPSK", true}, RodzajCase{4, 2, 9, "WZSK", true},
                                           RodzajCase{2, 2, 0, "RUS", false}, RodzajCase{6, 1, 0, "", false}));

TEST(AkcjaKontrahenta, OnlyTheExactWords)
{
    EXPECT_EQ(akcjaKontrahenta(u"ADD"_s), AkcjaKontrahenta::Dodaj);
    EXPECT_EQ(akcjaKontrahenta(u"UPDATE"_s), AkcjaKontrahenta::Zmien);
    for (const QString &t : {u"add"_s, u"NONE"_s, QString()})
        EXPECT_EQ(akcjaKontrahenta(t), AkcjaKontrahenta::Brak);
}

} // namespace
