/*
 * Prints a report from a snapshot that the request carries, using the database just for the
 * company data of the goods history. DrukujRaport picks the path by the leading number of the
 * print parameter: 2 goes to history, which lays out the grid itself, and other values go to the
 * shared report printer. history first works out the column positions and then fills pages row by
 * row, with historyHeading at the top of each.
 */
#include "magazyn/print/PrintSnapshots.h"
#include "magazyn/print/basDrukInne.h"
#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"
#include "common/print/DrukRaport.h"
#include "common/print/basPrint.h"

#include "platform/print/PrintTypes.h"
#include "platform/text/PolishFormat.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukInne {

namespace {

void historyHeading(const HistoriaSnapshot &h, const DaneFirmy &firma, PrintDevice &dev, const QString &title)
{
    UstawCzcionke(dev, 8, false, false, false);
    UstawMarginesy(250, 500);
    double top = 0;
    const QString town = DrukujFirme(dev, firma, false, 100, top);
    DrukTekst(dev, town + u", "_s + platform::text::formatDate(h.DataRobocza), double(SzerokoscStrony(dev)) - 2000, 0,
              DoPrawej);
    UstawCzcionke(dev, 12, true);
    DrukTekst(dev, title, 4000, 200);
    // Ends in 8 regular, so rows on continued pages need no font change of their own.
    UstawCzcionke(dev, 8, false, false, false);
}

void history(const HistoriaSnapshot &h, const DaneFirmy &firma, PrintDevice &dev)
{
    // Checked before the device is touched, as the layout below relies on at least seven columns.
    if (h.ColWidth.size() < 7)
        throw platform::print::PrintError(u"Siatka historii ma za mało kolumn."_s);
    UstawOrientacje(dev, 2);
    const QString title = u"Ruch towaru dla: "_s + h.Caption.mid(14);
    historyHeading(h, firma, dev, title);

    // The gap added after each column, rounded to a whole number: 15 per pixel and a line width of
    // 1 give 16.
    const double g = double(std::lround(double(h.twipsPerPixel) + double(h.GridLineWidth)));
    const double shift[] = {0, 300, 500, 1400, 1600, 2300, 2600};
    QList<double> x;
    double sum = 0;
    for (qsizetype c = 0; c < h.ColWidth.size(); ++c) {
        // The shift moves a column without entering the running sum. With widths of 1000 and a gap
        // of 16, column 2 starts at 2 * 1016 + 500 = 2532.
        x.append(sum + (c < 7 ? shift[c] : 0));
        sum += h.ColWidth.at(c) + g;
    }
    const double W = double(SzerokoscStrony(dev));
    int page = 1;
    qsizetype row = 0;
    const qsizetype rows = h.cells.size();
    while (true) {
        // A page takes up to 30 rows; i restarts on each page while row keeps its place in the
        // grid.
        for (int i = 0; i < 30 && row < rows; ++i, ++row) {
            if (row == 0)
                UstawCzcionke(dev, 8, true);
            else if (row == 1)
                UstawCzcionke(dev, 8, false);
            const double y = 1000 + i * double(WysokoscWiersza(dev));
            const QStringList &cells = h.cells.at(row);
            for (qsizetype c = 0; c < x.size(); ++c) {
                // Column 1 isn't printed, but its width stays in the positions.
                if (c == 1)
                    continue;
                // a text ends before the next column shown begins
                const qsizetype dalej = c == 0 ? 2 : c + 1;
                // A row may have fewer cells than the grid has columns; the absent ones print
                // empty. Column 0 may run up to column 2, so in the example above it has 2532 - 40
                // = 2492.
                QString t = c < cells.size() ? cells.at(c) : QString();
                if (dalej < x.size())
                    t = TekstDoSzerokosci(dev, t, x.at(dalej) - x.at(c) - 40);
                DrukTekst(dev, t, x.at(c), y);
            }
        }
        UstawCzcionke(dev, 8, true);
        DrukTekst(dev, u"strona nr: %1"_s.arg(page), W - 2000, 700, DoPrawej);
        UstawCzcionke(dev, 8, false);
        ++page;
        // Tested before the page break, so a grid that exactly fills a page adds no empty one.
        if (row >= rows)
            break;
        NowaStrona(dev);
        historyHeading(h, firma, dev, title + u" -cd."_s);
    }
    KoniecWydruku(dev);
}

} // namespace

void DrukujRaport(const common::PrintRequest &request, PrintDevice &dev)
{
    const auto v = std::lround(leadingNumber(request.ParametrWydruku));
    if (v == 2) {
        const auto *h = request.data<HistoriaSnapshot>();
        if (!h)
            throw platform::print::PrintError(u"Brak danych historii towaru do wydruku."_s);
        if (h->cells.size() <= 1) // the titles only
            nothingToPrint(u"towar nie ma ruchów w historii"_s);
        history(*h, loadFirma(companyDb()), dev);
        return;
    }
    const auto *r = request.data<RaportSnapshot>();
    if (!r)
        throw platform::print::PrintError(u"Brak danych raportu do wydruku."_s);
    // the general summary has its totals alone
    if (r->Lista.rows.isEmpty() && r->lvPodsumowania.rows.isEmpty())
        nothingToPrint(u"raport nie ma wierszy"_s);
    // Parameter 0 selects 1, parameter 1 selects 2, and other numbers pass 0. The orientation is
    // set before DrukRaportu draws.
    common::basPrint::OrientacjaRaportu(dev, *r, v == 0 ? 1 : v == 1 ? 2 : 0);
    common::basPrint::DrukRaportu(dev, *r, {SzerokoscStrony, QPointF(1000, -500)});
}

} // namespace magazyn::basDrukInne
