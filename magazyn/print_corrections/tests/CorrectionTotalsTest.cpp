// The totals of each state by VAT rate and the summary of the differences.
#include "CorrectionTestSupport.h"

#include "magazyn/core/Globals.h"

#include "common/print/basPrint.h"

#include <optional>

using namespace Qt::StringLiterals;
using platform::db::FieldValues;

namespace magazyn_print_corrections_test {
namespace {

// 5103 is where the totals would be placed with no item lines, and one line adds 370, giving 5473.
// The positions hold because correction() puts exactly one item on each document.
constexpr double StateY = 5103 + 370;      // under one item line
constexpr double SummaryY = StateY + 2300; // the summary under the current state's totals

// Rows are 283.5 apart and row 0 lies 170.1 above y0. For StateY = 5473, row 0 is at 5302.9 and
// row 1 at 5586.4.
double rowY(double y0, int row) { return y0 - 170.1 + row * 283.5; }

// Slot k (1..6) of a document: its stored rate, net, VAT and gross.
FieldValues slot(int k, const char *rate, const char *net, const char *vat, const char *gross)
{
    // For k = 2 the columns are netto2, vat2, vat2_w and brutto2. vat2 holds the rate as text,
    // since it can be "zw", and vat2_w holds the amount.
    const QString n = QString::number(k);
    return {{u"netto"_s + n, money(net)},
            {u"vat"_s + n, QString::fromUtf8(rate)},
            {u"vat"_s + n + u"_w"_s, money(vat)},
            {u"brutto"_s + n, money(gross)}};
}
// A document's totals and its slots; the default slot 1 emptied.
FieldValues totals(const char *net, const char *vat, const char *gross, FieldValues more = {})
{
    FieldValues f = {{u"wartosc_netto"_s, money(net)},
                     {u"wartosc_vat"_s, money(vat)},
                     {u"wartosc_brutto"_s, money(gross)},
                     {u"netto1"_s, money("0")}};
    // A slot 1 passed in `more` repeats netto1 after the zero above. addCorrection takes a
    // correction's fields in order, so there the later value wins.
    f.append(more);
    return f;
}

class CorrectionTotals : public CorrectionPrintTest {
protected:
    // The state after comes first, in the order of addCorrection's arguments. Swapping the two
    // turns a fall into a rise.
    qint64 correction(const FieldValues &after, const FieldValues &before)
    {
        const qint64 k = addCorrection(after, before);
        addGoods(correctedOf(k), 1);
        addGoods(k, 1);
        return k;
    }
};

TEST_F(CorrectionTotals, StateTotalsShowEveryUsedSlotInARowOfItsRate)
{
    // The index is the rate's number. "0" stands at 2 and at 5, so rate 2 shares a row here and
    // the table has five rows: 23, 8, 5, 0 and zw.
    const std::array<QString, 7> standard = {u"1"_s, u"23"_s, u"0"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s};
    std::array<QString, 7> rate17 = standard;
    // With 17 in place of the repeated "0", rate 2 no longer shares a row and the table grows to
    // six.
    rate17[2] = u"17"_s;
    struct Case {
        const char *name;
        std::array<QString, 7> rates;
        FieldValues fields;
        QList<QStringList> rows; // texts of the rate rows by x
        double bottom;           // the table's last rule below y0
    };
    // In the first case slot 3 has a net of 0 with VAT and gross of 1, and its row still shows the
    // label alone. The bottom rule lies at 1201 for five rows, and a sixth adds 283.5, giving
    // 1484.5.
    const Case cases[] = {
        {"default rates: a slot of 0 fills the fourth row",
         standard,
         slot(1, "23", "100", "23", "123") + slot(2, "0", "50", "0", "50") + slot(3, "8", "0", "1", "1")
             + slot(6, "zw", "10", "0", "10"),
         {{u"w tym:"_s, u"100,00"_s, u"23"_s, u"23,00"_s, u"123,00"_s},
          {u"8"_s},
          {u"5"_s},
          {u"50,00"_s, u"0"_s, u"0,00"_s, u"50,00"_s},
          {u"10,00"_s, u"zw"_s, u"0,00"_s, u"10,00"_s}},
         1201},
        {"rate 2 of 17 takes a row of its own",
         rate17,
         slot(1, "23", "100", "23", "123") + slot(2, "17", "50", "8.5", "58.5"),
         {{u"w tym:"_s, u"100,00"_s, u"23"_s, u"23,00"_s, u"123,00"_s},
          {u"50,00"_s, u"17"_s, u"8,50"_s, u"58,50"_s},
          {u"8"_s},
          {u"5"_s},
          {u"0"_s},
          {u"zw"_s}},
         1484.5},
        {"a rate no longer configured gets a row under the others",
         standard,
         slot(1, "23", "100", "23", "123") + slot(4, "22", "40", "8.8", "48.8"),
         {{u"w tym:"_s, u"100,00"_s, u"23"_s, u"23,00"_s, u"123,00"_s},
          {u"8"_s},
          {u"5"_s},
          {u"0"_s},
          {u"zw"_s},
          {u"40,00"_s, u"22"_s, u"8,80"_s, u"48,80"_s}},
         1484.5},
    };
    // The rules counted below are drawn with this setting on.
    setSetting(u"print_druk_linii"_s, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        magazyn::g().StawkiVat = c.rates;
        // The fields under test go to the corrected document, whose state is page 1. The
        // correction keeps its default totals.
        draw(correction({}, totals("160", "23", "183") + c.fields));
        // The total line prints the document's stored totals, not a sum of its slots: the slots of
        // the last case add up to a net of 140, yet 160,00 is expected.
        EXPECT_EQ(rowAt(StateY - 453.6, 1), (QStringList{u"RAZEM:"_s, u"160,00"_s, u"23,00"_s, u"183,00"_s}));
        for (int r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(rowAt(rowY(StateY, r), 1), c.rows[r]) << "row " << r;
        EXPECT_TRUE(rowAt(rowY(StateY, int(c.rows.size())), 1).isEmpty());
        // The frame and its column rules reach under the last row.
        EXPECT_EQ(linesBetween(1, {6360, StateY + c.bottom}, {10556, StateY + c.bottom}), 1);
        EXPECT_EQ(linesBetween(1, {6360, StateY - 500}, {6360, StateY + c.bottom}), 1);
        // One row further down there must be no rule, which shows that the frame ends with the
        // last row in use.
        EXPECT_EQ(linesBetween(1, {6360, StateY + c.bottom + 283.5}, {10556, StateY + c.bottom + 283.5}), 0);
        // The summary's first labels print in the font the totals leave: bold italic.
        std::optional<Primitive> razem; // a copy: items() hands out a list of its own
        // Page 2 has this label in the state totals and again in the summary. The loop runs on
        // without a break, so the one kept is the last drawn, the summary's.
        for (const Primitive &p : printer.items(2, Kind::Text))
            if (p.text == u"RAZEM:"_s)
                razem = p;
        ASSERT_TRUE(razem.has_value());
        EXPECT_TRUE(razem->font.bold && razem->font.italic);
    }
}

// A rate one state uses and the other does not shows 0,00 in the other: a correction taking back
// all goods of both rates shows what is left of each, and the invoice a correction adds a rate to
// shows it had none of it; a rate neither uses keeps its label alone.
TEST_F(CorrectionTotals, StateTotalsShowARateTheOtherStateUsesAtZero)
{
    // Left to right the columns are net, rate, VAT and gross, so the rate label sits second.
    const QStringList zeroRow = {u"0,00"_s, u"8"_s, u"0,00"_s, u"0,00"_s};
    struct Case {
        const char *name;
        FieldValues after, before;
        int page; // the state of the rows below
        QList<QStringList> rows;
    };
    // The first case reads page 2, where the correction has both rates at zero. The second reads
    // page 1, where the invoice has no slot of rate 8 and gets its zero row because the correction
    // uses that rate.
    const Case cases[] = {
        {"taken back whole",
         totals("0", "0", "0", slot(1, "23", "0", "0", "0") + slot(2, "8", "0", "0", "0")),
         totals("150", "27", "177", slot(1, "23", "100", "23", "123") + slot(2, "8", "50", "4", "54")),
         2,
         {{u"w tym:"_s, u"0,00"_s, u"23"_s, u"0,00"_s, u"0,00"_s}, zeroRow, {u"5"_s}, {u"0"_s}, {u"zw"_s}}},
        {"a rate added",
         totals("150", "27", "177", slot(1, "23", "100", "23", "123") + slot(2, "8", "50", "4", "54")),
         totals("100", "23", "123", slot(1, "23", "100", "23", "123")),
         1,
         {{u"w tym:"_s, u"100,00"_s, u"23"_s, u"23,00"_s, u"123,00"_s}, zeroRow, {u"5"_s}, {u"0"_s}, {u"zw"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        draw(correction(c.after, c.before));
        for (int r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(rowAt(rowY(StateY, r), c.page), c.rows[r]) << "row " << r;
    }
}

TEST_F(CorrectionTotals, StateTotalsOfACompanyThatIsNoVatPayerHoldTheGrossTotalAlone)
{
    // A non-payer's state totals leave out the rate table, so the total line is down to two texts:
    // the label and the gross of 123,00.
    magazyn::g().PlatnikVat = 0;
    setSetting(u"print_druk_linii"_s, true);
    draw(correction({}, totals("100", "23", "123", slot(1, "23", "100", "23", "123"))));
    EXPECT_EQ(rowAt(StateY - 453.6, 1), (QStringList{u"RAZEM:"_s, u"123,00"_s}));
    EXPECT_EQ(text(u"w tym:"_s, 1), nullptr);
    EXPECT_TRUE(rowAt(rowY(StateY, 0), 1).isEmpty());
    // 1201 is where the table's bottom rule would be with five rows.
    EXPECT_EQ(linesBetween(1, {6360, StateY + 1201}, {10556, StateY + 1201}), 0);
    // The summary keeps its whole table.
    EXPECT_NE(text(u"w tym:"_s, 2), nullptr);
}

TEST_F(CorrectionTotals, SummaryShowsTheDifferencesAndTheDirection)
{
    // `before` is listed ahead of `after` here, the reverse of what correction() takes, so the
    // call below names them in the other order.
    struct Case {
        const char *name;
        FieldValues before, after;
        const char *direction;
        QStringList total;
        QList<std::pair<int, QStringList>> rows;
        const char *words;
    };
    // Differences are after less before: 80 - 100 = -20,00 net and 98.40 - 123 = -24,60 gross. The
    // direction follows the net total, so equal nets give "Korekta" even though the gross falls by
    // 15,00. The words spell the gross difference without its sign. Amounts are paired by rate and
    // not by slot number: 8 % is in slot 3 after and in no slot before, and its row shows the full
    // 100,00.
    const Case cases[] = {
        {"lowered",
         totals("100", "23", "123", slot(1, "23", "100", "23", "123")),
         totals("80", "18.4", "98.4", slot(1, "23", "80", "18.4", "98.4")),
         "Zmniejszenie",
         {u"RAZEM:"_s, u"-20,00"_s, u"-4,60"_s, u"-24,60"_s},
         // the rate neither document uses keeps its label and no amounts, as in the totals above
         {{0, {u"w tym:"_s, u"-20,00"_s, u"23"_s, u"-4,60"_s, u"-24,60"_s}}, {1, {u"8"_s}}},
         "dwadzieścia cztery złote 60/100"},
        {"raised",
         totals("80", "18.4", "98.4", slot(1, "23", "80", "18.4", "98.4")),
         totals("100", "23", "123", slot(1, "23", "100", "23", "123")),
         "Zwiększenie",
         {u"RAZEM:"_s, u"20,00"_s, u"4,60"_s, u"24,60"_s},
         {{0, {u"w tym:"_s, u"20,00"_s, u"23"_s, u"4,60"_s, u"24,60"_s}}},
         "dwadzieścia cztery złote 60/100"},
        {"equal net, another rate: signed differences",
         totals("100", "23", "123", slot(1, "23", "100", "23", "123")),
         totals("100", "8", "108", slot(3, "8", "100", "8", "108")),
         "Korekta",
         {u"RAZEM:"_s, u"0,00"_s, u"-15,00"_s, u"-15,00"_s},
         {{0, {u"w tym:"_s, u"-100,00"_s, u"23"_s, u"-23,00"_s, u"-123,00"_s}},
          {1, {u"100,00"_s, u"8"_s, u"8,00"_s, u"108,00"_s}}},
         "piętnaście złotych 0/100"},
        {"mixed: the net total rose, and the row whose amounts fell keeps its sign",
         totals("100", "23", "123", slot(1, "23", "100", "23", "123")),
         totals("150", "19.5", "169.5", slot(1, "23", "50", "11.5", "61.5") + slot(3, "8", "100", "8", "108")),
         "Zwiększenie",
         {u"RAZEM:"_s, u"50,00"_s, u"-3,50"_s, u"46,50"_s},
         {{0, {u"w tym:"_s, u"-50,00"_s, u"23"_s, u"-11,50"_s, u"-61,50"_s}},
          {1, {u"100,00"_s, u"8"_s, u"8,00"_s, u"108,00"_s}}},
         "czterdzieści sześć złotych 50/100"},
        {"the row of rate 5 shows its VAT",
         totals("100", "23", "123", slot(1, "23", "100", "23", "123")),
         totals("200", "28", "228", slot(1, "23", "100", "23", "123") + slot(4, "5", "100", "5", "105")),
         "Zwiększenie",
         {u"RAZEM:"_s, u"100,00"_s, u"5,00"_s, u"105,00"_s},
         {{0, {u"w tym:"_s, u"0,00"_s, u"23"_s, u"0,00"_s, u"0,00"_s}},
          {2, {u"100,00"_s, u"5"_s, u"5,00"_s, u"105,00"_s}}},
         "sto pięć złotych 0/100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        draw(correction(c.after, c.before));
        ASSERT_EQ(pages(), 2);
        EXPECT_EQ(rowAt(SummaryY - 453.6, 2), c.total);
        for (const auto &[r, texts] : c.rows)
            EXPECT_EQ(rowAt(rowY(SummaryY, r), 2), texts) << "row " << r;
        // With SummaryY at 7773, the direction stands at 9190.5, the correction's title at 6922.5
        // and the words at 9474.
        EXPECT_EQ(rowAt(SummaryY + 1417.5, 2), QStringList{QString::fromUtf8(c.direction)});
        EXPECT_EQ(rowAt(SummaryY - 850.5, 2), QStringList{u"Tytuł korekty: Zwrot towaru"_s});
        EXPECT_EQ(rowAt(SummaryY + 1701, 2), (QStringList{u"Słownie: "_s, QString::fromUtf8(c.words)}));
    }
}

// A margin invoice shows no VAT: nor do the totals of its correction's states and its summary,
// which give the gross alone.
TEST_F(CorrectionTotals, AMarginCorrectionShowsNoVatTable)
{
    const FieldValues marza = {{u"VAT_MARZA"_s, 1}, {u"TYPMARZY"_s, 2}};
    // Both gross totals are 150, so the summary's one amount is 0,00. The VAT goes from 9.35 to
    // 3.74, a difference of -5.61, and the checks at the end make sure that neither that
    // difference nor the 9,35 is printed.
    draw(correction(totals("146.26", "3.74", "150", slot(1, "23", "146.26", "3.74", "150")) + marza,
                    totals("140.65", "9.35", "150", slot(1, "23", "140.65", "9.35", "150")) + marza));
    ASSERT_EQ(pages(), 2);
    EXPECT_EQ(rowAt(SummaryY - 453.6, 2), (QStringList{u"RAZEM:"_s, u"0,00"_s}));
    for (int page : {1, 2}) {
        EXPECT_EQ(text(u"w tym:"_s, page), nullptr) << page;
        EXPECT_TRUE(rowAt(rowY(SummaryY, 0), page).isEmpty()) << page;
    }
    EXPECT_EQ(text(u"-5,61"_s), nullptr);
    EXPECT_EQ(text(u"9,35"_s), nullptr);
}

// The correction of a marked invoice carries the marks the law asks for, as the invoice does.
TEST_F(CorrectionTotals, ACorrectionOfAMarkedInvoiceKeepsItsMarks)
{
    const FieldValues znaki = {{u"mechanizm"_s, 1}, {u"odwrotne"_s, 1}, {u"TP"_s, 1}, {u"PROCEDURY"_s, 3},
                               {u"TYPMARZY"_s, 2}};
    draw(correction(znaki, znaki));
    // pageOf must give 1 for these texts: the marks belong to the first page and not to the
    // summary on the last.
    for (const char *t : {"mechanizm podzielonej płatności", "odwrotne obciążenie", "PROCEDURY:  MPP, TP, TT_WNT",
                          "procedura marży – towary używane"})
        EXPECT_EQ(pageOf(QString::fromUtf8(t)), 1) << t;
}

TEST_F(CorrectionTotals, PaymentLinesAndTheRemainder)
{
    // D is the size of the change in gross, 24.60 either way, and its label tells a fall from a
    // rise. The remainder is the gross after less what was paid: 98.40 - 50 = 48.40, 123 - 50 =
    // 73.00, and 98.40 - 123 = -24.60, which is printed without its sign under "Do zwrotu: ".
    struct Case {
        const char *paid;
        const char *before, *after; // gross totals
        const char *label, *D, *left, *R;
    };
    // a fall is printed as the fall, never as a negative amount to pay; what is left is the total
    // after the correction less what is paid, and paid above it is owed back
    const Case cases[] = {{"0", "123", "98.4", "Kwota zmniejszenia: ", "24,60", "Pozostało: ", "98,40"},
                          {"123", "123", "98.4", "Kwota zmniejszenia: ", "24,60", "Do zwrotu: ", "24,60"},
                          {"50", "123", "98.4", "Kwota zmniejszenia: ", "24,60", "Pozostało: ", "48,40"},
                          {"50", "98.4", "123", "Kwota płatności: ", "24,60", "Pozostało: ", "73,00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paid);
        draw(correction({{u"wartosc_brutto"_s, money(c.after)}, {u"ile_zaplacono"_s, money(c.paid)}},
                        {{u"wartosc_brutto"_s, money(c.before)}}));
        // The distance between the payment lines, which puts them at 7773, 7957 and 8141.
        constexpr double H8 = 184;
        // Just the two leftmost texts are compared, so other texts at this height further right do
        // not matter.
        EXPECT_EQ(rowAt(SummaryY, 2).mid(0, 2), (QStringList{QString::fromUtf8(c.label), QString::fromUtf8(c.D)}));
        EXPECT_EQ(rowAt(SummaryY + H8, 2),
                  (QStringList{u"Zapłacono: "_s, common::basPrint::FormatKwoty(cur(c.paid))}));
        EXPECT_EQ(rowAt(SummaryY + 2 * H8, 2), (QStringList{QString::fromUtf8(c.left), QString::fromUtf8(c.R)}));
        for (const Primitive &p : printer.items(2, Kind::Text)) {
            // The row was matched above, so the amount is there to be found. What is checked here
            // is its right edge, 3900 from the origin.
            if (qAbs(p.from.y() - Origin - SummaryY - 2 * H8) < 1 && p.text == QString::fromUtf8(c.R)) {
                EXPECT_EQ(p.to.x() - Origin, 3900);
            }
        }
    }
}

TEST_F(CorrectionTotals, ExportPrintsNoWordsAndItsCurrency)
{
    // Both documents keep the same default gross, so the difference is zero. It takes the label
    // "Kwota płatności: ", as a rise does, and not the one for a fall.
    draw(correction({{u"eksport"_s, 1}, {u"SYMBOL"_s, u"EUR"_s}, {u"RODZAJ_EKSPORTU"_s, 0}}, {}));
    EXPECT_EQ(text(u"Słownie: "_s), nullptr);
    for (int page = 1; page <= 2; ++page)
        EXPECT_EQ(startingWith(u"[EUR]"_s, page).size(), 3);
    EXPECT_NE(text(u"Kwota płatności: "_s, 2), nullptr);
    EXPECT_EQ(text(u"Dostawa wewnątrzwspólnotowa"_s), nullptr);

    // An intra-Community supply says so; a domestic correction in another currency has its
    // words in that currency.
    draw(correction({{u"eksport"_s, 1}, {u"SYMBOL"_s, u"EUR"_s}, {u"RODZAJ_EKSPORTU"_s, 1}}, {}));
    EXPECT_NE(text(u"Dostawa wewnątrzwspólnotowa"_s, 1), nullptr);
    // eksport is not set here, so the words are printed. The difference is 2 - 1 = 1, and the
    // symbol takes the place of the złoty.
    draw(correction({{u"SYMBOL"_s, u"USD"_s}, {u"wartosc_brutto"_s, money("2")}},
                    {{u"wartosc_brutto"_s, money("1")}}));
    EXPECT_EQ(rowAt(SummaryY + 1701, 2).value(1), u"jeden USD 0/100"_s);
}

TEST_F(CorrectionTotals, SignaturesNameTheKindAndMoveUpFrom13000)
{
    const std::pair<const char *, const char *> kinds[] = {
        {"FVSK", "faktury"}, {"RUSK", "rachunku"}, {"PASK", "paragonu"}};
    for (const auto &[kind, word] : kinds) {
        draw(correction({{u"rodzaj"_s, QString::fromUtf8(kind)}, {u"PRZEDSTAWICIEL"_s, u"Jan Odbiorca"_s}}, {}));
        EXPECT_NE(text(u"uprawnionej do odbierania "_s + QString::fromUtf8(word), 2), nullptr) << kind;
        EXPECT_NE(text(u"do wystawienia "_s + QString::fromUtf8(word), 2), nullptr) << kind;
        EXPECT_NE(text(u"Anna Wystawna"_s, 2), nullptr);
        EXPECT_NE(text(u"Jan Odbiorca"_s, 2), nullptr);
    }

    // Loaded once and drawn twice below. The summary is called directly, because its starting
    // height has to be set to the twip on either side of the limit.
    const sales::KorektaDoWydruku k =
        sales::loadKorektaSprzedazy(db(), correction({{u"PRZEDSTAWICIEL"_s, u"Jan Odbiorca"_s}}, {}));
    struct Case {
        double y;
        bool name;
        double captions; // top of the signature block
        double lowered;
    };
    // At 12999 the block stays and the issuer's name is at 12999 + 2551.5 = 15550.5. At 13000 the
    // position is pulled up to 12150, which puts the name at 14701.5, and the recipient's name is
    // left out.
    for (const Case &c : {Case{12999, true, 12999 + 2551.5, 12999}, Case{13000, false, 12150 + 2551.5, 12150}}) {
        SCOPED_TRACE(c.y);
        // A new state for each case, since the call writes the moved position back into
        // BiezacaPozycjaY.
        sales::StanKorekty st;
        st.PrzedstawicielDokumentu = u"Jan Odbiorca"_s;
        st.Wystawiajacy = u"Anna Wystawna"_s;
        st.BiezacaPozycjaY = c.y;
        // Sets the 500 twip origin that the Origin constant assumes, as this direct call does not
        // go through the print entry.
        common::basPrint::UstawMarginesy(500, 500);
        sales::DrukujPodsumowanieKorekty(printer, k, st, 7030);
        printer.endDoc();
        EXPECT_EQ(text(u"Jan Odbiorca"_s) != nullptr, c.name);
        const Primitive *issuer = text(u"Anna Wystawna"_s);
        ASSERT_NE(issuer, nullptr);
        EXPECT_NEAR(issuer->from.y() - Origin, c.captions, 0.5);
        const Primitive *dots = text(QString(30, u'.'));
        ASSERT_NE(dots, nullptr);
        // The dotted line lies three lines of 138 below the name, 414 in all: 15964.5 in the first
        // case and 15115.5 in the second.
        EXPECT_NEAR(dots->from.y() - Origin, c.captions + 3 * 138, 0.5);
        EXPECT_EQ(st.BiezacaPozycjaY, c.lowered);
    }
}

} // namespace
} // namespace magazyn_print_corrections_test
