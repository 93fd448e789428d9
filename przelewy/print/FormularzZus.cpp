/*
 * Draws one part of the social-security form, either whole or as bare values for pre-printed
 * paper. Both entry points set a font and then call one shared routine that places the values from
 * a table of positions, so a change to how a field is filled reaches both printouts. The whole
 * form is built in layers: colour fills, windows in them, rulings, labels, and the values last,
 * because a later fill would cover what lies under it. The value routine starts in the font the
 * device holds and leaves the small font of the cross behind.
 */
#include "przelewy/print/Formularze.h"
#include "przelewy/print/FormularzePomoc.h"

#include "common/print/basPrint.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace przelewy::basWydruki {

using pomoc::KratkiDo;

namespace {

// The value lines of rows 2..8, twips below the part's origin.
constexpr double WierszZus[] = {0, 0, 1186, 1668, 2150, 2632, 3114, 3596, 4078};

// Where the values of one social-security part go, twips from its origin: the drawn form puts
// them into its 284-twip cells, the pre-printed one at whole 5-mm steps.
struct MiejscaZus {
    // The two tables below fill these fields by position, without names, so a new field or a
    // changed order must be carried into both.
    double rachunek;     // first digit of field 01
    double dwudziesty;   // the 21st digit of field 01 alone (pre-printed form), or < 0: the whole account
    double kwota, typIdentyfikatora, identyfikator, rok, miesiac, deklaracja;
    double krzyzOd, krzyzDo; // the cross over the "W" cell
};

// Cell i starts at 340 + 284 * i and a value stands 70 twips inside it: the amount begins in cell
// 15, at 340 + 4260 + 70 = 4670.
constexpr MiejscaZus NaFormularzu{410, -1, 4670, 3534, 4102, 2398, 1830, 978, 2612, 2896};
// Steps of 283.5 twips (5 mm) from 410: the 21st digit is 20 steps on, at 410 + 5670 = 6080.
constexpr MiejscaZus NaDruku{410, 6080, 4663, 3529, 4095, 2395, 1827, 977, 2608, 2891};

void wartosciZus(PrintDevice &dev, const DaneFormularza &d, double x0, double y0, const MiejscaZus &m)
{
    // r is the row number of the form, 2 to 8; the two leading zeros of WierszZus just fill
    // indexes 0 and 1.
    const auto w = [&](int r) { return y0 + WierszZus[r]; };
    const QString konto = KontoZus(d.ZUS_NrRachunku);
    // A negative dwudziesty also serves as the mark of the drawn form. The pre-printed one gets
    // characters 1 and 2 and the 21st, which is index 20; a shorter account leaves that last place
    // empty.
    if (m.dwudziesty < 0) {
        DrukKratkiSzerokie(dev, konto, x0 + m.rachunek - 40, w(2));
    } else {
        DrukKratkiSzerokie(dev, konto.left(2), x0 + m.rachunek - 40, w(2));
        DrukTekst(dev, konto.mid(20, 1), x0 + m.dwudziesty, w(2));
    }
    DrukKratkiSzerokie(dev, PoleKwotyZus(d.KwotaPrzelewu), x0 + m.kwota - 40, w(3));
    // Up to 26 characters go into the cells; a longer name is printed uncut as free text from the
    // same left edge.
    const auto nazwa = [&](const QString &t, int r, double plain) {
        if (t.size() <= 26)
            DrukKratkiSzerokie(dev, t, x0 + 370, w(r));
        else
            DrukTekst(dev, t, x0 + 370, y0 + plain);
    };
    // An account typed in groups, 26 digits and 6 blanks, comes back as 26 digits and so fits the
    // 27 cells despite its 32 typed characters. The length must therefore be tested after the
    // conversion.
    if (const QString kontoFirmy = pomoc::KontoDoKratek(d.KontoFirmy); kontoFirmy.size() <= 27)
        DrukKratkiSzerokie(dev, kontoFirmy, x0 + 370, w(4));
    else
        DrukTekst(dev, kontoFirmy, x0 + 370, y0 + 2149.8);
    nazwa(d.NazwaFirmy, 5, 2631.75);
    nazwa(d.NazwaFirmy1, 6, 3113.7);
    DrukKratkiSzerokie(dev, d.NipFirmy, x0 + 370, w(7));
    const bool rysowany = m.dwudziesty < 0;
    // For one-cell values: the cell writer gets x less 40 twips, the plain writer the exact x of
    // the table.
    const auto jedna = [&](const QString &t, double x, double y) {
        if (rysowany)
            DrukKratkiSzerokie(dev, t, x - 40, y);
        else
            DrukTekst(dev, t, x, y);
    };
    jedna(TypIdentyfikatoraZus(d.TYPIDENTZUS), x0 + m.typIdentyfikatora, w(7));
    DrukKratkiSzerokie(dev, d.IDENTZUS, x0 + m.identyfikator - 40, w(7));
    // Both tables start their first column at 410, so the payment type has no entry of its own in
    // MiejscaZus.
    jedna(TypWplatyZus(d.ZUS_TypWplaty), x0 + 410, w(8));
    DrukKratkiSzerokie(dev, RokZus(d.ZUS_Rok), x0 + m.rok - 40, w(8));
    DrukKratkiSzerokie(dev, MiesiacZus(d.ZUS_Miesiac), x0 + m.miesiac - 40, w(8));
    DrukKratkiSzerokie(dev, d.ZUS_NrDeklaracji, x0 + m.deklaracja - 40, w(8));
    UstawCzcionke(dev, 6, false, false, false, pomoc::CzcionkaPionowa);
    // The two diagonals of one box, 284 by 220 twips on the drawn form. They depend on no data, so
    // the cross stays on "W" in both printouts.
    RysujLinie(dev, x0 + m.krzyzOd, y0 + 1918, x0 + m.krzyzDo, y0 + 1698);
    RysujLinie(dev, x0 + m.krzyzOd, y0 + 1698, x0 + m.krzyzDo, y0 + 1918);
}

} // namespace

