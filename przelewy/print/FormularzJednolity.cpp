/*
 * Draws one part of a Polish payment form at a given position, in five ways: the unified form in
 * twips, the same on a millimetre grid, its values alone for pre-printed paper, and a simplified
 * part with or without its frame and labels. The three unified drawers describe their grid in a
 * Wartosci and hand it to wartosci, which writes the rows they share; the simplified two share
 * wartosciProstego. The device's current font is shared state: widths are measured and texts
 * printed in whichever font is set, so the font calls must keep their places.
 */
#include "przelewy/print/Formularze.h"
#include "przelewy/print/FormularzePomoc.h"
#include "przelewy/print/Slownie.h"

#include "common/print/basPrint.h"
#include "common/procedures/basForm.h"
#include "platform/print/PrintDevice.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace przelewy::basWydruki {

using pomoc::Kratki;
using pomoc::KratkiDo;
using pomoc::Tekstem;

namespace pomoc {

QString SlownieFormularza(const DaneFormularza &d)
{
    // Rounding to two places comes first, so that the words match a payable amount: 12.345 is
    // spelled out as 12.35.
    return basSlownie::Slownie(d.KwotaPrzelewu.roundHalfAwayFromZero(2));
}

} // namespace pomoc

namespace {

// The captions of the parts on the right edge: set code, part -> text.
QString podpisCzesci(const QString &kod, int nr)
{
    // The same number means a different part by code: part 1 is for the payee's bank under 06 and
    // 56, but for the payer's bank when the code is empty. Other pairs give an empty string, which
    // the drawers take as no caption.
    if (kod == u"06"_s || kod == u"56"_s) {
        switch (nr) {
        case 1: return u"odcinek dla banku odbiorcy"_s;
        case 2: return u"odcinek dla odbiorcy"_s;
        case 3: return u"odcinek dla zleceniodawcy"_s;
        case 4: return u"odcinek dla banku zleceniodawcy"_s;
        default: return QString();
        }
    }
    if (kod.isEmpty() && nr == 1)
        return u"odcinek dla banku zleceniodawcy"_s;
    if (kod.isEmpty() && nr == 2)
        return u"odcinek dla zleceniodawcy"_s;
    return QString();
}

QString nazwaFormularza(bool wplata) { return wplata ? u"Wpłata gotówkowa"_s : u"Polecenie przelewu"_s; }

// How a drawer of the unified form sets its values: its cell writer, where its rows' values
// start, for rows 0, 1, 2, 4, 5 and 6 the longest value its cells take and what a longer one
// gets, and the tax fields' places right of the start.
struct Wartosci {
    // The drawers initialise this struct by position, so the order of the fields must match their
    // lists.
    Kratki kratki;
    double V;
    // Absolute y of rows 0 to 8, left at zero by the initialisers; a drawer has to fill it before
    // calling wartosci.
    double wiersz[9];
    // Row 3, with the currency and the amount, has no entry because the drawers print it
    // themselves, so index 3 here belongs to row 4.
    struct {
        qsizetype najwiecej;
        Kratki inaczej;
    } pola[6];
    // The first four offsets belong to row 7, identyfikacja to row 8.
    double typ, rok, typOkresu, nrOkresu, identyfikacja;
    bool tytulTekstem; // the title whole, in one line of row 7
    double krok;       // the pitch of the cells
};

// The payee's name row: the name and its continuation ("Nazwa cd.") after a blank, the form having
// no row of its own for the continuation. In the cells when it fits them; else as text, the
// continuation cut where the row's cells end (the name itself is printed whole, as before).
QString wierszNazwy(PrintDevice &dev, const DaneFormularza &d, const Wartosci &w)
{
    const QString dalej = d.NazwaKlienta1.trimmed();
    if (dalej.isEmpty())
        return d.NazwaKlienta;
    QString t = d.NazwaKlienta.trimmed() + u' ' + dalej;
    if (t.size() <= w.pola[0].najwiecej)
        return t;
    // The width is measured in the device's current font, so the value font must already be set.
    // With 27 cells of 284 the limit is 7668 twips; the continuation loses characters from its end
    // until the text fits, and the loop stops at the name's own length.
    const double szerokosc = double(w.pola[0].najwiecej) * w.krok;
    while (t.size() > d.NazwaKlienta.size() && dev.textWidth(t) > szerokosc)
        t.chop(1);
    return t.trimmed();
}

// A row's text too long for its cells, printed as text within the row's width: smaller, down to
// 6 points, and cut only when even so it would run past the row's last cell.
void tekstWWierszu(PrintDevice &dev, const QString &tekst, double x, double y, double szerokosc)
{
    const platform::print::FontState czcionka = dev.font();
    // The width is tested before each step, so a text that fits keeps its size. From 10 points the
    // loop tries 9.5, 9 and so on down to 6; a font already at 6 is left alone and the text goes
    // straight to the cutting below.
    for (double rozmiar = czcionka.size - 0.5; rozmiar >= 6 && dev.textWidth(tekst) > szerokosc; rozmiar -= 0.5)
        dev.setFontSize(rozmiar);
    QString t = tekst;
    while (!t.isEmpty() && dev.textWidth(t) > szerokosc)
        t.chop(1);
    DrukTekst(dev, t, x, y);
    // Puts the font back, or the rows after this one would be printed at the reduced size.
    dev.setFont(czcionka);
}

void wartosci(PrintDevice &dev, const DaneFormularza &d, bool wplata, const Wartosci &w)
{
    const QString wiersze[6] = {wierszNazwy(dev, d, w),
                                d.MiastoKlienta + u' ' + d.UlicaKlienta,
                                pomoc::KontoDoKratek(d.KontoKlienta),
                                pomoc::KontoDoKratek(d.KontoFirmy),
                                d.NazwaFirmy,
                                d.MiastoFirmy + u' ' + d.AdresFirmy};
    // Maps an index of wiersze and w.pola to the form's row; the three arrays must stay in step.
    const int rzad[6] = {0, 1, 2, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        // On a cash payment row 4 carries the amount in words instead of the payer's account.
        // Otherwise a value too long for its cells is fitted as text if the field's alternative is
        // Tekstem, and the remaining cases go to KratkiDo with both writers.
        if (rzad[i] == 4 && wplata)
            DrukTekst(dev, pomoc::SlownieFormularza(d), w.V, w.wiersz[4]);
        else if (wiersze[i].size() > w.pola[i].najwiecej && w.pola[i].inaczej == Tekstem)
            tekstWWierszu(dev, wiersze[i], w.V, w.wiersz[rzad[i]], double(w.pola[i].najwiecej) * w.krok);
        else
            KratkiDo(dev, wiersze[i], w.V, w.wiersz[rzad[i]], w.pola[i].najwiecej, w.kratki, w.pola[i].inaczej);
    }
    // A tax transfer splits the last two rows into fixed fields: the identifier, its type and the
    // period in row 7, the form symbol and the obligation in row 8. The title is not printed then.
    if (d.PrzelewPodatkowy) {
        w.kratki(dev, TypIdentyfikatora(d.TYPIDENTPOD), w.V + w.typ, w.wiersz[7]);
        w.kratki(dev, d.IDENTPOD, w.V, w.wiersz[7]);
        w.kratki(dev, RokPodatku(d.POD_Rok), w.V + w.rok, w.wiersz[7]);
        w.kratki(dev, TypOkresu(d.POD_TypOkresu), w.V + w.typOkresu, w.wiersz[7]);
        w.kratki(dev, d.POD_NrOkresu, w.V + w.nrOkresu, w.wiersz[7]);
        w.kratki(dev, d.POD_Symbol, w.V, w.wiersz[8]);
        w.kratki(dev, d.POD_Identyfikacja, w.V + w.identyfikacja, w.wiersz[8]);
    } else if (w.tytulTekstem) {
        DrukTekst(dev, d.TytulPrzelewu, w.V, w.wiersz[7]);
    } else {
        const PodzialTytulu t = PodzielTytul(d.TytulPrzelewu);
        w.kratki(dev, t.pierwszy, w.V, w.wiersz[7]);
        (t.resztaWKratkach ? w.kratki : Tekstem)(dev, t.reszta, w.V, w.wiersz[8]);
    }
}

const QString PodpisZleceniodawcy = u"pieczęć, data i podpis(y) zleceniodawcy"_s;
const QString PodpisZobowiazanego = u"pieczęć, data i podpis zobowiązanego"_s;

} // namespace

