// The cash report "rk" and the report window's pages "raport" of kasa on the recording printer.
#include "WydrukiKasy.h"
#include "tests/support/CompanyFileCheck.h"

#include "common/print/ReportSnapshots.h"
#include "platform/db/Transaction.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace kasa_print_test;
using platform::ui::ScriptedUi;

namespace {

// Prints stored cash reports and hand-built window snapshots on a recording printer, then checks
// the recorded texts, rules and positions page by page. The fixture stores one report row with
// fixed figures and the tests add slips around it: the list rows come from the slips, while the
// summary comes from the stored row. After a print the checks read the last recorded document.
// Positions are absolute page units; the cash report is laid out from x 400 and y 200 plus the top
// margin, the window's pages from x 250 and y 500.
class RaportKasowy : public FirmaKasy {
protected:
    // A report of desk 1 for March 2026 with its stored figures, stored by hand apart from its slips.
    qint32 raport()
    {
        // The figures balance among themselves: 100 + 80 = 180 and 150.5 + 29.5 = 180. The summary
        // test expects that 180 in both columns, so a change to one figure here needs a matching
        // change in the others and in its table.
        const qint32 id = qint32(db->insert(u"RK"_s,
                                 {{u"NUMER"_s, 3},
                                  {u"NUMER_R"_s, u"R/2026"_s},
                                  {u"OD_DNIA"_s, QDate(2026, 3, 1)},
                                  {u"DO_DNIA"_s, QDate(2026, 3, 31)},
                                  {u"NR_KASY"_s, 1},
                                  {u"STAN_KASY_P"_s, QVariant::fromValue(kwota("100"))},
                                  {u"STAN_KASY_O"_s, QVariant::fromValue(kwota("150.5"))},
                                  {u"ILOSC_KP"_s, 4},
                                  {u"ILOSC_KW"_s, 2},
                                  {u"OBROTY_P"_s, QVariant::fromValue(kwota("80"))},
                                  {u"OBROTY_R"_s, QVariant::fromValue(kwota("29.5"))}}));
        suite_test::StoredByHand(u"RK"_s, id, u"a report stored by hand with its figures alone"_s);
        return id;
    }
    // `ile` one-line KP slips of desk 1 in the report's period, numbered 1, 2, ...
    void slipy(int ile)
    {
        platform::db::Transaction t(*db);
        // The day is 1 + i % 28, so it runs from 1 to 28 and stays inside March for any count; i =
        // 28 gives day 1 again. Numbers restart at 1 on a further call, so slips of two calls can
        // share a number.
        for (int i = 1; i <= ile; ++i)
            dokument(u"KP"_s, 0, {{u"NUMER"_s, i}, {u"DATA_DOKUMENTU"_s, QDate(2026, 3, 1 + i % 28)}});
        // The slips must be stored before the statement below, which selects them. It gives a line
        // to slips that have none, so those of an earlier call keep their single line and one slip
        // remains one printed row.
        t.commit();
        // one line of 1,00 zł each (amounts are stored in ten-thousandths)
        db->execute(u"INSERT INTO KPKW_LISTA (KPKW_ID, TRESC, WARTOSC) SELECT ID, 'Wpłata ' || NUMER, 10000 FROM KPKW "
                    "WHERE ID NOT IN (SELECT KPKW_ID FROM KPKW_LISTA)"_s);
    }
    // Page of the last document holding the text; 0 for none.
    int stronaZ(const QString &t) const
    {
        // Pages are searched in printing order and the text must match in full, so the result is
        // the first page that holds it. At least one document must have been printed before.
        for (const auto &s : drukarka.documents().last())
            for (const Primitive &p : s.items)
                if (p.kind == Kind::Text && p.text == t)
                    return s.number;
        return 0;
    }
};

TEST_F(RaportKasowy, PagesOfTheListAndWhereTheSummaryGoes)
{
    // A summary that follows n rows on its page starts at 2887 + 185 * n: 1 row gives 3072, 55
    // rows give 13062. A summary alone on its page has no rows above it and starts at 2887, as
    // with 55 rows at 40 mm.
    const struct {
        int wiersze;
        int margines;    // top margin, mm
        int stron;       // pages of the list
        int naOstatniej; // rows on its last page
        int stronaSumy;  // the summary's page
        double goraSumy; // its top from the origin
    } cases[] = {
        {1, 0, 1, 1, 1, 3072},
        {1, 40, 1, 1, 1, 3072},
        {55, 0, 1, 55, 1, 13062},
        {55, 40, 1, 55, 2, 2887},
        {56, 0, 2, 1, 2, 3072},
        {56, 40, 2, 1, 2, 3072},
        {56, 100, 2, 13, 2, 2887 + 13 * 185.0},
        {110, 0, 2, 55, 2, 13062},
        {110, 40, 2, 55, 3, 2887},
    };
    const qint32 id = raport();
    // Slips are added and not removed, so the cases must stay in rising order of rows. From 1 to
    // 55 rows the loop adds 54 slips; a case with the same count as the one before reuses what is
    // stored.
    int dotad = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.wiersze) + " rows, " + std::to_string(c.margines) + " mm");
        if (c.wiersze > dotad) {
            slipy(c.wiersze - dotad);
            dotad = c.wiersze;
        }
        common::printState().MarginesGorny = c.margines;
        ASSERT_TRUE(drukuj(u"rk"_s, id));
        const auto &dokument = drukarka.documents().last();
        // The summary closes the document, so its page number is also the page count. With 55 rows
        // at 40 mm the list takes one page and the document two.
        ASSERT_EQ(int(dokument.size()), c.stronaSumy);
        // The margin is converted at 56.7 units per millimetre and added to the fixed 200: 40 mm
        // gives 2468 and 100 mm gives 5870.
        const double oy = 200 + std::round(c.margines * 56.7);
        // A page takes 55 rows at the margins 0 and 40 but 43 at 100, which is why 56 rows leave
        // 13 on the second page there. A case with another margin needs its own count here.
        const int naStronie = c.margines == 100 ? 43 : 55;
        for (int s = 1; s <= int(dokument.size()); ++s) {
            const Primitive *numer = tekst(u"Strona: %1"_s.arg(s), s);
            ASSERT_NE(numer, nullptr) << s;
            EXPECT_EQ(numer->from.y(), oy + 500);
            EXPECT_EQ(numer->to.x(), 11906 - 100) << "right at the usable width";
            // Page 1 carries the full heading and later pages the continuation, including a page
            // that holds the summary alone, such as page 3 of 110 rows at 40 mm.
            EXPECT_EQ(tekst(s == 1 ? u"Raport kasowy nr: 3/R/2026"_s : u"Raport kasowy cd."_s, s) != nullptr,
                      true);
            EXPECT_NE(tekst(u"Przychód [zł]"_s, s), nullptr);
            // the first row of a list page stands at 2830 and carries its running number
            if (s <= c.stron) {
                // Numbering runs on across pages: at 100 mm the second page begins with (2 - 1) *
                // 43 + 1 = 44.
                const Primitive *pierwszy = tekst(u"%1."_s.arg((s - 1) * naStronie + 1), s);
                ASSERT_NE(pierwszy, nullptr) << s;
                EXPECT_EQ(pierwszy->from.y(), oy + 2830);
                EXPECT_EQ(pierwszy->to.x(), 400 + 350);
            }
        }
        const Primitive *ostatni = tekst(u"%1."_s.arg(c.wiersze), c.stron);
        ASSERT_NE(ostatni, nullptr);
        EXPECT_EQ(ostatni->from.y(), oy + 2830 + 185 * (c.naOstatniej - 1));
        EXPECT_EQ(stronaZ(u"SUMA"_s), c.stronaSumy);
        EXPECT_TRUE(kreska({400, oy + c.goraSumy}, {400 + 10773, oy + c.goraSumy}, c.stronaSumy));
        // The two can be compared only when they share a page. The summary's rule lies 242 below
        // the top of the last row, 185 for the row and 57 more, so a clearance of 50 leaves the
        // row's text a height of at most 192.
        if (c.stronaSumy == c.stron) {
            EXPECT_GE(oy + c.goraSumy - ostatni->to.y(), 50) << "the last line stands clear of the summary's rule";
        }
        // The summary needs 1814 units below its top. For 55 rows at 40 mm it would end at 13062 +
        // 1814 = 14876, past the limit of 16838 - 2568 = 14270, so it moves to a new page; without
        // a margin the limit is 16538 and it stays.
        EXPECT_LE(c.goraSumy + 1814, 16838 - (oy + 100)) << "the summary stays on its sheet";
    }
}

