// The server's transfer form on the recording printer: where each value lands by its length.
#include "przelewy/transfers/FormularzSerwera.h"
#include "common/print/PrintState.h"
#include "platform/print/RecorderDevice.h"
#include "przelewy/transfers/basWydruki.h"

#include <QColor>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::print::Kind;
using platform::print::Primitive;
using platform::print::RecorderDevice;
using przelewy::basWydruki::mm;

namespace {

// Part 1 at the origin: its reference points.
const double L = mm(6), T = 50, Px = L + 30, Py = T + mm(2.4) + 30;
// The distance from one cell to the next, in the units of mm(): normal cells and the narrow ones
// used when a text has to be squeezed in.
constexpr double Kratka = 255.15, Waska = 158.76;

// The y of a row, 8.2 mm apart. Row 0 is the payee's name, 1 the payee's town and street, 2 the
// payee's account, 3 the amount, 4 the payer's account, 5 the payer's name, 6 the payer's town and
// street, 7 and 8 the title.
double wiersz(int r) { return Py + r * mm(8.2); }

class FormularzSerweraTest : public ::testing::Test {
protected:
    // The print state outlives a single test, so it is reset on both sides and no test depends on
    // the one before it.
    void SetUp() override { common::resetPrintState(); }
    void TearDown() override { common::resetPrintState(); }

    // A form that can be drawn as it is; each test replaces just the field it looks at. Towns and
    // streets stay empty here, so the address rows show only what a test puts in.
    static FormularzSerwera formularz()
    {
        FormularzSerwera f;
        f.NazwaOdbiorcy = u"Odbiorca"_s;
        f.KontoOdbiorcy = u"12345"_s;
        f.NazwaZleceniodawcy = u"Płatnik"_s;
        f.KontoZleceniodawcy = u"678"_s;
        f.TytulPrzelewu = u"Zapłata za: FV 1"_s;
        f.KwotaPrzelewu = Currency::fromDecimalText(u"1234.5"_s);
        f.DataPrzelewu = u"04-03-2025"_s;
        return f;
    }
    // Part 1 drawn at the origin; the texts on the line at `y` from `x` on, left to right.
    QList<Primitive> linia(const FormularzSerwera &f, double y, double odX = 0, double doX = 1e9)
    {
        RecorderDevice dev;
        DrukujPrzelew(dev, f, 0, 0, 1);
        QList<Primitive> wynik;
        for (const Primitive &p : dev.items(1, Kind::Text))
            if (std::abs(p.from.y() - y) < 1 && p.from.x() >= odX - 1 && p.from.x() < doX)
                wynik << p;
        // The helpers below match the i-th text with the i-th cell, so the order must come from
        // the x position and not from the order of drawing.
        std::sort(wynik.begin(), wynik.end(),
                  [](const Primitive &a, const Primitive &b) { return a.from.x() < b.from.x(); });
        return wynik;
    }
    // The line's texts: one per cell from `x0` at `krok`, or one plain text at `x0`.
    static void wKratkach(const QList<Primitive> &tekst, const QString &oczekiwany, double x0, double krok)
    {
        // A blank takes a cell and is recorded like a letter, so the counts must agree exactly. In
        // its cell each character stands 40 units right of the cell's left edge, hence x0 + 40 + i
        // * krok.
        ASSERT_EQ(tekst.size(), oczekiwany.size());
        for (qsizetype i = 0; i < oczekiwany.size(); ++i) {
            EXPECT_EQ(tekst[i].text, oczekiwany.mid(i, 1)) << i;
            EXPECT_NEAR(tekst[i].from.x(), x0 + 40 + double(i) * krok, 1) << i;
        }
    }
    static void tekstem(const QList<Primitive> &tekst, const QString &oczekiwany, double x0)
    {
        // Plain text is one single primitive and starts at x0 itself, without the inset of the
        // cells.
        ASSERT_EQ(tekst.size(), 1);
        EXPECT_EQ(tekst[0].text, oczekiwany);
        EXPECT_NEAR(tekst[0].from.x(), x0, 1);
    }
};

enum class Jak { Kratki, Waskie, Tekst };

TEST_F(FormularzSerweraTest, NamesAndAddressesInCellsUpToTheirLengthElsePlainOrNarrow)
{
    using enum Jak;
    // Each row is tried at its last fitting length and one above it. The payee's rows hold 27
    // cells and the payer's 26; beyond that a text turns plain, except the payee's address in row
    // 1, which goes into narrow cells.
    const struct {
        int wiersz;
        int dlugosc;
        Jak jak;
    } cases[] = {{0, 27, Kratki}, {0, 28, Tekst}, {1, 27, Kratki}, {1, 28, Waskie},
                 {5, 26, Kratki}, {5, 27, Tekst}, {6, 26, Kratki}, {6, 27, Tekst}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.wiersz << ", " << c.dlugosc << " characters");
        FormularzSerwera f = formularz();
        const QString tekst = QString(c.dlugosc, u'Ż');
        switch (c.wiersz) {
        case 0: f.NazwaOdbiorcy = tekst; break;
        case 1: // town, blank, street
            f.MiastoOdbiorcy = tekst.left(4);
            // The character at index 4 gives way to the blank between town and street, so the
            // drawn line keeps the length of the case: 4 + 1 + 22 = 27.
            f.UlicaOdbiorcy = tekst.mid(5);
            break;
        case 5: f.NazwaZleceniodawcy = tekst; break;
        default: f.MiastoZleceniodawcy = tekst.left(4); f.UlicaZleceniodawcy = tekst.mid(5);
        }
        const QString pokazany = c.wiersz == 1 || c.wiersz == 6 ? tekst.left(4) + u' ' + tekst.mid(5) : tekst;
        const QList<Primitive> l = linia(f, wiersz(c.wiersz));
        if (c.jak == Kratki)
            wKratkach(l, pokazany, Px, Kratka);
        else if (c.jak == Waskie)
            wKratkach(l, pokazany, Px, Waska);
        else
            tekstem(l, pokazany, Px);
    }
}