QString PoleKwotyZus(Currency kwota)
{
    // A six-character amount gets six dashes in front; a text of 12 characters or more is returned
    // as it is.
    const QString tekst = platform::text::formatNumber(kwota, u"########0.00");
    return tekst.size() < 12 ? tekst.rightJustified(12, u'-') : tekst;
}

PodzialTytulu PodzielTytul(const QString &tytul)
{
    PodzialTytulu p;
    p.pierwszy = tytul.left(27);
    const QString dalej = tytul.mid(27, 33); // characters 28 to 60
    // The length is tested before trimming. A 40-character title leaves 13 characters for the
    // cells; a 55-character one leaves 28 and goes as text, even if the 28th character is a blank.
    // Characters past the 60th are dropped.
    if (dalej.size() <= 27) {
        p.reszta = dalej.trimmed();
    } else {
        p.reszta = dalej.trimmed();
        p.resztaWKratkach = false;
    }
    return p;
}

// ---- the whole form, in twips ------------------------------------------------------------

void DrukOdcinek(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o)
{
    const double x = o.x, y = o.y;
    const bool szary = d.ustawienia.Szary != 0;
    const bool podatek = d.PrzelewPodatkowy;
    const QColor F = KolorFormularza;
    const QColor pas = szary ? KolorSzary : KolorFormularza;
    const auto linia = [&](double x1, double y1, double x2, double y2, const QColor &k) {
        RysujLinie(dev, x + x1, y + y1, x + x2, y + y2, std::nullopt, 0, k);
    };
    const auto pole = [&](double x1, double y1, double x2, double y2, const QColor &k) {
        WypelnijProstokat(dev, x + x1, y + y1, x + x2, y + y2, 0, k);
    };

    UstawCzcionke(dev, 6, false, false, false);
    RysujLinie(dev, x, y, x + 8458, y + 6124, true, 0, F);
    // Ten bands, each 170 high, repeat every 510 twips and carry the labels. Between them lie nine
    // value rows 340 high, row k running from 220 + 510k to 560 + 510k.
    for (int k = 0; k <= 9; ++k)
        pole(395, 50 + 510 * k, 8063, 220 + 510 * k, pas);
    // The last three fills mark tax cells that take no value: 4371 to 4655, for example, lies just
    // left of the identifier type, which is printed from 4685. The grey variant leaves them
    // unfilled.
    if (podatek && !szary) {
        pole(395, 1580, 4655, 2090, F);
        pole(4371, 3620, 4655, 4130, F);
        pole(4939, 3620, 5791, 4130, F);
        pole(7779, 3620, 8063, 4130, F);
    }
    // The order matters, as each fill covers the one before: the band, then a window of six cells
    // from 2667, then its third cell filled again. That leaves two cells for W and P and three for
    // PLN.
    pole(2383, 1580, 4655, 2090, pas);
    pole(2667, 1750, 4371, 2090, KolorOkna);
    pole(3235, 1580, 3519, 2090, pas);
    // the cells' rulings run between the bands, clear of the labels
    for (int i = 0; i <= 27; ++i)
        for (int k = 0; k < 9; ++k)
            linia(395 + 284 * i, 220 + 510 * k, 395 + 284 * i, 560 + 510 * k, F);
    linia(0, 50, 8458, 50, Qt::black);

    linia(395, 4810, 395, 6074, F);
    linia(4255, 4810, 4255, 6074, F);
    linia(395, 6074, 4255, 6074, F);
    pole(4255, 4810, 6115, 5150, pas);
    linia(6115, 4810, 6115, 6074, F);
    linia(7495, 4810, 7495, 6074, F);
    linia(6115, 6074, 7495, 6074, F);
    pole(7495, 4725, 8063, 5150, pas);
    // Inset by 60 at the left, right and bottom, so that the band shows as a frame; the rule drawn
    // next along 4725 closes the top.
    pole(7555, 4725, 8003, 5090, KolorOkna);
    linia(0, 4725, 8063, 4725, F);
    linia(8063, 5150, 8458, 5150, F);

    const struct {
        bool pionowa;
        double x1, y1, x2, y2;
    } ramka[] = {{false, 395, 1070, 8063, 1070}, {false, 395, 1580, 8063, 1580}, {false, 395, 2095, 2403, 2095},
                 {false, 4655, 2095, 8063, 2095}, {true, 395, 1070, 395, 2115},    {true, 8063, 1070, 8063, 2115},
                 {true, 963, 1070, 963, 1580},    {true, 3235, 1070, 3235, 1580},  {true, 2383, 1580, 2383, 2115},
                 {true, 4655, 1580, 4655, 2115}};
    for (const auto &r : ramka)
        (r.pionowa ? PotrojnaLiniaPionowa : PotrojnaLiniaPozioma)(dev, x + r.x1, y + r.y1, x + r.x2, y + r.y2, F);

    // nastepna is where the row's next label starts, relative to the form. 0 means there is none
    // and must be passed on as 0, not shifted by x.
    const auto etykieta = [&](const QString &t, double ex, double ey, double nastepna = 0) {
        DrukKratkeDo(dev, t, x + ex, y + ey, nastepna == 0 ? 0 : x + nastepna);
    };
    etykieta(u"Nazwa odbiorcy"_s, 395, 50);
    etykieta(u"Nazwa odbiorcy cd."_s, 395, 560);
    etykieta(u"l.k."_s, 395, 1070);
    etykieta(u"nr rachunku odbiorcy"_s, 963, 1070);
    etykieta(u"waluta"_s, 3519, 1580);
    etykieta(u"kwota"_s, 4655, 1580);
    // Has to agree with wartosci, which chooses between the words and the account for this row by
    // the same flag.
    etykieta(o.wplata ? u"kwota słownie (wpłata)"_s : u"nr rachunku zleceniodawcy (przelew)"_s, 395, 2090);
    etykieta(u"nazwa zleceniodawcy"_s, 395, 2600);
    etykieta(u"nazwa zleceniodawcy cd."_s, 395, 3110);
    if (podatek) {
        // Field boundaries on the 284 grid: 4371 is 395 plus 14 cells, and 5507 is 395 plus 18.
        for (double sx : {4371, 5507, 6359, 6643, 7211})
            PotrojnaLiniaPionowa(dev, x + sx, y + 3790, x + sx, y + 4130);
        PotrojnaLiniaPionowa(dev, x + 2383, y + 4300, x + 2383, y + 4725);
        etykieta(u"NIP lub identyfikator uzup. zobowiązanego"_s, 395, 3620, 4371);
        etykieta(u"typ identyfikatora"_s, 4371, 3620, 5507);
        etykieta(u"okres (rok, typ okresu, nr okresu)"_s, 5507, 3620);
        etykieta(u"symbol formularza lub płatności"_s, 395, 4130);
        etykieta(u"identyfikacja zobowiązania (rodzaj dokumentu)"_s, 2383, 4130);
    } else {
        etykieta(u"tytułem"_s, 395, 3620);
        etykieta(u"tytułem cd."_s, 395, 4130);
    }

    DrukTekst(dev, u"opłata:"_s, x + 4455, y + 5405);
    // The tax caption takes precedence over the code. Otherwise the payer's caption goes on any
    // part under 06, on parts 1 to 4 under 56 and on parts 1 and 2 without a code.
    if (podatek)
        DrukTekst(dev, PodpisZobowiazanego, x + 435, y + 5924);
    else if (o.kod == u"06"_s || (o.kod == u"56"_s && o.nr >= 1 && o.nr <= 4) || (o.kod.isEmpty() && (o.nr == 1 || o.nr == 2)))
        DrukTekst(dev, PodpisZleceniodawcy, x + 435, y + 5924);
    if (d.ustawienia.DrukDaty == 1)
        DrukTekst(dev, d.DataPrzelewu, x + 4455, y + 4895);

    UstawCzcionke(dev, 10, true);
    // The offsets are whole cells of 284: 4260 is 15 cells, 5396 is 19, 5964 is 21, 6248 is 22 and
    // 1988 is 7. The payee's name may fill 27 cells, the other rows 26.
    Wartosci w{DrukKratkiSiatki, x + 425, {}, {{27, Tekstem}, {26, Tekstem}, {26, DrukKratkiWaskie},
                {26, DrukKratkiWaskie}, {26, Tekstem}, {26, Tekstem}}, 4260, 5396, 5964, 6248, 1988, false, 284};
    for (int k = 0; k < 9; ++k)
        w.wiersz[k] = y + 250 + 510 * k;
    wartosci(dev, d, o.wplata, w);
    // x + 4685 is the value start, 425, plus the same 15 cells. BezKwoty leaves this field empty,
    // but the currency is still printed.
    if (!d.BezKwoty)
        DrukKratkiSiatki(dev, PoleKwoty(d.KwotaPrzelewu), x + 4685, y + 1780);
    DrukTekst(dev, u"W"_s, x + 2697, y + 1780);
    DrukTekst(dev, u"P"_s, x + 2981, y + 1780);
    DrukKratkiSiatki(dev, u"PLN"_s, x + 3549, y + 1780);

    UstawCzcionke(dev, 6, false, false, false, pomoc::CzcionkaPionowa);
    // The diagonals strike out P, at 2951, on a cash payment and W, at 2667, on a transfer.
    const double t = o.wplata ? 2951 : 2667;
    linia(t, 2090, t + 284, 1750, Qt::black);
    linia(t, 1750, t + 284, 2090, Qt::black);
    DrukPionowo(dev, nazwaFormularza(o.wplata), x + 180, y + 1070);
    const QString podpis = podpisCzesci(o.kod, o.nr);
    // Under a code, part 2 has the shortest caption and starts lower; without a code its text is
    // longer and starts at 560.
    const double yPodpisu = o.nr == 4 ? 305 : o.nr == 2 && !o.kod.isEmpty() ? 1070 : 560;
    if (!podpis.isEmpty())
        DrukPionowo(dev, podpis, x + 8258, y + yPodpisu);
}

