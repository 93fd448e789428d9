/*
 * Exercises percentage discounts on sales lines: giving, replacing and removing them, on one line
 * or on the whole document. Most tests build a small table with linie, queue the answers to the
 * boxes, run UdzielRabatu or NowyRabat on the table in place and compare the resulting prices and
 * values as formatted text. The answers wait in state shared through ScriptedUi, so they have to
 * be queued before the call that shows the boxes, in the order the boxes appear. The last test
 * puts the same kind of table into a document window's grid, runs two menu operations and reads
 * the totals shown.
 */
#include "magazyn/sales/SalesDiscount.h"
#include "magazyn/sales/frmDokument.h"
#include "magazyn/sales/tests/SalesFixture.h"

#include "magazyn/controls/UnbGrid.h"

#include "platform/ui/ScriptedUi.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

using namespace SalesColumn;

Currency kw(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)); }

// A goods line: name, quantity, unit net and gross price, rate, discount; values as the
// editor computed them.
struct Linia {
    // Amounts are kept as text so that they reach Currency as exact decimals, without passing
    // through a binary floating-point number.
    const char *nazwa, *ilosc, *netto, *brutto, *stawka, *rabat;
};

// The table is indexed by column first, then by row, so each line is spread over the Liczba column
// lists. The value columns (WartNetto, WartVat, WartBrutto) stay null here; figures the tests find
// in them were put there by the discount code.
DiscountLines linie(std::initializer_list<Linia> wiersze, int biezacy, bool netto = true)
{
    DiscountLines l;
    l.dane = UnbGridStore::Table(Liczba);
    for (const Linia &w : wiersze) {
        QVariantList c(Liczba);
        c[Nazwa] = QString::fromUtf8(w.nazwa);
        c[Ilosc] = QVariant::fromValue(kw(w.ilosc));
        c[Jm] = u"szt"_s;
        c[Netto] = QVariant::fromValue(kw(w.netto));
        c[Vat] = QString::fromLatin1(w.stawka);
        c[Brutto] = QVariant::fromValue(kw(w.brutto));
        c[Rabat] = QVariant::fromValue(kw(w.rabat));
        for (int i = 0; i < Liczba; ++i)
            l.dane[i].append(c[i]);
    }
    for (QVariantList &k : l.dane) // the spare line
        k.append(QVariant());
    // The count leaves out the spare line: with two goods lines wiersze is 2, while each column
    // holds three cells and index 2 is the empty one.
    l.wiersze = int(wiersze.size());
    l.biezacy = biezacy;
    l.cenyOdNetto = netto;
    return l;
}

// Amounts come back in the program's display form, with a decimal comma; other cells as plain
// text. A null cell or a row past the end gives an empty string.
QString cell(const DiscountLines &l, int kolumna, int wiersz)
{
    const QVariant v = l.dane[kolumna].value(wiersz);
    return v.userType() == qMetaTypeId<Currency>() ? amountText(v.value<Currency>()) : v.toString();
}

// Prices and values of a line: Netto, Brutto, Wart. Netto, Wart. Vat, Wart. Brutto, Rabat.
QStringList ceny(const DiscountLines &l, int wiersz)
{
    QStringList c;
    for (int k : {Netto, Brutto, WartNetto, WartVat, WartBrutto, Rabat})
        c.append(cell(l, k, wiersz));
    return c;
}

class SalesDiscountTest : public ::testing::Test {
protected:
    // The driver with the answers typed into the percentage box.
    bool udziel(DiscountLines &l, bool calyDok, std::initializer_list<const char *> odpowiedzi)
    {
        for (const char *o : odpowiedzi)
            ScriptedUi::expectInput(QString::fromUtf8(o));
        return UdzielRabatu(l, calyDok);
    }
};

