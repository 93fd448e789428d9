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

// Keeps order and repeats, so a document that the selection splits into two rows shows its id
// twice.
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
    // The amounts pass through kwota, which drops trailing zeros: 4.60 appears as 4.6 in the
    // expected texts.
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
    // The corrected invoice lies in February, so it is not among the March results. The correction
    // kinds need the link, because a correction without one stops the selection.
    const qint64 pierwotny = sprzedaz({{u"data_dokumentu"_s, QDate(2023, 2, 1)}});
    QList<qint64> oczekiwane;
    for (const auto &c : cases) {
        const qint64 id =
            sprzedaz({{u"rodzaj"_s, QString::fromLatin1(c.rodzaj)}, {u"korekta_do_dokumentu"_s, pierwotny}});
        if (c.podatkowy)
            oczekiwane.append(id);
    }
    // The documents share the fixture's date, so the expected order is simply that of entry.
    EXPECT_EQ(idsOf(SprzedazMiesiaca(db(), 2023, 3)), oczekiwane);
}

TEST_F(MonthSelectionTest, DocumentsOfTheMonthByDateThenEntry)
{
    // The time of 23:59 checks the end of the month: a comparison with 31 March at midnight would
    // lose this document.
    const qint64 ostatni = sprzedaz({{u"data_dokumentu"_s, QDateTime(QDate(2023, 3, 31), QTime(23, 59))}});
    // One day outside the month on either side; both have to stay out. The documents are entered
    // out of date order, so that sorting by entry alone would fail, while the two of 5 March must
    // keep their order of entry.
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

// Every correction below stores the full new state, and the selection subtracts from it, rate by
// rate, the state of the document it links to.
TEST_F(MonthSelectionTest, ACorrectionIsItsDifferenceAgainstTheStateItCorrected)
{
    // a 23 % invoice of net 100 lowered to 80, then to 70; a receipt; a purchase; an invoice
    // of February corrected in March; a rate changed from 23 % to 8 %
    const qint64 faktura = sprzedaz();
    // Expected difference: 80 - 100 = -20 net and 18.40 - 23 = -4.60 VAT.
    const qint64 k1 = sprzedaz({{u"rodzaj"_s, u"FVSK"_s},
                                {u"korekta_do_dokumentu"_s, faktura},
                                {u"netto1"_s, money("80")},
                                {u"vat1_w"_s, money("18.4")},
                                {u"brutto1"_s, money("98.4")},
                                {u"wartosc_netto"_s, money("80")},
                                {u"wartosc_vat"_s, money("18.4")},
                                {u"wartosc_brutto"_s, money("98.4")}});
    // Linked to the first correction and not to the invoice, so the difference is 70 - 80 = -10
    // and 16.10 - 18.40 = -2.30. Measured against the invoice it would be -30, and the first 20
    // would count twice.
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
    // The rate moves from the first slot to the second: 23 % falls from 100/23 to nothing and 8 %
    // rises from nothing to 100/8. The row therefore needs both rates, and its VAT total is 8 - 23
    // = -15.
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
        // The corrected document is read only for a correction; 0 stands for a row without one.
        EXPECT_EQ(s[i].korekta() ? s[i].korygowany->id : 0, oczekiwane[i].korygowany) << i;
    }
    // Number and date of the corrected document come with the row even though that document lies
    // outside the month.
    EXPECT_EQ(s[5].korygowany->nrRozszerzenie, u"FV/9/2023"_s);
    EXPECT_EQ(s[5].korygowany->dataDokumentu, QDate(2023, 2, 20));

    // Purchases follow the same rule. The invoice stays in February, and the correction gives 150
    // - 200 = -50 net and 34.50 - 46 = -11.50 VAT.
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

// A null link and a link of 0 both count as no link, while 9999 is an id that no document has. The
// selection throws instead of leaving the correction out or taking its full amounts as a
// difference.
TEST_F(MonthSelectionTest, ACorrectionWhoseCorrectedDocumentCannotBeReadStopsTheSelection)
{
    const struct {
        QVariant link;
        const char *przyczyna;
    } cases[] = {{QVariant(), "korekta nie wskazuje żadnego dokumentu"},
                 {0, "korekta nie wskazuje żadnego dokumentu"},
                 {9999, "nie ma dokumentu o identyfikatorze 9999"}};
    for (const auto &c : cases) {
        // Each case starts without sales documents, since the bad correction of the case before
        // would stop the selection with its own message.
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        sprzedaz({{u"rodzaj"_s, u"FVSK"_s},
                  {u"nr_rozszerzenie"_s, u"FK/1/2023"_s},
                  {u"data_dokumentu"_s, QDate(2023, 3, 10)},
                  {u"korekta_do_dokumentu"_s, c.link}});
        try {
            SprzedazMiesiaca(db(), 2023, 3);
            ADD_FAILURE() << "no refusal for " << c.przyczyna;
        } catch (const BladJPK &e) {
            // The message must let the user find the document, so it has to hold kind, number and
            // date as well as the cause.
            EXPECT_TRUE(e.text().contains(u"FVSK FK/1/2023 z dnia 10-03-2023"_s)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.przyczyna))) << e.text().toStdString();
        }
    }
}