// ---- the whole form on the millimetre grid ------------------------------------------------

void DrukOdcinekMaly(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o)
{
    const double x = o.x, y = o.y;
    const bool szary = d.ustawienia.Szary != 0;
    const bool podatek = d.PrzelewPodatkowy;
    const QColor F = KolorFormularza;
    const QColor pas = szary ? KolorSzary : KolorFormularza;
    // millimetres from the left edge, and below the top line 50 twips under the top edge
    const auto X = [&](double m) { return x + mm(m); };
    const auto Y = [&](double m) { return y + 50 + mm(m); };
    const auto linia = [&](double x1, double y1, double x2, double y2, const QColor &k) {
        RysujLinie(dev, X(x1), Y(y1), X(x2), Y(y2), std::nullopt, 0, k);
    };
    const auto pole = [&](double x1, double y1, double x2, double y2, const QColor &k) {
        WypelnijProstokat(dev, X(x1), Y(y1), X(x2), Y(y2), 0, k);
    };

    UstawCzcionke(dev, 6, false, false, false);
    RysujLinie(dev, x, y, X(133.5), y + mm(97), true, 0, F);
    linia(0, 0, 133.5, 0, F);
    // Bands repeat every 8.2 mm and are 2.4 mm high. Cells are 4.5 mm wide, so 27 of them span 6
    // to 127.5.
    for (int k = 0; k <= 9; ++k)
        pole(6, 8.2 * k, 127.5, 8.2 * k + 2.4, pas);
    if (podatek && !szary) {
        pole(6, 24.6, 73.5, 32.8, F);
        pole(69, 57.4, 73.5, 65.6, F);
        pole(78, 57.4, 91.5, 65.6, F);
        pole(123, 57.4, 127.5, 65.6, F);
    } else {
        pole(37.5, 24.6, 73.5, 32.8, pas);
    }
    // Layered as in DrukOdcinek: the window leaves 42 to 51 for W and P and, past the refilled
    // cell, 55.5 to 69 for PLN.
    pole(42, 27.0, 69, 32.8, KolorOkna);
    pole(51, 24.6, 55.5, 32.8, pas);
    // the cells' rulings run between the bands, clear of the labels' letters
    for (int i = 0; i <= 27; ++i)
        for (int k = 0; k < 9; ++k)
            RysujLinie(dev, X(6 + 4.5 * i), Y(8.2 * k) + PodEtykieta, X(6 + 4.5 * i), Y(8.2 * (k + 1)), std::nullopt, 0,
                       szary ? QColor(Qt::black) : F);

    // Measured from y, not through Y, which would add the 50 twips of the top line; S lies 50
    // above the form's bottom edge.
    const double S = y + mm(97) - 50;
    RysujLinie(dev, X(6), Y(76.2), X(6), S, std::nullopt, 0, F);
    RysujLinie(dev, X(69), Y(76.2), X(69), S, std::nullopt, 0, F);
    RysujLinie(dev, X(6), S, X(69), S, std::nullopt, 0, F);
    WypelnijProstokat(dev, X(69), Y(76.2), X(97), Y(76.2) + 340, 0, pas);
    RysujLinie(dev, X(97), Y(76.2), X(97), S, std::nullopt, 0, F);
    RysujLinie(dev, X(119), Y(76.2), X(119), S, std::nullopt, 0, F);
    RysujLinie(dev, X(97), S, X(119), S, std::nullopt, 0, F);
    pole(119, 75.0, 128, 82.2, pas);
    WypelnijProstokat(dev, X(119) + 60, Y(75.0), X(128) - 60, Y(82.2) - 60, 0, KolorOkna);
    linia(0, 75.0, 127.5, 75.0, F);
    linia(127.5, 82.2, 133.5, 82.2, F);

    // The verticals end 20 twips below the lower horizontals, like 2115 against 2095 in
    // DrukOdcinek.
    const double dol = Y(34.0) - 80, dolPion = Y(34.0) - 60;
    PotrojnaLiniaPozioma(dev, X(6), Y(16.4), X(127.5), Y(16.4), F);
    PotrojnaLiniaPozioma(dev, X(6), Y(24.6), X(127.5), Y(24.6), F);
    PotrojnaLiniaPozioma(dev, X(6), dol, X(37.5) + 20, dol, F);
    PotrojnaLiniaPozioma(dev, X(73.5), dol, X(127.5), dol, F);
    PotrojnaLiniaPionowa(dev, X(6), Y(16.4), X(6), dolPion, F);
    PotrojnaLiniaPionowa(dev, X(127.5), Y(16.4), X(127.5), dolPion, F);
    // The inner dividers start below the label strip so as not to run through the labels; the
    // outer ones start at the band's top.
    PotrojnaLiniaPionowa(dev, X(15), Y(16.4) + PodEtykieta, X(15), Y(24.6), F);
    PotrojnaLiniaPionowa(dev, X(51), Y(16.4) + PodEtykieta, X(51), Y(24.6), F);
    PotrojnaLiniaPionowa(dev, X(37.5), Y(24.6), X(37.5), dolPion, F);
    PotrojnaLiniaPionowa(dev, X(73.5), Y(24.6), X(73.5), dolPion, F);

    if (podatek) {
        for (double sx : {69.0, 87.0, 100.5, 105.0, 114.0})
            PotrojnaLiniaPionowa(dev, X(sx), Y(57.4) + PodEtykieta, X(sx), Y(65.6));
        PotrojnaLiniaPionowa(dev, X(37.5), Y(66.8), X(37.5), Y(75.0));
    }
    const QString rachunekPlatnika = o.wplata   ? u"kwota słownie (wpłata)"_s
                                     : podatek ? u"nr rachunku bankowego zobowiązanego (przelew)"_s
                                               : u"nr rachunku zleceniodawcy (przelew)"_s;
    // An empty text means that the variant has no label there. Labels of one row must have
    // identical y values, because the loop below compares them with ==.
    const struct {
        double y;
        QString zwykla, podatkowa;
        double x;
    } etykiety[] = {
        {0, u"Nazwa odbiorcy"_s, u"Nazwa organu podatkowego"_s, 6},
        {8.2, u"Nazwa odbiorcy cd."_s, u"Nazwa organu podatkowego cd."_s, 6},
        {16.4, u"l.k."_s, u"nr rachunku bankowego organu podatkowego"_s, 6},
        {16.4, u"nr rachunku odbiorcy"_s, QString(), 15},
        {32.8, rachunekPlatnika, rachunekPlatnika, 6},
        {41.0, u"nazwa zleceniodawcy"_s, u"nazwa i adres zobowiązanego"_s, 6},
        {49.2, u"nazwa zleceniodawcy cd."_s, u"nazwa i adres zobowiązanego cd."_s, 6},
        {57.4, u"tytułem"_s, u"NIP lub identyfikator uzupełniający zobowiązanego"_s, 6},
        {57.4, QString(), u"typ identyfikatora"_s, 69},
        {57.4, QString(), u"okres (rok, typ okresu, nr okresu)"_s, 87},
        {65.6, u"tytułem cd."_s, u"symbol formul. lub płatn."_s, 6},
        {65.6, QString(), u"identyfikacja zobowiązania (rodzaj dokumentu)"_s, 37.5},
        {24.6, u"waluta"_s, u"waluta"_s, 55.5},
        {24.6, u"kwota"_s, u"kwota"_s, 73.5},
    };
    for (const auto &e : etykiety) {
        const QString &t = podatek ? e.podatkowa : e.zwykla;
        // On a tax form the label at 6 in row 57.4 has others at 69 and 87, so 69 limits it. On an
        // ordinary form those two are empty and skipped, which leaves 0, no limit. The order of
        // the table does not matter.
        double nastepna = 0; // the next label of the row
        for (const auto &dalej : etykiety)
            if (dalej.y == e.y && dalej.x > e.x && !(podatek ? dalej.podatkowa : dalej.zwykla).isEmpty()
                && (nastepna == 0 || dalej.x < nastepna))
                nastepna = dalej.x;
        if (!t.isEmpty())
            DrukKratkeDo(dev, t, X(e.x), Y(e.y), nastepna == 0 ? 0 : X(nastepna));
    }

    DrukTekst(dev, u"opłata:"_s, X(69) + 200, Y(86.1));
    const double xPodpisu = X(6) + 40, yPodpisu = y + mm(97) - 200;
    const QString naOstatnim = PodpisZleceniodawcy + u" na ostatnim blankiecie"_s;
    if (podatek) {
        DrukTekst(dev, PodpisZobowiazanego, xPodpisu, yPodpisu);
    } else if (o.kod == u"56"_s) {
        // Parts 1 to 3 refer to the last form for the signature, and part 4 carries the plain
        // caption.
        if (o.nr >= 1 && o.nr <= 3)
            DrukTekst(dev, naOstatnim, xPodpisu, yPodpisu);
        else if (o.nr == 4)
            DrukTekst(dev, PodpisZleceniodawcy, xPodpisu, yPodpisu);
    } else if (o.kod == u"06"_s) {
        DrukTekst(dev, naOstatnim, xPodpisu, yPodpisu);
        DrukTekst(dev, PodpisZleceniodawcy, xPodpisu, yPodpisu);
    } else if (o.kod.isEmpty() && o.nr == 1) {
        DrukTekst(dev, PodpisZleceniodawcy, xPodpisu, yPodpisu);
    } else if (o.kod.isEmpty() && o.nr == 2) {
        // Without a code the signature goes on the first part, so the second refers back to it.
        DrukTekst(dev, PodpisZleceniodawcy + u" na pierwszym blankiecie"_s, xPodpisu, yPodpisu);
    }
    // Unlike in DrukOdcinek, a tax form gets no date here.
    if (d.ustawienia.DrukDaty == 1 && !podatek)
        DrukTekst(dev, d.DataPrzelewu, X(69) + 200, Y(76.26) + 150);

    UstawCzcionke(dev, 10, false);
    const double V = X(6) + 30;
    const auto wiersz = [&](int k) { return Y(8.2 * k + 2.4) + 30; };
    // The same cell counts as in DrukOdcinek, 15, 19, 21, 22 and 7, now times 4.5 mm. The pitch of
    // 255.15 twips is those 4.5 mm at 56.7 twips to the millimetre.
    Wartosci w{DrukKratki, V, {}, {{27, Tekstem}, {27, DrukKratkiWaskie}, {27, DrukKratkiWaskie},
                {27, DrukKratkiWaskie}, {26, Tekstem}, {26, Tekstem}}, mm(67.5), mm(85.5), mm(94.5), mm(99), mm(31.5),
               false, 255.15};
    for (int k = 0; k < 9; ++k)
        w.wiersz[k] = wiersz(k);
    wartosci(dev, d, o.wplata, w);
    if (!d.BezKwoty)
        DrukKratki(dev, PoleKwoty(d.KwotaPrzelewu), V + mm(67.5), wiersz(3));
    DrukTekst(dev, u"W"_s, V + mm(36), wiersz(3));
    DrukTekst(dev, u"P"_s, V + mm(40.5), wiersz(3));
    DrukKratki(dev, u"PLN"_s, V + mm(49.5), wiersz(3));

    UstawCzcionke(dev, 6, false, false, false, pomoc::CzcionkaPionowa);
    // P's cell starts at 46.5 and W's at 42; the same one is struck out as in DrukOdcinek.
    const double k0 = o.wplata ? 46.5 : 42;
    linia(k0, 27.0, k0 + 4.5, 32.8, Qt::black);
    linia(k0, 32.8, k0 + 4.5, 27.0, Qt::black);
    DrukPionowo(dev, nazwaFormularza(o.wplata), x + 180, Y(16.4));
    const QString podpis = podpisCzesci(o.kod, o.nr);
    if (!podpis.isEmpty()) {
        const double yp = o.nr == 4 ? Y(4.1) - 100 : o.nr == 2 && !o.kod.isEmpty() ? Y(16.4) : Y(8.2);
        DrukPionowo(dev, podpis, X(133.5) - 200, yp);
    }
}