TEST_F(RaportKasowy, RowsInOrderAndTheStoredFigures)
{
    const qint32 id = raport();
    // Slips and lines are stored in another order than they are expected in, so a list in storage
    // order would fail. The KW slip comes first here and last on paper, and the lines c, a, b
    // print as a, b, c.
    const qint32 kw = dokument(u"KW"_s, 0, {{u"NUMER"_s, 1}, {u"NUMER_R"_s, u"A"_s}});
    linia(kw, u"Zakup"_s, kwota("9.5"), {});
    const qint32 kp2 = dokument(u"KP"_s, 0, {{u"NUMER"_s, 2}, {u"NUMER_R"_s, QVariant()}});
    for (const QString &t : {u"c"_s, u"a"_s, u"b"_s})
        linia(kp2, t, kwota("1"), {});
    const qint32 kp1 = dokument(u"KP"_s, 0, {{u"NUMER"_s, 1}, {u"DATA_DOKUMENTU"_s, QDate(2026, 3, 7)}});
    linia(kp1, u"Wpłata"_s, kwota("1234.5"), {});
    // No number is given, so the slip takes the one the helper supplies and prints as KP
    // 7/K1/2026. It still leads the list, ahead of KP 1, because its date is earlier.
    const qint32 wczesny = dokument(u"KP"_s, 0, {{u"DATA_DOKUMENTU"_s, QDate(2026, 3, 1)}});
    linia(wczesny, u"Pierwszy dzień"_s, kwota("1"), {});
    // left out: another desk, the days around the period
    for (const auto &[kasa, dzien] :
         {std::pair{2, QDate(2026, 3, 7)}, std::pair{1, QDate(2026, 2, 28)}, std::pair{1, QDate(2026, 4, 1)}})
        linia(dokument(u"KP"_s, 0, {{u"NR_KASY"_s, kasa}, {u"DATA_DOKUMENTU"_s, dzien}}), u"Obcy"_s, kwota("1"),
              {});
    // changed after the report was stored: the list shows it, the summary does not
    db->execute(u"UPDATE KPKW_LISTA SET WARTOSC = ? WHERE KPKW_ID = ?"_s,
                {QVariant::fromValue(kwota("5000")), kp1});

    ASSERT_TRUE(drukuj(u"rk"_s, id));
    const QStringList treści = {u"Pierwszy dzień"_s, u"Wpłata"_s, u"a"_s, u"b"_s, u"c"_s, u"Zakup"_s};
    const QStringList numery = {u"KP 7/K1/2026"_s, u"KP 1/K1/2026"_s, u"KP 2/"_s,
                                u"KP 2/"_s,        u"KP 2/"_s,        u"KW 1/A"_s};
    for (qsizetype i = 0; i < treści.size(); ++i) {
        const double y = 200 + 2830 + 185 * double(i);
        const Primitive *t = tekst(treści.at(i));
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->from, QPointF(400 + 3799, y)) << i;
        const Primitive *n = tekst(u"%1."_s.arg(i + 1));
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->from.y(), y);
    }
    EXPECT_EQ(tekst(u"Obcy"_s), nullptr);
    // "KP 2/" stands in three rows, once for each line of that slip, so looking it up by text
    // alone could not tell the rows apart. Each number is therefore counted at the height of its
    // own row and must be there exactly once.
    for (qsizetype i = 0; i < numery.size(); ++i) {
        int widziany = 0;
        for (const Primitive &p : drukarka.items(1, Kind::Text))
            if (p.text == numery.at(i) && p.from.y() == 200 + 2830 + 185 * double(i))
                ++widziany;
        EXPECT_EQ(widziany, 1) << numery.at(i).toStdString() << " in row " << i + 1;
    }
    // The line was stored as 1234.5 and then raised to 5000, so finding 5000 shows that the list
    // reads the slips at printing time. The stored turnover of 80,00 checked below does not follow
    // it.
    const Primitive *przychod = tekst(common::basPrint::FormatKwoty(kwota("5000")));
    const Primitive *rozchod = tekst(u"9,50"_s);
    const Primitive *kasa = tekst(u"01"_s);
    ASSERT_TRUE(przychod && rozchod && kasa);
    EXPECT_EQ(przychod->to.x(), 400 + 9582) << "a KP line in the income column";
    EXPECT_EQ(rozchod->to.x(), 400 + 10716) << "a KW line in the expense column";
    EXPECT_EQ(kasa->from, QPointF(400 + 680, 200 + 1800)) << "the desk's name";
    EXPECT_NE(tekst(u"za okres od dnia: 01-03-2026 do dnia: 31-03-2026"_s), nullptr);
    // the stored figures: turnovers, balances and their sums, the counts
    const double T = 200 + 2887 + 6 * 185;
    // With six rows the summary starts at T = 200 + 2887 + 1110 = 4197. The x values are right
    // edges and, like y, are offsets. "180,00" occurs in both columns, so an entry is matched by
    // text and position together.
    const struct {
        const char *t;
        double x, y;
    } suma[] = {{"80,00", 9580, 170},    {"29,50", 10700, 170},  {"100,00", 9580, 623},
                {"150,50", 10700, 1080}, {"180,00", 9580, 1530}, {"180,00", 10700, 1530}};
    for (const auto &s : suma) {
        bool jest = false;
        for (const Primitive &p : drukarka.items(1, Kind::Text))
            jest = jest || (p.text == QString::fromLatin1(s.t) && p.to.x() == 400 + s.x && p.from.y() == T + s.y);
        EXPECT_TRUE(jest) << s.t << " at " << s.x;
    }
    // The list holds three KP slips and one KW slip, so 4 and 2 can come only from the stored
    // counts. Row numbers do not interfere, as they print with a full stop.
    const Primitive *iloscKP = tekst(u"4"_s);
    const Primitive *iloscKW = tekst(u"2"_s);
    ASSERT_TRUE(iloscKP && iloscKW);
    EXPECT_EQ(iloscKP->from.y(), T + 1021);
    EXPECT_EQ(iloscKW->from.y(), T + 1474);
}

