// Pages, headers and item lines of both states of a correction on the recorder.
#include "CorrectionTestSupport.h"

#include "magazyn/core/Globals.h"

#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace magazyn_print_corrections_test {
namespace {

constexpr double H8 = 184; // 8-point line height of the recorder's metrics

class CorrectionLayout : public CorrectionPrintTest {
protected:
    // `count` service lines named by `name` (with its number) on the document's list.
    void addServices(qint64 doc, int count, const QString &name)
    {
        platform::db::Transaction t(db());
        // The name is stored in USLUGA_NAZWA and nazwa is Null, so a name found on the page can
        // only have come from the service column.
        for (int i = 1; i <= count; ++i)
            addLine(doc, {{u"USLUGA_JEST"_s, true}, {u"USLUGA_NAZWA"_s, name.arg(i)}, {u"nazwa"_s, QVariant()}});
        t.commit();
    }
    // Page total and carried-forward box carry the same sums, and each state closes once.
    void expectSumsCarried()
    {
        // Stops one page short because each page is compared with the one after it. A page without
        // a page total closes its state, and the page after it starts the other state with nothing
        // carried forward.
        for (int page = 1; page < pages(); ++page) {
            const QString total = after(u"STRONA RAZEM:"_s, page);
            if (total.isEmpty())
                continue; // the state's last page
            EXPECT_EQ(after(u"Z PRZENIESIENIA:"_s, page + 1), total) << "page " << page;
            EXPECT_NE(text(u"Ciąg dalszy na następnej stronie"_s, page), nullptr);
        }
    }
};

TEST_F(CorrectionLayout, EachStateTakesTwelveLinesAPageAndStartsItsNumbersAgain)
{
    struct Case {
        int before, after;
        // The item number that opens each page, in printing order through both states: their count
        // is the expected number of pages, and each "1." starts a state.
        QStringList firsts;
    };
    // 12 and 24 fill their pages exactly and must not add an empty one; 13 and 25 spill a single
    // line over. The last two cases give the states different page counts, so neither can borrow
    // the other's.
    const Case cases[] = {
        {1, 1, {u"1."_s, u"1."_s}},
        {12, 12, {u"1."_s, u"1."_s}},
        {13, 13, {u"1."_s, u"13."_s, u"1."_s, u"13."_s}},
        {24, 24, {u"1."_s, u"13."_s, u"1."_s, u"13."_s}},
        {25, 1, {u"1."_s, u"13."_s, u"25."_s, u"1."_s}},
        {1, 25, {u"1."_s, u"1."_s, u"13."_s, u"25."_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << "/" << c.after);
        const qint64 k = addCorrection();
        addGoods(correctedOf(k), c.before);
        addGoods(k, c.after);
        // The recorder keeps the printouts of the earlier cases, so the number ended is compared
        // with the count before this draw.
        const qsizetype ended = printer.documents().size();
        draw(k);
        EXPECT_EQ(printer.documents().size(), ended + 1) << "the printout is ended once";
        ASSERT_EQ(firstNumbers(), c.firsts);
        // The second "1." opens the current state, and its index counted from 0 equals the pages
        // before it: in 1., 13., 25., 1. it stands at 3, so the state before has three pages.
        const int beforePages = int(c.firsts.indexOf(u"1."_s, 1));
        for (int page = 1; page <= pages(); ++page) {
            const bool before = page <= beforePages;
            const bool first = page == 1 || page == beforePages + 1;
            const bool last = page == beforePages || page == pages();
            SCOPED_TRACE(page);
            EXPECT_EQ(startingWith(u"Stan poprzedni wg dokumentu: "_s, page).size(), before && first ? 1 : 0);
            EXPECT_EQ(text(u"Stan obecny: "_s, page) != nullptr, !before && first);
            // Only the first page of the whole printout has the bare title. The current state's
            // first page already carries " -cd.", though it starts its own numbering and has no
            // carried-forward box.
            const QString title = u"Faktura Korekta nr: FK/3/2021"_s;
            EXPECT_NE(text(before && first ? title : title + u" -cd."_s, page), nullptr);
            EXPECT_EQ(text(u"RAZEM:"_s, page) != nullptr, last) << "state totals on the state's last page only";
            EXPECT_EQ(text(u"STRONA RAZEM:"_s, page) != nullptr, !last);
            EXPECT_EQ(text(u"Z PRZENIESIENIA:"_s, page) != nullptr, !first);
            EXPECT_EQ(text(u"Tytuł korekty: Zwrot towaru"_s, page) != nullptr, page == pages());
        }
        // Cases without a second page in either state have no page total and skip this. In the
        // others the first full page holds twelve lines of 10,00 net, which makes 120,00.
        if (const Primitive *total = text(u"STRONA RAZEM:"_s)) {
            EXPECT_EQ(after(u"STRONA RAZEM:"_s, total->page), u"120,00"_s) << "the running net sum";
        }
        expectSumsCarried();
        expectWithinPages();
    }
}

TEST_F(CorrectionLayout, ItemLinesStandInTheirColumns)
{
    magazyn::g().PlatnikVat = 1;
    const qint64 k = addCorrection();
    // The amounts agree with each other: 1234,5 pieces at 10,00 make 12 345,00 net, 23% of it is 2
    // 839,35, and together they give 15 184,35. All of them are large enough to show the thousands
    // separator.
    addLine(correctedOf(k),
            {{u"nazwa"_s, u"Śruba"_s},
             {u"indeks"_s, u"S-1"_s},
             {u"sww"_s, u"25.94"_s},
             {u"ilosc"_s, money("1234.5")},
             {u"W_CENA_SPRZEDAZY_N"_s, money("12345")},
             {u"W_VAT_WARTOSC"_s, money("2839.35")},
             {u"W_CENA_SPRZEDAZY_B"_s, money("15184.35")}});
    addGoods(correctedOf(k), 1);
    addGoods(k, 1, {{u"sww"_s, QVariant()}, {u"jm"_s, QVariant()}});
    setSetting(u"print_druk_indeks"_s, true);
    draw(k);
    // First row: the number and the name; second row: the columns, right edges as listed.
    EXPECT_EQ(rowAt(4536, 1), (QStringList{u"1."_s, u"Śruba"_s}));
    // Numbers and amounts are checked by their right edge, to.x, so their columns hold whatever
    // the width of the text.
    const Primitive *number = text(u"1."_s, 1);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->to.x() - Origin, 250);
    // The columns stand one text row under the name, at 4720. The two rows take 368 twips, which
    // fits the 370 after which the next line starts at 4906.
    const QStringList second = rowAt(4536 + H8, 1);
    EXPECT_EQ(second,
              (QStringList{u"S-1"_s, u": 25.94"_s, u"1 234,50"_s, u"szt"_s, u"10,00"_s, u"12 345,00"_s, u"23"_s,
                           u"2 839,35"_s, u"15 184,35"_s}));
    const std::pair<QString, double> columns[] = {{u"1 234,50"_s, 4470},  {u"szt"_s, 5070}, {u"10,00"_s, 6300},
                                                  {u"12 345,00"_s, 7620}, {u"23"_s, 8000},  {u"2 839,35"_s, 9150},
                                                  {u"15 184,35"_s, 10450}};
    for (const auto &[t, right] : columns) {
        const Primitive *p = text(t, 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->to.x() - Origin, right) << t.toStdString();
    }
    EXPECT_EQ(rowAt(4536 + 370, 1), (QStringList{u"2."_s, u"Towar 1"_s})) << "370 twips a line";
    // A line without a code or unit prints nothing there.
    EXPECT_EQ(rowAt(4536 + H8, 2),
              (QStringList{u"T1"_s, u"1,00"_s, u"10,00"_s, u"10,00"_s, u"23"_s, u"2,30"_s, u"12,30"_s}));

    // Not a VAT payer: no net value, rate or VAT of the lines, and the gross price head.
    magazyn::g().PlatnikVat = 0;
    // The same stored correction is drawn again with only the payer setting changed, so the net
    // value 10,00, the rate 23 and the VAT 2,30 leave the row because of that setting alone.
    draw(k);
    EXPECT_EQ(rowAt(4536 + H8, 2), (QStringList{u"T1"_s, u"1,00"_s, u"10,00"_s, u"12,30"_s}));
    EXPECT_NE(text(u"Cena Brutto"_s, 2), nullptr);
    EXPECT_NE(text(u"Rachunek korygujący nr: FK/3/2021 -cd."_s, 2), nullptr);
}

// A margin document states no VAT of a line on either state: each line holds its gross price and
// value alone, under no "Podatek VAT" head.
TEST_F(CorrectionLayout, AMarginCorrectionsLinesStateNoVat)
{
    // The seller is a VAT payer here, so the missing VAT columns must come from the margin flag
    // and not from the payer setting tested above.
    magazyn::g().PlatnikVat = 1;
    const platform::db::FieldValues marza{{u"VAT_MARZA"_s, 1}, {u"TYPMARZY"_s, 2}};
    const qint64 k = addCorrection(marza, marza);
    // Net and VAT are stored and add up to the price, 781,30 + 18,70 = 800,00 and 740,65 + 9,35 =
    // 750,00. The amounts exist in the data, so their absence below proves that the printout
    // leaves them out.
    const auto bicycle = [](const char *cena, const char *netto, const char *vat) {
        return platform::db::FieldValues{{u"nazwa"_s, u"Rower"_s},
                                         {u"indeks"_s, u"R-1"_s},
                                         {u"ilosc"_s, money("1")},
                                         {u"cena_sprzedazy_n"_s, money(netto)},
                                         {u"cena_sprzedazy_b"_s, money(cena)},
                                         {u"W_CENA_SPRZEDAZY_N"_s, money(netto)},
                                         {u"W_VAT_WARTOSC"_s, money(vat)},
                                         {u"W_CENA_SPRZEDAZY_B"_s, money(cena)}};
    };
    addLine(correctedOf(k), bicycle("800", "781.3", "18.7"));
    addLine(k, bicycle("750", "740.65", "9.35"));
    setSetting(u"print_druk_indeks"_s, true);
    draw(k);
    // One piece makes the gross price equal to the gross value, hence the same amount twice in the
    // row.
    EXPECT_EQ(rowAt(4536 + H8, 1), (QStringList{u"R-1"_s, u"1,00"_s, u"szt"_s, u"800,00"_s, u"800,00"_s}));
    EXPECT_EQ(rowAt(4536 + H8, 2), (QStringList{u"R-1"_s, u"1,00"_s, u"szt"_s, u"750,00"_s, u"750,00"_s}));
    for (const char *t : {"18,70", "9,35", "Podatek VAT", "Wart.Netto"})
        EXPECT_EQ(text(QString::fromUtf8(t)), nullptr) << t;
    EXPECT_NE(text(u"Cena Brutto"_s, 1), nullptr);
}

TEST_F(CorrectionLayout, WrappedServiceNamesPushThePageBreak)
{
    // Two rows a name: eleven lines leave no room for the summary, so the twelfth line of the
    // current state takes a page of its own; the state before keeps its twelve.
    const QString twoRows = u"Usługa serwisowa %1 z dojazdem do klienta"_s;
    const qint64 k = addCorrection();
    addServices(correctedOf(k), 12, twoRows);
    addServices(k, 12, twoRows);
    draw(k);
    EXPECT_EQ(firstNumbers(), (QStringList{u"1."_s, u"1."_s, u"12."_s}));
    EXPECT_EQ(rowAt(4536, 1), (QStringList{u"1."_s, u"Usługa serwisowa 1 z dojazdem do"_s}));
    EXPECT_EQ(rowAt(4536 + H8, 1).value(0), u"klienta"_s);
    EXPECT_EQ(rowAt(4536 + 2 * H8, 1).value(1), u"1,00"_s) << "the columns under the last name row";
    // A second name row pushes everything after it down by one text row, so this line takes 370 +
    // 184 = 554 twips instead of 370.
    EXPECT_EQ(rowAt(4536 + 370 + H8, 1), (QStringList{u"2."_s, u"Usługa serwisowa 2 z dojazdem do"_s}));
    expectSumsCarried();
    expectWithinPages();

    // Four rows a name: eleven lines a page.
    const qint64 k2 = addCorrection();
    // By the same step a line now takes 370 + 3 * 184 = 922 twips, so the height ends the page
    // before the limit of twelve lines does. Fourteen lines split into 11 and 3 in both states.
    const QString fourRows = u"Usługa serwisowa %1 z dojazdem do klienta, montażem urządzeń i szkoleniem "
                             u"pracowników na miejscu u klienta"_s;
    addServices(correctedOf(k2), 14, fourRows);
    addServices(k2, 14, fourRows);
    draw(k2);
    EXPECT_EQ(firstNumbers(), (QStringList{u"1."_s, u"12."_s, u"1."_s, u"12."_s}));
    expectSumsCarried();
    expectWithinPages();
}

TEST_F(CorrectionLayout, AWordWiderThanTheColumnBreaksAtTheLastCharacterThatFits)
{
    // No space inside the word offers a break, so the name column has to cut it: 38 characters
    // would need 3040 twips, 37 need 2960.
    const QString word = QString(60, u'X');
    const qint64 k = addCorrection();
    addGoods(correctedOf(k), 1);
    addServices(k, 1, u"Naprawa "_s + word + u" %1"_s);
    draw(k);
    // 37 characters of 80 twips stay under 3000.
    EXPECT_EQ(rowAt(4536, 2), (QStringList{u"1."_s, u"Naprawa"_s}));
    // The long word starts on a row of its own rather than filling up the one "Naprawa" began, and
    // only then is it cut.
    EXPECT_EQ(rowAt(4536 + H8, 2), QStringList{word.left(37)});
    // The 23 characters left and " 1" make 25, or 2000 twips, so the number stays on the row where
    // the word ends.
    EXPECT_EQ(rowAt(4536 + 2 * H8, 2), QStringList{word.mid(37) + u" 1"_s});
}

TEST_F(CorrectionLayout, PageTotalShowsTheSumOfThePriceDirectionWithOrWithoutRules)
{
    struct Case {
        bool net, rules;
        const char *sum;
        double right;
    };
    // Twelve lines at 10,00 net give 120,00 under the net value column, and at 12,30 gross they
    // give 147,60 under the gross one. Each direction runs with and without rules because the
    // setting must not move the sum.
    const Case cases[] = {{true, true, "120,00", 7654},
                          {true, false, "120,00", 7654},
                          {false, true, "147,60", 10489},
                          {false, false, "147,60", 10489}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sum);
        setSetting(u"print_druk_linii"_s, c.rules);
        // The price direction is set on the corrected document alone: its thirteen lines make the
        // page total, while the correction's single line never reaches one.
        const qint64 k = addCorrection({}, {{u"KierCenNetto"_s, c.net}});
        addGoods(correctedOf(k), 13);
        addGoods(k, 1);
        draw(k);
        // Twelve lines of 370 end at 8976 and Y comes to 9543, so the rule at Y - 500 lies at
        // 9043, just under the last line.
        const double Y = 5103 + 12 * 370;
        const Primitive *label = text(u"STRONA RAZEM:"_s, 1);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->from.x() - Origin, 5046);
        EXPECT_NEAR(label->from.y() - Origin, Y - 453.6, 0.5);
        EXPECT_TRUE(label->font.bold);
        const Primitive *sum = text(QString::fromUtf8(c.sum), 1);
        ASSERT_NE(sum, nullptr);
        EXPECT_EQ(sum->to.x() - Origin, c.right);
        EXPECT_EQ(after(u"Z PRZENIESIENIA:"_s, 2), QString::fromUtf8(c.sum));
        // The rule across the page and the crossed-out cell are expected in all four cases; only
        // the column rules counted below follow the setting.
        EXPECT_EQ(linesBetween(1, {-46, Y - 500}, {10556, Y - 500}), 1) << "the rule across the page";
        EXPECT_EQ(linesBetween(1, {7777, Y - 500}, {8061, Y - 216}), 1) << "the crossed-out rate cell";
        int columns = 0;
        for (const double x : {6360.0, 7777.0, 8061.0, 9308.0, 10556.0})
            columns += linesBetween(1, {x, Y - 500}, {x, Y - 216});
        EXPECT_EQ(columns, c.rules ? 5 : 0);
        const Primitive *next = text(u"Ciąg dalszy na następnej stronie"_s, 1);
        ASSERT_NE(next, nullptr);
        EXPECT_NEAR(next->from.y() - Origin, Y + 567, 0.5);
    }
}