// ---- the values alone, into the red pre-printed form -------------------------------------

void DrukOdcinekWstawiany(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o)
{
    const auto X = [&](double m) { return o.x + mm(m); };
    const auto Y = [&](double m) { return o.y + 50 + mm(m); };
    const double V = X(6) + 30;
    // The pre-printed form has its own pitch, 8.5 mm between rows and 5 mm between cells, so
    // positions from the other drawers do not carry over.
    const auto wiersz = [&](int k) { return Y(2.5 + 8.5 * k) + 30; };

    UstawCzcionke(dev, 6, false);
    if (d.ustawienia.DrukDaty == 1)
        DrukTekst(dev, d.DataPrzelewu, X(69) + 400, Y(77.35) + 150);
    UstawCzcionke(dev, 10, false);
    DrukTekst(dev, o.kod, X(121.5), Y(77.75) + 60);
    // Names and addresses have 23 cells, 6520.5 twips at 283.5 each, before they turn into text;
    // accounts have 27. The true flag prints the title as one line in row 7, without PodzielTytul.
    Wartosci w{DrukKratkiSzerokie, V, {}, {{23, Tekstem}, {23, Tekstem}, {27, Tekstem}, {27, Tekstem},
                {23, Tekstem}, {23, Tekstem}}, mm(75), mm(95), mm(105), mm(110), mm(35), true, 283.5};
    for (int k = 0; k < 9; ++k)
        w.wiersz[k] = wiersz(k);
    wartosci(dev, d, o.wplata, w);
    if (!d.BezKwoty)
        DrukKratkiSzerokie(dev, PoleKwoty(d.KwotaPrzelewu), V + mm(75), wiersz(3));
    UstawCzcionke(dev, 6, false, false, false, pomoc::CzcionkaPionowa);
    // Only a transfer gets a mark, an X placed 8 cells of 5 mm right of the value start. The
    // 18-point font it needs is replaced by the 6-point one afterwards.
    if (!o.wplata) {
        UstawCzcionke(dev, 18, false, false, false, u"Arial CE"_s);
        DrukTekst(dev, u"X"_s, V + mm(40), wiersz(3) - 60);
        UstawCzcionke(dev, 6, false);
    }
}