// Texts longer than their columns are cut where the next column begins, at a blank (the number
// is not cut in two: "KP 1/ODDZIAŁ-POŁ" would name another number); the amount stays whole.
TEST_F(RaportKasowy, ALongNumberAndContentEndBeforeTheNextColumn)
{
    const qint32 id = raport();
    const qint32 kp = dokument(u"KP"_s, 0, {{u"NUMER"_s, 1}, {u"NUMER_R"_s, u"ODDZIAŁ-POŁUDNIOWY/KASA-GŁÓWNA"_s}});
    linia(kp, QString(50, u'Ż'), kwota("123456.78"), {});
    ASSERT_TRUE(drukuj(u"rk"_s, id));
    const double y = 200 + 2830;
    const struct {
        const char *poczatek;
        double od, przed; // where it starts, and the next column's start it must end before
    } kolumny[] = {{"KP", 1644, 3799}, {"ŻŻŻ", 3799, 8505}};
    // The list is kept for the whole test because t below points into it.
    const auto teksty = drukarka.items(1, Kind::Text);
    for (const auto &k : kolumny) {
        SCOPED_TRACE(k.poczatek);
        const Primitive *t = nullptr;
        for (const Primitive &p : teksty)
            if (p.from.y() == y && p.text.startsWith(QString::fromUtf8(k.poczatek)))
                t = &p;
        ASSERT_NE(t, nullptr);
        // The slip's number has no blank after "KP 1/", so a cut at a blank must drop all of
        // "1/ODDZIAŁ-..." and leave what stands before it. For the row of Ż this check holds by
        // itself.
        EXPECT_FALSE(t->text.contains(u"1/ODDZIA"_s)) << t->text.toStdString();
        EXPECT_EQ(t->from.x(), 400 + k.od);
        EXPECT_LT(t->to.x(), 400 + k.przed) << t->text.toStdString();
    }
    EXPECT_NE(tekst(u"123 456,78"_s), nullptr) << "the amount whole";
}