// A collective of a receipt, a delivery note and a line of its own: by its tax point the part
// repeating the receipt is a row marked FP and the rest a row taxed with it, the receipt its own
// row marked RO; by the date of issue (the invoice file) it is one row with its own amounts.
TEST_F(MonthSelectionTest, ACollectiveIsItsReceiptsPartMarkedFpAndItsOwnPart)
{
    // Builds a document from its 23 % and 8 % amounts and sums the gross of each rate from them,
    // so that net, VAT and gross cannot disagree.
    const auto dokument = [&](const char *rodzaj, const char *numer, const char *netto23, const char *vat23,
                              const char *netto8 = "0", const char *vat8 = "0") {
        return sprzedaz({{u"rodzaj"_s, QString::fromLatin1(rodzaj)},
                         {u"nr_rozszerzenie"_s, QString::fromLatin1(numer)},
                         {u"netto1"_s, money(netto23)},
                         {u"vat1_w"_s, money(vat23)},
                         {u"brutto1"_s, QVariant::fromValue(cur(netto23) + cur(vat23))},
                         {u"vat2"_s, u"8"_s},
                         {u"netto2"_s, money(netto8)},
                         {u"vat2_w"_s, money(vat8)},
                         {u"brutto2"_s, QVariant::fromValue(cur(netto8) + cur(vat8))}});
    };
    const qint64 pas = dokument("PAS", "1/2023", "20.00", "4.60", "10.00", "0.80");
    const qint64 wz = dokument("WZS", "1/2023", "100.00", "23.00");
    // At 23 % the net is 20 of the receipt, 100 of the delivery note and 30 of its own, the VAT
    // 4.60 + 23 + 6.90 = 34.50. The 8 % part comes from the receipt alone.
    const qint64 fvs = dokument("FVS", "2/2023", "150.00", "34.50", "10.00", "0.80"); // 30,00 / 6,90 added
    // Called after all three documents exist, because it links them by id.
    zbiorczy(fvs, {pas, wz}, true);

    const QList<DokumentMiesiaca> s = SprzedazMiesiaca(db(), 2023, 3);
    // The collective appears twice, once for each of its parts. The delivery note has no row, as
    // it is not a tax document.
    ASSERT_EQ(idsOf(s), (QList<qint64>{pas, fvs, fvs}));
    EXPECT_EQ(s[0].oznaczenie, u"RO"_s);
    EXPECT_EQ(kwoty(s[0]), (QStringList{u"23: 20/4.6"_s, u"8: 10/0.8"_s}));
    EXPECT_EQ(s[1].oznaczenie, u"FP"_s);
    // The amounts of this row already stand in the receipt's own row, so adding it to the totals
    // would count them twice.
    EXPECT_FALSE(s[1].wSumach());
    EXPECT_EQ(kwoty(s[1]), (QStringList{u"23: 20/4.6"_s, u"8: 10/0.8"_s}));
    EXPECT_EQ(s[1].wartoscVat, cur("5.40"));
    EXPECT_EQ(s[2].oznaczenie, QString());
    EXPECT_TRUE(s[2].wSumach());
    // What remains after the receipt: 150 - 20 = 130 and 34.50 - 4.60 = 29.90. The 8 % rate comes
    // down to zero and is left out of the row.
    EXPECT_EQ(kwoty(s[2]), QStringList{u"23: 130/29.9"_s});
    EXPECT_EQ(s[2].wartoscBrutto, cur("159.90"));

    const QList<DokumentMiesiaca> wystawione = SprzedazMiesiaca(db(), 2023, 3, DataMiesiaca::Wystawienia);
    ASSERT_EQ(idsOf(wystawione), (QList<qint64>{pas, fvs}));
    EXPECT_EQ(wystawione[1].oznaczenie, u"FP"_s);
    EXPECT_EQ(kwoty(wystawione[1]), (QStringList{u"23: 150/34.5"_s, u"8: 10/0.8"_s}));
}

// The marks the files write come with the row: the procedure, related parties and the margin kind.
TEST_F(MonthSelectionTest, EveryRowCarriesItsProcedureMarks)
{
    // The marks are expected in a fixed order: procedure, TP, margin kind. Procedure 0 gives no
    // mark, and margin kinds 2 and 4 share MR_UZ.
    const struct {
        int procedura;
        bool tp;
        int marza; // TYPMARZY, -1 no margin invoice
        QStringList znaczniki;
    } cases[] = {{0, false, -1, {}},
                 {1, true, -1, {u"WSTO_EE"_s, u"TP"_s}},
                 {0, false, 1, {u"MR_T"_s}},
                 {0, true, 2, {u"TP"_s, u"MR_UZ"_s}},
                 {4, false, 4, {u"TT_D"_s, u"MR_UZ"_s}}};
    for (const auto &c : cases) {
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        // A marza of -1 is stored as vat_marza 0 with typmarzy 0, so the flag and not the kind
        // says whether it is a margin invoice.
        const qint64 id = sprzedaz({{u"procedury"_s, c.procedura},
                                    {u"tp"_s, c.tp ? 1 : 0},
                                    {u"vat_marza"_s, c.marza >= 0 ? 1 : 0},
                                    {u"typmarzy"_s, std::max(c.marza, 0)}});
        linia(id);
        const QList<DokumentMiesiaca> s = SprzedazMiesiaca(db(), 2023, 3);
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].znaczniki, c.znaczniki) << c.procedura << " " << c.marza;
    }
}

} // namespace

} // namespace magazyn_jpk_test