TEST_F(CorrectionLayout, HeadersShowTheStoredPartiesOnBothStates)
{
    // The card holds today's names, which must not reach the printout, and the REGON, which must:
    // the names are those stored on the document.
    const qint64 card = db().insert(u"kontrahenci"_s,
                                    {{u"nazwa"_s, u"Dzisiejsza nazwa karty"_s},
                                     {u"nazwa1"_s, u"Drugi wiersz karty"_s},
                                     {u"regon"_s, u"123456785"_s}});
    setSetting(u"print_druk_platnika"_s, true);
    setSetting(u"print_druk_org_kop"_s, true);
    // The first set of fields goes to the correction, the second to the corrected document. The
    // buyer's name differs between them, so the pages show which one the headers use: the
    // correction's, on the state before as well.
    const qint64 k = addCorrection({{u"nr_klienta"_s, card},
                                    {u"klient_nip2"_s, u""_s},
                                    {u"klient_nazwa2"_s, u"Oddział Wschód"_s},
                                    {u"platnik_nazwa"_s, u"Płatnik SA"_s},
                                    {u"platnik_nazwa2"_s, QVariant()},
                                    {u"PLATNIK_NAZWA1"_s, u"Dział zakupów"_s},
                                    {u"platnik_ulica"_s, u"Krótka 2"_s},
                                    {u"platnik_kod"_s, u"30-001"_s},
                                    {u"platnik_miasto"_s, u"Kraków"_s},
                                    {u"platnik_nip2"_s, u"111-222-33-44"_s},
                                    {u"Forma_platnosci"_s, u"Zaliczka"_s}},
                                   {{u"klient_nazwa"_s, u"Nazwa z faktury"_s}});
    // Thirteen lines put the state before on pages 1 and 2 and leave page 3 to the current state,
    // which is why the checks below split at page 3.
    addGoods(correctedOf(k), 13);
    addGoods(k, 1);
    sales::OpcjeWydruku o;
    o.duplikat = true;
    o.dataDuplikatu = QDate(2024, 2, 29);
    draw(k, o);
    ASSERT_EQ(pages(), 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(rowAt(H8 + 1800, page), (QStringList{u"Odbiorca Sp. z o.o."_s, u"Płatnik SA"_s}));
        // The payer's second row is filled from PLATNIK_NAZWA1, as platnik_nazwa2 is Null.
        EXPECT_EQ(rowAt(2 * H8 + 1800, page), (QStringList{u"Oddział Wschód"_s, u"Dział zakupów"_s}));
        EXPECT_EQ(rowAt(3 * H8 + 1800, page), (QStringList{u"Długa 1"_s, u"Krótka 2"_s}));
        EXPECT_EQ(rowAt(4 * H8 + 1800, page), (QStringList{u"00-950 Warszawa"_s, u"30-001 Kraków"_s}));
        EXPECT_EQ(rowAt(5 * H8 + 1800, page), (QStringList{u"REGON: 123456785"_s, u"NIP: 111-222-33-44"_s}));
        EXPECT_EQ(text(u"Dzisiejsza nazwa karty"_s, page), nullptr);
        EXPECT_EQ(text(u"Nazwa z faktury"_s, page), nullptr);
        EXPECT_NE(text(u"ORYGINAŁ / KOPIA"_s, page), nullptr);
        EXPECT_NE(text(u"Łódź,dnia: 20-03-2021"_s, page), nullptr);
        EXPECT_NE(text(u"Faktura końcowa nr: FK/3/2021"_s + (page == 1 ? u""_s : u" -cd."_s), page), nullptr);
        // Only the state before carries the duplicate mark and the advance settlement.
        EXPECT_EQ(text(u"Duplikat z dnia: 29-02-2024"_s, page) != nullptr, page < 3);
        EXPECT_EQ(text(u"Rozliczenie zaliczki"_s, page) != nullptr, page < 3);
        // The payment lines on page 1 of the state before only.
        EXPECT_EQ(rowAt(3100, page), page == 1 ? QStringList{u"Sposób zapłaty:    Zaliczka"_s} : QStringList{});
        // The due date counts from the correction's date, 20-03-2021: 14 days cross the end of
        // March and give 03-04-2021.
        EXPECT_EQ(rowAt(3100 + H8, page),
                  page == 1 ? QStringList{u"Termin płatności:  14 dni     (do dnia: 03-04-2021)"_s}
                            : QStringList{});
    }
    EXPECT_EQ(rowAt(3497, 1), QStringList{u"Stan poprzedni wg dokumentu: FVS FV/12/2021 z dnia: 15-03-2021"_s});
    EXPECT_EQ(rowAt(3497, 3), QStringList{u"Stan obecny: "_s});

    // Without the payer setting there is no payer box.
    setSetting(u"print_druk_platnika"_s, false);
    // This draw gets no options, so the missing duplicate mark also shows that nothing of the
    // previous run is kept.
    draw(k);
    EXPECT_EQ(text(u"Odbiorca:"_s), nullptr);
    EXPECT_EQ(text(u"Płatnik SA"_s), nullptr);
    EXPECT_EQ(text(u"Duplikat z dnia: 29-02-2024"_s), nullptr);
}