TEST_F(FormularzSerweraTest, TheAccountRule)
{
    // d25 is two check digits, a dash and 22 digits, 25 characters in all. d26 has one digit more,
    // so it is 26 characters long but holds only 25 digits, and is not a full account number.
    const QString d25 = u"12-"_s + QString(22, u'7'), d26 = d25 + u'8';
    const QString bez25(25, u'5'), bez26(26, u'5');
    // The payee's account in row 2 and the payer's in row 4 follow the same rule.
    for (int r : {2, 4}) {
        SCOPED_TRACE(r);
        const auto rysuj = [&](const QString &numer) {
            FormularzSerwera f = formularz();
            (r == 2 ? f.KontoOdbiorcy : f.KontoZleceniodawcy) = numer;
            return linia(f, wiersz(r));
        };
        // check digits in their two cells, the rest from the third cell, the dash dropped
        const QList<Primitive> kreska = rysuj(d25);
        wKratkach(kreska.mid(0, 2), u"12"_s, Px, Kratka);
        wKratkach(kreska.mid(2), d25.mid(3), Px + mm(9), Kratka);
        // One character more than d25 and the number no longer splits: it is drawn whole, dash
        // included, in narrow cells.
        wKratkach(rysuj(d26), d26, Px, Waska);
        // Without a dash and with fewer than 26 digits the two check digit cells stay empty and
        // the number starts in the third.
        wKratkach(rysuj(bez25), bez25, Px + mm(9), Kratka);
        wKratkach(rysuj(bez26), bez26, Px, Kratka); // a full account number
    }
}

// An account handed over as typed on a customer card, grouped by blanks or dashes: its 26
// digits go one to a cell from the first cell on, never narrow.
TEST_F(FormularzSerweraTest, AFullAccountNumberGetsOneDigitInEachOfItsCellsHoweverItIsGrouped)
{
    const QString cyfry = u"12102030400000123456789012"_s;
    for (const QString &numer : {u"12 1020 3040 0000 1234 5678 9012"_s, u"12-1020-3040-0000-1234-5678-9012"_s,
                                 u" 12 10203040 0000123456789012 "_s, u"12\t1020 3040 0000 1234 5678 9012"_s})
        for (int r : {2, 4}) {
            SCOPED_TRACE(testing::Message() << numer.toStdString() << ", row " << r);
            FormularzSerwera f = formularz();
            (r == 2 ? f.KontoOdbiorcy : f.KontoZleceniodawcy) = numer;
            wKratkach(linia(f, wiersz(r)), cyfry, Px, Kratka);
        }
}