TEST_F(RaportKasowy, AReportWithoutSlipsOrWithoutARow)
{
    ASSERT_TRUE(drukuj(u"rk"_s, raport()));
    EXPECT_EQ(drukarka.documents().last().size(), 1);
    EXPECT_NE(tekst(u"Rozchód [zł]"_s), nullptr);
    EXPECT_EQ(tekst(u"SUMA"_s), nullptr) << "no list, no summary";

    // The message must be announced before the print call that raises it. The document count then
    // stays at 1, the one printed by the first half of this test.
    ScriptedUi::expectText(u"Nie ma raportu kasowego o identyfikatorze 77."_s, platform::ui::vbOK);
    EXPECT_FALSE(drukuj(u"rk"_s, 77));
    EXPECT_EQ(drukarka.documents().size(), 1);
}

// ---- the report window's pages ---------------------------------------------------------------

TEST_F(RaportKasowy, TheReportWindowsPagesInKasasLayout)
{
    auto r = std::make_shared<common::RaportSnapshot>();
    r->txtNaglowek = u"Kantor Żuraw\r\n\r\n                    Raport Lista KP i KW"_s;
    // Each column edge is the sum of the widths before it plus 115 for each column: 800 + 115 =
    // 915, then 3030, and 4345 as the right edge of the third. The last value of a column is its
    // alignment, 1 for right.
    r->Lista.columns = {{u"LP"_s, 800, 0}, {u"Dokument"_s, 2000, 0}, {u"Wartość KP"_s, 1200, 1}};
    for (int i = 1; i <= 120; ++i)
        r->Lista.rows.append({QString::number(i), u"KP %1/K1"_s.arg(i), u"%1,00"_s.arg(i)});
    r->lvPodsumowania.columns = {{QString(), 1000, 0}, {QString(), 1200, 1}};
    r->lvPodsumowania.rows = {{u"Ogółem KP"_s, u"7 260,00"_s}, {u"Ogółem KW"_s, u"0,00"_s}};
    common::printState().TrybDruku = 0;
    ASSERT_TRUE(forms::Drukuj(u"raport"_s, 0, forms::Pionowo, forms::NaDrukarke, true, r));
    const auto &dokument = drukarka.documents().last();
    ASSERT_EQ(dokument.size(), 3);
    const double szerokosc = 11906 - 250 - 100; // the usable width
    // The first two pages carry a number and the last one does not, so a missing number on page 3
    // is the expected result.
    for (int s = 1; s <= 3; ++s) {
        const Primitive *numer = tekst(u"strona nr: %1"_s.arg(s), s);
        if (s == 3) {
            EXPECT_EQ(numer, nullptr);
            continue;
        }
        ASSERT_NE(numer, nullptr);
        EXPECT_EQ(numer->to.x(), 250 + szerokosc - 2000);
        EXPECT_EQ(numer->from.y(), 500 + 700);
    }
    // column edges 0, 915, 3030, 4345 with the 115 gap; data right 20 inside its edge
    const struct {
        const char *t;
        bool prawa;
        double x;
    } krawedzie[] = {
        {"Dokument", false, 915}, {"KP 1/K1", false, 935}, {"Wartość KP", true, 4345}, {"1,00", true, 4325}};
    for (const auto &k : krawedzie) {
        const Primitive *p = tekst(QString::fromUtf8(k.t));
        ASSERT_NE(p, nullptr) << k.t;
        EXPECT_EQ(k.prawa ? p->to.x() : p->from.x(), 250 + k.x) << k.t;
    }
    // the page limit L: a row at L stays, the first below it is the page's last
    const double L = 16838 - 500 - 100 - 1000;
    // L comes to 15238, measured from the page's own origin at 500. The lowest cell of the
    // "Dokument" column must lie past L but by no more than 250: the break comes after the row
    // that crosses the limit, not before it.
    double ostatni = 0;
    for (const Primitive &p : dokument.at(0).items)
        if (p.kind == Kind::Text && p.from.x() == 250 + 935)
            ostatni = std::max(ostatni, p.from.y() - 500);
    EXPECT_GT(ostatni, L);
    EXPECT_LE(ostatni, L + 250);
    for (const Primitive &p : dokument.at(0).items) {
        if (p.kind == Kind::Line) {
            EXPECT_EQ(p.to.x() - p.from.x(), szerokosc);
        }
    }
    EXPECT_EQ(stronaZ(u"Ogółem KW"_s), 3);
}