// ---- the simplified part ------------------------------------------------------------------

namespace {

void wartosciProstego(PrintDevice &dev, const DaneFormularza &d, double x, double y)
{
    UstawCzcionke(dev, 10, false);
    const double V = x + 425;
    // The account is split after its eighth character over the two account rows.
    DrukTekst(dev, d.KontoKlienta.left(8), V, y + 250);
    DrukTekst(dev, d.KontoKlienta.mid(8), V, y + 760);
    // Name, street and town sit 255 apart, half the 510 row pitch.
    DrukTekst(dev, d.NazwaKlienta, V, y + 1270);
    DrukTekst(dev, d.UlicaKlienta, V, y + 1525);
    DrukTekst(dev, d.MiastoKlienta, V, y + 1780);
    DrukTekst(dev, common::basForm::KwotaTekst(QVariant::fromValue(d.KwotaPrzelewu)), V, y + 2290);
    double wiersz = y + 2800;
    basSlownie::DrukSlownie(dev, d.KwotaPrzelewu, V, wiersz, 3000);
    // Two lines of 27 characters are printed, so anything past the 54th is dropped; trimming first
    // keeps leading blanks from using up that space.
    const QString tytul = d.TytulPrzelewu.trimmed();
    DrukTekst(dev, tytul.left(27), V, y + 3820);
    DrukTekst(dev, tytul.mid(27, 27), V, y + 4075);
    UstawCzcionke(dev, 6, false, false, false, pomoc::CzcionkaPionowa);
}

} // namespace