TEST_F(FormularzSerweraTest, TheAmountIsFilledToTwelveCells)
{
    // Shorter amounts are filled up with dashes: "1234,50" has 7 characters and gets 5 dashes.
    // 120.456 is rounded to two places, and the 13 characters of the last case are neither cut nor
    // filled but run one cell further.
    const struct {
        const char *kwota;
        const char16_t *pole;
    } cases[] = {{"1234.5", u"1234,50-----"},
                 {"0", u"0,00--------"},
                 {"120.456", u"120,46------"},
                 {"123456789.99", u"123456789,99"},
                 {"9123456789.5", u"9123456789,50"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kwota);
        FormularzSerwera f = formularz();
        f.KwotaPrzelewu = Currency::fromDecimalText(QString::fromLatin1(c.kwota));
        // Only the part of row 3 from the amount's first cell on is compared, so other texts
        // further left do not count.
        wKratkach(linia(f, wiersz(3), Px + mm(67.5)), QString::fromUtf16(c.pole), Px + mm(67.5), Kratka);
    }
}

TEST_F(FormularzSerweraTest, TheTitleOnTwoRows)
{
    // 27 + 2 + 26 = 55 characters. The 28 left for row 8 are one too many for its cells, and the
    // plain text then loses its leading blanks, which leaves the 26 letters.
    const QString t55 = QString(27, u'a') + u"  "_s + QString(26, u'b');
    const struct {
        QString tytul;
        QString wiersz8;
        bool kratki;
    } cases[] = {{QString(27, u'a'), {}, true},
                 {QString(27, u'a') + u'b', u"b"_s, true},
                 {QString(54, u'c'), QString(27, u'c'), true},
                 {t55, QString(26, u'b'), false}, // 28 characters from the 28th: plain text, blanks cut
                 {QString(27, u'a') + QString(40, u'd'), QString(33, u'd'), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tytul.size());
        FormularzSerwera f = formularz();
        // In the last case 40 characters remain for row 8 and only the first 33 are printed.
        f.TytulPrzelewu = c.tytul;
        wKratkach(linia(f, wiersz(7)), c.tytul.left(27), Px, Kratka);
        const QList<Primitive> dalej = linia(f, wiersz(8));
        // A title of exactly 27 characters must leave the second row without any text, not with
        // empty ones.
        if (c.wiersz8.isEmpty())
            EXPECT_TRUE(dalej.isEmpty());
        else if (c.kratki)
            wKratkach(dalej, c.wiersz8, Px, Kratka);
        else
            tekstem(dalej, c.wiersz8, Px);
    }
}

TEST_F(FormularzSerweraTest, TheWholePageFourPartsTheirCaptionsTheDateOptionAndTheColour)
{
    for (const bool data : {false, true}) {
        SCOPED_TRACE(data);
        common::resetPrintState();
        FormularzSerwera f = formularz();
        f.drukDaty = data;
        RecorderDevice dev;
        DrukujFormularz(dev, f);
        ASSERT_EQ(dev.documents().size(), 1);
        ASSERT_EQ(dev.documents()[0].size(), 1) << "one page";
        const QStringList teksty = dev.texts(1);
        // The count takes whole texts only, so the short caption is not found again inside the
        // longer one.
        EXPECT_EQ(teksty.count(u"pieczęć, data i podpis(y) zleceniodawcy"_s), 1);
        EXPECT_EQ(teksty.count(u"pieczęć, data i podpis(y) zleceniodawcy na pierwszym blankiecie"_s), 1);
        EXPECT_EQ(teksty.count(u"04-03-2025"_s), data ? 4 : 0);
        EXPECT_EQ(teksty.count(u"kwota"_s), 4) << "four parts";

        // the part captions run downwards near the right edge of parts 1 and 2 only
        const QPointF czesci[] = {{0, 0}, {0, 5557}, {7598, 0}, {7598, 5557}};
        const QString podpisy[] = {u"odcinek dla banku zleceniodawcy"_s, u"odcinek dla zleceniodawcy"_s, {}, {}};
        for (int i = 0; i < 4; ++i) {
            const double x = czesci[i].x() + mm(133.5) - 200, y0 = czesci[i].y() + 50 + mm(8.2);
            QString pionowo;
            // The caption is drawn letter by letter. The letters are joined in the order of
            // drawing, so they must come from top to bottom, and for parts 3 and 4 nothing may
            // stand in that column.
            for (const Primitive &p : dev.items(1, Kind::Text))
                if (std::abs(p.from.x() - x) < 1 && p.from.y() >= y0 + 50 - 1
                    && p.from.y() < czesci[i].y() + mm(97))
                    pionowo += p.text;
            EXPECT_EQ(pionowo, podpisy[i]) << "part " << i + 1;
        }
        // the red form without the grey option; the label bands are filled in it
        const QList<Primitive> pola = dev.items(1, Kind::FilledBox);
        EXPECT_TRUE(std::any_of(pola.begin(), pola.end(),
                                [](const Primitive &p) { return p.color == QColor(255, 128, 128); }));
    }
}

} // namespace