TEST_F(RaportKasowy, TotalsThatDoNotFitUnderTheListMoveToANewPage)
{
    auto r = std::make_shared<common::RaportSnapshot>();
    r->Lista.columns = {{u"LP"_s, 800, 0}};
    // 58 rows fill the first page far enough that three totals no longer fit below them, while row
    // 58 itself still prints there. Page 1 is then not the last page and so carries its number.
    for (int i = 1; i <= 58; ++i)
        r->Lista.rows.append({QString::number(i)});
    r->lvPodsumowania.columns = {{QString(), 1000, 0}, {QString(), 1200, 1}};
    for (int i = 1; i <= 3; ++i)
        r->lvPodsumowania.rows.append({u"Suma %1"_s.arg(i), u"1,00"_s});
    ASSERT_TRUE(forms::Drukuj(u"raport"_s, 0, forms::Pionowo, forms::NaDrukarke, true, r));
    ASSERT_EQ(drukarka.documents().last().size(), 2);
    EXPECT_EQ(stronaZ(u"58"_s), 1);
    EXPECT_NE(tekst(u"strona nr: 1"_s, 1), nullptr);
    const Primitive *suma = tekst(u"Suma 1"_s, 2);
    ASSERT_NE(suma, nullptr) << "the totals begin the next page";
    EXPECT_EQ(suma->from.y(), 500 + 100);
}

} // namespace