TEST_F(SalesDiscountTest, TheDriverGivesReplacesAndRemovesInBothDirections)
{
    DiscountLines net = linie({{"Młotek", "3", "100.00", "123.00", "23", "0"}}, 0);
    ASSERT_TRUE(udziel(net, true, {"10"}));
    EXPECT_EQ(ceny(net, 0), texts({"90,00", "110,70", "270,00", "62,10", "332,10", "10,00"}));
    EXPECT_EQ(ScriptedUi::log().at(0).text, u"Podaj kwotę rabatu (w %)"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Rabat"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).defaultText, u"10"_s);

    // the current line carries 10 %: 20 replaces it, from the price before the discount
    ASSERT_TRUE(udziel(net, true, {"20"}));
    // 90,00 at 10 % goes back to 90 / 0,90 = 100,00, and 20 % off that is 80,00; taking 20 % off
    // the discounted price would give 72,00.
    EXPECT_EQ(ceny(net, 0), texts({"80,00", "98,40", "240,00", "55,20", "295,20", "20,00"}));
    ASSERT_TRUE(udziel(net, true, {"0"}));
    EXPECT_EQ(ceny(net, 0), texts({"100,00", "123,00", "300,00", "69,00", "369,00", "0,00"}));

    // With cenyOdNetto false the gross price leads: 123,00 less 12,30 is 110,70, and the net price
    // follows as 110,70 / 1,23 = 90,00.
    DiscountLines gross = linie({{"Młotek", "2", "100.00", "123.00", "23", "0"}}, 0, false);
    ASSERT_TRUE(udziel(gross, false, {"10"}));
    EXPECT_EQ(ceny(gross, 0), texts({"90,00", "110,70", "180,00", "41,40", "221,40", "10,00"}));
}

// A receipt's net price takes the discount; its values are formed from the gross price it gives.
TEST_F(SalesDiscountTest, AReceiptsValuesComeFromItsGrossPrice)
{
    for (const bool paragon : {false, true}) {
        SCOPED_TRACE(paragon);
        DiscountLines l = linie({{"Cukier", "3", "3.89", "4.08", "5", "0"}}, 0);
        // With the flag set, the net value is worked back from the gross value, 11,04 / 1,05 =
        // 10,51, so it need not equal quantity times net price (10,50).
        l.wartosciOdBrutto = paragon;
        ASSERT_TRUE(udziel(l, false, {"10"}));
        // 3,50 net is 3,68 gross (3,675): 3 x 3,68 is 11,04, the net value 10,50 gave 11,03
        EXPECT_EQ(ceny(l, 0), paragon ? texts({"3,50", "3,68", "10,51", "0,53", "11,04", "10,00"})
                                      : texts({"3,50", "3,68", "10,50", "0,53", "11,03", "10,00"}));
    }
}

TEST_F(SalesDiscountTest, RoundingOfTheDriverAndOfTheReplacementDiffer)
{
    // The driver rounds once, at the end: 0,255 becomes 0,26. The replacement below rounds the
    // discount first, 0,045 to 0,05, which leaves 0,25.
    DiscountLines driver = linie({{"Śruba", "1", "0.30", "0.37", "23", "0"}}, 0);
    ASSERT_TRUE(udziel(driver, false, {"15"}));
    EXPECT_EQ(cell(driver, Netto, 0), u"0,26"_s); // 0,30 - 0,045

    DiscountLines replaced = linie({{"Śruba", "1", "0.30", "0.37", "23", "0"}}, 0);
    ASSERT_TRUE(NowyRabat(replaced, false, kw("15")));
    EXPECT_EQ(cell(replaced, Netto, 0), u"0,25"_s); // 0,30 - round(0,045)
    EXPECT_EQ(cell(replaced, Rabat, 0), u"15,00"_s);

    // A fraction of a percent, typed with a decimal comma, has to count in full: 0,5 % of 200,00
    // is 1,00.
    DiscountLines half = linie({{"Śruba", "1", "200.00", "246.00", "23", "0"}}, 0);
    ASSERT_TRUE(udziel(half, false, {"0,5"}));
    EXPECT_EQ(cell(half, Netto, 0), u"199,00"_s);
}

TEST_F(SalesDiscountTest, RemovalReportsLinesWithoutDiscountAndRestoresTheOthers)
{
    // Answering 0 clears the discounts of all three lines although calyDok is false and the
    // current line is the first.
    DiscountLines l = linie({{"A", "1", "90.00", "110.70", "23", "10"},
                             {"B", "2", "50.00", "61.50", "23", "0"},
                             {"C", "4", "80.00", "98.40", "23", "20"}},
                            0);
    ScriptedUi::expectInput(u"0"_s);
    // The message numbers lines from 1, so the line at index 1 is "nr. 2".
    ScriptedUi::expectText(u"Wiersz nr. 2 nie posiada rabatu."_s, platform::ui::vbOK);
    ASSERT_TRUE(UdzielRabatu(l, false));
    // The two entries are the percentage box and the single message; lines that did carry a
    // discount are restored silently.
    EXPECT_EQ(ScriptedUi::log().size(), 2);
    EXPECT_EQ(ceny(l, 0), texts({"100,00", "123,00", "100,00", "23,00", "123,00", "0,00"}));
    // The undiscounted line keeps its prices, yet its values, null until now, are still filled in:
    // 2 x 50,00 is 100,00.
    EXPECT_EQ(ceny(l, 1), texts({"50,00", "61,50", "100,00", "23,00", "123,00", "0,00"}));
    EXPECT_EQ(ceny(l, 2), texts({"100,00", "123,00", "400,00", "92,00", "492,00", "0,00"}));
    EXPECT_TRUE(l.dane[Netto].at(3).isNull()); // the spare line stays empty
}

TEST_F(SalesDiscountTest, ADocumentDiscountReplacesTheDiscountALineCarries)
{
    // current line undiscounted, the other line at 5 %: both end at 10 % of their own price
    DiscountLines l = linie({{"A", "1", "100.00", "123.00", "23", "0"}, {"B", "1", "95.00", "116.85", "23", "5"}}, 0);
    ASSERT_TRUE(udziel(l, true, {"10"}));
    EXPECT_EQ(ceny(l, 0), texts({"90,00", "110,70", "90,00", "20,70", "110,70", "10,00"}));
    // 95,00 / 0,95 gives back 100,00 before the 10 % is taken; adding the discounts up on the
    // carried price would end at 85,50.
    EXPECT_EQ(ceny(l, 1), texts({"90,00", "110,70", "90,00", "20,70", "110,70", "10,00"}));
}

TEST_F(SalesDiscountTest, OneLineIsTheCurrentOneOrTheLastBeyondTheDocument)
{
    struct Case {
        int biezacy, zmieniony;
    };
    // Index 2 is the spare line and 7 lies past the table; both fall back to the last goods line,
    // index 1.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{7, 1}}) {
        SCOPED_TRACE(c.biezacy);
        DiscountLines l = linie({{"A", "1", "100.00", "123.00", "23", "0"}, {"B", "1", "100.00", "123.00", "23", "0"}},
                                c.biezacy);
        ASSERT_TRUE(udziel(l, false, {"10"}));
        EXPECT_EQ(cell(l, Netto, c.zmieniony), u"90,00"_s);
        EXPECT_EQ(cell(l, Netto, 1 - c.zmieniony), u"100,00"_s);
        EXPECT_EQ(cell(l, Rabat, 1 - c.zmieniony), u"0,00"_s);
    }
}