void DrukOdcinekProsty(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o)
{
    UstawCzcionke(dev, 6, false);
    RysujLinie(dev, o.x, o.y, o.x + 8458, o.y + 6124, true, 0, KolorFormularza);
    const struct {
        QString tekst;
        double y;
    } etykiety[] = {{u"numer rachunku odbiorcy"_s, 50}, {u"numer rachunku odbiorcy cd."_s, 560},
                    {u"odbiorca:"_s, 1070},               {u"kwota:"_s, 2090},
                    {u"słownie:"_s, 2600},                {u"tytułem:"_s, 3620}};
    // Each label lies 200 twips above the value that wartosciProstego prints under it, 50 against
    // 250 for the first, so both sets of positions must change together.
    for (const auto &e : etykiety)
        DrukKratke(dev, e.tekst, o.x + 395, o.y + e.y);
    DrukTekst(dev, u"opłata:"_s, o.x + 4455, o.y + 5405);
    wartosciProstego(dev, d, o.x, o.y);
}

// Draws no frame or labels; the values land exactly where DrukOdcinekProsty puts them.
void DrukOdcinekProstyWstawiany(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o)
{
    UstawCzcionke(dev, 6, false);
    wartosciProstego(dev, d, o.x, o.y);
}

} // namespace przelewy::basWydruki
