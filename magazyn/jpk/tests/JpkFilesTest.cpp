// The three files of a month: K_ fields by rate, control sums, corrections, GTU markers,
// numbers, texts, empty months and every refusal. Each file written is checked against its
// published schema.

#include "JpkFixture.h"

#include "magazyn/jpk/JpkText.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <functional>

using namespace Qt::StringLiterals;
using namespace magazyn::jpk;

namespace magazyn_jpk_test {

namespace {

using JpkFilesTest = JpkTest;

// Lines of `linie` from the one equal to `od` to the next equal to `do_`, both included.
QStringList blok(const QStringList &linie, const QString &od, const QString &do_, int ktory = 0)
{
    // Starting at -1 lets the first search begin at index 0, and each further round goes on just
    // past the last match. `ktory` therefore counts from 0: with 1 the loop runs twice and stops
    // at the second block.
    qsizetype i = -1;
    for (int n = 0; n <= ktory; ++n)
        i = linie.indexOf(od, i + 1);
    if (i < 0)
        return {};
    // The closing line is searched from the opening one, so an earlier block's end is not taken.
    // With the opening at 10 and the end at 14 the length is 14 - 10 + 1 = 5, both lines included.
    return linie.mid(i, linie.indexOf(do_, i) - i + 1);
}

// The GTU markers of the sales row `wiersz` of a file's lines.
QStringList znacznikiGtu(const QStringList &l, int wiersz)
{
    // Rows are counted from 0 in the order of the file. The lines are kept whole and in file
    // order, so a comparison covers the codes, their values, their order and repeats.
    QStringList z;
    for (const QString &x : blok(l, u"<SprzedazWiersz>"_s, u"</SprzedazWiersz>"_s, wiersz))
        if (x.startsWith(u"<GTU_"_s))
            z.append(x);
    return z;
}

TEST_F(JpkFilesTest, PeriodLinesFollowTheChosenYearAndMonth)
{
    // The last day is what can go wrong: February of a common and of a leap year, December, where
    // the next month falls in another year, and a month of 30 days.
    const struct {
        int rok, miesiac;
        const char *od, *do_;
    } cases[] = {{2023, 2, "2023-02-01", "2023-02-28"},
                 {2024, 2, "2024-02-01", "2024-02-29"},
                 {2022, 12, "2022-12-01", "2022-12-31"},
                 {2024, 11, "2024-11-01", "2024-11-30"}};
    for (const auto &c : cases) {
        // JPK_FA refuses a month without invoices, so each case stores one. The sales of earlier
        // cases stay in the database and do no harm, as each case has a month of its own.
        linia(sprzedaz({{u"data_dokumentu"_s, QDate(c.rok, c.miesiac, 3)}}));
        for (RodzajPliku r : {RodzajPliku::Vat, RodzajPliku::Fa}) {
            const QStringList l = linie(plik(r, parametry(c.rok, c.miesiac)));
            EXPECT_EQ(wartosci(l, u"DataOd"_s), QStringList{QString::fromLatin1(c.od)});
            EXPECT_EQ(wartosci(l, u"DataDo"_s), QStringList{QString::fromLatin1(c.do_)});
        }
        // JPK_V7M has no period dates. It gives the year and the month apart, the month without a
        // leading zero: February is 2.
        const QStringList v7m = linie(plik(RodzajPliku::V7M, parametry(c.rok, c.miesiac)));
        EXPECT_EQ(wartosci(v7m, u"Rok"_s), QStringList{QString::number(c.rok)});
        EXPECT_EQ(wartosci(v7m, u"Miesiac"_s), QStringList{QString::number(c.miesiac)});
    }
}

// Two files written 17 minutes apart state their own moments; a file written now states the clock's
// moment with its offset from UTC.
TEST_F(JpkFilesTest, AFileStatesTheMomentItWasWritten)
{
    linia(sprzedaz());
    // The offset is fixed at one hour, so the text expected does not depend on the time zone of
    // the machine. The 47 seconds show that the time is not cut to minutes.
    const QDateTime poludnie(QDate(2023, 4, 5), QTime(12, 0, 47), QTimeZone(3600));
    const struct {
        QDateTime chwila;
        const char *zapis;
    } cases[] = {{poludnie, "2023-04-05T12:00:47+01:00"},
                 {poludnie.addSecs(17 * 60), "2023-04-05T12:17:47+01:00"},
                 {QDateTime(QDate(2023, 7, 1), QTime(8, 5, 9), QTimeZone(7200)),
                  "2023-07-01T08:05:09+02:00"}};
    for (RodzajPliku r : {RodzajPliku::Vat, RodzajPliku::V7M, RodzajPliku::Fa}) {
        for (const auto &c : cases) {
            magazyn::jpk::ParametryJPK p = parametry();
            // A moment set in the parameters is written with its own offset. Left unset, as in the
            // call further down, the clock is used.
            p.utworzono = c.chwila;
            EXPECT_EQ(wartosci(linie(plik(r, p)), u"DataWytworzeniaJPK"_s), QStringList{QString::fromLatin1(c.zapis)});
        }
        // The file states whole seconds while the clock has milliseconds: a file made at
        // 12:00:00.900 says 12:00:00, which would lie before the moment taken here without the
        // second of margin. The margin after the call leaves the same room on the other side.
        const QDateTime przed = QDateTime::currentDateTime().addSecs(-1);
        const QStringList teraz = wartosci(linie(plik(r)), u"DataWytworzeniaJPK"_s);
        const QDateTime po = QDateTime::currentDateTime().addSecs(1);
        ASSERT_EQ(teraz.size(), 1);
        // The text is parsed with its offset, so the comparisons below are between moments and not
        // between local times.
        const QDateTime zapisana = QDateTime::fromString(teraz.first(), Qt::ISODate);
        EXPECT_TRUE(zapisana.isValid()) << teraz.first().toStdString();
        EXPECT_GE(zapisana, przed) << teraz.first().toStdString();
        EXPECT_LE(zapisana, po) << teraz.first().toStdString();
    }
}

TEST_F(JpkFilesTest, SalesAmountsGoToTheKFieldsOfTheirRate)
{
    // every rate slot of one document, and a VAT total that the control sum must not read
    sprzedaz({{u"vat1"_s, u"23"_s},
              {u"netto1"_s, money("100")},
              {u"vat1_w"_s, money("23")},
              {u"vat2"_s, u"8"_s},
              {u"netto2"_s, money("50")},
              {u"vat2_w"_s, money("4")},
              {u"vat3"_s, u"5"_s},
              {u"netto3"_s, money("20")},
              {u"vat3_w"_s, money("1")},
              {u"vat5"_s, u"0"_s},
              {u"netto5"_s, money("10")},
              {u"vat6"_s, u"zw"_s},
              {u"netto6"_s, money("7")},
              {u"brutto6"_s, money("7")},
              {u"wartosc_vat"_s, money("99")}});
    // The second sale has nothing but 3 at "np". None of the fields checked may take it, above all
    // not K_10, which holds the exempt "zw" of the first sale.
    sprzedaz({{u"vat1"_s, u"0"_s},
              {u"netto1"_s, money("0")},
              {u"vat1_w"_s, money("0")},
              {u"brutto1"_s, money("0")},
              {u"vat6"_s, u"np"_s},
              {u"netto6"_s, money("3")},
              {u"brutto6"_s, money("3")}});
    // Each rate with VAT has a pair of fields, net and tax: 5 % in K_15 and K_16, 8 % in K_17 and
    // K_18, 23 % in K_19 and K_20. The 0 % and exempt sales have a net field alone.
    const struct {
        const char *pole;
        QStringList wiersze; // the field in rows 1 and 2
    } cases[] = {{"K_10", {u"7"_s, u"0"_s}},   {"K_13", {u"10"_s, u"0"_s}}, {"K_15", {u"20"_s, u"0"_s}},
                 {"K_16", {u"1"_s, u"0"_s}},   {"K_17", {u"50"_s, u"0"_s}}, {"K_18", {u"4"_s, u"0"_s}},
                 {"K_19", {u"100"_s, u"0"_s}}, {"K_20", {u"23"_s, u"0"_s}}};
    for (RodzajPliku r : {RodzajPliku::Vat, RodzajPliku::V7M}) {
        const QStringList l = linie(plik(r));
        for (const auto &c : cases)
            EXPECT_EQ(wartosci(l, QString::fromLatin1(c.pole)), c.wiersze) << c.pole;
        EXPECT_EQ(wartosci(l, u"LiczbaWierszySprzedazy"_s), QStringList{u"2"_s});
        // 23 + 4 + 1 = 28 from the first sale and nothing from the second. Reading the stored
        // total would give 99.
        EXPECT_EQ(wartosci(l, u"PodatekNalezny"_s), QStringList{u"28"_s});
        // JPK_VAT spells zero in two ways: the fields of the rates above write 0, while K_14 and
        // K_39 write 0.00. The comparison is of texts, so the spelling counts.
        if (r == RodzajPliku::Vat) {
            EXPECT_EQ(wartosci(l, u"K_14"_s), (QStringList{u"0.00"_s, u"0.00"_s}));
            EXPECT_EQ(wartosci(l, u"K_39"_s), (QStringList{u"0.00"_s, u"0.00"_s}));
        }
    }
}

TEST_F(JpkFilesTest, AmountsAreRoundedOnceAndTheControlSumAddsTheWrittenFields)
{
    // Halves are rounded up to the next grosz, 283.935 to 283.94 and 0.005 to 0.01, and trailing
    // zeros are dropped, 1234.50 to 1234.5. The last pair is there twice on purpose: rounded one
    // by one the two give 0.02, added first they give 0.01.
    const struct {
        const char *netto, *vat, *k19, *k20;
    } cases[] = {{"1234.50", "283.935", "1234.5", "283.94"},
                 {"100.00", "23.00", "100", "23"},
                 {"0", "0", "0", "0"},
                 {"-12.30", "-2.829", "-12.3", "-2.83"},
                 {"0.005", "0.005", "0.01", "0.01"},
                 {"0.005", "0.005", "0.01", "0.01"}};
    QStringList k19, k20;
    for (const auto &c : cases) {
        // Every case adds a sale to the same month, so the rows come out in the order of the cases
        // and the two lists can be compared whole.
        sprzedaz({{u"netto1"_s, money(c.netto)}, {u"vat1_w"_s, money(c.vat)}});
        k19.append(QString::fromLatin1(c.k19));
        k20.append(QString::fromLatin1(c.k20));
    }
    for (RodzajPliku r : {RodzajPliku::Vat, RodzajPliku::V7M}) {
        const QStringList l = linie(plik(r));
        EXPECT_EQ(wartosci(l, u"K_19"_s), k19);
        // The expected sum is that of the rounded fields. The exact sum, rounded at the end, would
        // be 304.12, a grosz less than what a reader adding up the rows gets.
        EXPECT_EQ(wartosci(l, u"K_20"_s), k20);
        // 283.94 + 23 + 0 - 2.83 + 0.01 + 0.01: the written fields, not their exact sum 304.116
        EXPECT_EQ(wartosci(l, u"PodatekNalezny"_s), QStringList{u"304.13"_s});
    }
}

TEST_F(JpkFilesTest, AnExportDocumentIsReportedInZlotyAtItsOwnRate)
{
    // 0 % sales of net 100: domestic, abroad in a currency of 430 zl per 100 units, and abroad
    // saved before documents kept their rate (0), which stands as it is
    const struct {
        // The first case has a rate of 430 on a domestic sale, where it must not be applied: the
        // file keeps 100. On the export the same rate gives 100 * 430 / 100 = 430. A rate of 0
        // must not multiply the amount away, so 100 stays 100.
        int eksport;
        const char *kurs;
        const char *wZlotych;
    } cases[] = {{0, "430", "100"}, {1, "430", "430"}, {1, "0", "100"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kurs) + " " + std::to_string(c.eksport));
        // The expected lists hold one value each, so the sale of the case before must be gone.
        odNowa();
        const qint64 fv = sprzedaz({{u"vat1"_s, u"0"_s},
                                    {u"vat1_w"_s, money("0")},
                                    {u"brutto1"_s, money("100")},
                                    {u"wartosc_vat"_s, money("0")},
                                    {u"wartosc_brutto"_s, money("100")},
                                    {u"eksport"_s, c.eksport},
                                    {u"rodzaj_eksportu"_s, 0},
                                    {u"kurs"_s, money(c.kurs)}});
        // The line is stored in the document's currency, like the amounts by rate, and has to be
        // turned into zloty at the same rate, or the invoice and its lines would disagree.
        linia(fv, {{u"vat_stawka"_s, u"0"_s},
                   {u"W_CENA_SPRZEDAZY_N"_s, money("100")},
                   {u"W_CENA_SPRZEDAZY_B"_s, money("100")}});
        const QStringList w{QString::fromLatin1(c.wZlotych)};
        // The kind of export stored above is 0, an export of goods, so its amount goes to K_22;
        // the domestic sale goes to K_13.
        for (RodzajPliku r : {RodzajPliku::Vat, RodzajPliku::V7M})
            EXPECT_EQ(wartosci(linie(plik(r)), c.eksport ? u"K_22"_s : u"K_13"_s), w);
        // P_15 is the invoice's gross, P_11 the line's net and WartoscWierszyFaktur the sum of the
        // lines. With no VAT all three are the same amount.
        const QStringList fa = linie(plik(RodzajPliku::Fa));
        EXPECT_EQ(wartosci(fa, u"P_15"_s), w);
        EXPECT_EQ(wartosci(fa, u"P_11"_s), w);
        EXPECT_EQ(wartosci(fa, u"WartoscWierszyFaktur"_s), w);
    }
}

// An invoice in euro at 431,17: its total by rate is turned into zloty once (6,96 EUR, 30,01 zl)
// and its lines add up to it (three of 2,32 EUR, 10,00 zl each by themselves), in the invoice
// and in the corrected state a correction lists.
TEST_F(JpkFilesTest, TheLinesOfACurrencyInvoiceAddUpToItsTotalInZloty)
{
    // The rate is for 100 units: 6.96 * 431.17 / 100 = 30.0094, so 30.01, while 2.32 alone gives
    // 10.0031, so 10.00. Three lines turned one by one make 30.00, a grosz short of the total.
    const platform::db::FieldValues euro{{u"vat1"_s, u"0"_s},       {u"netto1"_s, money("6.96")},
                                         {u"vat1_w"_s, money("0")}, {u"brutto1"_s, money("6.96")},
                                         {u"wartosc_netto"_s, money("6.96")}, {u"wartosc_vat"_s, money("0")},
                                         {u"wartosc_brutto"_s, money("6.96")}, {u"eksport"_s, 1},
                                         {u"rodzaj_eksportu"_s, 0}, {u"kurs"_s, money("431.17")}};
    const qint64 fv = sprzedaz(euro);
    for (int i = 0; i < 3; ++i)
        linia(fv, {{u"vat_stawka"_s, u"0"_s},
                   {u"W_CENA_SPRZEDAZY_N"_s, money("2.32")},
                   {u"W_CENA_SPRZEDAZY_B"_s, money("2.32")}});
    platform::db::FieldValues korekta = euro;
    // The correction keeps the currency, the rate and the export marks of the invoice and has its
    // own amounts in place of the invoice's. They are the whole state after it, 2.32, not the
    // difference of -4.64.
    korekta += platform::db::FieldValues{{u"rodzaj"_s, u"FVSK"_s}, {u"nr_rozszerzenie"_s, u"FK/1/2023"_s},
                                         {u"korekta_do_dokumentu"_s, fv}, {u"netto1"_s, money("2.32")},
                                         {u"brutto1"_s, money("2.32")}, {u"wartosc_netto"_s, money("2.32")},
                                         {u"wartosc_brutto"_s, money("2.32")}};
    linia(sprzedaz(korekta), {{u"vat_stawka"_s, u"0"_s},
                              {u"W_CENA_SPRZEDAZY_N"_s, money("2.32")},
                              {u"W_CENA_SPRZEDAZY_B"_s, money("2.32")}});
    const QStringList fa = linie(plik(RodzajPliku::Fa));
    // The correction is the difference of the two zloty amounts, 10.00 - 30.01 = -20.01. Turning
    // the difference of 4.64 into zloty would give the same here, but it is the rounded totals
    // that the lines have to meet.
    EXPECT_EQ(wartosci(fa, u"P_13_6"_s), (QStringList{u"30.01"_s, u"-20.01"_s}));
    // the invoice's lines, then the correction's: the state before with its signs turned, the state after
    EXPECT_EQ(wartosci(fa, u"P_11"_s),
              (QStringList{u"10"_s, u"10"_s, u"10.01"_s, u"-10"_s, u"-10"_s, u"-10.01"_s, u"10"_s}));
    // The missing grosz goes to the last line of the state, 10.01, with the same split when that
    // state is listed again with its signs turned. The two then cancel, and what remains is the 10
    // of the state after the correction.
    EXPECT_EQ(wartosci(fa, u"WartoscWierszyFaktur"_s), QStringList{u"10"_s});
}

// A 0 % sale goes to the field of its kind, as the VAT register tells them apart: domestic to
// K_13, an export of goods to K_22, an intra-Community supply to K_21 (a triangular transaction
// with it, as the register counts it); a correction's difference goes where its document goes.
TEST_F(JpkFilesTest, ZeroRateSalesGoToTheFieldOfTheirKind)
{
    // `eksport` tells a foreign sale from a domestic one, and `rodzaj` then tells its kind. Kind 0
    // stands both in the domestic and in the export case, so the kind alone does not decide the
    // field.
    const struct {
        const char *name;
        int eksport, rodzaj;
        const char *pole; // where the document's 0 % goes
    } cases[] = {{"domestic", 0, 0, "K_13"},
                 {"export", 1, 0, "K_22"},
                 {"intra-Community", 1, 1, "K_21"},
                 {"triangular", 1, 2, "K_21"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        odNowa();
        // Stores a sale with the whole of its amount at 0 %, so that net and gross are equal and
        // the tax is zero. The rate of 100 for 100 units leaves the amounts as they are, and the
        // caller adds the fields that tell the invoice from its correction.
        const auto zero = [&](const char *netto, platform::db::FieldValues v) {
            v += platform::db::FieldValues{{u"vat1"_s, u"0"_s},
                                           {u"netto1"_s, money(netto)},
                                           {u"vat1_w"_s, money("0")},
                                           {u"brutto1"_s, money(netto)},
                                           {u"wartosc_netto"_s, money(netto)},
                                           {u"wartosc_vat"_s, money("0")},
                                           {u"wartosc_brutto"_s, money(netto)},
                                           {u"eksport"_s, c.eksport},
                                           {u"rodzaj_eksportu"_s, c.rodzaj},
                                           {u"kurs"_s, money("100")}};
            return sprzedaz(v);
        };
        // an invoice of 100 and its correction to 60
        const qint64 fv = zero("100", {{u"nr_rozszerzenie"_s, u"FV/1/2023"_s}});
        // The correction stores 60, the state after it, and is reported as 60 - 100 = -40. It has
        // the same export fields as the invoice, so both rows must use the same field.
        zero("60", {{u"rodzaj"_s, u"FVSK"_s}, {u"nr_rozszerzenie"_s, u"FK/1/2023"_s}, {u"korekta_do_dokumentu"_s, fv}});
        const QStringList kwoty{u"100"_s, u"-40"_s};
        // JPK_VAT (3) writes every field, JPK_V7M K_21 and K_22 only in the rows that have them
        const QStringList vat = linie(plik(RodzajPliku::Vat));
        const QStringList v7m = linie(plik(RodzajPliku::V7M));
        for (const char *pole : {"K_13", "K_21", "K_22"}) {
            const QString p = QString::fromLatin1(pole);
            const bool tu = p == QString::fromLatin1(c.pole);
            // A field that is not the document's has to show nothing, and nothing is spelled by
            // field and file: K_13 as 0 in both files, K_21 and K_22 as 0.00 in JPK_VAT and as no
            // line at all in JPK_V7M.
            const QStringList zeraVat = p == u"K_13"_s ? QStringList{u"0"_s, u"0"_s} : QStringList{u"0.00"_s, u"0.00"_s};
            const QStringList zeraV7m = p == u"K_13"_s ? QStringList{u"0"_s, u"0"_s} : QStringList();
            EXPECT_EQ(wartosci(vat, p), tu ? kwoty : zeraVat) << pole;
            EXPECT_EQ(wartosci(v7m, p), tu ? kwoty : zeraV7m) << pole;
        }
        // The amounts at 0 % bring no tax, whichever field holds them.
        EXPECT_EQ(wartosci(v7m, u"PodatekNalezny"_s), QStringList{u"0"_s});
    }
}

TEST_F(JpkFilesTest, PurchasesReportEveryTaxedRate)
{
    // The rates stand in unusual slots, "zw" in the third and 5 in the fourth, so the text of the
    // rate has to decide and not the position. The stored VAT total of 60 differs from the sum by
    // rate and must not be used.
    zakup({{u"vat1"_s, u"23"_s},
           {u"netto1"_s, money("200")},
           {u"vat1_w"_s, money("46")},
           {u"vat2"_s, u"8"_s},
           {u"netto2"_s, money("100")},
           {u"vat2_w"_s, money("8")},
           {u"vat3"_s, u"zw"_s},
           {u"netto3"_s, money("50")},
           {u"vat3_w"_s, money("0")},
           {u"vat4"_s, u"5"_s},
           {u"netto4"_s, money("20")},
           {u"vat4_w"_s, money("1")},
           {u"vat5"_s, u"22"_s},
           {u"netto5"_s, money("10")},
           {u"vat5_w"_s, money("2.2")},
           {u"wartosc_vat"_s, money("60")}});
    // Net and tax are rounded apart: 0.004 becomes 0 while 0.005 becomes 0.01, so a row may have
    // tax with no net amount.
    zakup({{u"netto1"_s, money("0.004")}, {u"vat1_w"_s, money("0.005")}});
    const QStringList vat = linie(plik(RodzajPliku::Vat));
    // 200 + 100 + 20 + 10 = 330: the rates with VAT are added into one field, the old 22 % among
    // them, and the exempt 50 is left out.
    EXPECT_EQ(wartosci(vat, u"K_45"_s), (QStringList{u"330"_s, u"0"_s}));
    EXPECT_EQ(wartosci(vat, u"K_46"_s), (QStringList{u"57.2"_s, u"0.01"_s}));
    // 57.2 + 0.01 = 57.21, where 57.2 is 46 + 8 + 1 + 2.2. As with sales, the written fields are
    // added.
    EXPECT_EQ(wartosci(vat, u"PodatekNaliczony"_s), QStringList{u"57.21"_s});
    EXPECT_EQ(wartosci(vat, u"AdresDostawcy"_s),
              (QStringList{u"Krótka 2, 30-001, Kraków"_s, u"Krótka 2, 30-001, Kraków"_s}));
    const QStringList v7m = linie(plik(RodzajPliku::V7M));
    // The same purchases go to K_42 and K_43 in JPK_V7M, where JPK_VAT has K_45 and K_46.
    EXPECT_EQ(wartosci(v7m, u"K_42"_s), (QStringList{u"330"_s, u"0"_s}));
    EXPECT_EQ(wartosci(v7m, u"K_43"_s), (QStringList{u"57.2"_s, u"0.01"_s}));
    EXPECT_EQ(wartosci(v7m, u"PodatekNaliczony"_s), QStringList{u"57.21"_s});
}

TEST_F(JpkFilesTest, CorrectionsAreWrittenAsTheirDifference)
{
    // The invoice is dated in February, so the files of March hold its correction alone and every
    // expected list has a single row. The corrected state has to be read from outside the month.
    const qint64 faktura =
        sprzedaz({{u"data_dokumentu"_s, QDate(2023, 2, 20)}, {u"nr_rozszerzenie"_s, u"FV/9/2023"_s}});
    linia(faktura,
          {{u"nazwa"_s, u"Płyta"_s},
           {u"ilosc"_s, money("2")},
           {u"cena_sprzedazy_n"_s, money("50")},
           {u"W_CENA_SPRZEDAZY_N"_s, money("100")}});
    // The correction stores the state after it, 80 net, 18.4 VAT and 98.4 gross. Against the
    // invoice's 100, 23 and 123 that makes -20, -4.6 and -24.6.
    const qint64 korekta = sprzedaz({{u"rodzaj"_s, u"FVSK"_s},
                                     {u"nr_rozszerzenie"_s, u"FK/1/2023"_s},
                                     {u"korekta_do_dokumentu"_s, faktura},
                                     {u"korekta_nazwa"_s, u"Zwrot towaru"_s},
                                     {u"netto1"_s, money("80")},
                                     {u"vat1_w"_s, money("18.4")},
                                     {u"brutto1"_s, money("98.4")},
                                     {u"wartosc_brutto"_s, money("98.4")},
                                     {u"wartosc_vat"_s, money("18.4")}});
    linia(korekta,
          {{u"nazwa"_s, u"Płyta"_s},
           {u"ilosc"_s, money("1.6")},
           {u"cena_sprzedazy_n"_s, money("50")},
           {u"W_CENA_SPRZEDAZY_N"_s, money("80")}});
    // The inner call stores the corrected purchase in January, outside the month, and gives its id
    // for the link. Its 200 and 46 against 150 and 34.5 here make -50 and -11.5.
    zakup({{u"rodzaj"_s, u"FVZK"_s},
           {u"korekta_do_dokumentu"_s, zakup({{u"data_dokumentu"_s, QDate(2023, 1, 9)}})},
           {u"netto1"_s, money("150")},
           {u"vat1_w"_s, money("34.5")}});
    for (RodzajPliku r : {RodzajPliku::Vat, RodzajPliku::V7M}) {
        const QStringList l = linie(plik(r));
        EXPECT_EQ(wartosci(l, u"K_19"_s), QStringList{u"-20"_s});
        EXPECT_EQ(wartosci(l, u"K_20"_s), QStringList{u"-4.6"_s});
        EXPECT_EQ(wartosci(l, u"PodatekNalezny"_s), QStringList{u"-4.6"_s});
        // A correction lowers the control sums too: they may be negative when it is the month's
        // one document.
        EXPECT_EQ(wartosci(l, r == RodzajPliku::Vat ? u"K_45"_s : u"K_42"_s), QStringList{u"-50"_s});
        EXPECT_EQ(wartosci(l, u"PodatekNaliczony"_s), QStringList{u"-11.5"_s});
    }
    const QStringList fa = linie(plik(RodzajPliku::Fa));
    EXPECT_EQ(wartosci(fa, u"RodzajFaktury"_s), QStringList{u"KOREKTA"_s});
    EXPECT_EQ(wartosci(fa, u"PrzyczynaKorekty"_s), QStringList{u"Zwrot towaru"_s});
    // The corrected invoice is named by its own number and date, read through the link and not
    // from the correction.
    EXPECT_EQ(wartosci(fa, u"NrFaKorygowanej"_s), QStringList{u"FV/9/2023"_s});
    EXPECT_EQ(wartosci(fa, u"OkresFaKorygowanej"_s), QStringList{u"2023-02-20"_s});
    EXPECT_EQ(wartosci(fa, u"P_15"_s), QStringList{u"-24.6"_s});
    // the state before with its signs turned, then the state after
    EXPECT_EQ(wartosci(fa, u"P_8B"_s), (QStringList{u"-2"_s, u"1.6"_s}));
    EXPECT_EQ(wartosci(fa, u"P_11"_s), (QStringList{u"-100"_s, u"80"_s}));
    // The unit price keeps its sign in both lines. The minus is put on the quantity and the value,
    // so quantity times price still gives the value: -2 * 50 = -100.
    EXPECT_EQ(wartosci(fa, u"P_9A"_s), (QStringList{u"50"_s, u"50"_s}));
    // The lines add up net, -100 + 80 = -20, while the sum of the invoices on the next line is
    // gross, 98.4 - 123 = -24.6.
    EXPECT_EQ(wartosci(fa, u"WartoscWierszyFaktur"_s), QStringList{u"-20"_s});
    EXPECT_EQ(wartosci(fa, u"WartoscFaktur"_s), QStringList{u"-24.6"_s});
}

TEST_F(JpkFilesTest, GtuMarkersStandInCodeOrderOnceEach)
{
    const qint64 g6 = towar(6), g12 = towar(12), g1 = towar(1), g0 = towar(0);
    // a goods record with the service's id but another code: a service line takes its service's
    const qint64 u3 = 500;
    // Goods and services have separate tables, and here both have a record with the id 500. GTU_09
    // in the result would mean that the line's service was looked up among the goods.
    db().insert(u"uslugi"_s, {{u"id"_s, u3}, {u"indeks"_s, u"U3"_s}, {u"nazwa"_s, u"Usługa"_s}, {u"gtu"_s, 3}});
    db().insert(u"towary"_s, {{u"id"_s, u3}, {u"indeks"_s, u"X"_s}, {u"gtu"_s, 9}});
    const qint64 pierwszy = sprzedaz();
    // The codes come out of order, 6 is repeated, one card has the code 0 and the last id belongs
    // to no goods at all. The last two give no marker, and they must not spoil the row either.
    for (qint64 t : {g6, g12, g6, g1, g0, qint64(987654)})
        linia(pierwszy, {{u"nr_towaru"_s, t}});
    linia(pierwszy, {{u"nr_towaru"_s, u3}, {u"usluga_jest"_s, true}});
    // The second sale has one group, so markers carried over from the first row would show.
    linia(sprzedaz(), {{u"nr_towaru"_s, g6}});
    sprzedaz(); // no lines
    const QStringList l = linie(plik(RodzajPliku::V7M));
    const auto znaczniki = [&](int wiersz) { return znacznikiGtu(l, wiersz); };
    // The codes 6, 12, 6, 1 of the goods and 3 of the service become 01, 03, 06, 12: sorted, and
    // the repeated 6 written once.
    EXPECT_EQ(znaczniki(0),
              (QStringList{u"<GTU_01>1</GTU_01>"_s, u"<GTU_03>1</GTU_03>"_s, u"<GTU_06>1</GTU_06>"_s,
                           u"<GTU_12>1</GTU_12>"_s}));
    EXPECT_EQ(znaczniki(1), QStringList{u"<GTU_06>1</GTU_06>"_s});
    EXPECT_EQ(znaczniki(2), QStringList());
    const QStringList wiersz = blok(l, u"<SprzedazWiersz>"_s, u"</SprzedazWiersz>"_s);
    // The first marker must come straight after the date of issue, as the order of elements in the
    // row is fixed. The search by expression matches a whole line of the list, so the pattern has
    // to take in the date and the closing tag.
    EXPECT_EQ(wiersz.indexOf(u"<GTU_01>1</GTU_01>"_s),
              wiersz.indexOf(QRegularExpression(u"<DataWystawienia>.*"_s)) + 1);
}

// A line reports the GTU group it was issued with, whatever its goods card says now; a line
// stored without one takes its card's.
TEST_F(JpkFilesTest, ALineReportsTheGtuItWasIssuedWith)
{
    const qint64 g12 = towar(12), g1 = towar(1);
    const qint64 stored = sprzedaz();
    // The stored group 6 wins over the 12 of the card.
    linia(stored, {{u"nr_towaru"_s, g12}, {u"gtu"_s, 6}});
    // A stored 0 is an answer, not a gap: the line was issued with no group, so the 1 now on its
    // card must not appear.
    linia(stored, {{u"nr_towaru"_s, g1}, {u"gtu"_s, 0}});
    // No group is stored with this line, so the 12 of its card is used. This is what sets it apart
    // from the line with 0 above.
    linia(sprzedaz(), {{u"nr_towaru"_s, g12}});
    const QStringList l = linie(plik(RodzajPliku::V7M));
    const auto znaczniki = [&](int wiersz) { return znacznikiGtu(l, wiersz); };
    EXPECT_EQ(znaczniki(0), QStringList{u"<GTU_06>1</GTU_06>"_s});
    EXPECT_EQ(znaczniki(1), QStringList{u"<GTU_12>1</GTU_12>"_s});
}

// Every file names a sale by the full number its printout shows, without its kind: the number the
// buyer records, which the tax office matches with the buyer's proof of purchase.
TEST_F(JpkFilesTest, TheSalesNumberIsTheOneThePrintoutShows)
{
    const struct {
        // The stored number is the same in all the cases and only the settings change. With 1 the
        // letters move to the front, 12/FV/2022 to FV/12/2022, unless the company has
        // `zaklad_chroniony` set, which leaves the number as stored.
        qint16 numerTekstowy;
        bool zakladChroniony;
        const char *zapis;
    } cases[] = {{0, false, "12/FV/2022"}, {1, false, "FV/12/2022"}, {1, true, "12/FV/2022"}};
    // The sale needs a line, or JPK_FA would have no P_2B to compare.
    linia(sprzedaz({{u"nr_rozszerzenie"_s, u"12/FV/2022"_s}}));
    for (const auto &c : cases) {
        setFirma({{u"zaklad_chroniony"_s, c.zakladChroniony}});
        ParametryJPK p = parametry();
        p.numerTekstowy = c.numerTekstowy;
        const QString zapis = QString::fromLatin1(c.zapis);
        EXPECT_EQ(wartosci(linie(plik(RodzajPliku::Vat, p)), u"DowodSprzedazy"_s), QStringList{zapis});
        EXPECT_EQ(wartosci(linie(plik(RodzajPliku::V7M, p)), u"DowodSprzedazy"_s), QStringList{zapis});
        const QStringList fa = linie(plik(RodzajPliku::Fa, p));
        // P_2A is the number in the invoice and P_2B the one in its line. They must be the same
        // text, since the number is what ties a line to its invoice.
        EXPECT_EQ(wartosci(fa, u"P_2A"_s), QStringList{zapis});
        EXPECT_EQ(wartosci(fa, u"P_2B"_s), QStringList{zapis});
    }
}

TEST_F(JpkFilesTest, CounterpartiesAndTextValues)
{
    // The name mixes characters that XML must escape with Polish letters, typographic quotes and
    // the euro sign, so both the escaping and the encoding are put to the test.
    setFirma({{u"nazwa"_s, u"Ł&<Co> „Żółw” €"_s}});
    // Hyphens and spaces are dropped from a tax number and a country code is kept. An empty street
    // leaves its place in the address, ", 10115, Berlin", but an address with no part at all
    // becomes "brak". A number of nothing but a hyphen and names of blanks count as missing too.
    const struct {
        QVariant nip, nazwa, ulica, kod, miasto;
        const char *nr, *nazwaZapis, *adres;
    } cases[] = {
        {u"525-000-00-00"_s, u"Kowalski & Syn"_s, u"Długa 1"_s, u"00-001"_s, u"Warszawa"_s, "5250000000",
         "Kowalski &amp; Syn", "Długa 1, 00-001, Warszawa"},
        {u" DE 123 456 789 "_s, u"Müller <GmbH>"_s, QVariant(), u"10115"_s, u"Berlin"_s, "DE123456789",
         "Müller &lt;GmbH&gt;", ", 10115, Berlin"},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "brak", "brak", "brak"},
        {u" - "_s, u"   "_s, u" "_s, u""_s, u""_s, "brak", "brak", "brak"},
    };
    QStringList nr, nazwy, adresy;
    for (const auto &c : cases) {
        // One sale for each case, in the same month, so the rows follow the order of the cases.
        sprzedaz({{u"klient_nip2"_s, c.nip},
                  {u"klient_nazwa"_s, c.nazwa},
                  {u"klient_ulica"_s, c.ulica},
                  {u"klient_kod"_s, c.kod},
                  {u"klient_miasto"_s, c.miasto}});
        nr.append(QString::fromUtf8(c.nr));
        nazwy.append(QString::fromUtf8(c.nazwaZapis));
        adresy.append(QString::fromUtf8(c.adres));
    }
    const QByteArray dane = plik(RodzajPliku::Vat);
    const QStringList l = linie(dane);
    EXPECT_EQ(wartosci(l, u"NrKontrahenta"_s), nr);
    EXPECT_EQ(wartosci(l, u"NazwaKontrahenta"_s), nazwy);
    EXPECT_EQ(wartosci(l, u"AdresKontrahenta"_s), adresy);
    // The bytes of the file are compared here, not its decoded lines, so the file must really be
    // in UTF-8: the first letter is the pair C5 81. The line end is checked as CR LF at the same
    // time.
    EXPECT_TRUE(
        dane.contains("<PelnaNazwa>\xC5\x81&amp;&lt;Co&gt; \xE2\x80\x9E\xC5\xBB\xC3\xB3\xC5\x82w\xE2\x80\x9D "
                      "\xE2\x82\xAC</PelnaNazwa>\r\n"));
    // The company's own number is written without its hyphens, and NIP stands once in the file:
    // the buyers' numbers have an element of their own.
    EXPECT_EQ(wartosci(l, u"NIP"_s), QStringList{u"1234563218"_s});
    const QStringList v7m = linie(plik(RodzajPliku::V7M));
    EXPECT_EQ(wartosci(v7m, u"NrKontrahenta"_s), nr);
    EXPECT_EQ(wartosci(v7m, u"NazwaKontrahenta"_s), nazwy);
}

TEST_F(JpkFilesTest, AnEmptyMonth)
{
    // The sale is of the first day after March, so a month read with its end included by mistake
    // would not be empty.
    sprzedaz({{u"data_dokumentu"_s, QDate(2023, 4, 1)}});
    const QStringList vat = linie(plik(RodzajPliku::Vat));
    // JPK_VAT leaves out the sales and the purchases with their control sums, so the file closes
    // right after the company's data.
    EXPECT_EQ(vat.mid(vat.indexOf(u"</Podmiot1>"_s)), (QStringList{u"</Podmiot1>"_s, u"</JPK>"_s}));
    const QStringList v7m = linie(plik(RodzajPliku::V7M));
    // JPK_V7M keeps both control parts even when there is nothing to count, with zeros in them.
    EXPECT_EQ(v7m.mid(v7m.indexOf(u"<Ewidencja>"_s)),
              (QStringList{
                  u"<Ewidencja>"_s, u"<SprzedazCtrl>"_s, u"<LiczbaWierszySprzedazy>0</LiczbaWierszySprzedazy>"_s,
                  u"<PodatekNalezny>0</PodatekNalezny>"_s, u"</SprzedazCtrl>"_s, u"<ZakupCtrl>"_s,
                  u"<LiczbaWierszyZakupow>0</LiczbaWierszyZakupow>"_s, u"<PodatekNaliczony>0</PodatekNaliczony>"_s,
                  u"</ZakupCtrl>"_s, u"</Ewidencja>"_s, u"</JPK>"_s}));
    // An invoice file with no invoices is refused, where the other two kinds are written for the
    // same month.
    EXPECT_EQ(odmowa(RodzajPliku::Fa, parametry()),
              u"W miesiącu 3/2023 nie ma faktur. Plik JPK_FA nie ma czego zawierać."_s);
    // sales only: the purchase part of JPK_VAT (3) is left out whole
    sprzedaz();
    const QStringList tylkoSprzedaz = linie(plik(RodzajPliku::Vat));
    // The end of the file shows what is left out: the closing tag follows the control sum of the
    // sales, with no purchase part between them.
    EXPECT_EQ(tylkoSprzedaz.mid(tylkoSprzedaz.size() - 5),
              (QStringList{u"<SprzedazCtrl>"_s, u"<LiczbaWierszySprzedazy>1</LiczbaWierszySprzedazy>"_s,
                           u"<PodatekNalezny>23</PodatekNalezny>"_s, u"</SprzedazCtrl>"_s, u"</JPK>"_s}));
}

TEST_F(JpkFilesTest, TheInvoiceFileListsInvoicesWithTheirLines)
{
    // Both settings belong to the company, not to a document, so P_16 is expected to be true on
    // both invoices below.
    setFirma({{u"maly_podatnik"_s, 1}, {u"metodakasowa"_s, 1}});
    // This sale turns on what the other one lacks: a date of sale other than its date of issue,
    // prices counted from gross, reverse charge and an exempt amount. The gross of 133 is the 123
    // taxed at 23 % and the exempt 10.
    const qint64 fv = sprzedaz({{u"data_transakcji"_s, QDate(2023, 3, 1)},
                                {u"KierCenNetto"_s, false},
                                {u"odwrotne"_s, 1},
                                {u"vat6"_s, u"zw"_s},
                                {u"netto6"_s, money("10")},
                                {u"brutto6"_s, money("10")},
                                {u"wartosc_brutto"_s, money("133")}});
    const qint64 usl = usluga(0);
    // The quantity has three decimals, and P_8B must show all of them and not round to two as an
    // amount would.
    linia(fv, {{u"nazwa"_s, u"Kabel"_s}, {u"ilosc"_s, money("2.125")}, {u"jm"_s, u"m"_s}});
    // A service line without a name of its own takes the one in `usluga_nazwa`.
    linia(fv,
          {{u"nr_towaru"_s, usl},
           {u"usluga_jest"_s, true},
           {u"nazwa"_s, QVariant()},
           {u"usluga_nazwa"_s, u"Montaż instalacji"_s},
           {u"vat_stawka"_s, u"zw"_s},
           {u"W_CENA_SPRZEDAZY_N"_s, money("10")},
           {u"W_CENA_SPRZEDAZY_B"_s, money("10")}});
    // The receipt gets a line too, so that counting lines without regard to their document would
    // give 4 instead of 3.
    linia(sprzedaz({{u"rodzaj"_s, u"PAS"_s}, {u"klient_nip2"_s, QVariant()}}));
    // The buyer's number is not a Polish NIP, and with the street missing the address starts at
    // the postal code.
    linia(sprzedaz({{u"rodzaj"_s, u"RUS"_s}, {u"klient_nip2"_s, u"DE123"_s}, {u"klient_ulica"_s, QVariant()}}));
    const QStringList l = linie(plik(RodzajPliku::Fa));
    // the invoice and the fiscal VAT invoice; the receipt is no invoice
    EXPECT_EQ(wartosci(l, u"LiczbaFaktur"_s), QStringList{u"2"_s});
    // JPK_FA has no comma between the code and the town and skips a missing street, unlike the
    // address in JPK_VAT.
    EXPECT_EQ(wartosci(l, u"P_3B"_s), (QStringList{u"Długa 1, 00-001 Warszawa"_s, u"00-001 Warszawa"_s}));
    EXPECT_EQ(wartosci(l, u"P_3D"_s), QStringList(2, u"Polna 5/2, 00-950 Warszawa"_s));
    // One value for two invoices: the number DE123 is not given as a NIP.
    EXPECT_EQ(wartosci(l, u"P_5B"_s), QStringList{u"5250000000"_s});
    // The date of sale is written for the first invoice alone, as the other was sold on the day it
    // was issued.
    EXPECT_EQ(wartosci(l, u"P_6"_s), QStringList{u"2023-03-01"_s});
    EXPECT_EQ(wartosci(l, u"P_13_1"_s), (QStringList{u"100"_s, u"100"_s}));
    EXPECT_EQ(wartosci(l, u"P_13_7"_s), QStringList{u"10"_s});
    EXPECT_EQ(wartosci(l, u"P_16"_s), (QStringList{u"true"_s, u"true"_s}));
    EXPECT_EQ(wartosci(l, u"P_18"_s), (QStringList{u"true"_s, u"false"_s}));
    EXPECT_EQ(wartosci(l, u"P_19"_s), (QStringList{u"true"_s, u"false"_s}));
    EXPECT_EQ(wartosci(l, u"P_7"_s), (QStringList{u"Kabel"_s, u"Montaż instalacji"_s, u"Towar"_s}));
    EXPECT_EQ(wartosci(l, u"P_8B"_s), (QStringList{u"2.125"_s, u"1"_s, u"1"_s}));
    // The lines of the invoice priced from gross give their gross values, 123 and 10. The fiscal
    // invoice is priced from net, so its line has no P_11A.
    EXPECT_EQ(wartosci(l, u"P_11A"_s), (QStringList{u"123"_s, u"10"_s}));
    EXPECT_EQ(wartosci(l, u"P_12"_s), (QStringList{u"23"_s, u"zw"_s, u"23"_s}));
    EXPECT_EQ(wartosci(l, u"LiczbaWierszyFaktur"_s), QStringList{u"3"_s});
    // 100 + 10 + 100 = 210: the sum of the lines is net even for the invoice whose lines are shown
    // gross.
    EXPECT_EQ(wartosci(l, u"WartoscWierszyFaktur"_s), QStringList{u"210"_s});
    // 133 + 123 = 256, gross, with the receipt left out.
    EXPECT_EQ(wartosci(l, u"WartoscFaktur"_s), QStringList{u"256"_s});
}

// November and December of a shop: invoices at every rate, receipts of the fiscal printer, a
// fiscal invoice made of two receipts (they stay in the register), an invoice made in December of
// a November receipt (it took the receipt out of the register), an invoice of 16-12 for a
// delivery of 30-11 and a VAT RR purchase. Each receipt is taxed once, in the month of its sale,
// marked RO; the invoices made of receipts are reported marked FP and left out of the sums; the
// sale goes to the month of its delivery with its date; the RR purchase is marked; the invoice
// file holds every invoice issued in the month.
TEST_F(JpkFilesTest, ReceiptsAreTaxedOnceInTheirMonthAndEveryRowCarriesItsMark)
{
    const QDate listopad(2023, 11, 30), grudzien(2023, 12, 16);
    // Stores a document at one rate with one line. The gross is worked out as net plus VAT, so the
    // three amounts always agree, and the date of the sale is the date of issue unless `inne`
    // gives another one. The amounts are dereferenced unchecked, so they must be valid decimal
    // texts.
    const auto dokument = [&](const char *rodzaj, const char *numer, QDate data, const char *stawka,
                              const char *netto, const char *vat, platform::db::FieldValues inne = {}) {
        const Currency n = *Currency::parseDecimal(QString::fromLatin1(netto));
        const Currency v = *Currency::parseDecimal(QString::fromLatin1(vat));
        platform::db::FieldValues f{{u"rodzaj"_s, QString::fromLatin1(rodzaj)},
                      {u"nr_rozszerzenie"_s, QString::fromLatin1(numer)},
                      {u"data_dokumentu"_s, data},
                      {u"data_transakcji"_s, data},
                      {u"vat1"_s, QString::fromLatin1(stawka)},
                      {u"netto1"_s, QVariant::fromValue(n)},
                      {u"vat1_w"_s, QVariant::fromValue(v)},
                      {u"brutto1"_s, QVariant::fromValue(n + v)},
                      {u"wartosc_netto"_s, QVariant::fromValue(n)},
                      {u"wartosc_vat"_s, QVariant::fromValue(v)},
                      {u"wartosc_brutto"_s, QVariant::fromValue(n + v)}};
        f += inne;
        const qint64 id = sprzedaz(f);
        linia(id);
        return id;
    };
    const qint64 pas5 = dokument("PAS", "5/2023", listopad, "23", "13.35", "3.07", {{u"klient_nip2"_s, QVariant()}});
    // Issued on 16-12 for goods delivered on 30-11, so its 23 of tax belongs to November in the
    // VAT files, but it is an invoice of December in JPK_FA.
    dokument("FVS", "6/2023", grudzien, "23", "100", "23", {{u"data_transakcji"_s, listopad}});
    for (const auto &[numer, stawka, netto, vat] :
         {std::tuple{"1/2023", "23", "100", "23"}, {"2/2023", "8", "50", "4"}, {"3/2023", "5", "20", "1"},
          {"4/2023", "0", "10", "0"}, {"5/2023", "zw", "7", "0"}})
        dokument("FVS", numer, grudzien, stawka, netto, vat);
    const qint64 pas3 = dokument("PAS", "3/2023", grudzien, "23", "16.67", "3.83");
    const qint64 pas4 = dokument("PAS", "4/2023", grudzien, "5", "5.97", "0.30");
    // The amounts repeat the two receipts exactly, 16.67 with 3.83 and 5.97 with 0.30. Nothing is
    // left over that would need a row of its own.
    const qint64 rus = dokument("RUS", "1/2023", grudzien, "23", "16.67", "3.83",
                                {{u"vat2"_s, u"5"_s},
                                 {u"netto2"_s, money("5.97")},
                                 {u"vat2_w"_s, money("0.30")},
                                 {u"brutto2"_s, money("6.27")}});
    // The last argument says whether the sources left the register: here they stay, in the call
    // for 7/2023 they are taken out. The receipts have to be reported either way.
    zbiorczy(rus, {pas3, pas4}, false);
    const qint64 fvs7 = dokument("FVS", "7/2023", grudzien, "23", "13.35", "3.07");
    zbiorczy(fvs7, {pas5}, true);
    // Of the two purchases just the first is an RR one. The second shows that an ordinary purchase
    // gets no mark.
    zakup({{u"data_dokumentu"_s, grudzien}, {u"czy_rr"_s, true}});
    zakup({{u"data_dokumentu"_s, grudzien}});

    // November: 3.07 of the receipt and 23 of the invoice delivered then make 26.07. December: 23
    // + 4 + 1 of the invoices by rate and 3.83 + 0.30 of the two receipts make 32.13. The invoices
    // made of receipts would add 4.13 and 3.07 if they were summed.
    const struct {
        int miesiac;
        QStringList dowody, typy, dataSprzedazy;
        const char *podatek;
        QStringList zakupy;
    } cases[] = {
        {11, {u"5/2023"_s, u"6/2023"_s}, {u"RO"_s}, {u"2023-11-30"_s}, "26.07", {}},
        {12,
         {u"1/2023"_s, u"2/2023"_s, u"3/2023"_s, u"4/2023"_s, u"5/2023"_s, u"3/2023"_s, u"4/2023"_s, u"1/2023"_s,
          u"7/2023"_s},
         {u"RO"_s, u"RO"_s, u"FP"_s, u"FP"_s},
         {},
         "32.13",
         {u"VAT_RR"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.miesiac);
        const QStringList l = linie(plik(RodzajPliku::V7M, parametry(2023, c.miesiac)));
        // Documents of one day come in the order of their entry. Numbers such as 1/2023 appear
        // twice because an invoice and a fiscal invoice are numbered apart.
        EXPECT_EQ(wartosci(l, u"DowodSprzedazy"_s), c.dowody);
        // Rows without a mark write no element, so the list is shorter than that of the numbers:
        // in December two receipts and two invoices made of receipts out of nine rows.
        EXPECT_EQ(wartosci(l, u"TypDokumentu"_s), c.typy);
        EXPECT_EQ(wartosci(l, u"DataSprzedazy"_s), c.dataSprzedazy);
        EXPECT_EQ(wartosci(l, u"PodatekNalezny"_s), QStringList{QString::fromLatin1(c.podatek)});
        EXPECT_EQ(wartosci(l, u"DokumentZakupu"_s), c.zakupy);
        // the older file has no marks: the receipts alone report what the invoices made of them sold
        const QStringList vat = linie(plik(RodzajPliku::Vat, parametry(2023, c.miesiac)));
        // Both files of the same month must come to the same tax, although one shows the repeated
        // rows with a mark and the other has no mark to show them with.
        EXPECT_EQ(wartosci(vat, u"PodatekNalezny"_s), QStringList{QString::fromLatin1(c.podatek)});
        EXPECT_EQ(wartosci(vat, u"DataSprzedazy"_s), c.dataSprzedazy);
    }
    const QStringList fa = linie(plik(RodzajPliku::Fa, parametry(2023, 12)));
    // Picked by the date of issue, so 6/2023 is here, first because it was entered first. The
    // receipts are no invoices, while 1/2023 and 7/2023, which were made of them, are.
    EXPECT_EQ(wartosci(fa, u"P_2A"_s), (QStringList{u"6/2023"_s, u"1/2023"_s, u"2/2023"_s, u"3/2023"_s, u"4/2023"_s,
                                                    u"5/2023"_s, u"1/2023"_s, u"7/2023"_s}));
    EXPECT_EQ(wartosci(fa, u"LiczbaFaktur"_s), QStringList{u"8"_s});
    EXPECT_EQ(wartosci(fa, u"P_6"_s), QStringList{u"2023-11-30"_s});
}

TEST_F(JpkFilesTest, WhatAFileCannotHoldIsRefusedNamingItsCause)
{
    const struct {
        const char *opis;
        std::function<void()> przygotuj;
        // The kinds of file that must refuse the same data. A kind that is not listed is not
        // tried, so a case says nothing about it.
        QList<RodzajPliku> pliki;
        int rok;
        const char *przyczyna;
    } cases[] = {
        {"company NIP",
         [this] {
             // Ten zeros have the right length and even pass the check digit, since the weighted
             // sum 0 leaves 0 and the last digit is 0. The number has to be refused by a rule of
             // its own. As no invoice is stored, JPK_FA must also check the company before it
             // looks for invoices.
             setFirma({{u"nip2"_s, u"000-000-00-00"_s}});
         },
         {RodzajPliku::Vat, RodzajPliku::V7M, RodzajPliku::Fa},
         2023,
         "NIP firmy \"000-000-00-00\""},
        {"no office",
         [this] {
             // Four digits are not enough: the code 0000 has the right form and is still no
             // office.
             setFirma({{u"kod_us"_s, u"0000"_s}});
         },
         {RodzajPliku::V7M, RodzajPliku::Fa},
         2023,
         "Kod urzędu skarbowego firmy \"0000\""},
        {"empty office",
         [this] {
             setFirma({{u"kod_us"_s, QVariant()}});
         },
         {RodzajPliku::V7M, RodzajPliku::Fa},
         2023,
         "Kod urzędu skarbowego firmy \"\""},
        {"natural person",
         [this] {
             setFirma({{u"prawna_fizyczna"_s, true}});
         },
         {RodzajPliku::V7M},
         2023,
         "osoby fizycznej"},
        {"no name",
         [this] {
             // A name of blanks counts as missing, as a null one would.
             setFirma({{u"nazwa"_s, u"  "_s}});
         },
         {RodzajPliku::Vat},
         2023,
         ": nazwa."},
        {"address",
         [this] {
             // Three faults at once, to see that they are told in a single message: first the list
             // of what is missing, null or empty, then the list of what is too long. The house
             // number has 10 characters, one above the limit.
             setFirma({{u"wojewodztwo"_s, QVariant()}, {u"poczta"_s, u""_s}, {u"nr_domu"_s, u"1234567890"_s}});
         },
         {RodzajPliku::Fa},
         2023,
         "Brak danych firmy, których wymaga plik JPK_FA: województwo, poczta.\r\nZa długie dane firmy dla pliku "
         "JPK_FA: "
         "numer domu (najwyżej 9 znaków)."},
        {"year", [] {}, {RodzajPliku::V7M}, 2021, "od 2022 do 2050; wybrano rok 2021"},
        {"year", [] {}, {RodzajPliku::Vat}, 2030, "od lipca 2016 do grudnia 2029; wybrano 3/2030"},
        {"sales number",
         [this] {
             // A number of blanks is no number, and the message then has to name the document by
             // its kind and date alone.
             sprzedaz({{u"nr_rozszerzenie"_s, u" "_s}});
         },
         {RodzajPliku::Vat, RodzajPliku::V7M, RodzajPliku::Fa},
         2023,
         "Dokument sprzedaży FVS bez numeru z dnia 05-03-2023 nie ma numeru."},
        {"supplier number",
         [this] {
             // The purchase itself is complete but for this number, and the message adds where in
             // the program to enter it.
             zakup({{u"nr_dokumentu_dostawcy"_s, QVariant()}});
         },
         {RodzajPliku::Vat, RodzajPliku::V7M},
         2023,
         "Dokument zakupu FVZ PZ/1/2023 z dnia 06-03-2023 nie ma numeru dokumentu dostawcy.\r\nWpisz numer faktury "
         "dostawcy w polu \"Dokument dostawcy\" tego dokumentu: Zakup, Przeglądanie zakupów, Zmień."},
        {"purchase date",
         [this] {
             zakup({{u"data_transakcji"_s, QVariant()}});
         },
         {RodzajPliku::Vat, RodzajPliku::V7M},
         2023,
         "nie ma daty zakupu"},
        {"correction link",
         [this] {
             // The link names an id that no document has. The difference cannot be computed, so
             // all three kinds refuse, JPK_FA among them, as it lists the corrected state.
             sprzedaz({{u"rodzaj"_s, u"FVSK"_s}, {u"korekta_do_dokumentu"_s, 4321}});
         },
         {RodzajPliku::Vat, RodzajPliku::V7M, RodzajPliku::Fa},
         2023,
         "nie ma dokumentu o identyfikatorze 4321"},
    };
    for (const auto &c : cases) {
        // Company data spoiled by one case would otherwise be the cause named in the next.
        odNowa();
        c.przygotuj();
        for (RodzajPliku r : c.pliki) {
            // March is the month in which the sales and purchases above are dated when a case
            // gives no date, so the faulty document is among those read. The cases of the year
            // need no document at all.
            const QString tekst = odmowa(r, parametry(c.rok, 3));
            // The cause is looked for inside the text and not compared whole, so a message may say
            // more around it.
            EXPECT_TRUE(tekst.contains(QString::fromUtf8(c.przyczyna))) << c.opis << ": " << tekst.toStdString();
        }
    }
}

} // namespace

} // namespace magazyn_jpk_test