TEST_F(CorrectionLayout, NullAndMissingColumnsPrintEmpty)
{
    const qint64 k = addCorrection({{u"Miasto"_s, QVariant()},
                                    {u"w_ciagu_dni"_s, QVariant()},
                                    {u"SYMBOL"_s, QVariant()},
                                    {u"klient_nazwa"_s, QVariant()},
                                    {u"nr_rozszerzenie"_s, QVariant()},
                                    {u"data_transakcji"_s, QVariant()},
                                    {u"wartosc_brutto"_s, QVariant()},
                                    {u"ile_zaplacono"_s, QVariant()},
                                    {u"vat1"_s, QVariant()},
                                    {u"Forma_platnosci"_s, QVariant()}},
                                   {{u"data_dokumentu"_s, QVariant()}});
    addGoods(correctedOf(k), 1, {{u"ilosc"_s, QVariant()}, {u"jm"_s, QVariant()}, {u"nazwa"_s, QVariant()}});
    addGoods(k, 1, {{u"cena_sprzedazy_n"_s, QVariant()}, {u"W_VAT_WARTOSC"_s, QVariant()}});
    // Dropped after the correction is stored, so that reading meets a missing column and not just
    // a Null in it.
    db().execute(u"ALTER TABLE dokumenty_sprzedazy DROP COLUMN korekta_nazwa"_s);
    // With this setting the number stands before the series: 12/FV/2021 where the other tests
    // print FV/12/2021.
    magazyn::g().NumerTekstowy = 1;
    draw(k);
    ASSERT_EQ(pages(), 2);
    EXPECT_NE(text(u",dnia: 20-03-2021"_s, 1), nullptr);
    EXPECT_NE(text(u"Faktura Korekta nr: // -cd."_s, 2), nullptr);
    // Null days count as 0, so the due date is the day of issue itself.
    EXPECT_NE(text(u"Termin płatności:  0 dni     (do dnia: 20-03-2021)"_s, 1), nullptr);
    EXPECT_NE(text(u"Sposób zapłaty:    "_s, 1), nullptr);
    // The corrected document has no date here, so the title made up for the correction ends at the
    // number, without "z dnia".
    EXPECT_NE(text(u"Tytuł korekty: korekta dokumentu FVS 12/FV/2021"_s, 2), nullptr)
        << "a correction stored without its name is titled by the document it corrects";
    // Unlike the title, the state label keeps its "z dnia: " and prints nothing after it when the
    // date is Null.
    EXPECT_EQ(rowAt(3497, 1), QStringList{u"Stan poprzedni wg dokumentu: FVS 12/FV/2021 z dnia: "_s});
    EXPECT_EQ(rowAt(4536 + H8, 1).value(1), u"0,00"_s) << "a Null quantity counts 0";
    // The correction's Null gross total counts as 0, so the change is 0 - 12,30 = -12,30, printed
    // without its sign under the caption for a fall.
    EXPECT_EQ(after(u"Kwota zmniejszenia: "_s, 2), u"12,30"_s);
    EXPECT_EQ(startingWith(u"zł"_s, 2).size(), 3) << "a Null symbol is zloty";
}

} // namespace
} // namespace magazyn_print_corrections_test
