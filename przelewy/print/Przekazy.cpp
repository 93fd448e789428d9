/*
 * Draws the two kinds of postal order and the old bank pay-in slip from lists of lines and texts
 * with fixed places. Two helpers walk the lists: lines are given in millimetres, texts in twips,
 * both from an origin in twips. The two job functions set orientation and margins, draw front and
 * back and close the job, while the functions for a single part or slip draw at a given origin and
 * leave the page to their caller. The device's current font is shared state: measuring a text or a
 * line height must follow the font setting it is meant for.
 */
#include "przelewy/print/Formularze.h"
#include "przelewy/print/FormularzePomoc.h"
#include "przelewy/print/Slownie.h"
#include "przelewy/print/WykonajWydruk.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/procedures/basForm.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/Dialogs.h"
#include "przelewy/transfers/basPrzelewy.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace przelewy::basWydruki {

namespace {

// A text of a postal form: its place in twips, its font, and how many of its font's line
// heights it stands below y; alignment as DrukTekst's.
struct TekstPoczty {
    QString tekst;
    double x, y;
    int rozmiar;
    bool gruba = false;
    // Counted in the entry's own font, so lines of one block share a y and differ just in this
    // number: 0, 1, 2 from 1020.6 give three lines under each other.
    int linie = 0;
    int wyrownanie = BezWyrownania;
    // Last in the struct because few entries need it; an italic entry has to spell out the
    // defaults before it.
    bool kursywa = false;
};

// The font is set before the line height is read, since the height belongs to the current font.
// After the call the device keeps the font of the last entry, so callers that print on must set
// their own.
void teksty(PrintDevice &dev, double x0, double y0, const QList<TekstPoczty> &lista)
{
    for (const TekstPoczty &t : lista) {
        UstawCzcionke(dev, t.rozmiar, t.gruba, false, t.kursywa);
        const double y = y0 + t.y + double(t.linie * WysokoscWiersza(dev));
        DrukTekst(dev, t.tekst, x0 + t.x, y, t.wyrownanie);
    }
}

// A solid line, or with `kreski` a dashed one drawn as a frame of no height or width.
struct LiniaPoczty {
    // In millimetres, unlike the places of TekstPoczty.
    double x1, y1, x2, y2;
    bool kreski = false;
    // Has no effect together with kreski, which is tested first.
    bool ramka = false; // the four sides of the box
};

// The origin is in twips and the entries in millimetres, so just the entries go through mm().
void linie(PrintDevice &dev, double x0, double y0, const QList<LiniaPoczty> &lista)
{
    for (const LiniaPoczty &l : lista) {
        const double x1 = x0 + mm(l.x1), y1 = y0 + mm(l.y1), x2 = x0 + mm(l.x2), y2 = y0 + mm(l.y2);
        // The optional is spelled out in the plain branch because true and std::nullopt have no
        // common type for the conditional. Dashed entries have equal x or equal y at both ends,
        // which is what makes their frame collapse into a line.
        if (l.kreski)
            RysujLinie(dev, x1, y1, x2, y2, true, 1);
        else
            RysujLinie(dev, x1, y1, x2, y2, l.ramka ? std::optional<bool>(true) : std::nullopt, 0);
    }
}

QString kwotaTekstem(Currency k) { return common::basForm::KwotaTekst(QVariant::fromValue(k)); }

bool naDrukarce() { return common::printState().TrybDruku == 0; }

// ---- postal order -----------------------------------------------------------------------

void przodPrzekazu(PrintDevice &dev, const DaneFormularza &d)
{
    // Three parts side by side, parted by the dashed lines at 95 and 146 mm: the order itself, the
    // addressee's part and the sender's receipt. The order's outline is drawn side by side because
    // its upper right corner is stepped; the other two are plain boxes.
    linie(dev, 0, 0,
          {{0, 10, 80, 10},
           {80, 10, 80, 20},
           {80, 20, 93, 20},
           {93, 20, 93, 80},
           {0, 80, 93, 80},
           {0, 10, 0, 80},
           {97, 10, 144, 80, false, true},
           {148, 10, 195, 80, false, true},
           {0, 5, 195, 5, true},
           {0, 105, 195, 105, true},
           {95, 5, 95, 105, true},
           {146, 5, 146, 105, true}});
    // The two stubs are 47 mm wide, so names are broken there after 25 characters, wherever that
    // falls: 30 characters give 25 and 5. A shorter name leaves the second line blank and the
    // address stays in its place. The wide left part prints the name whole.
    const QString n1 = d.NazwaFirmy.left(25), n2 = d.NazwaFirmy.mid(25);
    const QString k1 = d.NazwaKlienta.left(25), k2 = d.NazwaKlienta.mid(25);
    teksty(dev, 0, 0,
           {{u"Świadczenia dodatkowe"_s, 50, 600, 6},
            {u"Nadawca:"_s, 50, 850, 6, true},
            {d.NazwaFirmy, 200, 1020.6, 8},
            {d.AdresFirmy, 200, 1020.6, 8, false, 1},
            {d.MiastoFirmy, 200, 1020.6, 8, false, 2},
            {u"Opłata"_s, 4649.4, 600, 8, true},
            {u"zł...."_s, 4649.4, 950, 8},
            {u"PRZEKAZ"_s, 50, 1984.5, 14, true},
            {u"POCZTOWY"_s, 50, 2268, 14, true},
            {u"na "_s, 1984.5, 2097.9, 12},
            {u"Słownie: "_s, 50, 2608.2, 6, true}});
    // The list above ended in size 6, so the type for the amount in words is set anew.
    UstawCzcionke(dev, 8, true, false, false);
    // A variable because DrukSlownie takes y by reference and moves it below the words. The moved
    // value is not used: the blocks that follow stand at fixed places.
    double y = 2608.2;
    basSlownie::DrukSlownie(dev, d.KwotaPrzelewu, 793.8, y, 4592.7);
    teksty(dev, 0, 0,
           {{u"Adresat:"_s, 50, 3231.9, 6, true},
            {d.NazwaKlienta, 200, 3402, 8},
            {d.UlicaKlienta, 200, 3402, 8, false, 1},
            {d.MiastoKlienta, 200, 3402, 8, false, 2},
            {u"Nr nadania"_s, 300, 4819.5, 6},
            {u".........."_s, 300, 5103, 6},
            {u"Stempel okręgowy"_s, 1434, 4819.5, 6},
            {u"  ............"_s, 1434, 4819.5, 6, false, 3},
            {u"Dzień nadania"_s, 2908.2, 4819.5, 6},
            {u" ..........."_s, 2908.2, 4819.5, 6, false, 3},
            {u".............."_s, 4269, 4819.5, 6},
            {u"podpis przyjm."_s, 4269, 4819.5, 6, false, 1},
            {u".............."_s, 4269, 4819.5, 6, false, 4},
            {u" podpis kontr."_s, 4269, 4819.5, 6, false, 5},
            // the addressee's part
            {u"Odcinek dla adresata"_s, 5613.3, 600, 10, true},
            {u"Nadawca:"_s, 5556.6, 850, 6, true},
            {n1, 5556.6, 1020.6, 8},
            {n2, 5556.6, 1020.6, 8, false, 1},
            {d.AdresFirmy, 5556.6, 1020.6, 8, false, 2},
            {d.MiastoFirmy, 5556.6, 1020.6, 8, false, 3},
            {u"Adresat:"_s, 5556.6, 3231.9, 6, true},
            {k1, 5556.6, 3402, 8},
            {k2, 5556.6, 3402, 8, false, 1},
            {d.UlicaKlienta, 5556.6, 3402, 8, false, 2},
            {d.MiastoKlienta, 5556.6, 3402, 8, false, 3},
            {u"Dzień nadania"_s, 5670, 4819.5, 6},
            {u".............."_s, 5670, 4819.5, 6, false, 3},
            // the sender's receipt
            {u"   Dowód nadania"_s, 8561.7, 600, 10, true},
            {u"przekazu pocztowego"_s, 8561.7, 600, 10, true, 1},
            {u"Nadawca:"_s, 8448.3, 1100, 6, true},
            {n1, 8448.3, 1304.1, 8},
            {n2, 8448.3, 1304.1, 8, false, 1},
            {d.AdresFirmy, 8448.3, 1304.1, 8, false, 2},
            {d.MiastoFirmy, 8448.3, 1304.1, 8, false, 3},
            {u"Adresat:"_s, 8448.3, 3231.9, 6, true},
            {k1, 8448.3, 3402, 8},
            {k2, 8448.3, 3402, 8, false, 1},
            {d.UlicaKlienta, 8448.3, 3402, 8, false, 2},
            {d.MiastoKlienta, 8448.3, 3402, 8, false, 3},
            {u"Starannie przechowywać"_s, 8618.4, 4252.5, 8, true},
            {u"Dzień nadania"_s, 8505, 4819.5, 6},
            {u".............."_s, 8505, 4819.5, 6, false, 3},
            {u"Opłata zł ............"_s, 9639, 4819.5, 6, true},
            {u"Nr nadania ..........."_s, 9639, 4819.5, 6, false, 3},
            {u".............."_s, 9922.5, 5613.3, 6},
            {u"podpis przyjm."_s, 9922.5, 5613.3, 6, false, 1}});
    // Must come before XDoPrawej, which measures the amount in the font it will be printed in.
    UstawCzcionke(dev, 12, true, false, false);
    const QString kwota = kwotaTekstem(d.KwotaPrzelewu);
    const double lewa = double(XDoPrawej(dev, kwota, 2552));
    // The offset is measured once for a field 2552 twips wide and shifted into each part. The
    // fields end at about 90, 142 and 193 mm, a few millimetres inside the right edges at 93, 144
    // and 195 mm.
    for (double przesuniecie : {2551.5, 5499.9, 8391.6})
        DrukTekst(dev, kwota, lewa + przesuniecie, 2097.9);
}

void tylPrzekazu(PrintDevice &dev, const DaneFormularza &d)
{
    // The back has two boxes; the inner lines divide the right one into the compartments whose
    // captions are listed below.
    linie(dev, 0, 0,
          {{52, 10, 100, 105, false, true},
           {102, 10, 195, 105, false, true},
           {102, 35, 130, 35},
           {130, 40, 195, 40},
           {102, 70, 195, 70},
           {130, 10, 130, 70},
           {155, 10, 155, 40},
           {160, 70, 160, 105}});
    // For centred entries x is the middle of the compartment, not its left edge: 9922.5 twips is
    // 175 mm, halfway between the lines at 155 and 195 mm.
    const int S = DoSrodka;
    // Not const, as the notes are appended further down. The transfer title is split after 30
    // characters, and its second line takes all the rest uncut.
    QList<TekstPoczty> t = {
        {u"Miejsce"_s, 4252.5, 1134, 8, true, 0, S},
        {u"na korespondencję"_s, 4252.5, 1134, 8, true, 1, S},
        {d.TytulPrzelewu.left(30), 3005.1, 1701, 8},
        {d.TytulPrzelewu.mid(30), 3005.1, 1701, 8, false, 1},
        {u"Nr karty (listy)"_s, 6463.8, 680.4, 6, false, 0, S},
        {u"poręczeń"_s, 6463.8, 793.8, 6, false, 0, S},
        {u"Dzień nadejścia"_s, 8051.4, 680.4, 6, false, 0, S},
        {u"Awizowano"_s, 9922.5, 680.4, 6, false, 0, S},
        {u"dnia..........................................200..r."_s, 8958.6, 1020.6, 6},
        {u"....................................................."_s, 8958.6, 1304.1, 6},
        {u"Podpis"_s, 9922.5, 1417.5, 6, false, 0, S},
        {u"Notatka"_s, 6463.8, 2097.9, 6, false, 0, S},
        {u"doręczyciela"_s, 6463.8, 2211.3, 6, false, 0, S},
        {u"Kwotę wymienioną na odwrocie otrzymałem"_s, 7484.4, 2381.4, 7, true},
        {u"Przelano na rachunek ......................................"_s, 7484.4, 2835, 7},
        {u"dnia ................................................................................ 200 ...r."_s, 7484.4,
         3118.5, 6},
        {u"......................................................................................................"_s,
         7484.4, 3402, 6},
        {u"podpis odbiorcy albo nr r-ku bankowego"_s, 8901.9, 3345.3, 6, false, 0, S},
        {u"Znamiona dowodu tożsamości"_s, 7371, 4082.4, 6, false, 0, S},
        {u".................................................. Nr ............................."_s, 5953.5, 4536, 6},
        {u"rodzaj dowodu"_s, 6237, 4649.4, 6},
        {u"wydany przez .............................................................."_s, 5953.5, 4819.5, 6},
        {u"......................................................................................."_s, 5953.5, 5103, 6},
        {u"........................, dn .......................m-c ........... 200...r."_s, 5953.5, 5386.5, 6},
        {u"miejsce i data wydania"_s, 7371, 5726.7, 6, false, 0, S},
        {u"Dzień wypłaty"_s, 10206, 4082.4, 6, false, 0, S},
        {u"Nr księgi wypł. przekazów"_s, 10206, 5386.5, 6, false, 0, S},
        {u"Podpis wypłac."_s, 10206, 5726.7, 6, false, 0, S},
    };
    // The notes share their x and size, so the table holds just text and y. Lines of a paragraph
    // are mostly 226.8 twips (4 mm) apart, and a step of 340.2 or more starts a new paragraph.
    const struct {
        const char16_t *tekst;
        double y;
    } uwagi[] = {{u"Uwaga! Reklamację dotyczącą", 623.7},
                 {u"przekazu można składać w placówce", 850.5},
                 {u"pt. w terminie 1 roku od dnia", 1077.3},
                 {u"następnego po dniu zawarcia umowy", 1304.1},
                 {u"Nadawca przekazu pocztowego", 1644.3},
                 {u"uIszcza dodatkową opłatę za:", 1871.1},
                 {u"zwrot do nadawcy przekazu pocztowego", 2097.9},
                 {u"po wyczerpaniu, zgodnie z przepisami,", 2324.7},
                 {u"możliwości jego doręczenia", 2551.5},
                 {u"lub wydania odbiorcy.", 2778.3},
                 {u"Niepodjęta przez nadawcę kwota", 3118.5},
                 {u"zwróconego przekazu pocztowego", 3345.3},
                 {u"pozostaje w depozycie Poczty Polskiej", 3572.1},
                 {u"Przy wpłatach dla posiadaczy", 3969},
                 {u"rachunków bankowych należy stosować", 4195.8},
                 {u"'BLANKIET WPŁAT NA RACHUNKI", 4479.3},
                 {u"BANKOWE.'", 4706.1}};
    for (const auto &u : uwagi)
        t.append({QString::fromUtf16(u.tekst), 567, u.y, 6});
    teksty(dev, 0, 0, t);
}

} // namespace

