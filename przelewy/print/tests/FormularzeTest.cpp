/*
 * Checks the drawers of the transfer forms by what they leave on a recording device: texts, lines
 * and boxes with their positions in twips. A fixture holds one set of form data; a test changes
 * some fields, draws a form through the fixture's helper and searches the returned page for cells
 * of a row, for a free text or for vertical writing. Expected positions come from a row's start,
 * its cell pitch and the part's origin, so a moved row fails on a coordinate. The print state is
 * shared outside the fixture, so it is reset around each test.
 */
#include "WydrukiTestSupport.h"

#include "przelewy/print/Formularze.h"
#include "przelewy/transfers/basWydruki.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

using namespace Qt::StringLiterals;
using namespace przelewy::basWydruki;
using namespace przelewy_print_test;
using platform::ui::ScriptedUi;

namespace {

// The drawers straight on a recording printer, origin (0, 0).
class Rysowniki : public ::testing::Test {
protected:
    // Also called by hand inside the field-length loop, where it puts back the values the row
    // before overwrote. It assigns just the fields listed here, so a field set elsewhere keeps its
    // value until the test's own fixture object goes.
    void SetUp() override
    {
        // The reset comes first, since the print mode and the margins set next live in that same
        // shared state or beside it. With both margins at 0 a drawer's coordinates can be compared
        // without an offset.
        common::resetPrintState();
        common::printState().TrybDruku = 0;
        common::basPrint::UstawMarginesy(0, 0);
        d.NazwaFirmy = u"Hurtownia"_s;
        d.AdresFirmy = u"Długa 5"_s;
        d.MiastoFirmy = u"00-950 Łódź"_s;
        d.KontoFirmy = u"11112222333344445555666677"_s;
        d.NazwaKlienta = u"Jan"_s;
        d.UlicaKlienta = u"Krótka 1"_s;
        d.MiastoKlienta = u"Kraków"_s;
        d.KontoKlienta = u"99888877776666555544443333"_s;
        d.TytulPrzelewu = u"Faktura"_s;
        d.KwotaPrzelewu = kwota("1234.5");
        d.DataPrzelewu = u"07-03-2025"_s;
    }
    void TearDown() override { common::resetPrintState(); }

    using Rysuj = void (*)(PrintDevice &, const DaneFormularza &, const Odcinek &);
    // Draws with the current `d` on a new device, so nothing from an earlier drawing is found by
    // mistake. The elements are gathered kind by kind (texts, lines, boxes, filled boxes), so
    // their order in the result is not the order of painting.
    Strona rysuj(Rysuj r, const Odcinek &o = {})
    {
        RecorderDevice dev;
        r(dev, d, o);
        Strona s;
        for (Kind k : {Kind::Text, Kind::Line, Kind::Box, Kind::FilledBox})
            s.elementy += dev.items(1, k);
        return s;
    }

