/*
 * Prints a batch of transfers as two side-by-side copies of one list, marked A and D, and
 * registers the module's printouts under the names by which they are requested. DrukZbiorowka
 * takes the batch out of the request, reads the company from the open database, sets the margins
 * and then draws both copies through DrukZestawienie. Below the amounts the layout follows the
 * device's current Y, so the order of the printing calls decides where the later texts land.
 */
#include "przelewy/print/WykonajWydruk.h"

#include "przelewy/print/DaneFormularza.h"
#include "przelewy/transfers/Wydruki.h"
#include "przelewy/transfers/basWydruki.h"

#include "common/print/DrukRaport.h"
#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "platform/print/PrintTypes.h"
#include "platform/text/PolishFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace przelewy::basWydruki {

namespace {

// One copy of the batch list, its top-left corner at (x, 0).
void DrukZestawienie(PrintDevice &dev, const DaneFormularza &d, const Zbiorowka &z, double x, const QString &znak)
{
    // the cut lines stop at the printable area's right edge, so that the right copy keeps its
    // right border on paper
    const double krawedz = double(wholeTwips(dev.scaleWidth() - common::printState().PoczatekX)) - 15;
    // The left copy asks for 10773 and 5386, the right one for 16443 and 11056; a value is pulled
    // back only when it lies beyond the edge.
    const double koniec = std::min(x + 10773, krawedz);
    const double prawa = std::min(x + 5386, krawedz);
    RysujLinie(dev, x, 0, koniec, 0, true, 1);
    DrukLinia(dev, x, 284, x + 5103, 284, std::nullopt, 0);
    DrukLinia(dev, x, 851, x + 5103, 851);
    DrukLinia(dev, x, 284, x, 851);
    DrukLinia(dev, x + 5103, 284, x + 5103, 851);
    DrukLinia(dev, x + 567, 284, x + 567, 851);

    UstawCzcionke(dev, 18, true);
    DrukTekst(dev, znak, x + 200, 384);
    UstawCzcionke(dev, 10, true);
    const QString tytul = u"ZBIORCZE ZESTAWIENIE PRZELEWÓW"_s;
    DrukTekst(dev, tytul, x + 567 + double(XDoSrodka(dev, tytul, 4536)), 454);
    UstawCzcionke(dev, 6, true);
    DrukTekst(dev, u"W CIĘŻAR RACHUNKU FIRMY:"_s, x + 100, 908);
    DrukTekst(dev, u"w (Banku): "_s, x + 100, 1985);
    DrukTekst(dev, u"Nr r-ku: "_s, x + 100, 2439);
    DrukTekst(dev, u"Zestawienie kwot: "_s, x + 100, 2892);

    UstawCzcionke(dev, 8, false);
    // Measured after the 8-point font is set, since the row height depends on it. A second name
    // line takes one row, and e pushes the address and the town down by the same h.
    const double h = double(WysokoscWiersza(dev));
    const double e = d.NazwaFirmy1.isEmpty() ? 0 : h;
    DrukTekst(dev, d.NazwaFirmy, x + 100, 1134.5);
    if (!d.NazwaFirmy1.isEmpty())
        DrukTekst(dev, d.NazwaFirmy1, x + 100, 1134.5 + h);
    DrukTekst(dev, u"ul. "_s + d.AdresFirmy, x + 100, 1134.5 + h + e);
    DrukTekst(dev, d.MiastoFirmy, x + 100, 1134.5 + 2 * h + e);
    DrukTekst(dev, z.bank, x + 100, 2155);
    DrukTekst(dev, z.konto, x + 100, 2609);
    DrukTekst(dev, u"Data: "_s + platform::text::formatDate(z.dzien), x + 3856, 908);
    const QStringList pozycje = z.PozycjeZbiorowki();
    // A list of five entries gives n = 2: indexes 2 and 3 are amounts and index 4 is the total.
    // The same n is printed below as the number of transfers.
    const qsizetype n = pozycje.size() - 3; // the bank, the account and the total around them
    for (qsizetype i = 0; i < n; ++i)
        DrukTekst(dev, pozycje.at(2 + i), x + 3969, 3005 + double(i) * h, DoPrawej);

    UstawCzcionke(dev, 8, true);
    double y = double(BiezacyY(dev)) + 70;
    DrukLinia(dev, x + 1814, y, x + 4026, y);
    DrukTekst(dev, u"Razem:  "_s + pozycje.last(), x + 3969, double(BiezacyY(dev)) + 100, DoPrawej);
    DrukTekst(dev, u"Ilość przelewów: "_s + QString::number(n), x + 100, double(BiezacyY(dev)) + 150);
    UstawCzcionke(dev, 6, false, false, true);
    const QString kropki(32, u'.');
    DrukTekst(dev, kropki, x + double(XDoSrodka(dev, kropki, 5103)), double(BiezacyY(dev)) + 1984.5);
    const QString podpis = u"(pieczęć zleceniodawcy i podpis)"_s;
    DrukTekst(dev, podpis, x + double(XDoSrodka(dev, podpis, 5103)));
    // The height of the copy is known only after the last text is out, so the right border and the
    // lower cut line are drawn last.
    y = double(wholeTwips(double(BiezacyY(dev)) + 283.5));
    RysujLinie(dev, prawa, 0, prawa, y, true, 1);
    RysujLinie(dev, x, y, koniec, y, true, 1);
}

} // namespace

void DrukZbiorowka(const common::PrintRequest &request, PrintDevice &dev)
{
    const auto *z = request.data<Zbiorowka>();
    if (!z)
        throw platform::print::PrintError(u"Brak danych zestawienia do wydruku."_s);
    // Has to come before CzytajFirme, which is handed the dereferenced database pointer.
    if (!g().BazaDanych)
        throw platform::print::PrintError(u"Nie ma otwartej firmy."_s);
    const DaneFormularza d = CzytajFirme(*g().BazaDanych);
    UstawMarginesy(400, 400);
    UstawCzcionke(dev, 8);
    DrukZestawienie(dev, d, *z, 0, u"A"_s);
    // A copy is 5386 wide, so starting at 5670 leaves 284 twips between the two.
    DrukZestawienie(dev, d, *z, 5670, u"D"_s);
    KoniecWydruku(dev);
}

QString TytulZbiorowki(const common::PrintRequest &request)
{
    // Without a batch the title is empty, whereas DrukZbiorowka throws.
    const auto *z = request.data<Zbiorowka>();
    return z ? u"ZBIORCZE ZESTAWIENIE PRZELEWÓW "_s + platform::text::formatDate(z->dzien) : QString();
}

void ZarejestrujWydruki()
{
    common::registerPrintout(u"dprzelew"_s, DrukPrzelew);
    common::registerPrintout(u"dprzelewZus"_s, DrukPrzelewZus);
    common::registerDocumentTitle(u"dprzelew"_s, TytulPrzelewu);
    common::registerDocumentTitle(u"dprzelewZus"_s, TytulPrzelewu);
    common::registerPrintout(u"zbiorowka"_s, DrukZbiorowka);
    common::registerDocumentTitle(u"zbiorowka"_s, TytulZbiorowki);
    common::registerPrintout(u"raport"_s, common::basPrint::DrukRaport);
}

} // namespace przelewy::basWydruki
