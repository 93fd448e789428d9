/*
 * Draws a transfer form from a filled FormularzSerwera, four times on one landscape page.
 * DrukujFormularz prepares the shared print state and the device, then has DrukujPrzelew draw each
 * part at its own origin, and ends the job once. Within a part the fills come first, then rules,
 * captions and values, so that later strokes lie on top of the coloured areas. Positions are twips
 * from the part's corner, with mm() converting the form's millimetres.
 */
#include "przelewy/transfers/FormularzSerwera.h"

#include "common/checks/FieldChecks.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "przelewy/transfers/basWydruki.h"

#include <QColor>

#include <algorithm>

using namespace Qt::StringLiterals;
using common::basPrint::DrukTekst;
using common::basPrint::RysujLinie;
using common::basPrint::UstawCzcionke;
using common::basPrint::WypelnijProstokat;

namespace przelewy {

namespace {

using namespace basWydruki;

const QColor Czerwony(255, 128, 128); // the form's colour
const QColor Szary(212, 208, 200);    // the system's button face
const QColor Bialy(255, 255, 255);    // the system's window background

// The account rule of rows 2 and 4: a full account number (26 digits, however it was grouped
// with blanks or dashes) fills the row's 26 cells a digit each, check digits first.
void konto(PrintDevice &dev, const QString &numer, const OdcinekMaly &o, double y)
{
    if (const QString cyfry = common::accountDigits(numer); !cyfry.isEmpty()) {
        DrukKratki(dev, cyfry, o.Px, y);
    } else if (numer.size() >= 3 && numer.at(2) == u'-') {
        if (numer.size() > 25) {
            DrukKratkiWaskie(dev, numer, o.Px, y);
        } else {
            DrukKratki(dev, numer.left(2), o.Px, y);
            DrukKratki(dev, numer.mid(3), o.Px + mm(9), y);
        }
    } else if (numer.size() <= 25) {
        DrukKratki(dev, numer, o.Px + mm(9), y);
    } else {
        DrukKratkiWaskie(dev, numer, o.Px + mm(9), y);
    }
}

// In cells up to `najwiecej` characters, else plain text.
void wKratkachLubTekstem(PrintDevice &dev, const QString &tekst, double x, double y, qsizetype najwiecej)
{
    if (tekst.size() <= najwiecej)
        DrukKratki(dev, tekst, x, y);
    else
        DrukTekst(dev, tekst, x, y);
}

} // namespace

// Parts 1 and 2 get their own captions at the foot and along the right edge; 3 and 4 carry
// neither. The function sets its own font sizes, 6 points for captions and 10 for values, so the
// order of the UstawCzcionke calls matters.
void DrukujPrzelew(PrintDevice &dev, const FormularzSerwera &f, double x, double y, int odcinek)
{
    const OdcinekMaly o(x, y);
    const QColor C = f.szary ? Szary : Czerwony;
    const double L = o.L, T = o.T, S = o.S, B = o.B, R = o.R;

    UstawCzcionke(dev, 6, false, false, false);
    RysujLinie(dev, x, y, R, B, true);
    RysujLinie(dev, x, T, R, T);

    for (int i = 0; i <= 9; ++i)
        WypelnijProstokat(dev, L, o.wiersz(i), L + mm(121.5), o.wiersz(i) + mm(2.4), 0, C);
    // The currency block is built in layers: a coloured area, a white window from 36 to 63 mm,
    // then a coloured bar at 45 to 49.5 mm. The bar splits the window into two cells for "W" and
    // "P" and three for "PLN".
    WypelnijProstokat(dev, L + mm(31.5), T + mm(24.6), L + mm(67.5), T + mm(32.8), 0, C);
    WypelnijProstokat(dev, L + mm(36), T + mm(27), L + mm(63), T + mm(32.8), 0, Bialy);
    WypelnijProstokat(dev, L + mm(45), T + mm(24.6), L + mm(49.5), T + mm(32.8), 0, C);

    // 28 lines bound 27 cells of 4.5 mm, 121.5 mm in all; the limits of 27 characters below follow
    // from this.
    for (int i = 0; i <= 27; ++i)
        RysujLinie(dev, L + i * mm(4.5), T, L + i * mm(4.5), T + mm(73.8));

    // signature and fee boxes
    RysujLinie(dev, L, S, L, B - 50);
    RysujLinie(dev, L + mm(63), S, L + mm(63), B - 50);
    RysujLinie(dev, L, B - 50, L + mm(63), B - 50);
    WypelnijProstokat(dev, L + mm(63), S, L + mm(91), S + 340, 0, C);
    RysujLinie(dev, L + mm(91), S, L + mm(91), B - 50);
    RysujLinie(dev, L + mm(113), S, L + mm(113), B - 50);
    RysujLinie(dev, L + mm(91), B - 50, L + mm(113), B - 50);
    WypelnijProstokat(dev, L + mm(113), S - mm(1.2), L + mm(122), S + 340, 0, C);
    // The white area is inset by 60 twips at the sides and ends 60 above the coloured one, which
    // leaves a coloured frame round the box.
    WypelnijProstokat(dev, L + mm(113) + 60, S - mm(1.2), L + mm(122) - 60, S + 280, 0, Bialy);
    RysujLinie(dev, x, S - mm(1.2), L + mm(121.5), S - mm(1.2));
    RysujLinie(dev, L + mm(121.5), S + 340, R, S + 340);

    // thick rules around the account and amount rows
    const double U = T + mm(17.6);
    PotrojnaLiniaPozioma(dev, L, U, L + mm(121.5), U);
    PotrojnaLiniaPozioma(dev, L, U + mm(8.2), L + mm(121.5), U + mm(8.2));
    // The lower thick rule is drawn in two pieces, leaving out 31.5 to 67.5 mm where the currency
    // block stands.
    PotrojnaLiniaPozioma(dev, L, U + mm(16.4) - 80, L + mm(31.5) + 20, U + mm(16.4) - 80);
    PotrojnaLiniaPozioma(dev, L + mm(67.5), U + mm(16.4) - 80, L + mm(121.5), U + mm(16.4) - 80);
    PotrojnaLiniaPionowa(dev, L, U, L, U + mm(16.4) - 60);
    PotrojnaLiniaPionowa(dev, L + mm(121.5), U, L + mm(121.5), U + mm(16.4) - 60);
    PotrojnaLiniaPionowa(dev, L + mm(9), U, L + mm(9), U + mm(8.2));
    PotrojnaLiniaPionowa(dev, L + mm(45), U, L + mm(45), U + mm(8.2));
    PotrojnaLiniaPionowa(dev, L + mm(31.5), U + mm(8.2), L + mm(31.5), U + mm(16.4) - 60);
    PotrojnaLiniaPionowa(dev, L + mm(67.5), U + mm(8.2), L + mm(67.5), U + mm(16.4) - 60);

    const struct {
        QString tekst;
        double x, y;
    } etykiety[] = {{u"Nazwa odbiorcy"_s, L, T},
                    {u"Nazwa odbiorcy cd."_s, L, T + mm(8.2)},
                    {u"l.k."_s, L, T + mm(16.4)},
                    {u"nr rachunku odbiorcy"_s, L + mm(9), T + mm(16.4)},
                    {u"nr rachunku zleceniodawcy (przelew)"_s, L, T + mm(32.8)},
                    {u"nazwa zleceniodawcy"_s, L, T + mm(41)},
                    {u"nazwa zleceniodawcy cd."_s, L, T + mm(49.2)},
                    {u"tytułem"_s, L, T + mm(57.4)},
                    {u"tytułem cd."_s, L, T + mm(65.6)},
                    {u"waluta"_s, L + mm(49.5), T + mm(24.6)},
                    {u"kwota"_s, L + mm(67.5), T + mm(24.6)}};
    for (const auto &e : etykiety)
        DrukKratke(dev, e.tekst, e.x, e.y);
    DrukTekst(dev, u"opłata:"_s, L + mm(63) + 200, T + mm(86.1));
    if (odcinek == 1)
        DrukTekst(dev, u"pieczęć, data i podpis(y) zleceniodawcy"_s, L + 40, B - 200);
    else if (odcinek == 2)
        DrukTekst(dev, u"pieczęć, data i podpis(y) zleceniodawcy na pierwszym blankiecie"_s, L + 40, B - 200);
    // The date is printed as the text the form holds, without parsing or reformatting.
    if (f.drukDaty)
        DrukTekst(dev, f.DataPrzelewu, L + mm(63) + 200, T + mm(76.26) + 150);

    UstawCzcionke(dev, 10, false, false, false);
    wKratkachLubTekstem(dev, f.NazwaOdbiorcy, o.Px, o.wartosc(0), 27);
    const QString adresOdbiorcy = f.MiastoOdbiorcy + u' ' + f.UlicaOdbiorcy;
    // Unlike the other long texts, an address over 27 characters stays in cells, only narrower
    // ones. The joining blank counts towards the length.
    if (adresOdbiorcy.size() <= 27)
        DrukKratki(dev, adresOdbiorcy, o.Px, o.wartosc(1));
    else
        DrukKratkiWaskie(dev, adresOdbiorcy, o.Px, o.wartosc(1));
    konto(dev, f.KontoOdbiorcy, o, o.wartosc(2));
    konto(dev, f.KontoZleceniodawcy, o, o.wartosc(4));
    wKratkachLubTekstem(dev, f.NazwaZleceniodawcy, o.Px, o.wartosc(5), 26);
    wKratkachLubTekstem(dev, f.MiastoZleceniodawcy + u' ' + f.UlicaZleceniodawcy, o.Px, o.wartosc(6), 26);
    DrukKratki(dev, f.TytulPrzelewu.left(27), o.Px, o.wartosc(7));
    const QString dalszyTytul = f.TytulPrzelewu.mid(27, 33); // characters 28 to 60
    // The length is taken before trimming. A title of 50 characters leaves 23 here, which go into
    // cells; one of 60 leaves 33, printed as plain text. Characters after the 60th are not
    // printed.
    if (dalszyTytul.size() <= 27)
        DrukKratki(dev, dalszyTytul.trimmed(), o.Px, o.wartosc(8));
    else
        DrukTekst(dev, dalszyTytul.trimmed(), o.Px, o.wartosc(8));
    // The amount starts 15 cells in, at 67.5 mm, so 12 cells remain up to the right edge of the
    // grid.
    DrukKratki(dev, PoleKwoty(f.KwotaPrzelewu), o.Px + mm(67.5), o.wartosc(3));
    DrukTekst(dev, u"W"_s, o.Px + mm(36), o.wartosc(3));
    DrukTekst(dev, u"P"_s, o.Px + mm(40.5), o.wartosc(3));
    DrukKratki(dev, u"PLN"_s, o.Px + mm(49.5), o.wartosc(3));

    UstawCzcionke(dev, 6, false, false, false, u"Courier New CE"_s);
    // Two diagonals cross out the cell holding "W", so "P" is the one left standing.
    RysujLinie(dev, L + mm(36), T + mm(32.8), L + mm(40.5), T + mm(27));
    RysujLinie(dev, L + mm(36), T + mm(27), L + mm(40.5), T + mm(32.8));
    DrukPionowo(dev, u"Polecenie przelewu"_s, x + 180, T + mm(16.4));
    if (odcinek == 1)
        DrukPionowo(dev, u"odcinek dla banku zleceniodawcy"_s, R - 200, T + mm(8.2));
    else if (odcinek == 2)
        DrukPionowo(dev, u"odcinek dla zleceniodawcy"_s, R - 200, T + mm(8.2));
}

void DrukujFormularz(PrintDevice &dev, const FormularzSerwera &f)
{
    // This state is shared by the whole program, and the values set here stay after the return.
    common::PrintState &st = common::printState();
    st.TrybDruku = 0; // the printer
    // A font already chosen is kept; only an empty name is filled in.
    if (st.CzcionkaDruku.isEmpty())
        st.CzcionkaDruku = u"Arial CE"_s;
    common::basPrint::UstawMarginesy(0, 50);
    common::basPrint::UstawOrientacje(dev, 2);
    UstawCzcionke(dev, 8, false, false, false, u"Arial CE"_s);
    DrukTekst(dev, u" "_s, 10, 10);
    UstawCzcionke(dev, 8, false, false, false, u"Arial CE"_s);
    for (int odcinek = 1; odcinek <= 4; ++odcinek) {
        // Parts count from 1 and the table of origins from 0, so part 4 takes entry 3.
        const QPointF &miejsce = CzteryOdcinki[std::size_t(odcinek - 1)];
        DrukujPrzelew(dev, f, miejsce.x(), miejsce.y(), odcinek);
    }
    common::basPrint::KoniecWydruku(dev);
}

} // namespace przelewy