TEST_F(SalesDiscountTest, AFullDiscountCannotBeWorkedBackAndMoreThanFullIsRefused)
{
    DiscountLines l = linie({{"A", "2", "100.00", "123.00", "23", "0"}}, 0);
    ASSERT_TRUE(udziel(l, true, {"100"}));
    EXPECT_EQ(ceny(l, 0), texts({"0,00", "0,00", "0,00", "0,00", "0,00", "100,00"}));
    // At 100 % the price is zero, and the earlier price cannot be recovered by dividing by 1 - 100
    // %. This copy shows that the refused attempts below leave the cells as they were, which also
    // lets both cases start from the same table.
    const DiscountLines zero = l;

    struct Case {
        const char *odpowiedz;
    };
    for (const Case c : {Case{"10"}, Case{"0"}}) {
        SCOPED_TRACE(c.odpowiedz);
        ScriptedUi::expectInput(QString::fromLatin1(c.odpowiedz));
        ScriptedUi::expectText(u"Wiersz nr. 1 ma rabat 100%."_s, platform::ui::vbOK);
        EXPECT_FALSE(UdzielRabatu(l, true));
        EXPECT_EQ(l.dane, zero.dane);
    }

    DiscountLines fresh = linie({{"A", "2", "100.00", "123.00", "23", "0"}}, 0);
    const DiscountLines przed = fresh;
    // A refused answer brings the percentage box back, so inputs and messages alternate until
    // Cancel ends the loop with false.
    ScriptedUi::expectInput(u"150"_s);
    ScriptedUi::expectText(u"Rabat nie może być większy niż 100%."_s, platform::ui::vbOK);
    ScriptedUi::expectInput(u"abc"_s);
    ScriptedUi::expectText(u"To nie jest liczba"_s, platform::ui::vbOK);
    ScriptedUi::expectInput(QString()); // Cancel
    EXPECT_FALSE(UdzielRabatu(fresh, true));
    EXPECT_EQ(fresh.dane, przed.dane);

    // NowyRabat gets its percentage as an argument: it shows the same refusal once and returns,
    // with no box to ask again.
    ScriptedUi::expectText(u"Rabat nie może być większy niż 100%."_s, platform::ui::vbOK);
    EXPECT_FALSE(NowyRabat(fresh, true, kw("150")));
    EXPECT_EQ(fresh.dane, przed.dane);
}

