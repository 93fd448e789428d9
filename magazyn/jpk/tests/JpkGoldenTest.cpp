// One small month written by each writer, compared byte for byte with a file written by hand.

#include "JpkFixture.h"

#include <QFile>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace magazyn::jpk;

namespace magazyn_jpk_test {

namespace {

// The test compares bytes, so an amount, name or date changed in this month may have to be carried
// into the golden files too. The order matters: the correction needs the id of the invoice, and
// the item lines need the ids of the goods lot and of their documents.
class JpkGoldenTest : public JpkTest {
protected:
    // An invoice, its correction and a receipt, one purchase.
    void SetUp() override
    {
        JpkTest::SetUp();
        const qint64 towar6 = towar(6);
        const qint64 faktura = sprzedaz();
        linia(faktura, {{u"nazwa"_s, u"Towar GTU 6"_s}, {u"nr_towaru"_s, towar6}});
        const QDate dziesiaty(2023, 3, 10);
        // A correction stores the whole state after it, not the change: net 80, VAT 80 × 23 % =
        // 18.40, gross 98.40. Against the invoice's 100 and 23 that is a difference of -20 and
        // -4.60.
        const qint64 korekta = sprzedaz({{u"rodzaj"_s, u"FVSK"_s},
                                         {u"nr_rozszerzenie"_s, u"FK/1/2023"_s},
                                         {u"data_dokumentu"_s, dziesiaty},
                                         {u"data_transakcji"_s, dziesiaty},
                                         {u"korekta_do_dokumentu"_s, faktura},
                                         {u"korekta_nazwa"_s, u"Rabat"_s},
                                         {u"netto1"_s, money("80")},
                                         {u"vat1_w"_s, money("18.4")},
                                         {u"brutto1"_s, money("98.4")},
                                         {u"wartosc_netto"_s, money("80")},
                                         {u"wartosc_vat"_s, money("18.4")},
                                         {u"wartosc_brutto"_s, money("98.4")}});
        linia(korekta,
              {{u"nazwa"_s, u"Towar GTU 6"_s},
               {u"nr_towaru"_s, towar6},
               {u"cena_sprzedazy_n"_s, money("80")},
               {u"cena_sprzedazy_b"_s, money("98.4")},
               {u"W_CENA_SPRZEDAZY_N"_s, money("80")},
               {u"W_VAT_WARTOSC"_s, money("18.4")},
               {u"W_CENA_SPRZEDAZY_B"_s, money("98.4")}});
        const QDate dwunasty(2023, 3, 12);
        // The null buyer fields and the zeros of the first rate override the fixture's defaults,
        // which would otherwise leave a buyer and 100 net at 23 % on the receipt. Its amounts sit
        // in the second rate: 10 × 8 % = 0.80, gross 10.80.
        const qint64 paragon = sprzedaz({{u"rodzaj"_s, u"PAS"_s},          {u"nr_rozszerzenie"_s, u"PA/1/2023"_s},
                                         {u"data_dokumentu"_s, dwunasty},  {u"data_transakcji"_s, dwunasty},
                                         {u"klient_nazwa"_s, QVariant()},  {u"klient_ulica"_s, QVariant()},
                                         {u"klient_kod"_s, QVariant()},    {u"klient_miasto"_s, QVariant()},
                                         {u"klient_nip2"_s, QVariant()},   {u"vat1"_s, u"0"_s},
                                         {u"netto1"_s, money("0")},        {u"vat1_w"_s, money("0")},
                                         {u"brutto1"_s, money("0")},       {u"vat2"_s, u"8"_s},
                                         {u"netto2"_s, money("10")},       {u"vat2_w"_s, money("0.8")},
                                         {u"brutto2"_s, money("10.8")},    {u"wartosc_netto"_s, money("10")},
                                         {u"wartosc_vat"_s, money("0.8")}, {u"wartosc_brutto"_s, money("10.8")}});
        // Two pieces at 5 net give the 10 of the receipt's second rate.
        linia(paragon,
              {{u"nazwa"_s, u"Chleb"_s},
               {u"vat_stawka"_s, u"8"_s},
               {u"ilosc"_s, money("2")},
               {u"cena_sprzedazy_n"_s, money("5")},
               {u"W_CENA_SPRZEDAZY_N"_s, money("10")}});
        // Written with the fixture's defaults, so the golden files depend on those as well.
        zakup();
    }
};

// A file that cannot be opened is a failure that does not stop the test; the empty array returned
// then is refused by the schema check of the caller, which does stop it.
QByteArray wzor(const char *nazwa)
{
    QFile f(TestDataPath(u"golden/"_s + QString::fromLatin1(nazwa)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nazwa;
    return f.readAll();
}

TEST_F(JpkGoldenTest, EachWriterWritesTheMonthAsWrittenByHand)
{
    const struct {
        RodzajPliku rodzaj;
        const char *plik;
    } cases[] = {
        {RodzajPliku::Vat, "JPK_VAT.xml"}, {RodzajPliku::V7M, "JPK_V7M.xml"}, {RodzajPliku::Fa, "JPK_FA.xml"}};
    ParametryJPK p = parametry();
    p.celZlozenia = 1;
    // Creation time and UTC offset (3600 seconds) are fixed, so the written bytes do not depend on
    // the clock or time zone of the machine.
    p.utworzono = QDateTime(QDate(2023, 4, 5), QTime(12, 0, 47), QTimeZone(3600));
    for (const auto &c : cases) {
        const QByteArray oczekiwany = wzor(c.plik);
        // The expected file has to satisfy the schema itself before it may serve as the measure
        // for the writer.
        ASSERT_TRUE(ValidByItsSchema(oczekiwany, c.rodzaj)) << c.plik;
        const QByteArray dane = plik(c.rodzaj, p);
        if (dane != oczekiwany) {
            // the first line that differs
            const QList<QByteArray> a = oczekiwany.split('\n'), b = dane.split('\n');
            for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
                if (a.value(i) != b.value(i)) {
                    // ADD_FAILURE does not end the test, so the remaining kinds are still
                    // compared. The break keeps one inserted line from reporting the shifted lines
                    // after it.
                    ADD_FAILURE() << c.plik << " line " << i + 1 << ": expected \"" << a.value(i).toStdString()
                                  << "\", written \"" << b.value(i).toStdString() << '"';
                    break;
                }
            }
        }
    }
}

} // namespace

} // namespace magazyn_jpk_test