void DrukFormularzZus(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o)
{
    const double x0 = o.x, y0 = o.y;
    const bool szary = d.ustawienia.Szary != 0;
    const QColor kolor = szary ? KolorSzary : KolorFormularza;
    const auto linia = [&](double x1, double y1, double x2, double y2) {
        RysujLinie(dev, x0 + x1, y0 + y1, x0 + x2, y0 + y2);
    };
    const auto pole = [&](double x1, double y1, double x2, double y2, const QColor &k) {
        WypelnijProstokat(dev, x0 + x1, y0 + y1, x0 + x2, y0 + y2, 0, k);
    };

    UstawCzcionke(dev, 10, false);
    linia(0, 50, 0, 5900);
    linia(8434, 50, 8434, 5900);
    linia(0, 5900, 8434, 5900);

    // Top and bottom of the label bands. The grey form leaves the last two unfilled, but their
    // tops still end the rulings of the rows above them, so the table needs its eight entries in
    // either case.
    const double pasy[][2] = {{1014, 1156}, {1496, 1638}, {1978, 2120}, {2460, 2602},
                              {2942, 3083}, {3424, 3565}, {3906, 4047}, {4388, 4529}};
    for (int r = 0; r < (szary ? 6 : 8); ++r)
        pole(340, pasy[r][0], 8008, pasy[r][1], kolor);
    // The order matters: the coloured block, then the window over cells 8 to 13, then cell 10
    // coloured again to part "W" and "P" from the three cells of "PLN".
    pole(2328, 1496, 4600, 1978, kolor);
    pole(2612, 1638, 4316, 1978, KolorOkna);
    pole(3180, 1496, 3464, 1978, kolor);
    if (!szary) {
        pole(340, 1496, 2328, 1978, kolor);
        pole(3180, 3424, 3464, 3906, kolor);
        pole(3748, 3424, 4032, 3906, kolor);
        // Cells 1, 4 and 11 are the gaps between the fields of the last row, for example 340 + 284
        // * 4 = 1476.
        for (double c : {624, 1476, 3464})
            pole(c, 3906, c + 284, 4388, kolor);
    }
    // the cells' rulings run from under each band's labels to the next band
    for (int i = 0; i <= 27; ++i)
        for (int r = 0; r < 7; ++r)
            linia(340 + 284 * i, pasy[r][0] + PodEtykieta, 340 + 284 * i, pasy[r + 1][0]);
    linia(0, 50, 8448, 50);
    linia(340, 4529, 340, 5563);
    linia(3912, 4529, 3912, 5563);
    linia(340, 5563, 3912, 5563);
    pole(3912, 4529, 5500, 4869, kolor);
    linia(5500, 4529, 5500, 5563);
    linia(6747, 4529, 6747, 5563);
    linia(5500, 5563, 6747, 5563);
    const double kod = szary ? 6747 : 7315;
    pole(kod, 4458, kod + 568, 4869, kolor);
    // The window shares its top with the box and is 60 twips smaller on the other sides, which
    // leaves a coloured edge left, right and below.
    pole(kod + 60, 4458, kod + 508, 4809, KolorOkna);
    if (!szary) {
        UstawCzcionke(dev, 10, false);
        DrukTekst(dev, u"00"_s, x0 + 7495, y0 + 4538);
    }

    linia(0, 4458, 8008, 4458);
    linia(8008, 4869, 8448, 4869);
    PotrojnaLiniaPozioma(dev, x0 + 340, y0 + 1014, x0 + 8008, y0 + 1014);
    PotrojnaLiniaPozioma(dev, x0 + 340, y0 + 1496, x0 + 8008, y0 + 1496);
    PotrojnaLiniaPozioma(dev, x0 + 4600, y0 + 1969, x0 + 8008, y0 + 1969);
    PotrojnaLiniaPionowa(dev, x0 + 340, y0 + 1014, x0 + 340, y0 + 1496);
    PotrojnaLiniaPionowa(dev, x0 + 8008, y0 + 1014, x0 + 8008, y0 + 1989);
    PotrojnaLiniaPionowa(dev, x0 + 4600, y0 + 1496, x0 + 4600, y0 + 1989);

    const struct {
        QString tekst;
        int rozmiar;
        bool gruba;
        double x, y;
    } etykiety[] = {
        {u"Zakład Ubezpieczeń Społecznych"_s, 14, false, 1190, 107},
        {u"Należność z tytułu składek"_s, 10, true, 1758, 617},
        {u"01. Nr rachunku bankowego ZUS"_s, 6, false, 340, 1014},
        {u"02."_s, 6, false, 2612, 1496},
        {u"03. Kwota"_s, 6, false, 4600, 1496},
        {u"04. Nr rachunku bankowego płatnika"_s, 6, false, 340, 1978},
        {u"05. Nazwa skrócona płatnika lub nazwisko i imię płatnika"_s, 6, false, 340, 2460},
        {u"Nazwa skrócona płatnika lub nazwisko i imię płatnika cd."_s, 6, false, 340, 2942},
        {u"06. NIP płatnika"_s, 6, false, 340, 3424},
        {u"07."_s, 6, false, 3464, 3424},
        {u"08. Drugi identyfikator płatnika"_s, 6, false, 4316, 3424},
        {u"Typ. wpł."_s, 6, false, 340, 3906},
        {u"10. Nr dekl."_s, 6, false, 908, 3906},
        {u"11. Deklaracja"_s, 6, false, 1760, 3906},
        {u"12. Nr decyzji/umowy/tytułu wykonawczego"_s, 6, false, 3748, 3906},
    };
    for (const auto &e : etykiety) {
        UstawCzcionke(dev, e.rozmiar, e.gruba);
        double nastepna = 0; // the next label of the row
        // The nearest label to the right with the same y wins, whatever the order of the table:
        // from "06." at 340 both 3464 and 4316 qualify and 3464 is taken. The last label of a row
        // keeps 0, which is no label's x.
        for (const auto &dalej : etykiety)
            if (dalej.y == e.y && dalej.x > e.x && (nastepna == 0 || dalej.x < nastepna))
                nastepna = dalej.x;
        DrukKratkeDo(dev, e.tekst, x0 + e.x, y0 + e.y, nastepna == 0 ? 0 : x0 + nastepna);
    }

    UstawCzcionke(dev, 5, false);
    DrukTekst(dev, u"opłata:"_s, x0 + 4112.1, y0 + 5110.475);
    // the issue date, as the other forms print it, in the head of the fee column
    if (d.ustawienia.DrukDaty == 1) {
        UstawCzcionke(dev, 8, false);
        DrukTekst(dev, d.DataPrzelewu, x0 + 4112, y0 + 4600);
        // The caption that follows is printed in size 5, so the font of the date must not stay
        // set.
        UstawCzcionke(dev, 5, false);
    }
    DrukTekst(dev, u"Nazwisko, imię i adres wpłacającego lub pieczęć i podpisy(y) zleceniodawcy"_s, x0 + 380,
              y0 + 5663);
    UstawCzcionke(dev, 10, true);
    DrukTekst(dev, u"W"_s, x0 + 2642, y0 + 1667.85);
    DrukTekst(dev, u"P"_s, x0 + 2926, y0 + 1667.85);
    DrukKratkiSiatki(dev, u"PLN"_s, x0 + 3494, y0 + 1668);
    UstawCzcionke(dev, 6, false, false, false, pomoc::CzcionkaPionowa);
    // Parts 3 and 4 get no text at the side.
    if (o.nr == 1 || o.nr == 2)
        DrukPionowo(dev, o.nr == 1 ? u"odcinek dla banku"_s : u"odcinek dla płatnika"_s, x0 + 8248, y0 + 1014);

    // wartosciZus sets no font before its first value, so the bold type of the drawn form is
    // chosen here.
    UstawCzcionke(dev, 10, true);
    wartosciZus(dev, d, x0, y0, NaFormularzu);
}

void DrukDaneZus(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o)
{
    // Regular type instead of bold; apart from the cross over "W", nothing of the form itself is
    // drawn.
    UstawCzcionke(dev, 10, false);
    wartosciZus(dev, d, o.x, o.y, NaDruku);
}

} // namespace przelewy::basWydruki
