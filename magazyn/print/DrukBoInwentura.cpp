/*
 * Prints two landscape lists from snapshots of a window's grid that travel with the print request:
 * the opening balance, by warehouse, and the stocktaking. Only the seller's data come from the
 * database; the rows are printed from the text of the grid cells. Both printouts share the helpers
 * for the page heading, column captions and page number, and place a row by k, its count on the
 * current page, times the line height. Since the helpers change the font, each row sets its own
 * again before drawing.
 */
#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/print/basDrukInne.h"
#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/print/PrintTypes.h"
#include "platform/text/PolishFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukInne {

namespace {

// One caption of up to two lines. An empty string leaves its line out, but neither pointer may be
// null, as the first character is read.
struct HeadColumn {
    double x;
    const char16_t *first;
    const char16_t *second;
};

struct CellColumn {
    int column; // of the window's grid
    double x;
    int alignment;
};

// Seller block, place and date and the title of a page of the landscape lists.
void listHeading(PrintDevice &dev, const DaneFirmy &firma, QDate dzis, double originX, const QString &title)
{
    // Comes first because the seller block and the date are written in this font. The title then
    // switches to 14 bold, so callers must set their own font afterwards.
    UstawCzcionke(dev, 8, false, false, false);
    UstawMarginesy(originX, 500);
    double top = 0;
    const QString town = DrukujFirme(dev, firma, false, 100, top);
    DrukTekst(dev, town + u", "_s + platform::text::formatDate(dzis), double(SzerokoscStrony(dev)) - 3000, 0, DoPrawej);
    UstawCzcionke(dev, 14, true);
    DrukTekst(dev, title, 5386.5, 200);
}

void columnHeading(PrintDevice &dev, const QList<HeadColumn> &heads)
{
    UstawCzcionke(dev, 8, true);
    const double h = double(WysokoscWiersza(dev));
    for (const HeadColumn &c : heads) {
        if (c.first[0])
            DrukTekst(dev, QString::fromUtf16(c.first), c.x, 850.5);
        if (c.second[0])
            DrukTekst(dev, QString::fromUtf16(c.second), c.x, 850.5 + h);
    }
}

void pageNumber(PrintDevice &dev, int page)
{
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"strona nr: %1"_s.arg(page), double(SzerokoscStrony(dev)) - 2500, 500, DoPrawej);
}

QString cellText(const GridSnapshot &grid, qsizetype row, int column)
{
    return grid.cell(row, column);
}

// Text that can't be read as an amount, an empty cell included, counts as zero and doesn't stop
// the printout.
Currency amountOf(const QString &shown)
{
    return platform::text::parseAmount(shown).value_or(Currency());
}

} // namespace

