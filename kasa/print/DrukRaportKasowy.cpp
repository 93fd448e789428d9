/*
 * Draws a stored cash report page by page at fixed coordinates: heading and column band, then
 * numbered rows, then one summary box after the last row. DrukRaportKasowy reads the whole record
 * first, works out how many rows fit and how many pages that makes, and opens each further page
 * through stronaCd. The helpers share the device's current font, so the order of calls matters:
 * pasekKolumn leaves the regular 8-point face that the rows are drawn in. Row and summary
 * positions both derive from GoraListy, which lies just below the band.
 */
#include "kasa/print/BasWydruki.h"

#include "kasa/core/Globals.h"
#include "kasa/print/DaneWydrukow.h"
#include "kasa/print/basPrint.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/procedures/basForm.h"
#include "platform/print/PrintDevice.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace kasa::BasWydruki {

namespace {

// An upper limit only; wierszyNaStronie lowers it for a shorter sheet.
constexpr int WierszyNaStronie = 55;
constexpr double GoraListy = 2830;
constexpr double Skok = 185;
constexpr double Szerokosc = 10773; // 190 mm
constexpr double WysokoscPodsumowania = 1814;
constexpr double OdstepPodsumowania = 57; // 1 mm between the last slip's line and the summary's rule

// Runs for the first page and again after each NowaStrona, so that every page has the same
// margins, orientation and base font.
void stronaRaportu(PrintDevice &dev)
{
    UstawMarginesy(400, 200);
    UstawOrientacje(dev, 1);
    UstawCzcionke(dev, 8, false, false, false);
}

void pasekKolumn(PrintDevice &dev)
{
    DrukLinia(dev, 0, 2270, Szerokosc, 2270);
    DrukLinia(dev, 0, 2780, Szerokosc, 2780);
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Poz."_s, 50, 2440);
    DrukTekst(dev, u"Data"_s, 794, 2440);
    DrukTekst(dev, u"Nr dowodu"_s, 2098, 2440);
    DrukTekst(dev, u"Treść"_s, 6237, 2440);
    DrukTekst(dev, u"Przychód [zł]"_s, 8560, 2440);
    DrukTekst(dev, u"Rozchód [zł]"_s, 9750, 2440);
    UstawCzcionke(dev, 8, false);
}

void numerStrony(PrintDevice &dev, int strona)
{
    UstawCzcionke(dev, 8, false, false, false);
    DrukTekst(dev, u"Strona: "_s + QString::number(strona), double(SzerokoscStrony(dev)), 500, DoPrawej);
}

// NaglowekFirmy may move y down by a line, but the title and everything under it stand at fixed
// heights, so a longer company name does not shift the page.
void naglowekRaportu(PrintDevice &dev, const RaportKasowy &r, const std::optional<Firma::Dane> &firma)
{
    double y = 0;
    if (firma)
        basPrint::NaglowekFirmy(dev, *firma, 0, y);
    UstawCzcionke(dev, 14, true);
    DrukTekst(dev, u"Raport kasowy nr: "_s + r.numer + u'/' + r.numerR, double(SzerokoscStrony(dev)) / 2, 1000,
              DoSrodka);
    UstawCzcionke(dev, 10, false);
    DrukTekst(dev,
              u"za okres od dnia: "_s + common::basForm::DataTekst(r.odDnia) + u" do dnia: "_s
                  + common::basForm::DataTekst(r.doDnia),
              3118, 1300);
    DrukTekst(dev, u"Duve:"_s, 0, 1800);
    UstawCzcionke(dev, 10, true);
    DrukTekst(dev, r.nazwaKasy, 680, 1800);
    numerStrony(dev, 1);
    UstawCzcionke(dev, 8, false);
}

// A page after a full one: its title, number and column band.
void stronaCd(PrintDevice &dev, int strona)
{
    NowaStrona(dev);
    stronaRaportu(dev);
    UstawCzcionke(dev, 14, true);
    DrukTekst(dev, u"Raport kasowy cd."_s, double(SzerokoscStrony(dev)) / 2, 1000, DoSrodka);
    numerStrony(dev, strona);
    pasekKolumn(dev);
}

// Sets no font of its own and measures texts in the current one, so the caller must have the
// 8-point face set. n is the row's number in the whole report, counted from 1, not its place on
// the page.
void pozycja(PrintDevice &dev, const PozycjaRaportu &p, qint64 n, double y)
{
    DrukTekst(dev, QString::number(n) + u'.', 350, y, DoPrawej);
    DrukTekst(dev, common::basForm::DataTekst(p.data), 510, y);
    // each text ends before the next column: the content before the amounts' column at 8505
    DrukTekst(dev, TekstDoSzerokosci(dev, p.rodzaj + u' ' + p.numer + u'/' + p.numerR, 3799 - 1644 - 57), 1644, y);
    DrukTekst(dev, TekstDoSzerokosci(dev, p.tresc, 8505 - 3799 - 57), 3799, y);
    // The kind picks the column: "KP" ends at 9582 under receipts, anything else at 10716 under
    // payments. Without an amount both columns stay blank.
    if (p.wartosc)
        DrukTekst(dev, FormatKwoty(*p.wartosc), p.rodzaj == u"KP"_s ? 9582 : 10716, y, DoPrawej);
}

// y is the height taken by the rows above, measured from GoraListy. After 10 rows it is 1850, so
// the box runs from 4737 to 6551.
void PodsumowanieRaportu(PrintDevice &dev, double y, const RaportKasowy &r)
{
    const double T = GoraListy + OdstepPodsumowania + y;
    DrukLinia(dev, 0, T, Szerokosc, T);
    DrukLinia(dev, 0, T + WysokoscPodsumowania, Szerokosc, T + WysokoscPodsumowania);
    DrukLinia(dev, 6250, T + 454, Szerokosc, T + 454);
    DrukLinia(dev, 6250, T + 1361, Szerokosc, T + 1361);
    DrukLinia(dev, 0, T + 907, 6250, T + 907);
    DrukLinia(dev, 0, T + 1361, 1150, T + 1361);
    for (double x : {0.0, 1150.0, 6250.0, 8505.0, 9639.0, Szerokosc})
        DrukLinia(dev, x, T, x, T + WysokoscPodsumowania);
    DrukLinia(dev, 3686, T, 3686, T + 907);
    DrukLinia(dev, 567, T + 907, 567, T + WysokoscPodsumowania);
    DrukLinia(dev, 6800, T + 454, 6800, T + 1361);

    UstawCzcionke(dev, 6, false);
    DrukTekst(dev, u"Ilość"_s, 567, T + 200, DoSrodka);
    DrukTekst(dev, u"załączników"_s, 567, T + 400 + double(WysokoscWiersza(dev)), DoSrodka);
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, u"KP"_s, 170, T + 1021);
    DrukTekst(dev, u"KW"_s, 170, T + 1474);
    DrukTekst(dev, QString::number(r.iloscKP), 850, T + 1021, DoSrodka);
    DrukTekst(dev, QString::number(r.iloscKW), 850, T + 1474, DoSrodka);
    UstawCzcionke(dev, 6, false);
    DrukTekst(dev, u"Podpis sporządzającego"_s, 2438, T + 113, DoSrodka);
    DrukTekst(dev, u"Podpis sprawdzającego"_s, 4990, T + 113, DoSrodka);
    DrukTekst(dev, u"data"_s + QString(28, u' ') + u"podpis"_s, 2552, T + 1644);
    DrukTekst(dev, u"Oryginał raportu wraz z wymienioną ilością KP i KW otrzymałem"_s, 1304, T + 1021);
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Obroty"_s, 7650, T + 170, DoSrodka);
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, u"Stan"_s, 6520, T + 623, DoSrodka);
    DrukTekst(dev, u"poprzedni"_s, 7500, T + 623, DoSrodka);
    DrukTekst(dev, u"kasy"_s, 6520, T + 1080, DoSrodka);
    DrukTekst(dev, u"obecny"_s, 7500, T + 1080, DoSrodka);
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"SUMA"_s, 7650, T + 1530, DoSrodka);
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, FormatKwoty(r.obrotyP), 9580, T + 170, DoPrawej);
    DrukTekst(dev, FormatKwoty(r.obrotyR), 10700, T + 170, DoPrawej);
    DrukTekst(dev, FormatKwoty(r.stanP), 9580, T + 623, DoPrawej);
    DrukTekst(dev, FormatKwoty(r.stanO), 10700, T + 1080, DoPrawej);
    // Receipts plus the previous balance stand beside payments plus the present balance. The two
    // sums agree when the stored figures balance: 500 + 100 and 400 + 200 both give 600. Nothing
    // here compares them.
    DrukTekst(dev, FormatKwoty(r.obrotyP + r.stanP), 9580, T + 1530, DoPrawej);
    DrukTekst(dev, FormatKwoty(r.obrotyR + r.stanO), 10700, T + 1530, DoPrawej);
}