void DrukPrzekazImienny(PrintDevice &dev, const DaneFormularza &d)
{
    // Orientation and margins are set before anything is drawn, and both faces use them.
    UstawOrientacje(dev, 1);
    UstawMarginesy(200, 200);
    UstawCzcionke(dev, 8, false, false, false);
    przodPrzekazu(dev, d);
    // przodPrzekazu leaves the 12-point bold font of the amounts, so the regular one is restored
    // before the page is changed.
    UstawCzcionke(dev, 8, false, false, false);
    NowaStrona(dev, true);
    tylPrzekazu(dev, d);
    // Closes the job after the back; the drawing functions above do not end it themselves.
    KoniecWydruku(dev);
}

// ---- postal order to an account ----------------------------------------------------------

void DrukOdcinekPrzekazu(PrintDevice &dev, const DaneFormularza &d, double x, double y, const QString &tytul)
{
    // Dashed lines run along the four sides of the 60 x 100 mm part, so parts placed 60 mm apart
    // share an edge line.
    linie(dev, x, y,
          {{1.76, 43, 58, 43},
           {1.76, 75, 58, 75},
           {0, 0, 60, 0, true},
           {0, 100, 60, 100, true},
           {0, 0, 0, 100, true},
           {60, 0, 60, 100, true}});
    UstawCzcionke(dev, 8, true, false, true);
    // Centred over 3402 twips, the full 60 mm of the part, and measured in the bold italic font
    // set just before.
    DrukTekst(dev, tytul, x + double(XDoSrodka(dev, tytul, 3402)), y + 100);
    UstawCzcionke(dev, 12, true, false, false);
    const QString kwota = kwotaTekstem(d.KwotaPrzelewu);
    // The amount ends at 283.5 + 2835 = 3118.5 twips, 55 mm from the part's left edge.
    DrukTekst(dev, kwota, x + 283.5 + double(XDoPrawej(dev, kwota, 2835)), y + 453.6);
    teksty(dev, x, y, {{u"Słownie:"_s, 50, 850.5, 6, true}});
    UstawCzcionke(dev, 6, false, false, false);
    // Same height as the label "Słownie:". The words start 680.4 twips (12 mm) in, clear of the
    // label, and a width of 2722 takes them to the part's right edge. The variable is there for
    // the reference parameter and is not read afterwards.
    double wiersz = y + 850.5;
    basSlownie::DrukSlownie(dev, d.KwotaPrzelewu, x + 680.4, wiersz, 2722);
    teksty(dev, x, y,
           {{u"Wpłacający"_s, 100, 1417.5, 6, true},
            {d.NazwaFirmy.left(33), 100, 1644.3, 8},
            {d.NazwaFirmy.mid(33), 100, 1644.3, 8, false, 1},
            {d.AdresFirmy, 100, 1644.3, 8, false, 2},
            {d.MiastoFirmy, 100, 1644.3, 8, false, 3},
            {u"na rachunek:"_s, 850.5, 2551.5, 10, false, 0, BezWyrownania, true},
            {d.NazwaKlienta.left(33), 100, 2835, 8},
            {d.NazwaKlienta.mid(33), 100, 2835, 8, false, 1},
            {d.UlicaKlienta, 100, 2835, 8, false, 2},
            {d.MiastoKlienta, 100, 2835, 8, false, 3},
            {u"Bank i nr konta:"_s, 100, 3628.8, 6, true},
            {d.BankKlienta, 100, 3855.6, 8},
            {d.KontoKlienta, 100, 3855.6, 8, false, 1},
            {u"Datownik"_s, 100, 4536, 6},
            {u"........"_s, 100, 5103, 6},
            {u"Opłata"_s, 2551.5, 4536, 6},
            {u"zł....."_s, 2551.5, 5103, 6},
            {u".............."_s, 1134, 5103, 6},
            {u"podpis przyjm."_s, 1134, 5103, 6, false, 1}});
}

