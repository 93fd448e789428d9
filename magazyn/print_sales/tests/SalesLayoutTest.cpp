// Pages, item lines, price columns and the header of a sales document on the recorder.
#include "SalesTestSupport.h"

#include "magazyn/core/Globals.h"

#include "platform/db/Transaction.h"

#include <QMap>
#include <optional>

using namespace Qt::StringLiterals;

namespace magazyn_print_sales_test {
namespace {

constexpr double Origin = 500; // the header puts the origin 500 twips in

// Positions here are absolute twips on the page, while columns are counted from the origin. The
// helpers turn recorded texts into small values, such as a row as a map or the first number of a
// page, so that a whole layout can be compared at once.
class SalesLayout : public SalesPrintTest {
protected:
    // The text drawn right after `label` on page n.
    QString after(const QString &label, int page) const
    {
        // Finds a value by drawing order, not by position. A missing label and a label drawn last
        // both give an empty string, so two calls can agree on nothing; a caller has to compare at
        // least one of them with a real value.
        const QStringList t = textsOn(page);
        const qsizetype i = t.indexOf(label);
        return i >= 0 && i + 1 < t.size() ? t[i + 1] : QString();
    }
    // Right-aligned texts whose cell starts at y: right edge (from the origin) -> text.
    QMap<int, QString> rowAt(double y, int page = 1) const
    {
        QMap<int, QString> row;
        for (const Primitive &p : printer.items(page, Kind::Text)) {
            // The limit of 5500 twips from the origin keeps the price columns and drops names,
            // units and other texts to their left. Two texts with the same right edge share a key,
            // and the later one replaces the earlier.
            if (qAbs(p.from.y() - y) < 1 && p.to.x() - Origin > 5500)
                row.insert(qRound(p.to.x() - Origin), p.text);
        }
        return row;
    }
    // First item line number on each page.
    QList<QString> firstNumbers() const
    {
        QList<QString> firsts;
        for (int page = 1; page <= pages(); ++page) {
            for (const QString &t : textsOn(page)) {
                // Accepts "1." up to "999.". The endsWith test comes first, so front() is not
                // reached for an empty text, where it would be undefined. A page without item
                // lines adds nothing, so the list can be shorter than the number of pages.
                if (t.endsWith(u'.') && t.size() <= 4 && t.front().isDigit()) {
                    firsts.append(t);
                    break;
                }
            }
        }
        return firsts;
    }
    void expectWithinPages() const
    {
        for (const auto &page : printer.pages()) {
            for (const Primitive &p : page.items)
                EXPECT_LE(p.rect().bottom(), printer.scaleHeight() + 1)
                    << "page " << page.number << ": " << p.text.toStdString();
        }
    }
};

TEST_F(SalesLayout, GoodsLinesBreakIntoPagesAndCarryTheirSums)
{
    struct Case {
        int lines;
        QList<QString> firsts;
    };
    // The counts sit on the page limit of 15: 15 lines stay together, 16 and 31 each start one
    // more page with a single line, and 45 fill three pages without starting a fourth.
    const Case cases[] = {{15, {u"1."_s}},
                          {16, {u"1."_s, u"16."_s}},
                          {31, {u"1."_s, u"16."_s, u"31."_s}},
                          {45, {u"1."_s, u"16."_s, u"31."_s}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        const qint64 doc = addDocument();
        addGoods(doc, c.lines);
        draw(doc);
        EXPECT_EQ(firstNumbers(), c.firsts);
        const int n = pages();
        EXPECT_NE(text(u"RAZEM:"_s, n), nullptr);
        // Searching without a fixed page finds the first totals row of the document. If that one
        // is on page n, no earlier page has one.
        EXPECT_EQ(text(u"RAZEM:"_s, 0)->page, n) << "totals once, on the last page";
        for (int page = 1; page < n; ++page) {
            // Each line is worth 10,00 net and 15 fit on a page, so page 1 ends with 150,00 and
            // page 2 with 300,00. The sum runs on from page to page. This check also makes sure
            // that the next one does not compare two empty strings.
            EXPECT_EQ(after(u"STRONA RAZEM:"_s, page), u"%1,00"_s.arg(page * 150)) << "net sum of the pages so far";
            EXPECT_EQ(after(u"Z PRZENIESIENIA:"_s, page + 1), after(u"STRONA RAZEM:"_s, page));
            EXPECT_NE(text(u"Ciąg dalszy na następnej stronie"_s, page), nullptr);
        }
        // The page number is printed only when there is more than one page, and the following
        // pages repeat the title with "-cd." behind it.
        EXPECT_EQ(text(u"Nr strony: 1"_s) != nullptr, n > 1);
        if (n > 1) {
            EXPECT_NE(text(u"Faktura  nr: FV/12/2021 -cd."_s, 2), nullptr);
        }
        expectWithinPages();
    }
}

TEST_F(SalesLayout, AFirstLongServiceNameHalvesThePage)
{
    // The limit lies between these two lengths: with 100 characters the first page still takes 15
    // lines, with 101 only 8, namely the service and seven goods.
    for (const int length : {100, 101}) {
        SCOPED_TRACE(length);
        const qint64 doc = addDocument();
        QString name;
        while (name.size() < length)
            name += u"usługa "_s;
        // Cuts the repeated word to one character less than wanted and ends it with an x. The name
        // then has exactly the wanted length and cannot end in a space, which trimming would take
        // away and so shift the limit.
        name = name.left(length - 1) + u'x';
        addLine(doc, {{u"USLUGA_JEST"_s, true}, {u"USLUGA_NAZWA"_s, name}});
        addGoods(doc, 15);
        draw(doc);
        if (length == 100)
            EXPECT_EQ(firstNumbers(), (QList<QString>{u"1."_s, u"16."_s}));
        else
            EXPECT_EQ(firstNumbers(), (QList<QString>{u"1."_s, u"9."_s}));
        // A page holding a service ends with its total under the lines, not at the foot.
        const Primitive *total = text(u"STRONA RAZEM:"_s, 1);
        const Primitive *continued = text(u"Ciąg dalszy na następnej stronie"_s, 1);
        ASSERT_NE(total, nullptr);
        ASSERT_NE(continued, nullptr);
        // 453.6 twips are 8 mm, the fixed distance from the page total to the continuation note.
        // The next check keeps the note above 12474 twips, or 220 mm, so the pair has moved up
        // with the short page.
        EXPECT_NEAR(continued->from.y() - total->from.y(), 453.6, 1);
        EXPECT_LT(continued->from.y(), 12474);
        expectWithinPages();
    }
}

TEST_F(SalesLayout, GtuCodesTakeARowAndThePageEndsByHeight)
{
    db().insert(u"towary"_s, {{u"nazwa"_s, u"Towar 1"_s}, {u"indeks"_s, u"T1"_s}, {u"gtu"_s, 6}});
    // The apostrophes are in both the name and the index, the two values a line shares with its
    // goods. A lookup that pasted them into the query unescaped would fail or find nothing, and
    // the code would be missing.
    db().insert(u"towary"_s, {{u"nazwa"_s, u"Ząb o'Neil"_s}, {u"indeks"_s, u"T'2"_s}, {u"gtu"_s, 12}});
    const qint64 doc = addDocument();
    addGoods(doc, 1);
    addLine(doc, {{u"nazwa"_s, u"Ząb o'Neil"_s}, {u"indeks"_s, u"T'2"_s}});
    draw(doc);
    const Primitive *six = text(u": GTU-06"_s);
    const Primitive *twelve = text(u": GTU-12"_s);
    ASSERT_NE(six, nullptr);
    ASSERT_NE(twelve, nullptr) << "a name with an apostrophe finds its goods";
    const double lh = six->height();
    // Item lines start at 4536 twips. The numbers stand one text row below that and the code two
    // rows below, printed with two digits, so 6 becomes 06.
    EXPECT_DOUBLE_EQ(six->from.y(), 4536 + 2 * lh);
    EXPECT_EQ(rowAt(4536 + lh).value(6300), u"10,00"_s) << "numbers one row lower";
    // A line with a code is 370 twips plus one text row high, so the second line starts that much
    // lower and its code again stands two rows below its start.
    EXPECT_DOUBLE_EQ(twelve->from.y(), 4536 + 370 + lh + 2 * lh);

    // Fifteen plain lines fit on one page, but with a code each is a text row higher. The page
    // must therefore end by the height used and not by the count of lines, and the lines that do
    // not fit have to reappear on page 2.
    const qint64 many = addDocument();
    platform::db::Transaction t(db());
    for (int i = 1; i <= 15; ++i)
        db().insert(u"towary"_s, {{u"nazwa"_s, u"Kod %1"_s.arg(i)}, {u"indeks"_s, u"K%1"_s.arg(i)}, {u"gtu"_s, 1}});
    t.commit();
    for (int i = 1; i <= 15; ++i)
        addLine(many, {{u"nazwa"_s, u"Kod %1"_s.arg(i)}, {u"indeks"_s, u"K%1"_s.arg(i)}});
    draw(many);
    EXPECT_EQ(pages(), 2);
    EXPECT_EQ(startingWith(u": GTU-01"_s).size(), 15) << "no line lost";
    expectWithinPages();
    const Primitive *foot = text(u"STRONA RAZEM:"_s, 1);
    ASSERT_NE(foot, nullptr);
    for (const Primitive &p : printer.items(1, Kind::Text)) {
        if (p.text.startsWith(u": GTU"_s)) {
            EXPECT_LT(p.rect().bottom(), 10273) << "lines stay above the page total";
        }
    }
}

TEST_F(SalesLayout, PriceColumnsFollowTheDocumentsDirection)
{
    struct Case {
        bool net, vatPayer, nettobrutto, wartoscbrutto;
        int margin;
        bool wzWithoutPrices;
        const char *head;
        QMap<int, QString> row, below;
    };
    // The keys are right edges of columns from the origin: unit price at 6300, net value at 7620,
    // rate at 8000, VAT at 9150, gross value at 10450. One piece costs 10.00 net, 23% adds 2.30
    // and gives 12.30 gross. `below` is the small second price, so a net document with both prices
    // has 10,00 in the row and 12,30 under it.
    const Case cases[] = {
        {true, true, false, false, 0, false, "  netto",
         {{6300, u"10,00"_s}, {7620, u"10,00"_s}, {8000, u"23"_s}, {9150, u"2,30"_s}}, {}},
        {true, true, true, false, 0, false, "netto/brutto",
         {{6300, u"10,00"_s}, {7620, u"10,00"_s}, {8000, u"23"_s}, {9150, u"2,30"_s}}, {{6300, u"12,30"_s}}},
        {false, true, false, false, 0, false, "  brutto",
         {{6300, u"12,30"_s}, {8000, u"23"_s}, {9150, u"2,30"_s}, {10450, u"12,30"_s}}, {}},
        {false, true, true, true, 0, false, "brutto/netto",
         {{6300, u"12,30"_s}, {7620, u"10,00"_s}, {8000, u"23"_s}, {9150, u"2,30"_s}, {10450, u"12,30"_s}},
         {{6300, u"10,00"_s}}},
        {true, false, false, false, 0, false, "", {{10450, u"12,30"_s}}, {{6300, u"12,30"_s}}},
        // a margin invoice states each line's gross price and value, whatever the settings say of
        // values, and no VAT of a line
        {true, true, false, false, 1, false, "  brutto", {{6300, u"12,30"_s}, {10450, u"12,30"_s}}, {}},
        {true, true, false, true, 1, false, "  brutto", {{6300, u"12,30"_s}, {10450, u"12,30"_s}}, {}},
        {false, true, false, true, 0, true, "  brutto", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.head) + (c.net ? " net" : " gross") + (c.vatPayer ? " vat" : "") +
                     (c.margin ? " margin" : "") + (c.wzWithoutPrices ? " wz" : ""));
        // The settings and the global are written in each turn, including the false ones. They
        // outlive a case, and a value left from the one before would change its columns.
        magazyn::g().PlatnikVat = c.vatPayer ? 1 : 0;
        setSetting(u"druk_nettobrutto"_s, c.nettobrutto ? 1 : 0);
        setSetting(u"druk_wartoscbrutto"_s, c.wartoscbrutto ? 1 : 0);
        // With the two always opposed, a printout that took the direction from the setting instead
        // of the document's KierCenNetto would show the wrong price and heading.
        magazyn::g().CenyOdNetto = !c.net; // today's setting says the other direction
        const qint64 doc = addDocument({{u"KierCenNetto"_s, c.net},
                                        {u"VAT_MARZA"_s, c.margin},
                                        {u"rodzaj"_s, c.wzWithoutPrices ? u"WZS"_s : u"FVS"_s}});
        addGoods(doc, 1);
        sales::OpcjeWydruku options;
        // These are the values of the answers Yes (6) and No (7). Passing the answer in the
        // options lets a WZS be drawn without its question about prices.
        options.CenyNaWZ = c.wzWithoutPrices ? 7 : 6;
        draw(doc, options);
        const double y1 = 3856 + text(u"Lp."_s)->height();
        std::optional<Primitive> head; // a copy: items() hands out a list of its own
        for (const Primitive &p : printer.items(1, Kind::Text)) {
            // Looks for the second row of the price heading, one text height under the first, by
            // its left edge at 5300 from the origin. If nothing is drawn there the result is an
            // empty string, which is what a seller who pays no VAT expects.
            if (qAbs(p.from.x() - Origin - 5300) < 1 && qAbs(p.from.y() - y1) < 1)
                head = p;
        }
        EXPECT_EQ(head ? head->text : QString(), QString::fromUtf8(c.head));
        // Comparing the whole map catches an extra column as well as a missing or misplaced one.
        // The second price is looked up 170 twips lower.
        EXPECT_EQ(rowAt(4536), c.row);
        EXPECT_EQ(rowAt(4536 + 170), c.below);
    }
}

TEST_F(SalesLayout, BuyerAndPayerComeFromTheDocument)
{
    const qint64 first = db().insert(u"kontrahenci"_s, {{u"nazwa"_s, u"Dziś Inna Nazwa"_s}, {u"REGON"_s, u"111"_s}});
    // Both customers have the same name and differ only in REGON. Finding 222 on the page proves
    // that the lookup goes by nr_klienta and not by the name.
    const qint64 second = db().insert(u"kontrahenci"_s, {{u"nazwa"_s, u"Dziś Inna Nazwa"_s}, {u"REGON"_s, u"222"_s}});
    (void)first;
    struct Case {
        const char *kind;
        int year;
        const char *nip;
        const char *address;
    };
    // Without a tax number the customer's REGON takes its place. The same 11 digits are labelled
    // Pesel only on a RUS of 2021; on a RUS of 2011 and on an FVS they are a NIP, so the label
    // depends on both the kind and the year.
    const Case cases[] = {
        {"FVS", 2021, "", "Długa 1, 00-950 Warszawa, REGON: 222"},
        {"FVS", 2021, "5250000000", "Długa 1, 00-950 Warszawa,  NIP: 5250000000"},
        {"RUS", 2021, "80010112345", "Długa 1, 00-950 Warszawa,  Pesel: 80010112345"},
        {"RUS", 2011, "80010112345", "Długa 1, 00-950 Warszawa,  NIP: 80010112345"},
        {"FVS", 2021, "80010112345", "Długa 1, 00-950 Warszawa,  NIP: 80010112345"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        const QDate day(c.year, 5, 4);
        const qint64 doc = addDocument({{u"rodzaj"_s, QString::fromUtf8(c.kind)},
                                        {u"data_dokumentu"_s, day},
                                        {u"klient_nip2"_s, QString::fromUtf8(c.nip)},
                                        {u"nr_klienta"_s, second},
                                        {u"klient_nazwa"_s, u"Nabywca z dnia wystawienia"_s},
                                        {u"KLIENT_NAZWA1"_s, u"stara druga linia"_s},
                                        {u"klient_nazwa2"_s, u" Oddział Kraków "_s}});
        addGoods(doc, 1);
        draw(doc);
        EXPECT_NE(text(u"Nabywca z dnia wystawienia"_s), nullptr);
        EXPECT_NE(text(u"Oddział Kraków"_s), nullptr);
        EXPECT_EQ(text(u"Dziś Inna Nazwa"_s), nullptr);
        EXPECT_NE(text(QString::fromUtf8(c.address)), nullptr) << textsOn(1).join(u'|').toStdString();
        // No registration number and no payer: the payer's label alone, no separators of nothing.
        EXPECT_EQ(startingWith(u"Nr rej."_s).size(), 0);
        EXPECT_NE(text(u"Odbiorca:"_s), nullptr);
        EXPECT_EQ(startingWith(u","_s).size(), 0) << textsOn(1).join(u'|').toStdString();
    }
    // With no klient_nazwa2 given, the second line falls back to KLIENT_NAZWA1. The stored nr_rej
    // is only the label itself and counts as no number, so nothing is printed for it.
    const qint64 noSecond = addDocument({{u"KLIENT_NAZWA1"_s, u"Linia z kolumny starszej"_s}, {u"nr_rej"_s, u"Nr rej."_s}});
    addGoods(noSecond, 1);
    setSetting(u"print_druk_platnika"_s, false);
    draw(noSecond);
    EXPECT_NE(text(u"Linia z kolumny starszej"_s), nullptr);
    EXPECT_EQ(startingWith(u"Nr rej."_s).size(), 0);
    EXPECT_EQ(text(u"Odbiorca:"_s), nullptr);
}

TEST_F(SalesLayout, SaleDatesAndFirstPageTexts)
{
    struct Case {
        QDate issued, from, to;
        bool monthName;
        const char *sale;
        const char *until;
    };
    // The first two cases stand on either side of New Year 2013, where the caption changes.
    // Different dates from and to add "od:" and a separate "do:" text, while equal ones print a
    // single date. With the month's name "od:" is left out, but a different end date is still
    // printed in full.
    const Case cases[] = {
        {{2012, 12, 31}, {2012, 12, 31}, {2012, 12, 31}, false, "Data sprzedaży: 31-12-2012", nullptr},
        {{2013, 1, 2}, {2013, 1, 2}, {2013, 1, 2}, false, "Data zakończenia dostawy/wykonania usługi: 02-01-2013",
         nullptr},
        {{2013, 1, 2}, {2013, 1, 2}, {2013, 1, 9}, false,
         "Data zakończenia dostawy/wykonania usługi od: 02-01-2013", "do: 09-01-2013"},
        {{2021, 3, 20}, {2021, 3, 15}, {2021, 3, 18}, true, "Data zakończenia dostawy/wykonania usługi: Marzec/2021",
         "do: 18-03-2021"},
        {{2012, 3, 20}, {2012, 3, 15}, {2012, 3, 15}, true, "Data sprzedaży: Marzec/2012", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sale);
        setSetting(u"formatdatasprz"_s, c.monthName);
        const qint64 doc = addDocument({{u"data_dokumentu"_s, c.issued},
                                        {u"data_transakcji"_s, c.from},
                                        {u"data_transakcji_do"_s, c.to},
                                        {u"mechanizm"_s, 1},
                                        {u"PROCEDURY"_s, 1},
                                        {u"TYPMARZY"_s, 2},
                                        {u"srodek_transportu"_s, u"własny"_s},
                                        {u"do_dok"_s, QString(100, u'd')}});
        addGoods(doc, 1);
        sales::OpcjeWydruku options;
        options.NumerZamowienia = u"ZAM/7"_s;
        draw(doc, options);
        EXPECT_NE(text(QString::fromUtf8(c.sale)), nullptr) << textsOn(1).join(u'|').toStdString();
        // startingWith gives an empty list for a sale of one day, and value(0) then gives an empty
        // string, which equals the expected one.
        EXPECT_EQ(startingWith(u"do: "_s).value(0), c.until ? QString::fromUtf8(c.until) : QString());
        EXPECT_NE(text(u"Łódź,dnia: "_s + c.issued.toString(u"dd-MM-yyyy"_s)), nullptr);
        EXPECT_NE(text(u"PROCEDURY:  MPP, WSTO_EE"_s), nullptr);
        EXPECT_NE(text(u"mechanizm podzielonej płatności"_s), nullptr);
        EXPECT_NE(text(u"procedura marży – towary używane"_s), nullptr);
        EXPECT_NE(text(u"Środek transportu: własny"_s), nullptr);
        EXPECT_NE(text(u"Do dokumentów: "_s + QString(47, u'd')), nullptr);
        EXPECT_NE(text(QString(53, u'd')), nullptr);
        EXPECT_NE(text(u"Zamówienie: ZAM/7"_s), nullptr);
    }
}

TEST_F(SalesLayout, WzShowsThePaymentFormOnly)
{
    // The split payment mark and the margin type are set on purpose: an invoice would print them
    // under PROCEDURY and in the texts beside it, a WZ must leave them out along with the payment
    // term and the means of transport.
    const qint64 doc = addDocument({{u"rodzaj"_s, u"WZS"_s}, {u"mechanizm"_s, 1}, {u"TYPMARZY"_s, 1}});
    addGoods(doc, 1);
    draw(doc);
    EXPECT_NE(text(u"WZ nr: FV/12/2021"_s), nullptr);
    EXPECT_NE(text(u"Sposób zapłaty:    Gotówka"_s), nullptr);
    EXPECT_TRUE(startingWith(u"Termin płatności"_s).isEmpty());
    EXPECT_TRUE(startingWith(u"PROCEDURY"_s).isEmpty());
    EXPECT_TRUE(startingWith(u"Środek transportu"_s).isEmpty());
}

TEST_F(SalesLayout, ServiceNamesWrapAndShowTheirExtras)
{
    // The extras are cut by count of characters at 50: the 51 letters of NAZWA_2 need a second row
    // for the last one, the 50 of NAZWA_3 just fit. The name has an apostrophe that must not break
    // the lookup, though it is left out of the print.
    db().insert(u"uslugi"_s, {{u"nazwa"_s, u"Mon'taż"_s}, {u"indeks"_s, u"M1"_s},
                              {u"NAZWA_2_OPIS"_s, u"Miejsce:"_s}, {u"NAZWA_2"_s, QString(51, u'm')},
                              {u"NAZWA_3_OPIS"_s, u"Termin:"_s}, {u"NAZWA_3"_s, QString(50, u't')}});
    const qint64 doc = addDocument();
    const QString longName = u"Przegląd i konserwacja urządzeń chłodniczych w sklepie firmy klienta"_s;
    addLine(doc, {{u"USLUGA_JEST"_s, true}, {u"USLUGA_NAZWA"_s, u"Mon'taż"_s}, {u"indeks"_s, u"M1"_s}});
    addLine(doc, {{u"USLUGA_JEST"_s, true}, {u"USLUGA_NAZWA"_s, longName}, {u"indeks"_s, u"X"_s}});
    draw(doc);
    EXPECT_EQ(text(u"Mon'taż"_s), nullptr);
    EXPECT_NE(text(u"Montaż"_s), nullptr);
    const Primitive *label = text(u"Miejsce:"_s);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->font.bold && label->font.italic);
    EXPECT_NE(text(QString(50, u'm')), nullptr);
    EXPECT_NE(text(u"m"_s), nullptr) << "the 51st character on its own row";
    EXPECT_NE(text(QString(50, u't')), nullptr);
    // Every row of the long name stays under the column's 3000 twips.
    const Primitive *second = text(u"2."_s);
    ASSERT_NE(second, nullptr);
    QString joined;
    for (const Primitive &p : printer.items(1, Kind::Text)) {
        // Service names stand 400 twips from the origin. Starting at the height of "2." leaves out
        // the first service and its extras, which are drawn in the same column.
        if (qAbs(p.from.x() - Origin - 400) < 1 && p.from.y() >= second->from.y()) {
            // An empty string is contained in every string, so it has to be excluded separately,
            // or it would add a stray space to the joined name.
            if (longName.contains(p.text) && !p.text.isEmpty()) {
                EXPECT_LT(p.width(), 3000) << p.text.toStdString();
                joined += (joined.isEmpty() ? u""_s : u" "_s) + p.text;
            }
        }
    }
    // Joining the rows with single spaces gives the name back only if it was broken between words
    // and no word was lost, cut or printed twice.
    EXPECT_EQ(joined, longName);
}

} // namespace
} // namespace magazyn_print_sales_test