// Rows a page: 55, or as many as reach no lower than the usable height (at least one).
int wierszyNaStronie(PrintDevice &dev)
{
    // Rounds down so that no row is cut: a usable height of 12000 leaves 9170 below GoraListy,
    // which is 49 rows of 185. The lower limit of one keeps the page count from being worked out
    // with zero or negative rows a page.
    const double miesci = std::floor((WysokoscStrony(dev) - GoraListy) / Skok);
    return int(std::clamp(miesci, 1.0, double(WierszyNaStronie)));
}

} // namespace

void DrukRaportKasowy(const common::PrintRequest &request, PrintDevice &dev)
{
    if (common::printState().ZapisPol == -1)
        return;
    stronaRaportu(dev);
    if (!g().BazaDanych)
        throw common::NothingToPrint(u"Nie ma otwartej firmy."_s);
    platform::db::Database &db = *g().BazaDanych;
    const qint32 id = qint32(std::lround(leadingNumber(request.ParametrWydruku)));
    const RaportKasowy r = CzytajRaport(db, id);
    naglowekRaportu(dev, r, Firma::CzytajDane(db));
    pasekKolumn(dev);

    const qint64 ile = r.pozycje.size();
    // Without lines the printout ends after the heading and the column band, and no summary is
    // drawn.
    if (ile == 0) {
        KoniecWydruku(dev);
        return;
    }
    const int naStronie = wierszyNaStronie(dev);
    int stron = 0, naOstatniej = 0;
    // 60 rows at 55 a page give 2 pages with 5 rows on the last; 110 rows give 2 pages with 55 on
    // the last, not 0.
    LiczbaStron(ile, naStronie, stron, naOstatniej);
    // Runs on across pages and is advanced together with w, so n - 1 is the row's index in the
    // list.
    qint64 n = 1;
    for (int strona = 1; strona <= stron; ++strona) {
        const int wierszy = strona == stron ? naOstatniej : naStronie;
        for (int w = 0; w < wierszy; ++w, ++n)
            pozycja(dev, r.pozycje.at(n - 1), n, GoraListy + Skok * w);
        // The next page is opened only when rows remain for it; the summary below is reached on
        // the last page alone.
        if (strona < stron) {
            stronaCd(dev, strona + 1);
            continue;
        }
        double y = Skok * wierszy;
        // After 55 rows the summary's bottom rule lies at 2830 + 57 + 10175 + 1814 = 14876, so a
        // lower usable height moves it to a new page.
        if (GoraListy + OdstepPodsumowania + y + WysokoscPodsumowania > WysokoscStrony(dev)) {
            // the summary goes whole under the column band of a page of its own
            stronaCd(dev, strona + 1);
            // The new page holds no rows, so the summary starts where the first row would.
            y = 0;
        }
        PodsumowanieRaportu(dev, y, r);
    }
    KoniecWydruku(dev);
}

} // namespace kasa::BasWydruki