void DrukPrzekazNaKonto(PrintDevice &dev, const DaneFormularza &d)
{
    // The front uses orientation 2 and the back, further down, orientation 1: the parts follow
    // each other along x here and along y there.
    UstawOrientacje(dev, 2);
    UstawMarginesy(200, 200);
    UstawCzcionke(dev, 8, false, false, false);
    // The parts stand 3402 twips (60 mm) apart, the width DrukOdcinekPrzekazu draws; changing one
    // means changing the other.
    const struct {
        double x;
        QString tytul;
    } czesci[] = {{0, u"Odcinek dla Poczty(Banku)"_s},
                  {3402, u"Odcinek dla Poczty"_s},
                  {6804, u"Odcinek dla posiadacza rachunku"_s},
                  {10206, u"Potwierdzenie dla wpłacającego"_s}};
    for (const auto &c : czesci)
        DrukOdcinekPrzekazu(dev, d, c.x, 0, c.tytul);
    // front and back: on the printer two documents, the front ending with its last drawing
    if (naDrukarce()) {
        // The front is closed as a document of its own before the message asks for the sheet to be
        // turned.
        dev.endDoc();
        UstawMarginesy(0, 0);
    } else {
        NowaStrona(dev);
    }
    UstawCzcionke(dev, 8, false, false, false);
    // Shown in either mode, after the front is finished and before anything of the back is drawn.
    platform::ui::MsgBox(u"Przełóż kartkę na drugą stronę i naciśnij dowolny klawisz"_s, platform::ui::vbExclamation);
    UstawOrientacje(dev, 1);
    // Gives v = 0, 61, 122 and 183, as 244 is past the limit: four blocks, one for each part of
    // the front, with tops at 50, 111, 172 and 233 mm.
    for (int v = 0; v <= 240; v += 61) {
        const double y = (v + 50) * TwipsNaMm;
        QList<TekstPoczty> blok = {{u"Rodzaj zobowiązania:"_s, 6237, y, 8, true},
                                   {d.TytulPrzelewu.left(20), 6237, y, 8, false, 1},
                                   {d.TytulPrzelewu.mid(20, 20), 6237, y, 8, false, 2},
                                   {d.TytulPrzelewu.mid(40), 6237, y, 8, false, 3}};
        // the line height of the regular font counts for every line, as on the front
        UstawCzcionke(dev, 8, false, false, false);
        const double L8 = double(WysokoscWiersza(dev));
        for (const TekstPoczty &t : blok) {
            // The size of the entries is not read in this loop; 8 is set here, so a change of size
            // has to be made here and in the measurement of L8.
            UstawCzcionke(dev, 8, t.gruba, false, false);
            DrukTekst(dev, t.tekst, t.x, t.y + t.linie * L8);
        }
    }
    KoniecWydruku(dev);
}