void DrukujBilansOtwarcia(const common::PrintRequest &request, PrintDevice &dev)
{
    const auto *bo = request.data<BilansOtwarciaSnapshot>();
    if (!bo)
        throw platform::print::PrintError(u"Brak danych bilansu otwarcia do wydruku."_s);
    // Also true when the snapshot has no warehouses at all, so an empty balance is caught here
    // before the first page is set up.
    if (std::all_of(bo->magazyny.begin(), bo->magazyny.end(),
                    [](const BilansOtwarciaSnapshot::Magazyn &m) { return m.lista.cells.isEmpty(); }))
        nothingToPrint(u"bilans otwarcia nie ma pozycji"_s);
    const DaneFirmy firma = loadFirma(companyDb());
    static const QList<HeadColumn> heads = {
        {100, u"Lp.", u""},        {453.6, u"Nazwa", u""},       {3402, u"Indeks", u""},
        {5386.5, u"Jm", u""},      {6237, u"Ilość", u""},        {7087.5, u"Cena", u"netto"},
        {7938, u"VAT", u""},       {8788.5, u"Cena", u"brutto"}, {9922.5, u"Wartość", u"netto"},
        {11056.5, u"Wartość", u"VAT"}, {12190.5, u"Wartość", u"brutto"},
    };
    // Grid columns 5 and 4 are swapped on purpose of the layout: 5 ends under the Jm caption and 4
    // under Ilość. Entries are matched to captions by x alone, so moving a caption means moving
    // its cells too.
    static const QList<CellColumn> cells = {
        {2, 453.6, BezWyrownania}, {3, 3402, BezWyrownania}, {5, 5783.4, DoPrawej}, {4, 6520.5, DoPrawej},
        {6, 7654.5, DoPrawej},     {7, 8221.5, DoPrawej},     {8, 9412.2, DoPrawej}, {9, 10773, DoPrawej},
        {10, 11907, DoPrawej},     {11, 13041, DoPrawej},
    };

    UstawOrientacje(dev, 2);
    int page = 1;
    bool first = true;
    // Each warehouse the balance records starts a page of its own under its name, with its own
    // totals; one without goods says so.
    for (const BilansOtwarciaSnapshot::Magazyn &m : bo->magazyny) {
        // Used for the first and the continued pages of a warehouse, so each of them names the
        // warehouse the rows belong to. It leaves the font at 8 bold.
        const auto heading = [&](double originX, const QString &title) {
            listHeading(dev, firma, bo->dzis, originX, title);
            UstawCzcionke(dev, 8, true);
            DrukTekst(dev, u"Magazyn: "_s + m.nazwa, 5386.5, 580);
        };
        // The page break comes before a warehouse, not after it, so no blank page follows the last
        // one. Page numbers run on across warehouses.
        if (!first) {
            ++page;
            NowaStrona(dev);
        }
        heading(first ? 283.5 : 250, u"Bilans otwarcia"_s);
        first = false;
        const qsizetype n = m.lista.cells.size();
        UstawCzcionke(dev, 8, false);
        // Measured after the font is set to 8 plain, the font of the rows; the page break test and
        // all row positions below rest on it.
        const double h = double(WysokoscWiersza(dev));
        // A page holds at most 50 rows, fewer where the printer's page is shorter; the last row
        // goes on with the totals' two lines below it, to a new page when they would leave this one.
        const double height = WysokoscStrony(dev);
        Currency netto;
        Currency brutto;
        int k = 0;
        pageNumber(dev, page);
        columnHeading(dev, heads);
        if (n == 0) {
            UstawCzcionke(dev, 8, false);
            DrukTekst(dev, u"Brak towarów w magazynie."_s, 453.6, 1134 + h);
            // Skips the totals. The next warehouse still opens its own page, because first is
            // already false.
            continue;
        }
        for (qsizetype row = 0; row < n; ++row) {
            const bool last = row + 1 == n;
            // Here k is the number of rows already on the page, so the new row would end at 1134 +
            // (k + 2) * h. The last row must also leave room for the totals, whose lower line ends
            // at 1701 + (k + 2) * h. With h = 180 and a height of 10800, a last row at k = 49
            // would need 10881 and moves to a new page, though 50 rows would otherwise fit. The
            // test k > 0 keeps a very short page from being left without a row.
            if (k == 50 || (k > 0 && (1134 + (k + 2) * h > height || (last && 1701 + (k + 2) * h > height)))) {
                ++page;
                NowaStrona(dev);
                k = 0;
                heading(250, u"Bilans otwarcia - cd."_s);
                pageNumber(dev, page);
                columnHeading(dev, heads);
            }
            ++k;
            UstawCzcionke(dev, 8, false);
            const double y = 1134 + k * h;
            // The ordinal number counts through the whole warehouse and doesn't start again with
            // the page, unlike k.
            DrukTekst(dev, QString::number(row + 1), 0, y);
            for (const CellColumn &c : cells) {
                QString shown = cellText(m.lista, row, c.column);
                if (c.column == 10) // held as a plain number by the wizard
                    shown = platform::text::formatMoneyZl(amountOf(shown));
                DrukTekst(dev, shown, c.x, y, c.alignment);
            }
            // Net and gross totals are added up from the printed cells in grid columns 9 and 11,
            // so they agree with what the reader sees on the rows.
            netto += amountOf(cellText(m.lista, row, 9));
            brutto += amountOf(cellText(m.lista, row, 11));
        }
        UstawCzcionke(dev, 8, true);
        // Placed relative to k, the rows on this last page, so the totals follow directly below
        // the last row.
        DrukTekst(dev, u"Razem netto:   "_s + platform::text::formatMoneyZl(netto), 13041, 1417.5 + k * h, DoPrawej);
        DrukTekst(dev, u"Razem brutto:   "_s + platform::text::formatMoneyZl(brutto), 13041, 1701 + k * h,
                  DoPrawej);
    }
    UstawCzcionke(dev, 8, false);
    KoniecWydruku(dev);
}