    DaneFormularza d;
};

// Millimetres to twips at 56.7 to the millimetre, put through the print module's own wholeTwips so
// that the expected values carry the same rounding: 2.4 mm is 136.08 twips before it.
double wholeMm(double m) { return double(common::basPrint::wholeTwips(m * 56.7)); }

// What a row holds: its value in cells of a pitch, or as one free text.
enum class Jak { Kratki, Waskie, Tekst };

// Most rows of the table come in pairs around a limit: the longest value that still fits the cells
// and the one a character longer, which moves to narrow cells or to free text. The whole form's
// payee name, for example, keeps its cells at 27 characters and is one text at 28.
TEST_F(Rysowniki, EachFieldSwitchesFromCellsAtItsOwnLength)
{
    const double Y7 = 50 + 30; // the millimetre forms' value lines: top line, then 30 twips
    const struct {
        const char *formularz;
        Rysuj rysuj;
        QString DaneFormularza::*pole;
        bool zMiastem; // the row prints the city, a blank and the street: the value is 2 shorter
        double x, y;   // where the first cell's character stands / the free text starts
        qsizetype dlugosc;
        Jak jak;
        double krok;
    } przypadki[] = {
        {"whole", DrukOdcinek, &DaneFormularza::NazwaKlienta, false, 425, 250, 27, Jak::Kratki, 284},
        {"whole", DrukOdcinek, &DaneFormularza::NazwaKlienta, false, 425, 250, 28, Jak::Tekst, 0},
        {"whole", DrukOdcinek, &DaneFormularza::UlicaKlienta, true, 425, 760, 26, Jak::Kratki, 284},
        {"whole", DrukOdcinek, &DaneFormularza::UlicaKlienta, true, 425, 760, 27, Jak::Tekst, 0},
        {"whole", DrukOdcinek, &DaneFormularza::KontoKlienta, false, 425, 1270, 26, Jak::Kratki, 284},
        {"whole", DrukOdcinek, &DaneFormularza::KontoKlienta, false, 425, 1270, 27, Jak::Waskie, 158.76},
        {"whole", DrukOdcinek, &DaneFormularza::KontoFirmy, false, 425, 2290, 27, Jak::Waskie, 158.76},
        {"whole", DrukOdcinek, &DaneFormularza::NazwaFirmy, false, 425, 2800, 26, Jak::Kratki, 284},
        {"whole", DrukOdcinek, &DaneFormularza::NazwaFirmy, false, 425, 2800, 27, Jak::Tekst, 0},
        {"small", DrukOdcinekMaly, &DaneFormularza::NazwaKlienta, false, 370.2, Y7 + wholeMm(2.4), 27, Jak::Kratki, 255.15},
        {"small", DrukOdcinekMaly, &DaneFormularza::NazwaKlienta, false, 370.2, Y7 + wholeMm(2.4), 28, Jak::Tekst, 0},
        {"small", DrukOdcinekMaly, &DaneFormularza::UlicaKlienta, true, 370.2, Y7 + wholeMm(10.6), 27, Jak::Kratki,
         255.15},
        {"small", DrukOdcinekMaly, &DaneFormularza::UlicaKlienta, true, 370.2, Y7 + wholeMm(10.6), 28, Jak::Waskie,
         158.76},
        {"small", DrukOdcinekMaly, &DaneFormularza::KontoKlienta, false, 370.2, Y7 + wholeMm(18.8), 28, Jak::Waskie,
         158.76},
        {"small", DrukOdcinekMaly, &DaneFormularza::NazwaFirmy, false, 370.2, Y7 + wholeMm(43.4), 27, Jak::Tekst, 0},
        {"inserted", DrukOdcinekWstawiany, &DaneFormularza::NazwaKlienta, false, 370.2, Y7 + wholeMm(2.5), 23,
         Jak::Kratki, 283.5},
        {"inserted", DrukOdcinekWstawiany, &DaneFormularza::NazwaKlienta, false, 370.2, Y7 + wholeMm(2.5), 24,
         Jak::Tekst, 0},
        {"inserted", DrukOdcinekWstawiany, &DaneFormularza::KontoKlienta, false, 370.2, Y7 + wholeMm(19.5), 27,
         Jak::Kratki, 283.5},
        {"inserted", DrukOdcinekWstawiany, &DaneFormularza::KontoKlienta, false, 370.2, Y7 + wholeMm(19.5), 28,
         Jak::Tekst, 0},
    };
    for (const auto &p : przypadki) {
        // Restores the default fields, because the row before left its long value in one of them
        // and a second long field could put stray texts on the page.
        SetUp();
        const qsizetype n = p.dlugosc;
        // a value of digits 1..9 repeated, its last character "#"
        QString wartosc;
        // For a length of 27 this gives 26 digits, then the mark. Different neighbours make a lost
        // or swapped character visible in the failure message.
        for (qsizetype i = 0; i < n - 1; ++i)
            wartosc += QChar(u'1' + char16_t(i % 9));
        wartosc += u'#';
        // The city "K" and the blank take two places, so the street gets the rest: for 26 it is
        // the first 24 characters, and the row reads "K " and those 24. The closing "#" is cut off
        // here.
        if (p.zMiastem) {
            d.MiastoKlienta = u"K"_s;
            d.UlicaKlienta = wartosc.left(p.dlugosc - 2);
        } else {
            d.*p.pole = wartosc;
        }
        const QString caly = p.zMiastem ? u"K "_s + d.UlicaKlienta : d.*p.pole;
        // Guards the table itself: the limits mean nothing unless the joined value has exactly the
        // length the row claims.
        ASSERT_EQ(caly.size(), p.dlugosc);
        const Strona s = rysuj(p.rysuj);
        const QString opis = QString::fromUtf8(p.formularz) + u' ' + QString::number(p.dlugosc);
        if (p.jak == Jak::Tekst) {
            // The lookup is for the complete value, so a row cut short or split in two is not
            // found and fails here.
            const Primitive *t = s.tekst(caly);
            ASSERT_NE(t, nullptr) << opis.toStdString();
            EXPECT_EQ(t->from, QPointF(double(common::basPrint::wholeTwips(p.x)), p.y)) << opis.toStdString();
        } else {
            QList<Primitive> k = s.komorki(p.y);
            // On the whole form these stand at 8258, while the last of 27 cells is at 425 + 40 +
            // 26 * 284 = 7849, so the bound at 8200 parts the two.
            k.removeIf([](const Primitive &c) { return c.from.x() > 8200; }); // the vertical captions
            // One text per character is expected, the blank between city and street included. It
            // must be an ASSERT, since first() and last() below need a list that is not empty.
            ASSERT_EQ(k.size(), p.dlugosc) << opis.toStdString() << " " << s.komorkiTekstem(p.y).toStdString();
            // A character in a cell stands 40 twips right of the row's start, while free text
            // begins at the start itself.
            EXPECT_EQ(k.first().from.x(), double(common::basPrint::wholeTwips(p.x + 40))) << opis.toStdString();
            // The pitch is multiplied out before rounding, so rounding errors don't add up along
            // the row. For 28 narrow cells from 370.2 the last one is at 370.2 + 40 + 27 * 158.76
            // = 4696.72, then made whole.
            EXPECT_EQ(k.last().from.x(),
                      double(common::basPrint::wholeTwips(p.x + 40 + double(p.dlugosc - 1) * p.krok)))
                << opis.toStdString();
        }
    }
}

// The first 27 characters fill one row and the rest goes to the next, which has 27 cells as well.
// At 54 the rest is 27 and still fits; at 55 it is 28 and turns into free text; at 61 only 33 are
// left, since 27 + 33 = 60 is the limit.
TEST_F(Rysowniki, TheTitleSplitsAfterTwentySevenCellsAndStopsAtSixty)
{
    const struct {
        int dlugosc;
        QString wiersz8;
        bool wKratkach;
    } przypadki[] = {{27, u""_s, true},          {28, u"x"_s, true},
                     {54, QString(27, u'x'), true}, {55, QString(28, u'x'), false},
                     {60, QString(33, u'x'), false}, {61, QString(33, u'x'), false}};
    for (const auto &p : przypadki) {
        // Two different letters show where the split falls: a "y" in the second row or an "x" in
        // the first would mean it moved.
        d.TytulPrzelewu = QString(27, u'y') + QString(p.dlugosc - 27, u'x');
        const Strona s = rysuj(DrukOdcinek);
        EXPECT_EQ(s.komorkiTekstem(3820), QString(27, u'y')) << p.dlugosc;
        if (p.wKratkach) {
            EXPECT_EQ(s.komorkiTekstem(4330), p.wiersz8) << p.dlugosc;
        } else {
            const Primitive *t = s.tekst(p.wiersz8);
            ASSERT_NE(t, nullptr) << p.dlugosc;
            EXPECT_EQ(t->from, QPointF(425, 4330));
        }
    }
}

// Both amount fields are 12 characters wide and filled with dashes, the unified one on the right
// and the social-security one on the left. "1234,50" has 7 characters and gets 5 dashes;
// "123456789,12" fills the field and gets none.
TEST_F(Rysowniki, AmountFieldsAndTheAnswerOnTheAmount)
{
    const struct {
        const char *kwota;
        const char *jednolity;
        const char *zus;
    } pola[] = {{"1234.5", "1234,50-----", "-----1234,50"},
                {"1234.56", "1234,56-----", "-----1234,56"},
                {"0", "0,00--------", "--------0,00"},
                {"123456789.12", "123456789,12", "123456789,12"}};
    for (const auto &p : pola) {
        EXPECT_EQ(PoleKwoty(kwota(p.kwota)), QString::fromLatin1(p.jednolity));
        EXPECT_EQ(PoleKwotyZus(kwota(p.kwota)), QString::fromLatin1(p.zus));
    }

    // the unified form leaves the figures out for the answer, the words of a pay-in stay; the
    // social-security form prints the amount whatever the answer
    for (const bool bezKwoty : {false, true}) {
        d.BezKwoty = bezKwoty;
        const Strona s = rysuj(DrukOdcinek, {0, 0, {}, true, 1});
        EXPECT_EQ(s.komorkiTekstem(1780), bezKwoty ? u"WPPLN"_s : u"WPPLN1234,50-----"_s);
        // The last cell proves where the row stops. Without the amount it is the third currency
        // letter, at 3549 + 40 + 2 * 284 = 4157; with it, the twelfth character of the amount, at
        // 4725 + 11 * 284 = 7849.
        EXPECT_EQ(s.komorki(1780).last().from.x(), bezKwoty ? 3549 + 40 + 2 * 284 : 4725 + 11 * 284);
        EXPECT_NE(s.tekst(u"jeden tysiąc dwieście trzydzieści cztery złote pięćdziesiąt groszy"_s), nullptr);
        const Strona zus = rysuj(DrukFormularzZus, {100, 100, u"00"_s, false, 1});
        EXPECT_EQ(zus.komorkiTekstem(100 + 1668), u"WPPLN-----1234,50"_s);
    }
}

// The codes are positions in a list, not the values themselves. Each lookup gives an empty text
// for a code outside its list, and the two year lookups also for a missing one.
TEST_F(Rysowniki, TaxFieldsAndTheirCodes)
{
    // The code counts from 1999 and the tax form shows two digits: 0 gives "99", 1 gives "00", 26
    // gives "25". A negative code gives nothing.
    const struct {
        std::optional<int> kod;
        const char *rok;
    } lata[] = {{0, "99"}, {1, "00"}, {24, "23"}, {25, "24"}, {26, "25"}, {-1, ""}, {std::nullopt, ""}};
    for (const auto &l : lata)
        EXPECT_EQ(RokPodatku(l.kod), QString::fromLatin1(l.rok));
    // The same count from 1999 with four digits, but here the list reaches back below zero: -4 is
    // still 1995, and -5 is the first code outside it.
    const struct {
        std::optional<int> kod;
        const char *rok;
    } rokZus[] = {{-4, "1995"}, {-5, ""}, {0, "1999"}, {24, "2023"}, {26, "2025"}, {std::nullopt, ""}};
    for (const auto &l : rokZus)
        EXPECT_EQ(RokZus(l.kod), QString::fromLatin1(l.rok));
    EXPECT_EQ(TypIdentyfikatora(3), u"1"_s);
    EXPECT_EQ(TypIdentyfikatora(5), QString());
    EXPECT_EQ(TypOkresu(4), u"D"_s);
    EXPECT_EQ(TypWplatyZus(6), u"A"_s);
    EXPECT_EQ(TypIdentyfikatoraZus(0), u"R"_s);
    EXPECT_EQ(KontoZus(3), u"68101010230000261395400000"_s);
    EXPECT_EQ(KontoZus(-1), QString());
    // Months count from zero, so 11 is December and 12 is already outside.
    EXPECT_EQ(MiesiacZus(11), u"12"_s);
    EXPECT_EQ(MiesiacZus(12), QString());

    d.PrzelewPodatkowy = true;
    d.TYPIDENTPOD = 0;
    d.IDENTPOD = u"1234567890"_s;
    d.POD_Rok = 26;
    d.POD_TypOkresu = 0;
    d.POD_NrOkresu = u"03"_s;
    d.POD_Symbol = u"VAT-7"_s;
    d.POD_Identyfikacja = u"DEKL"_s;
    const Strona s = rysuj(DrukOdcinek);
    // Read by x, the row joins the identifier, its type N, the year 25 from code 26, the period
    // type M and the period number 03. Empty cells between them leave no trace in this text, which
    // is why a position is checked as well.
    EXPECT_EQ(s.komorkiTekstem(3820), u"1234567890N25M03"_s);
    EXPECT_EQ(s.komorkiTekstem(4330), u"VAT-7DEKL"_s);
    ASSERT_FALSE(s.komorki(3820).isEmpty());
    // Element 10 is the "N" after the ten digits of the identifier. Its x is 425 + 40 + 15 * 284 =
    // 4725, cells being counted from zero, so the cells left over after a short identifier stay
    // empty.
    EXPECT_EQ(s.komorki(3820).at(10).from.x(), 4725.0) << "the identifier type in cell 15";
    EXPECT_NE(s.tekst(u"NIP lub identyfikator uzup. zobowiązanego"_s), nullptr);
    // The tax form replaces the title row's label, so the ordinary one must be gone and not merely
    // joined by the new one.
    EXPECT_EQ(s.tekst(u"tytułem"_s), nullptr);
    EXPECT_NE(s.tekst(u"pieczęć, data i podpis zobowiązanego"_s), nullptr);
    EXPECT_TRUE(s.ma(Kind::FilledBox, {395, 1580}, {4655, 2090})) << "the filled box left of the currency";

    // The setting changes more than a colour: the filled box left of the currency is not drawn at
    // all on the grey form.
    d.ustawienia.Szary = 1;
    const Strona szara = rysuj(DrukOdcinek);
    EXPECT_FALSE(szara.ma(Kind::FilledBox, {395, 1580}, {4655, 2090}));
    for (const Primitive &p : szara.elementy) {
        if (p.kind == Kind::FilledBox && p.from == QPointF(395, 50)) {
            EXPECT_EQ(p.color, KolorSzary) << "the bands grey";
        }
    }
}

// The payee's name continued ("Nazwa cd.") follows the name on its row, the form having no row
// of its own for it: in the cells while both fit them, else as text cut where the cells end, the
// name itself whole; on the tax form and the bank transfer form of each layout.
TEST_F(Rysowniki, ThePayeesNameContinuedFollowsTheNameOnItsRow)
{
    const struct {
        const char *formularz;
        Rysuj rysuj;
        double y;       // the name row's value line
        double koniec;  // where the row's cells end, right of where its text starts
    } formularze[] = {
        {"whole", DrukOdcinek, 250, 27 * 284},
        {"small", DrukOdcinekMaly, 80 + wholeMm(2.4), 27 * 255.15},
        {"inserted", DrukOdcinekWstawiany, 80 + wholeMm(2.5), 23 * 283.5},
    };
    for (const auto &f : formularze)
        for (const bool podatkowy : {true, false}) {
            SCOPED_TRACE(std::string(f.formularz) + (podatkowy ? " tax" : " bank"));
            d.PrzelewPodatkowy = podatkowy;
            d.NazwaKlienta = u"US"_s;
            // The blanks around the continuation are there on purpose: the row must join the two
            // parts with a single blank and drop the one at the end.
            d.NazwaKlienta1 = u" Opole "_s;
            EXPECT_EQ(rysuj(f.rysuj).komorkiTekstem(f.y), u"US Opole"_s);

            // Together 14 + 1 + 20 = 35 characters, more than the 27 or 23 cells of these rows, so
            // the row becomes a single text.
            d.NazwaKlienta = u"Urząd Skarbowy"_s;
            d.NazwaKlienta1 = u"Warszawa-Śródmieście"_s;
            const Strona s = rysuj(f.rysuj);
            EXPECT_NE(s.tekst(u"Urząd Skarbowy Warszawa-Śródmieście"_s), nullptr);
            // The name must not be printed a second time on its own beside the joined text.
            EXPECT_EQ(s.tekst(u"Urząd Skarbowy"_s), nullptr);

            d.NazwaKlienta1 = QString(90, u'W'); // wider than the row by the recorder's metrics
            // Drawn here without the helper, because the device itself is needed afterwards to
            // measure the printed text.
            RecorderDevice dev;
            f.rysuj(dev, d, {});
            QString wiersz;
            // The prefix includes the first "W", so a match already proves that the name is whole
            // and that some of the continuation follows it.
            for (const Primitive &p : dev.items(1, Kind::Text))
                if (p.text.startsWith(u"Urząd Skarbowy W"_s))
                    wiersz = p.text;
            ASSERT_FALSE(wiersz.isEmpty());
            EXPECT_LT(wiersz.size(), 15 + 90) << "cut where the cells end";
            // textWidth measures in the font set on the device, and the drawer may have left
            // another one there. The row's own font has to be set again, or the two width checks
            // below would compare the wrong sizes.
            common::basPrint::UstawCzcionke(dev, 10, QString::fromLatin1(f.formularz) == u"whole"_s);
            EXPECT_LE(dev.textWidth(wiersz), f.koniec);
            // One more letter would pass the end of the cells, for the whole form 27 * 284 = 7668
            // twips, so the cut takes off no more than it must.
            EXPECT_GT(dev.textWidth(wiersz + u'W'), f.koniec) << "and not before";
        }
}

// The payer's address row ("nazwa zleceniodawcy cd.") too long for its cells prints as text that
// ends inside the row: smaller first, cut only when even the smallest runs over.
TEST_F(Rysowniki, ThePayersAddressTooLongForItsCellsEndsInsideTheRow)
{
    const struct {
        const char *formularz;
        Rysuj rysuj;
        double koniec; // where the row's cells end, right of where its text starts
    } formularze[] = {
        {"whole", DrukOdcinek, 26 * 284},
        {"small", DrukOdcinekMaly, 26 * 255.15},
        {"inserted", DrukOdcinekWstawiany, 23 * 283.5},
    };
    const struct {
        QString adres;
        bool calosc; // printed whole
    } adresy[] = {{u"ul. Księcia Józefa Poniatowskiego 125/17 lok. 4"_s, true}, {QString(120, u'W'), false}};
    for (const auto &f : formularze)
        for (const auto &a : adresy) {
            SCOPED_TRACE(std::string(f.formularz) + " " + std::to_string(a.adres.size()));
            d.MiastoFirmy = u"00-950 Łódź"_s;
            d.AdresFirmy = a.adres;
            const Strona s = rysuj(f.rysuj);
            // Points into the elements of `s`, so that page has to stay alive and unchanged until
            // the checks below are done.
            const Primitive *wiersz = nullptr;
            for (const Primitive &p : s.elementy)
                if (p.kind == Kind::Text && p.text.startsWith(u"00-950 Łódź"_s))
                    wiersz = &p;
            ASSERT_NE(wiersz, nullptr);
            // The comparison works both ways: an address that should fit fails if it is cut, and
            // the overlong one fails if it is printed whole.
            EXPECT_EQ(wiersz->text == d.MiastoFirmy + u' ' + a.adres, a.calosc) << wiersz->text.toStdString();
            // Measured from the recorded element and not with textWidth, because the drawer may
            // have chosen a smaller font than the usual one.
            EXPECT_LE(wiersz->to.x() - wiersz->from.x(), f.koniec) << "ends inside the row";
        }
}

// The caption at the right edge depends on the set code and the part's number together: number 1
// is the payee's bank under "06" but the payer's bank with no code. Number 3 without a code has no
// caption.
TEST_F(Rysowniki, CaptionsCrossAndCornersOfTheWholeForm)
{
    const struct {
        QString kod;
        int nr;
        QString podpis;
        double y;
    } podpisy[] = {{u"06"_s, 1, u"odcinek dla banku odbiorcy"_s, 560},
                   {u"06"_s, 2, u"odcinek dla odbiorcy"_s, 1070},
                   {u"56"_s, 3, u"odcinek dla zleceniodawcy"_s, 560},
                   {u"56"_s, 4, u"odcinek dla banku zleceniodawcy"_s, 305},
                   {QString(), 1, u"odcinek dla banku zleceniodawcy"_s, 560},
                   {QString(), 2, u"odcinek dla zleceniodawcy"_s, 560},
                   {QString(), 3, QString(), 0}};
    for (const auto &p : podpisy) {
        // The part is drawn with its origin at x 3118, so each expected x below is that origin
        // plus the form's own distance. A drawer that ignored the origin would pass at 0 and fail
        // here.
        const Strona s = rysuj(DrukOdcinek, {3118, 0, p.kod, false, p.nr});
        EXPECT_EQ(s.pionowo(3118 + 8258), p.podpis) << p.kod.toStdString() << p.nr;
        if (!p.podpis.isEmpty()) {
            const QList<Primitive> k = s.komorki(p.y);
            // Finds the caption's character at its expected starting height, which varies with the
            // length of the words.
            EXPECT_TRUE(std::any_of(k.begin(), k.end(), [](const Primitive &c) { return c.from.x() == 3118 + 8258; }));
        }
        EXPECT_TRUE(s.ma(Kind::Box, {3118, 0}, {11576, 6124})) << "the frame ends at 204.2 mm";
    }
    for (const bool wplata : {false, true}) {
        const Strona s = rysuj(DrukOdcinek, {0, 0, {}, wplata, 1});
        // The cross covers one of two neighbouring boxes 284 wide, the left one for a transfer and
        // the right one for a pay-in: 2667 + 284 = 2951.
        const double t = wplata ? 2951 : 2667;
        EXPECT_TRUE(s.ma(Kind::Line, {t, 2090}, {t + 284, 1750}));
        EXPECT_TRUE(s.ma(Kind::Line, {t, 1750}, {t + 284, 2090}));
        EXPECT_EQ(s.pionowo(180), wplata ? u"Wpłata gotówkowa"_s : u"Polecenie przelewu"_s);
        EXPECT_NE(s.tekst(wplata ? u"kwota słownie (wpłata)"_s : u"nr rachunku zleceniodawcy (przelew)"_s), nullptr);
    }

    // the small parts end their grids together at 127.5 mm, their captions at 130 mm
    const Strona maly = rysuj(DrukOdcinekMaly, {7598, 0, u"56"_s, false, 3});
    EXPECT_TRUE(maly.ma(Kind::Box, {7598, 0}, {7598 + 7569, 5500}));
    EXPECT_TRUE(maly.ma(Kind::Line, {7598 + 7229, 50 + PodEtykieta}, {7598 + 7229, 50 + 465})) << "under the first band's labels";
    EXPECT_EQ(maly.pionowo(7598 + 7369), u"odcinek dla zleceniodawcy"_s);
    EXPECT_NE(maly.tekst(u"pieczęć, data i podpis(y) zleceniodawcy na ostatnim blankiecie"_s), nullptr);
}

// Draws the complete form first and then its values alone from the same data, so the second page
// shows what is left when the form's own texts are not printed.
TEST_F(Rysowniki, TheSocialSecurityFormAndItsValuesAlone)
{
    d.NazwaFirmy = u"ŻÓŁW"_s;
    d.NipFirmy = u"1234567890"_s;
    d.ZUS_NrRachunku = 1;
    d.ZUS_TypWplaty = 6;
    d.ZUS_Rok = 26;
    d.ZUS_Miesiac = 11;
    d.ZUS_NrDeklaracji = u"01"_s;
    d.TYPIDENTZUS = 0;
    d.IDENTZUS = u"012345678"_s;
    const Strona s = rysuj(DrukFormularzZus, {100, 100, u"00"_s, false, 2});
    EXPECT_EQ(s.komorkiTekstem(100 + 1186), u"78101010230000261395200000"_s);
    EXPECT_EQ(s.komorki(100 + 1186).first().from.x(), 510.0);
    // Type code 6 gives A, then come declaration 01, month code 11 as 12 and year code 26 as 2025.
    EXPECT_EQ(s.komorkiTekstem(100 + 4078), u"A01122025"_s) << "type, declaration, month, year by x";
    EXPECT_EQ(s.pionowo(100 + 8248), u"odcinek dla płatnika"_s);
    EXPECT_NE(s.tekst(u"Zakład Ubezpieczeń Społecznych"_s), nullptr);
    EXPECT_NE(s.tekst(u"00"_s), nullptr);

    // Only three digits of the account are printed here. The accounts for codes 1 and 3 in these
    // tests differ in just those places: 78 and 2 against 68 and 4.
    const Strona dane = rysuj(DrukDaneZus, {3175, 4706, {}, false, 1});
    EXPECT_EQ(dane.komorkiTekstem(4706 + 1186), u"782"_s) << "the check digits and the 21st digit";
    EXPECT_NE(dane.tekst(u"2"_s), nullptr);
    EXPECT_EQ(dane.tekst(u"Zakład Ubezpieczeń Społecznych"_s), nullptr);

    // a row older than the social-security columns prints those fields empty
    d.ZUS_NrRachunku = d.ZUS_TypWplaty = d.ZUS_Rok = d.ZUS_Miesiac = std::nullopt;
    d.ZUS_NrDeklaracji.clear();
    const Strona stary = rysuj(DrukFormularzZus, {100, 100, u"00"_s, false, 1});
    EXPECT_EQ(stary.komorkiTekstem(100 + 1186), QString());
    EXPECT_EQ(stary.komorkiTekstem(100 + 4078), QString());
}

// The social-security form prints its issue date, when the settings ask for it, in the head of
// its fee column, as the other forms do.
TEST_F(Rysowniki, TheSocialSecurityFormPrintsItsIssueDateInTheHeadOfTheFeeColumn)
{
    for (const int drukDaty : {1, 0}) {
        d.ustawienia.DrukDaty = drukDaty;
        const Strona s = rysuj(DrukFormularzZus, {100, 100, u"00"_s, false, 1});
        const Primitive *data = s.tekst(u"07-03-2025"_s);
        if (!drukDaty) {
            EXPECT_EQ(data, nullptr);
            continue;
        }
        ASSERT_NE(data, nullptr);
        // The whole rectangle of the text has to lie inside the head, not just its starting point,
        // so a date that runs over the column's edge fails too.
        EXPECT_TRUE(QRectF(100 + 3912, 100 + 4529, 5500 - 3912, 4869 - 4529).contains(data->rect()))
            << data->from.x() << ", " << data->from.y();
    }
}

// The X appears for a transfer and not for a pay-in. The title is looked up as one text, since
// this drawer does not spread it over cells.
TEST_F(Rysowniki, TheInsertedValuesMarkTheTransferAndPrintTheirCode)
{
    d.ustawienia.DrukDaty = 1;
    const Strona przelew = rysuj(DrukOdcinekWstawiany, {0, 0, u"56"_s, false, 3});
    EXPECT_NE(przelew.tekst(u"X"_s), nullptr);
    EXPECT_NE(przelew.tekst(u"56"_s), nullptr);
    EXPECT_NE(przelew.tekst(u"Faktura"_s), nullptr) << "the title as one line";
    EXPECT_NE(przelew.tekst(u"07-03-2025"_s), nullptr);
    const Strona wplata = rysuj(DrukOdcinekWstawiany, {0, 0, u"06"_s, true, 1});
    EXPECT_EQ(wplata.tekst(u"X"_s), nullptr);
}

// The title starts with two blanks, which are dropped before the cut. Of the remaining 57
// characters 27 go to the first row and 27 to the second, and the last three "b" are lost.
TEST_F(Rysowniki, TheSimplifiedPartCutsItsRows)
{
    d.KontoKlienta = u"12345678"_s;
    d.TytulPrzelewu = u"  "_s + QString(27, u'a') + QString(30, u'b');
    const Strona s = rysuj(DrukOdcinekProsty, {0, 0, u"06"_s, false, 1});
    EXPECT_NE(s.tekst(u"12345678"_s), nullptr);
    EXPECT_EQ(s.tekst(QString(27, u'a'))->from, QPointF(425, 3820));
    EXPECT_EQ(s.tekst(QString(27, u'b'))->from, QPointF(425, 4075)) << "cut after the 54th";
    EXPECT_TRUE(s.ma(Kind::Box, {0, 0}, {8458, 6124}));
    EXPECT_NE(s.tekst(u"1 234,50 zł"_s), nullptr);
}

// A field's label stands right of its small black frame, never under it, and no ruling line of
// the form runs through it, in either colour of the form.
TEST_F(Rysowniki, LabelsStandClearOfTheirFramesOfTheNextLabelAndOfTheRulings)
{
    const QStringList zwykle = {u"Nazwa odbiorcy"_s, u"Nazwa odbiorcy cd."_s, u"l.k."_s, u"nr rachunku odbiorcy"_s,
                                u"waluta"_s, u"kwota"_s, u"nr rachunku zleceniodawcy (przelew)"_s,
                                u"nazwa zleceniodawcy"_s, u"nazwa zleceniodawcy cd."_s, u"tytułem"_s, u"tytułem cd."_s};
    const struct {
        const char *nazwa;
        Rysuj rysuj;
        bool podatkowy;
        QStringList etykiety; // all of them, in any order; empty: not checked
    } cases[] = {
        {"whole", DrukOdcinek, false, zwykle},
        {"whole, tax", DrukOdcinek, true, {}},
        {"small", DrukOdcinekMaly, false, {}},
        {"small, tax", DrukOdcinekMaly, true, {}},
        {"social security", DrukFormularzZus, false, {}},
        {"simplified", DrukOdcinekProsty, false, {}},
    };
    for (const auto &c : cases) {
        for (const int szary : {0, 1}) {
            SCOPED_TRACE(std::string(c.nazwa) + (szary ? ", grey" : ""));
            d.PrzelewPodatkowy = c.podatkowy;
            d.ustawienia.Szary = szary;
            const Strona s = rysuj(c.rysuj);
            QStringList etykiety;
            for (const Primitive &ramka : s.elementy) {
                // A label's frame is known by its exact size, 50 by 100 twips. If that size
                // changes in the drawers, it has to change here and in the search for the next
                // frame below.
                if (ramka.kind != Kind::Box || ramka.width() != 50 || ramka.height() != 100)
                    continue;
                const Primitive *etykieta = nullptr;
                // The frame's label is the text at the same height that starts between the frame's
                // left edge and 100 twips past its right edge. The range begins at the left edge
                // so that a label lying under its frame is still found and reported.
                for (const Primitive &t : s.elementy)
                    if (t.kind == Kind::Text && t.from.y() == ramka.from.y() && t.from.x() >= ramka.from.x()
                        && t.from.x() <= ramka.to.x() + 100)
                        etykieta = &t;
                ASSERT_NE(etykieta, nullptr) << "a frame without its label at " << ramka.from.x() << ", " << ramka.from.y();
                const QString &tekst = etykieta->text;
                etykiety.append(tekst);
                EXPECT_TRUE(tekst.at(0).isLetterOrNumber()) << tekst.toStdString();
                EXPECT_FALSE(etykieta->rect().intersects(ramka.rect())) << tekst.toStdString() << " under its frame";
                for (const Primitive &dalej : s.elementy) {
                    if (dalej.kind == Kind::Box && dalej.width() == 50 && dalej.height() == 100
                        && dalej.from.y() == ramka.from.y() && dalej.from.x() > ramka.from.x()) {
                        // At least 20 twips must stay free before any frame further right at the
                        // same height.
                        EXPECT_LT(etykieta->to.x() + 20, dalej.from.x())
                            << tekst.toStdString() << " reaches the next label's frame at " << dalej.from.x();
                    }
                }
                // its letters: from the top of the text to its baseline
                const QRectF komorka(etykieta->from, QPointF(etykieta->to.x(), etykieta->from.y() + etykieta->ascent));
                for (const Primitive &l : s.elementy) {
                    if (l.kind != Kind::Line || (l.from.x() != l.to.x() && l.from.y() != l.to.y()))
                        continue; // the cross over the kind's box is no ruling
                    // For a vertical line its x must fall inside the letters' box and its span
                    // overlap the box in height; for a horizontal one the other way round. The
                    // comparisons are strict, so a line that only touches the edge passes.
                    const bool przez = l.from.x() == l.to.x()
                        ? l.from.x() > komorka.left() && l.from.x() < komorka.right()
                              && std::max(l.from.y(), l.to.y()) > komorka.top()
                              && std::min(l.from.y(), l.to.y()) < komorka.bottom()
                        : l.from.y() > komorka.top() && l.from.y() < komorka.bottom()
                              && std::max(l.from.x(), l.to.x()) > komorka.left()
                              && std::min(l.from.x(), l.to.x()) < komorka.right();
                    EXPECT_FALSE(przez) << tekst.toStdString() << " struck by the line " << l.from.x() << "," << l.from.y()
                                        << " - " << l.to.x() << "," << l.to.y();
                }
            }
            // Without a single frame found the loop above would have checked nothing and passed.
            EXPECT_FALSE(etykiety.isEmpty());
            if (!c.etykiety.isEmpty()) {
                // Both lists are sorted because labels are collected in drawing order, while the
                // expected ones may be in any order. A label that is missing, extra or printed
                // twice still makes the lists differ.
                etykiety.sort();
                QStringList oczekiwane = c.etykiety;
                oczekiwane.sort();
                EXPECT_EQ(etykiety, oczekiwane);
            }
        }
    }
}

} // namespace
