// The month's tax documents: which kinds, which dates, and corrections as differences against
// the state they corrected.

#include "JpkFixture.h"

#include "magazyn/jpk/JpkText.h"
#include "magazyn/jpk/MonthSelection.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using namespace magazyn::jpk;

namespace magazyn_jpk_test {

namespace {

using MonthSelectionTest = JpkTest;

QList<qint64> idsOf(const QList<DokumentMiesiaca> &dokumenty)
{
    QList<qint64> ids;
    for (const DokumentMiesiaca &d : dokumenty)
        ids.append(d.id);
    return ids;
}

// "stawka: netto/vat" of every rate, in order.
QStringList kwoty(const DokumentMiesiaca &d)
{
    QStringList w;
    for (const KwotyStawki &s : d.stawki)
        w.append(
            u"%1: %2/%3"_s.arg(s.stawka, QString::fromLatin1(kwota(s.netto)), QString::fromLatin1(kwota(s.vat))));
    return w;
}

TEST_F(MonthSelectionTest, ProFormaInvoicesAndDeliveryNotesAreNoTaxDocuments)
{
    const struct {
        const char *rodzaj;
        bool podatkowy;
    } cases[] = {{"FVS", true},  {"RUS", true},  {"PAS", true},  {"FPS", false},  {"WZS", false},
                 {"FVSK", true}, {"RUSK", true}, {"PASK", true}, {"FPSK", false}, {"WZSK", false}};
    const qint64 pierwotny = sprzedaz({{u"data_dokumentu"_s, QDate(2023, 2, 1)}});
    QList<qint64> oczekiwane;
    for (const auto &c : cases) {
        const qint64 id =
            sprzedaz({{u"rodzaj"_s, QString::fromLatin1(c.rodzaj)}, {u"korekta_do_dokumentu"_s, pierwotny}});
        if (c.podatkowy)
            oczekiwane.append(id);
    }
    EXPECT_EQ(idsOf(SprzedazMiesiaca(db(), 2023, 3)), oczekiwane);
}

TEST_F(MonthSelectionTest, DocumentsOfTheMonthByDateThenEntry)
{
    const qint64 ostatni = sprzedaz({{u"data_dokumentu"_s, QDateTime(QDate(2023, 3, 31), QTime(23, 59))}});
    sprzedaz({{u"data_dokumentu"_s, QDate(2023, 4, 1)}});
    sprzedaz({{u"data_dokumentu"_s, QDate(2023, 2, 28)}});
    const qint64 drugi = sprzedaz({{u"data_dokumentu"_s, QDate(2023, 3, 5)}});
    const qint64 pierwszy = sprzedaz({{u"data_dokumentu"_s, QDate(2023, 3, 1)}});
    const qint64 trzeci = sprzedaz({{u"data_dokumentu"_s, QDate(2023, 3, 5)}});
    EXPECT_EQ(idsOf(SprzedazMiesiaca(db(), 2023, 3)), (QList<qint64>{pierwszy, drugi, trzeci, ostatni}));
    const qint64 zakupMarca = zakup({{u"data_dokumentu"_s, QDate(2023, 3, 31)}});
    zakup({{u"data_dokumentu"_s, QDate(2023, 4, 1)}});
    EXPECT_EQ(idsOf(ZakupyMiesiaca(db(), 2023, 3)), QList<qint64>{zakupMarca});
}

TEST_F(MonthSelectionTest, ACorrectionIsItsDifferenceAgainstTheStateItCorrected)
{
    // a 23 % invoice of net 100 lowered to 80, then to 70; a receipt; a purchase; an invoice
    // of February corrected in March; a rate changed from 23 % to 8 %
    const qint64 faktura = sprzedaz();
    const qint64 k1 = sprzedaz({{u"rodzaj"_s, u"FVSK"_s},
                                {u"korekta_do_dokumentu"_s, faktura},
                                {u"netto1"_s, money("80")},
                                {u"vat1_w"_s, money("18.4")},
                                {u"brutto1"_s, money("98.4")},
                                {u"wartosc_netto"_s, money("80")},
                                {u"wartosc_vat"_s, money("18.4")},
                                {u"wartosc_brutto"_s, money("98.4")}});
    sprzedaz({{u"rodzaj"_s, u"FVSK"_s},
              {u"korekta_do_dokumentu"_s, k1},
              {u"netto1"_s, money("70")},
              {u"vat1_w"_s, money("16.1")},
              {u"brutto1"_s, money("86.1")},
              {u"wartosc_netto"_s, money("70")},
              {u"wartosc_vat"_s, money("16.1")},
              {u"wartosc_brutto"_s, money("86.1")}});
    const qint64 paragon = sprzedaz({{u"rodzaj"_s, u"PAS"_s}, {u"nr_rozszerzenie"_s, u"PA/1/2023"_s}});
    sprzedaz({{u"rodzaj"_s, u"PASK"_s},
              {u"korekta_do_dokumentu"_s, paragon},
              {u"netto1"_s, money("90")},
              {u"vat1_w"_s, money("20.7")},
              {u"wartosc_vat"_s, money("20.7")}});
    const qint64 luty =
        sprzedaz({{u"data_dokumentu"_s, QDate(2023, 2, 20)}, {u"nr_rozszerzenie"_s, u"FV/9/2023"_s}});
    sprzedaz({{u"rodzaj"_s, u"FVSK"_s},
              {u"korekta_do_dokumentu"_s, luty},
              {u"netto1"_s, money("0")},
              {u"vat1_w"_s, money("0")},
              {u"brutto1"_s, money("0")},
              {u"vat2"_s, u"8"_s},
              {u"netto2"_s, money("100")},
              {u"vat2_w"_s, money("8")},
              {u"brutto2"_s, money("108")},
              {u"wartosc_vat"_s, money("8")}});
    const QList<DokumentMiesiaca> s = SprzedazMiesiaca(db(), 2023, 3);
    ASSERT_EQ(s.size(), 6); // February's invoice stays in February
    const struct {
        QStringList kwoty;
        const char *vat;
        qint64 korygowany;
    } oczekiwane[] = {
        {{u"23: 100/23"_s}, "23", 0},           {{u"23: -20/-4.6"_s}, "-4.6", faktura},
        {{u"23: -10/-2.3"_s}, "-2.3", k1},      {{u"23: 100/23"_s}, "23", 0},
        {{u"23: -10/-2.3"_s}, "-2.3", paragon}, {{u"8: 100/8"_s, u"23: -100/-23"_s}, "-15", luty},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(kwoty(s[i]), oczekiwane[i].kwoty) << i;
        EXPECT_EQ(kwota(s[i].wartoscVat), QByteArray(oczekiwane[i].vat)) << i;
        EXPECT_EQ(s[i].korekta() ? s[i].korygowany->id : 0, oczekiwane[i].korygowany) << i;
    }
    EXPECT_EQ(s[5].korygowany->nrRozszerzenie, u"FV/9/2023"_s);
    EXPECT_EQ(s[5].korygowany->dataDokumentu, QDate(2023, 2, 20));

    const qint64 fvz = zakup({{u"data_dokumentu"_s, QDate(2023, 2, 10)}});
    zakup({{u"rodzaj"_s, u"FVZK"_s},
           {u"korekta_do_dokumentu"_s, fvz},
           {u"netto1"_s, money("150")},
           {u"vat1_w"_s, money("34.5")},
           {u"wartosc_vat"_s, money("34.5")}});
    const QList<DokumentMiesiaca> z = ZakupyMiesiaca(db(), 2023, 3);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(kwoty(z[0]), QStringList{u"23: -50/-11.5"_s});
    EXPECT_EQ(kwota(z[0].wartoscVat), QByteArray("-11.5"));
}

TEST_F(MonthSelectionTest, ACorrectionWhoseCorrectedDocumentCannotBeReadStopsTheSelection)
{
    const struct {
        QVariant link;
        const char *przyczyna;
    } cases[] = {{QVariant(), "korekta nie wskazuje żadnego dokumentu"},
                 {0, "korekta nie wskazuje żadnego dokumentu"},
                 {9999, "nie ma dokumentu o identyfikatorze 9999"}};
    for (const auto &c : cases) {
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        sprzedaz({{u"rodzaj"_s, u"FVSK"_s},
                  {u"nr_rozszerzenie"_s, u"FK/1/2023"_s},
                  {u"data_dokumentu"_s, QDate(2023, 3, 10)},
                  {u"korekta_do_dokumentu"_s, c.link}});
        try {
            SprzedazMiesiaca(db(), 2023, 3);
            ADD_FAILURE() << "no refusal for " << c.przyczyna;
        } catch (const BladJPK &e) {
            EXPECT_TRUE(e.text().contains(u"FVSK FK/1/2023 z dnia 10-03-2023"_s)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.przyczyna))) << e.text().toStdString();
        }
    }
}

} // namespace

} // namespace magazyn_jpk_test