void DrukujInwenture(const common::PrintRequest &request, PrintDevice &dev)
{
    const auto *inw = request.data<InwenturaSnapshot>();
    if (!inw)
        throw platform::print::PrintError(u"Brak danych inwentury do wydruku."_s);
    if (inw->lista.cells.isEmpty())
        nothingToPrint(u"inwentura nie ma pozycji"_s);
    // The parameter picks the variant: a leading number that rounds to 2 prints the counted
    // quantities and values, anything else leaves dots in their place.
    const bool counted = std::lround(leadingNumber(request.ParametrWydruku)) == 2;
    const DaneFirmy firma = loadFirma(companyDb());
    static const QList<HeadColumn> heads = {
        {100, u"Lp.", u""},          {453.6, u"Nazwa", u""},
        {3402, u"Indeks", u""},      {5386.5, u"Jm", u""},
        {5953.5, u"Cena", u"netto"}, {6690.6, u"VAT", u""},
        {7087.5, u"Cena", u"brutto"}, {7938, u"   Stany faktyczne", u"ilość"},
        {8788.5, u"", u"wartość"},   {9639, u"   Stany księgowe", u"ilość"},
        {10489.5, u"", u"wartość"},  {11340, u"     Niedobory", u"ilość"},
        {12190.5, u"", u"wartość"},  {13041, u"     Nadwyżki", u"ilość"},
        {13891.5, u"", u"wartość"},
    };
    static const QList<CellColumn> before = {
        {2, 453.6, BezWyrownania}, {3, 3402, BezWyrownania}, {4, 5556.6, DoPrawej},
        {5, 6633.9, DoPrawej},     {6, 6747.3, BezWyrownania}, {7, 7767.9, DoPrawej},
    };
    // Cells are split into three groups so that only this middle one, the counted quantity and
    // value, depends on the variant.
    static const QList<CellColumn> countedCells = {{9, 8561.7, DoPrawej}, {11, 9582.3, DoPrawej}};
    static const QList<CellColumn> after = {
        {8, 10262.7, DoPrawej}, {10, 11283.3, DoPrawej}, {12, 11907, DoPrawej},
        {13, 12870.9, DoPrawej}, {14, 13437.9, DoPrawej}, {15, 14401.8, DoPrawej},
    };

    UstawOrientacje(dev, 2);
    listHeading(dev, firma, inw->dzis, 283.5, u"Inwentura"_s);
    const qsizetype n = inw->lista.cells.size();
    int page = 1;
    int k = 0;
    for (qsizetype row = 0; row < n; ++row) {
        // Captions are drawn with the first row of each page, so the page break below needs only
        // the heading and k = 0.
        if (k == 0)
            columnHeading(dev, heads);
        ++k;
        UstawCzcionke(dev, 8, false);
        const double y = 1134 + k * double(WysokoscWiersza(dev));
        DrukTekst(dev, QString::number(row + 1), 0, y);
        for (const CellColumn &c : before)
            DrukTekst(dev, cellText(inw->lista, row, c.column), c.x, y, c.alignment);
        if (counted) {
            for (const CellColumn &c : countedCells)
                DrukTekst(dev, cellText(inw->lista, row, c.column), c.x, y, c.alignment);
        } else {
            DrukTekst(dev, u"....."_s, 7938, y);
        }
        for (const CellColumn &c : after)
            DrukTekst(dev, cellText(inw->lista, row, c.column), c.x, y, c.alignment);
        // Pages here hold a fixed 45 rows. The test row + 1 < n avoids an empty page after a full
        // last one: 90 rows take two pages, 91 take three. The number is written before
        // NowaStrona, while the finished page is still the current one.
        if (k == 45 && row + 1 < n) {
            pageNumber(dev, page);
            UstawCzcionke(dev, 8, false);
            ++page;
            NowaStrona(dev);
            k = 0;
            listHeading(dev, firma, inw->dzis, 250, u"Inwentura -cd."_s);
        }
    }
    // The loop numbers only the pages it leaves, so the last page gets its number here.
    pageNumber(dev, page);
    UstawCzcionke(dev, 8, false);
    // Uses the line height of the plain font, as the rows did, so it must be worked out before the
    // switch to bold.
    const double y = 1417.5 + k * double(WysokoscWiersza(dev));
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Razem"_s, 7087.5, y);
    // The sums are ready texts from the snapshot; nothing is added up here. The counted value is
    // left out when the rows show dots.
    if (counted)
        DrukTekst(dev, inw->lblstan_f, 9639, y, DoPrawej);
    DrukTekst(dev, inw->lblstan_k, 11283.3, y, DoPrawej);
    DrukTekst(dev, inw->lblniedobory, 12870.9, y, DoPrawej);
    DrukTekst(dev, inw->lblnadwyzki, 14401.8, y, DoPrawej);
    UstawCzcionke(dev, 8, false);
    KoniecWydruku(dev);
}

} // namespace magazyn::basDrukInne