// ---- the old bank pay-in slip ------------------------------------------------------------

void DrukDowodWplaty(PrintDevice &dev, const DaneFormularza &d, double x, double y, const QString &numer)
{
    linie(dev, x, y,
          {{0, 0, 150, 0},
           {0, 10, 150, 10},
           {0, 20, 150, 20},
           {0, 50, 150, 50},
           {0, 65, 150, 65},
           {0, 90, 100, 90},
           {100, 35, 150, 35},
           {0, -10, 160, -10, true},
           {0, 100, 160, 100, true},
           {0, 0, 0, 90},
           {150, 0, 150, 65},
           {100, 20, 100, 50},
           {100, 65, 100, 90},
           {130, 50, 130, 65},
           {10, 0, 10, 10},
           {80, 0, 80, 10},
           {160, -10, 160, 100, true}});
    UstawCzcionke(dev, 18, true, false, false);
    DrukTekst(dev, numer, x + 60, y + 100);
    UstawCzcionke(dev, 14, true, false, false);
    const QString naglowek = u"BANKOWY DOWÓD WPŁATY"_s;
    // Centred over 3969 twips (70 mm) from 567 (10 mm), which is the space between the vertical
    // lines at 10 and 80 mm.
    DrukTekst(dev, naglowek, x + 567 + double(XDoSrodka(dev, naglowek, 3969)), y + 150);
    teksty(dev, x, y,
           {{u"Słownie: "_s, 100, 680.4, 6, true},
            {u"Nazwa i adres odbiorcy wpłaty:"_s, 100, 1247.4, 6, true},
            {u"Na dobro rachunku nr:"_s, 5783.4, 1247.4, 6, true},
            {u"w (Banku): "_s, 5783.4, 2097.9, 6, true},
            {u"Tytuł wpłaty:"_s, 100, 2948.4, 6, true},
            {u"Nazwa i adres wpłacającego:"_s, 100, 3798.9, 6, true},
            {u"Sym. planu"_s, 7541.1, 2948.4, 6, true},
            {u" kasowego"_s, 7541.1, 2948.4, 6, true, 1},
            {d.NazwaKlienta, 200, 1587.6, 8},
            {d.NazwaKlienta1, 200, 1814.4, 8},
            {d.UlicaKlienta, 200, 2041.2, 8},
            {d.MiastoKlienta, 200, 2268, 8}});
    // the bank name from the 40 mm line down, wrapped to 46 mm
    DrukTekst(dev, QString(), x, y + 2268 - double(WysokoscWiersza(dev)));
    // This call takes no y: it goes on from where the empty text before it left the print
    // position, one line height above 2268. That height is measured in the 8-point regular font
    // left by the last entry of the list above, so a different last entry there would move the
    // bank's name.
    basPrzelewy::DrukTekstZawijany(dev, d.BankKlienta, 2608, x + 5783.4);
    // The account is broken by character count, the first 9 on one line and the rest below after a
    // dash.
    teksty(dev, x, y,
           {{d.KontoKlienta.left(9), 5783.4, 1417.5, 8},
            {u"-"_s + d.KontoKlienta.mid(9), 5783.4, 1644.3, 8},
            {d.NazwaFirmy, 200, 3969, 8},
            {d.NazwaFirmy1, 200, 4195.8, 8},
            {d.AdresFirmy, 200, 4422.6, 8},
            {d.MiastoFirmy, 200, 4649.4, 8},
            {u"Kwota:"_s, 5103, 283.5, 6, true}});
    UstawCzcionke(dev, 12, true, false, false);
    const QString kwota = kwotaTekstem(d.KwotaPrzelewu);
    // The amount ends at 5953.5 + 2268 = 8221.5 twips, 145 mm, which is 5 mm inside the frame.
    DrukTekst(dev, kwota, x + 5953.5 + double(XDoPrawej(dev, kwota, 2268)), y + 170.1);
    UstawCzcionke(dev, 8, false, false, false);
    // Level with the label "Słownie: " and to the right of it; 680.4 + 7654 twips ends at about
    // 147 mm, inside the 150 mm frame.
    double wiersz = y + 680.4;
    basSlownie::DrukSlownie(dev, d.KwotaPrzelewu, x + 680.4, wiersz, 7654);
    DrukTekst(dev, d.TytulPrzelewu, x + 200, y + 3118.5);
    UstawCzcionke(dev, 6, false, false, true);
    const QString stempel = u"Stempel banku"_s;
    // Centred over the 50 mm to the right of the line at 100 mm, below the frame's lower right
    // corner at 65 mm, where the slip has no box.
    DrukTekst(dev, stempel, x + 5670 + double(XDoSrodka(dev, stempel, 2835)), y + 4932.9);
}

} // namespace przelewy::basWydruki