TEST_F(SalesDiscountTest, ANegativePercentageRaisesThePrice)
{
    // Gross prices lead here: 123,00 plus 12,30 is 135,30, which makes 110,00 net. The percentage
    // is stored with its minus sign.
    DiscountLines l = linie({{"A", "1", "100.00", "123.00", "23", "0"}}, 0, false);
    ASSERT_TRUE(udziel(l, true, {"-10"}));
    EXPECT_EQ(ceny(l, 0), texts({"110,00", "135,30", "110,00", "25,30", "135,30", "-10,00"}));
}

using SalesDiscountWindowTest = SalesTest;

TEST_F(SalesDiscountWindowTest, TheOperationsMenuGivesAndRemovesTheDocumentDiscount)
{
    frmDokument w;
    DiscountLines l = linie({{"Młotek", "3", "100.00", "123.00", "23", "0"}, {"Piła", "1", "50.00", "61.50", "23", "0"}}, 0);
    w.UnbGridtowary->DataAllSet(l.dane, l.wiersze);
    // Reads the second column of the first three rows of the totals list: net, VAT and gross.
    const auto sumy = [&w] {
        QStringList t;
        for (int i = 0; i < 3; ++i)
            t.append(w.LVWartosci->topLevelItem(i)->text(1));
        return t;
    };

    ScriptedUi::expectInput(u"10"_s);
    w.UsePopupMenu(u"Sprzedaz"_s, 14); // "Rabat dla dokumentu"
    // This is a copy of the grid's table as it stands after the discount; the check after the
    // removal has to call MyData again.
    const UnbGridStore::Table dane = w.UnbGridtowary->MyData();
    EXPECT_EQ(amountText(cellAmount(dane[Netto][0]).value()), u"90,00"_s);
    EXPECT_EQ(amountText(cellAmount(dane[Netto][1]).value()), u"45,00"_s);
    EXPECT_EQ(w.UnbGridtowary->Rows(), 2);
    // Net 270,00 + 45,00, VAT 62,10 + 10,35 and gross 332,10 + 55,35: the totals follow the
    // discount without a separate refresh by the test.
    EXPECT_EQ(sumy(), texts({"315,00", "72,45", "387,45"}));

    // No input is queued for this item, because it removes the discounts without asking for a
    // percentage.
    w.UsePopupMenu(u"Sprzedaz"_s, 15); // "Kasuj rabaty na dokumencie"
    EXPECT_EQ(amountText(cellAmount(w.UnbGridtowary->MyData()[Netto][1]).value()), u"50,00"_s);
    EXPECT_EQ(sumy(), texts({"350,00", "80,50", "430,50"}));
}

} // namespace
} // namespace magazyn::test
