// kasa's printouts on the recording printer: the dispatcher's names, the company blocks, the KP/KW
// slip "kpkw" one or two to a page, and the server's slip.
#include "WydrukiKasy.h"
#include "tests/support/CompanyFileCheck.h"

#include "kasa/print/basPrint.h"
#include "platform/text/PolishFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace kasa_print_test;
using platform::ui::ScriptedUi;

namespace {

// The recorder counts 23 units to a point: 10 points make 230, and the 8-point lines in
// CompanyBlocks stand 184 apart.
constexpr double H = 230; // a 10-point line on the recorder

// A text of the slip: where it stands from the print origin, which edge x is, its font.
struct Napis {
    QString tekst;
    // Relative to the print origin, which stoi adds; y is the top of the text.
    double x, y;
    // When true, x is the right edge and is compared with the recorded end of the text instead of
    // its start.
    bool doPrawej;
    int rozmiar;
    bool gruby;
};

// The fixed texts of a slip from its top T with its body's bottom B.
QList<Napis> staleNapisy(bool kp, double T, double B)
{
    // Texts above the lines hang on T and those below them on B, so a longer slip moves only the
    // lower group. With three lines and T = 0, B is 3220 and "RAZEM" stands at 3285. KP and KW
    // swap the two account columns, which is why captions and x positions change together.
    QList<Napis> n = {
        {kp ? u"Dowód wpłaty"_s : u"Dowód wypłaty"_s, 10200, T + 250, true, 14, true},
        {kp ? u"Od kogo:"_s : u"Dla kogo:"_s, 50, T + 1050, false, 8, true},
        {u"Winien"_s, 6350, T + 1100, false, 12, true},
        {u"Ma"_s, 8850, T + 1100, false, 12, true},
        {kp ? u"Duve"_s : u"Konto"_s, 6350, T + 1400, false, 12, true},
        {kp ? u"Konto"_s : u"Duve"_s, kp ? 8600.0 : 8750.0, T + 1400, false, 12, true},
        {kp ? u"złotych"_s : u"Numer"_s, kp ? 6300.0 : 6400.0, T + 1900, false, 8, false},
        {kp ? u"Numer"_s : u"złotych"_s, 8750, T + 1900, false, 8, false},
        {u"Za co:"_s, 50, T + 2200, false, 8, true},
        {u"RAZEM"_s, kp ? 7100.0 : 9400.0, B + 65, true, 8, true},
        {u"Słownie:"_s, 100, B + 115, false, 8, true},
        {u"Wystawił"_s, 100, B + 915, false, 10, false},
        // "Gł. Księgowy" is made smaller until it stays inside its cell (1150 - 2400)
        {kp ? u"Sprawdził"_s : u"Gł. Księgowy"_s, 1300, B + 915, false, kp ? 10 : 8, false},
        {u"Zatwierdził"_s, 2650, B + 915, false, 10, false},
        {u"Raport kasowy"_s, 4000, B + 915, false, 10, false},
        {u"Nr ..................."_s, 4000, B + 1215, false, 10, false},
        {u"poz. ................"_s, 4000, B + 1415, false, 10, false},
    };
    // KP ends in one statement with the cashier's signature; KW has two signatures, each in its
    // own cell, and ramka draws the rules between them.
    if (kp)
        n += {{u"Kwotę powyższą otrzymałem"_s, 6700, B + 915, false, 10, false},
              {u"(podpis kasjera)"_s, 7100, B + 1415, false, 10, false}};
    else
        n += {{u"Kwotę powyższą"_s, 7300, B + 915, false, 10, false},
              {u"wypłaciłem"_s, 6300, B + 1450, false, 10, false},
              {u"otrzymałem"_s, 8600, B + 1450, false, 10, false}};
    return n;
}

// The frame of a slip from its top T with its body's bottom B.
QList<QLineF> ramka(bool kp, double T, double B)
{
    // The outer edges are x = -100 and 10100. The whole list has 18 lines for KP and 20 for KW,
    // and SlipsOfEveryLengthKeepTheirLayout compares that number with what was drawn, so a rule
    // added to the slip must be added here too.
    QList<QLineF> l = {{-100, T + 1000, 10100, T + 1000}, {5570, T + 1850, 10100, T + 1850},
                       {-100, T + 2150, 10100, T + 2150}, {-100, B, 10100, B},
                       {-100, B + 850, 10100, B + 850},   {-100, B + 1700, 10100, B + 1700},
                       {7850, B, 7850, B + 850}};
    // The rule over the total lies in the cash column: the left one (5570 - 7850) for KP, the
    // right one (7850 - 10100) for KW.
    l.append(kp ? QLineF(5570, B + 300, 7850, B + 300) : QLineF(7850, B + 300, 10100, B + 300));
    // The table's verticals end at B, so they grow by 230 with each line of the slip.
    for (double x : {-100.0, 5570.0, 7850.0, 10100.0})
        l.append({x, T + 1000, x, B});
    // 7850 is left out because below B it runs only to B + 850, as listed above; KW adds a
    // separate lower piece.
    for (double x : {-100.0, 5570.0, 10100.0})
        l.append({x, B, x, B + 1700});
    // Three rules split the left part into four cells, for the three signatures and the cash
    // report.
    for (double x : {1150.0, 2400.0, 3650.0})
        l.append({x, B + 850, x, B + 1700});
    if (!kp)
        l += {{5570, B + 1150, 10100, B + 1150}, {7850, B + 1150, 7850, B + 1700}};
    return l;
}

class Wydruki : public FirmaKasy {
protected:
    // Texts of page n with that text, in drawing order.
    QList<Primitive> wszystkie(const QString &t, int strona = 1) const
    {
        // Copies the matches in drawing order, so with two slips on a page index 0 belongs to the
        // upper one and index 1 to the lower.
        QList<Primitive> w;
        for (const Primitive &p : drukarka.documents().last().at(strona - 1).items)
            if (p.kind == Kind::Text && p.text == t)
                w.append(p);
        return w;
    }
    // Checks a text at (x, y) from the origin o.
    void stoi(const Napis &n, QPointF o, int strona = 1, int ktory = 0) const
    {
        const QList<Primitive> w = wszystkie(n.tekst, strona);
        // Guards the w.at below. A failed ASSERT leaves only this helper, so the calling test goes
        // on and reports its other texts too.
        ASSERT_GT(w.size(), ktory) << n.tekst.toStdString();
        const Primitive &p = w.at(ktory);
        // Compared exactly: a KP amount with right edge 7400 and origin 400 must end at 7800. The
        // positions are whole numbers, so no tolerance is needed.
        EXPECT_EQ(n.doPrawej ? p.to.x() : p.from.x(), n.x + o.x()) << n.tekst.toStdString();
        EXPECT_EQ(p.from.y(), n.y + o.y()) << n.tekst.toStdString();
        EXPECT_EQ(p.font.size, n.rozmiar) << n.tekst.toStdString();
        EXPECT_EQ(p.font.bold, n.gruby) << n.tekst.toStdString();
    }
};

TEST_F(Wydruki, TheDispatcherKnowsItsThreeNamesExactly)
{
    // The id belongs to a slip, and the new company has no cash report with it. So "rk" is
    // recognised by the dispatcher and still fails, with a message of its own.
    const qint32 kp = dokument(u"KP"_s, 1);
    const struct {
        const char *nazwa;
        bool znana;
    } cases[] = {{"kpkw", true},  {"rk", true},  {"KPKW", false},
                 {"Kpkw", false}, {"RK", false}, {"raporty", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        // Drops the messages expected or logged in the previous case, so that each case stands
        // alone.
        ScriptedUi::clear();
        const qsizetype przed = drukarka.documents().size();
        if (!c.znana)
            ScriptedUi::expectText(u"Nieznana procedura wydruku"_s, platform::ui::vbOK);
        else if (QString::fromLatin1(c.nazwa) == u"rk"_s)
            ScriptedUi::expectText(u"Nie ma raportu kasowego o identyfikatorze %1."_s.arg(kp), platform::ui::vbOK);
        const bool wynik = drukuj(QString::fromLatin1(c.nazwa), kp);
        // A known name is not enough for success: "rk" returns false as well, and no document may
        // be added for it.
        EXPECT_EQ(wynik, c.znana && QString::fromLatin1(c.nazwa) == u"kpkw"_s);
        EXPECT_EQ(drukarka.documents().size(), przed + (wynik ? 1 : 0));
    }
    // The third name is only asked for its status and not printed. It is "raport", while "raporty"
    // in the table is one of the unknown names.
    EXPECT_EQ(common::printoutStatus(u"raport"_s), common::PrintoutStatus::Ready);
}

TEST_F(Wydruki, ASlipThatIsNotThereDrawsNothingAndSaysWhy)
{
    // The expected text carries the frame of a caught error, with number 0, around the printout's
    // own message. A new company has no slip 99.
    ScriptedUi::expectText(u"Przechwycony błąd:\r\n\r\nNie ma dokumentu KP/KW o identyfikatorze 99.\r\nNumer: 0"_s,
                           platform::ui::vbOK);
    EXPECT_FALSE(drukuj(u"kpkw"_s, 99));
    // A single entry in the log shows that the failure was reported once and not again on the way
    // out.
    ASSERT_EQ(ScriptedUi::log().size(), 1) << "not the printer's message";
    EXPECT_TRUE(drukarka.documents().isEmpty());
}

TEST_F(Wydruki, CompanyBlocks)
{
    const struct {
        const char *nazwa;
        QString nazwa1, lokal, nip;
        QStringList wiersze; // from y down, a line apart; an empty NIP line prints nothing
        // These defaults serve the cases that do not vary the address. An explicit {} replaces a
        // default with empty text, which is how "no street" loses both "Polna" and "12".
        QString ulica = u"Polna"_s, nrDomu = u"12"_s, kod = u"00-001"_s, miasto = u"Radom"_s;
    } cases[] = {
        {"plain", {}, {}, {}, {u"Kantor Żuraw"_s, u"Polna 12, 00-001 Radom"_s}},
        {"flat and NIP",
         {},
         u"3"_s,
         u"1-2"_s,
         {u"Kantor Żuraw"_s, u"Polna 12 / 3, 00-001 Radom"_s, u"NIP: 1-2"_s}},
        {"second name",
         u"S.A."_s,
         {},
         u"1-2"_s,
         {u"Kantor Żuraw"_s, u"S.A."_s, u"Polna 12, 00-001 Radom"_s, u"NIP: 1-2"_s}},
        // a part of the address missing leaves no lone comma
        {"no street", {}, {}, {}, {u"Kantor Żuraw"_s, u"00-001 Radom"_s}, {}, {}},
        {"no town", {}, {}, {}, {u"Kantor Żuraw"_s, u"Polna 12"_s}, u"Polna"_s, u"12"_s, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        const kasa::Firma::Dane f{u"Kantor Żuraw"_s, c.nazwa1, c.ulica, c.nrDomu, c.lokal, c.kod, c.miasto, c.nip};
        RecorderDevice dev;
        double y = 1000;
        // y is passed by reference and moves only for the second name, from 1000 to 1230; the
        // address and NIP lines leave it alone, although they are printed lower.
        kasa::basPrint::NaglowekFirmy(dev, f, 300, y);
        EXPECT_EQ(y, c.nazwa1.isEmpty() ? 1000 : 1000 + H) << "one line lower after a second name";
        // Drawn on the same page as the first block. The checks tell the two apart by drawing
        // order, so this call must stay second.
        kasa::basPrint::NaglowekFirmyArial(dev, f, 300, 5000);
        dev.endDoc();
        // the server's block: the second name joined to the first, 8 points of "Arial CE"
        const QStringList arial =
            QStringList{u"Kantor Żuraw"_s + c.nazwa1} + c.wiersze.mid(c.nazwa1.isEmpty() ? 1 : 2);
        const QList<Primitive> t = dev.items(1, Kind::Text);
        // "second name" expects 4 + 3 = 7 texts: the narrow block joins "Kantor Żuraw" and "S.A."
        // without a blank and so has one line fewer. The exact count also catches an empty NIP
        // line that was drawn after all.
        ASSERT_EQ(t.size(), c.wiersze.size() + arial.size());
        for (qsizetype i = 0; i < c.wiersze.size(); ++i) {
            EXPECT_EQ(t.at(i).text, c.wiersze.at(i));
            EXPECT_EQ(t.at(i).from, QPointF(300, 1000 + H * double(i)));
            EXPECT_EQ(t.at(i).font.size, 10);
            EXPECT_FALSE(t.at(i).font.bold);
        }
        for (qsizetype i = 0; i < arial.size(); ++i) {
            const Primitive &p = t.at(c.wiersze.size() + i);
            EXPECT_EQ(p.text, arial.at(i));
            EXPECT_EQ(p.from, QPointF(300, 5000 + 184 * double(i)));
            EXPECT_EQ(p.font.name, u"Arial CE"_s);
            EXPECT_EQ(p.font.size, 8);
        }
    }
}

TEST_F(Wydruki, SlipsOfEveryLengthKeepTheirLayout)
{
    // The print origin of slips sent through the dispatcher; the server's slip has another.
    const QPointF o(400, 200);
    for (const QString &rodzaj : {u"KP"_s, u"KW"_s}) {
        // 17 and 18 lie on both sides of the limit for two slips on a page, 0 leaves an empty
        // table, and 40 makes a slip that still has to stay on one page.
        for (int linie : {0, 3, 17, 18, 40}) {
            SCOPED_TRACE((rodzaj + u' ' + QString::number(linie)).toStdString());
            const bool kp = rodzaj == u"KP"_s;
            ASSERT_TRUE(drukuj(u"kpkw"_s, dokument(rodzaj, linie)));
            ASSERT_EQ(drukarka.documents().last().size(), 1) << "a slip never breaks the page";
            // The body always has room for one line more than the slip holds: B is 2530 for no
            // lines, 3220 for three and 11730 for forty.
            const double B = 2300 + (linie + 1) * H;
            for (const Napis &n : staleNapisy(kp, 0, B))
                stoi(n, o);
            stoi({u"Data: 07-03-2026"_s, 8900, 0, false, 8, false}, o);
            stoi({(kp ? u"KP nr: "_s : u"KW nr: "_s) + u"7/K1/2026"_s, 10200, 567, true, 14, true}, o);
            // the customer's lines under the caption, in order, the last clear of the table's top rule
            const QStringList klient = {u"Łucja Źdźbło"_s, u"i wspólnicy"_s, u"Krótka 1"_s, u"30-001 Kraków"_s};
            double dol = o.y() + 1050 + 8 * 23; // the caption's bottom
            for (const QString &k : klient) {
                const QList<Primitive> w = wszystkie(k);
                // Exactly one match also shows that only one slip was drawn.
                ASSERT_EQ(w.size(), 1) << k.toStdString();
                EXPECT_EQ(w.first().from.x(), o.x() + 250) << k.toStdString();
                // under the caption; the lines close up by no more than their leading and descent
                EXPECT_GE(w.first().from.y() - dol, k == klient.first() ? 0 : -30) << k.toStdString();
                // The bottom of this line becomes the limit for the top of the next, so the check
                // follows the lines down without fixing their pitch.
                dol = w.first().to.y();
            }
            EXPECT_LE(dol, o.y() + 2150 - 20) << "the last customer line stands clear of the rule";
            const QList<Primitive> nip = wszystkie(u"NIP: 987-654-32-10"_s);
            ASSERT_EQ(nip.size(), 1);
            // The NIP shares the line of the postal code and town, so its y is taken from there
            // and not from a constant.
            EXPECT_EQ(nip.first().from, QPointF(o.x() + 3700, wszystkie(klient.last()).first().from.y()));
            stoi({u"Kantor Żuraw"_s, 0, 0, false, 10, false}, o);
            // the lines in their order, amounts in the cash column in bold, accounts cut to 15
            for (int i = 1; i <= linie; ++i) {
                // The first line stands at 2400 and the third at 2860. The third ends at 3090,
                // which leaves 130 free above B = 3220.
                const double y = 2400 + (i - 1) * H;
                stoi({u"Pozycja %1"_s.arg(i), 100, y, false, 10, false}, o);
                // The amount stands in the left column for KP and the right one for KW, the
                // account in the other. The bold font goes with the cash column, so kp and !kp
                // switch side and weight at once.
                stoi({u"%1,00"_s.arg(i), kp ? 7400.0 : 9650.0, y, true, 10, kp}, o);
                // "KONTO-1-ABCDEFGHIJ" has 18 characters and prints as "KONTO-1-ABCDEFG".
                stoi({u"KONTO-%1-ABCDEFGHIJ"_s.arg(i).left(15), kp ? 9650.0 : 7400.0, y, true, 10, !kp}, o);
            }
            // Comes from the slip's own WARTOSC, whatever its lines add up to; the words below
            // spell the same amount.
            stoi({u"123,45"_s, kp ? 7400.0 : 9650.0, B + 415, true, 12, true}, o);
            stoi({u"sto dwadzieścia trzy złote 45/100"_s, 250, B + 300, false, 10, false}, o);
            const QList<QLineF> l = ramka(kp, 0, B);
            for (const QLineF &k : l)
                EXPECT_TRUE(kreska(k.p1() + o, k.p2() + o))
                    << k.x1() << "," << k.y1() << " " << k.x2() << "," << k.y2();
            // With every expected rule found above, equal counts mean that nothing else was drawn.
            EXPECT_EQ(drukarka.items(1, Kind::Line).size(), l.size());
        }
    }
}

TEST_F(Wydruki, LowerCaseKpIsAPaymentAndNullsLeaveTheirPlaces)
{
    // Only an exact "KP" makes a receipt, so "kp" prints with the captions of a KW. The empty
    // variants replace the defaults of dokument with Null.
    const qint32 id = dokument(u"kp"_s, 0,
                               {{u"NUMER"_s, QVariant()},
                                {u"NUMER_R"_s, QVariant()},
                                {u"DATA_DOKUMENTU"_s, QVariant()},
                                {u"KLIENT_NAZWA1"_s, QVariant()}});
    linia(id, QVariant(), QVariant(), QVariant());
    linia(id, QVariant(u"druga"_s), QVariant::fromValue(kwota("2")), QVariant(u"K2"_s));
    ASSERT_TRUE(drukuj(u"kpkw"_s, id));
    const QPointF o(400, 200);
    EXPECT_NE(tekst(u"Dowód wypłaty"_s), nullptr);
    // With both parts of the number Null only the separator between them is left.
    EXPECT_NE(tekst(u"KW nr: /"_s), nullptr);
    // A Null date drops the whole text, caption included; the server's slip prints 30-12-1899 for
    // an empty date instead.
    for (const Primitive &p : drukarka.items(1, Kind::Text))
        EXPECT_FALSE(p.text.startsWith(u"Data:"_s));
    // the empty second line keeps its place: the street stands third of the four
    const Primitive *pierwszy = tekst(u"Łucja Źdźbło"_s);
    const Primitive *ulica = tekst(u"Krótka 1"_s);
    const Primitive *miasto = tekst(u"30-001 Kraków"_s);
    ASSERT_TRUE(pierwszy && ulica && miasto);
    EXPECT_EQ(ulica->from.x(), o.x() + 250);
    // The street is two steps below the name and the town three, so the first distance is two
    // thirds of the second. Had the empty line closed up, the ratio would be one half. The
    // tolerance covers a pitch that is not a whole number.
    EXPECT_NEAR(ulica->from.y() - pierwszy->from.y(), 2 * (miasto->from.y() - pierwszy->from.y()) / 3, 0.5);
    // The line of Nulls keeps the first place at 2400, so "druga" stands one line lower, at 2630.
    stoi({u"druga"_s, 100, 2400 + H, false, 10, false}, o);
    EXPECT_NE(tekst(u"2,00"_s), nullptr);
    EXPECT_NE(tekst(u"K2"_s), nullptr);
    const QList<Primitive> t = drukarka.items(1, Kind::Text);
    // 2600 is the first line's place with the origin added. Empty texts may be recorded there,
    // since they show nothing.
    EXPECT_EQ(std::count_if(t.begin(), t.end(),
                            [](const Primitive &p) { return p.from.y() == 200 + 2400 && !p.text.isEmpty(); }),
              0)
        << "the line of Nulls prints nothing in its place";
}

TEST_F(Wydruki, TwoToAPageAsTheCompanySaysWhenTheyFit)
{
    // The table's limit follows from the frame: with 17 lines the first slip ends at 6440 + 1700 =
    // 8140, above the second one's top at 8222. With 18 it would end at 8370, so the second slip
    // goes to a new page and starts at 0.
    const QPointF o(400, 200);
    const struct {
        int ustawienie;
        int linie;
        int stron;
        double gora; // top of the second slip; -1 when there is none
    } cases[] = {{0, 3, 1, -1}, {1, 3, 1, 8222}, {2, 3, 1, -1}, {1, 17, 1, 8222}, {1, 18, 2, 0}, {1, 40, 2, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.ustawienie) + " " + std::to_string(c.linie));
        // Set again for each case, because all cases share one database.
        dwaNaStronie(c.ustawienie);
        ASSERT_TRUE(drukuj(u"kpkw"_s, dokument(u"KW"_s, c.linie)));
        ASSERT_EQ(drukarka.documents().last().size(), c.stron);
        // The page that holds the second slip: page 1 when both share it, page 2 otherwise.
        const int druga = c.stron;
        const QList<Primitive> tytuly = wszystkie(u"Dowód wypłaty"_s, druga);
        // Counts the titles on that page and adds one for the first page when there are two, so a
        // pair gives 2 either way.
        ASSERT_EQ(tytuly.size() + (c.stron == 2 ? 1 : 0), c.gora < 0 ? 1 : 2);
        if (c.gora < 0)
            continue;
        // A lower slip on a shared page has a body 100 longer than one that starts a page: with
        // three lines B is 8222 + 2400 + 920 = 11542.
        const double B = c.gora + (c.gora > 0 ? 2400 : 2300) + (c.linie + 1) * H;
        for (const Napis &n : staleNapisy(false, c.gora, B))
            stoi(n, o, druga, c.stron == 2 ? 0 : 1);
        stoi({u"Kantor Żuraw"_s, 0, c.gora, false, 10, false}, o, druga, c.stron == 2 ? 0 : 1);
        // The extra 100 lies below the lines: the first one is still 2400 under the slip's top.
        stoi({u"Pozycja 1"_s, 100, c.gora + 2400, false, 10, false}, o, druga, c.stron == 2 ? 0 : 1);
    }
}

TEST_F(Wydruki, TheServersSlip)
{
    kasa::DokumentSerwera pelny;
    pelny.rodzaj = u"KP"_s;
    pelny.numer = 12;
    pelny.sufiks = u"KR/2026"_s;
    // The trailing blank matters: the slip joins the two names as they are, and the expected text
    // has just this one blank between them.
    pelny.nazwa = u"Hurtownia Żółw "_s;
    pelny.nazwa1 = u"sp. z o.o."_s;
    pelny.ulica = u"Długa 5"_s;
    pelny.kod = u"00-950"_s;
    pelny.miasto = u"Łódź"_s;
    pelny.nip = u"111-222-33-44"_s;
    // Long on purpose: the text is expected whole, so cutting it to the column would fail the
    // search.
    pelny.tresc = u"Zapł. za f-rę VAT nr: "_s + QString(60, u'x');
    // Large enough to need a thousands separator in figures, and with empty hundreds and tens for
    // the amount in words.
    pelny.kwota = kwota("1001");
    pelny.data = QDate(2026, 3, 9);
    // Read once from the fixture's database; after that the document carries its company data with
    // it.
    pelny.firma = kasa::Firma::CzytajDane(*db);
    const struct {
        const char *nazwa;
        kasa::DokumentSerwera d;
        // Also chooses the expected date and whether the positions of the company, customer and
        // line texts are checked.
        bool firma;
        QStringList teksty;
    } cases[] = {
        {"filled",
         pelny,
         true,
         {u"Dowód wpłaty"_s, u"KP nr: 12/KR/2026"_s, u"Data: 09-03-2026"_s, u"Hurtownia Żółw sp. z o.o."_s,
          u"Długa 5"_s, u"00-950 Łódź"_s, u"NIP: 111-222-33-44"_s, pelny.tresc, u"jeden tysiąc jeden złotych"_s,
          u"Kantor Żuraw"_s}},
        {"empty", {}, false, {u"Dowód wypłaty"_s, u"KW nr: 0/"_s, u"Data: 30-12-1899"_s}},
    };
    common::printState().TrybDruku = 1; // the windows' preview does not take the server's slip
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazwa);
        common::PrintRequest r;
        r.NazwaWydruku = kasa::WydrukSerwera;
        // The request carries a copy of the document itself, so nothing has to be stored in KPKW
        // for this printout.
        r.snapshot = std::make_shared<kasa::DokumentSerwera>(c.d);
        common::WykonajWydruk(r, drukarka);
        ASSERT_EQ(drukarka.documents().last().size(), 1);
        // Printing must leave the mode as it found it.
        EXPECT_EQ(common::printState().TrybDruku, 1);
        for (const QString &t : c.teksty)
            EXPECT_NE(tekst(t), nullptr) << t.toStdString();
        for (const Primitive &p : drukarka.items(1, Kind::Text))
            EXPECT_EQ(p.font.name, u"Arial CE"_s) << p.text.toStdString();
        // 200 further left than the dispatcher's slips, which start at x = 400.
        const QPointF o(200, 200);
        const bool kp = c.d.rodzaj == u"KP"_s;
        // This slip has exactly one line, so B is 2300 + 460 = 2760.
        const double B = 2300 + 2 * H;
        for (const Napis &n : staleNapisy(kp, 0, B))
            stoi(n, o);
        stoi({u"Data: "_s + (c.firma ? u"09-03-2026"_s : u"30-12-1899"_s), 7900, 0, false, 8, false}, o);
        const QString kwotaTekst = platform::text::formatMoneyZl(c.d.kwota); // "1 001,00 zł"

        // The empty document is held to this too: its zero amount appears in the line and in the
        // total.
        EXPECT_EQ(wszystkie(kwotaTekst).size(), 2) << "the line and the total";
        if (c.firma) {
            stoi({u"Kantor Żuraw"_s, 200, 200, false, 8, false}, o);
            stoi({u"00-950 Łódź"_s, 250, 1050 + 3 * H, false, 10, false}, o);
            stoi({u"NIP: 111-222-33-44"_s, 3700, 1050 + 3 * H, false, 10, false}, o);
            stoi({pelny.tresc, 100, 2400, false, 10, false}, o);
            stoi({kwotaTekst, 7400, 2400, true, 10, true}, o);
        }
        for (const QLineF &k : ramka(kp, 0, B))
            EXPECT_TRUE(kreska(k.p1() + o, k.p2() + o));
    }
}

} // namespace
