#include "common/print/DrukRaport.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/print/PrintTypes.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace common::basPrint {

namespace {

// Column edges: e(0) = 0, e(k) = e(k - 1) + width of column k + the gap, whole twips.
QList<double> krawedzie(const QList<ListColumn> &kolumny, double odstep)
{
    QList<double> e{0};
    for (const ListColumn &k : kolumny)
        e.append(double(wholeTwips(e.last() + k.Width + odstep)));
    return e;
}

// A cell by its column's alignment; `wciecie` keeps it off the column's edges.
void komorka(PrintDevice &dev, const QString &tekst, const QList<double> &e, qsizetype k, int wyrownanie, double y,
             double wciecie)
{
    if (k == 0)
        DrukTekst(dev, tekst, e.at(0), y);
    else if (wyrownanie == 1)
        DrukTekst(dev, tekst, e.at(k + 1) - wciecie, y, DoPrawej);
    else if (wyrownanie == 2)
        DrukTekst(dev, tekst, e.at(k) + (e.at(k + 1) - e.at(k)) / 2, y, DoSrodka);
    else
        DrukTekst(dev, tekst, e.at(k) + wciecie, y);
}

void wiersz(PrintDevice &dev, const ListViewSnapshot &lista, const QStringList &w, const QList<double> &e,
            double y, double wciecie)
{
    for (qsizetype k = 0; k < lista.columns.size(); ++k)
        komorka(dev, k < w.size() ? w.at(k) : QString(), e, k, lista.columns.at(k).Alignment, y, wciecie);
}

void naglowkiKolumn(PrintDevice &dev, const ListViewSnapshot &lista, const QList<double> &e, double szerokosc,
                    double &y)
{
    UstawCzcionke(dev, 10, true);
    for (qsizetype k = 0; k < lista.columns.size(); ++k)
        komorka(dev, lista.columns.at(k).Text, e, k, lista.columns.at(k).Alignment, y, 0);
    y += 300;
    DrukLinia(dev, 0, y, szerokosc, y);
    y += 100;
    UstawCzcionke(dev, 10, false);
}

} // namespace

void DrukRaportu(PrintDevice &dev, const RaportSnapshot &r, const UkladRaportu &uklad)
{
    UstawMarginesy(250, 500);
    const double limit = double(wholeTwips(WysokoscStrony(dev) - 1000));
    UstawCzcionke(dev, 10, false);

    QString naglowek = r.txtNaglowek;
    while (!naglowek.isEmpty()) {
        const qsizetype ciecie = naglowek.indexOf(u"\r\n"_s);
        if (ciecie < 0) {
            DrukTekst(dev, naglowek);
            break;
        }
        DrukTekst(dev, naglowek.left(ciecie));
        naglowek = naglowek.mid(ciecie + 2);
    }

    const double odstep = double(std::lround(double(r.twipsPerPixel) + 100));
    const double W = double(uklad.szerokosc ? uklad.szerokosc(dev) : SzerokoscDruku(dev));
    int strona = 1;
    const auto nowaStrona = [&](QPointF numer) {
        DrukTekst(dev, u"strona nr: %1"_s.arg(strona), W - numer.x(), numer.y(), DoPrawej);
        UstawCzcionke(dev, 8, false);
        ++strona;
        NowaStrona(dev);
    };

    QList<double> e = krawedzie(r.Lista.columns, odstep);
    double y = double(BiezacyY(dev)) + 500;
    naglowkiKolumn(dev, r.Lista, e, W, y);
    for (const QStringList &w : r.Lista.rows) {
        wiersz(dev, r.Lista, w, e, y, 20);
        y += 250;
        if (y > limit + 250) {
            nowaStrona(uklad.numerWierszy);
            y = 0;
            naglowkiKolumn(dev, r.Lista, e, W, y);
        }
    }

    const QPointF numerPodsumowania(2000, 700);
    y += 100;
    const auto &podsumowanie = r.lvPodsumowania.rows;
    if (y + 250 * double(podsumowanie.size()) > limit) {
        nowaStrona(numerPodsumowania);
        y = 0;
    }
    e = krawedzie(r.lvPodsumowania.columns, odstep);
    DrukLinia(dev, 0, y, W, y);
    y += 100;
    for (qsizetype i = 0; i < podsumowanie.size(); ++i) {
        // totals longer than a page go on over the next one
        if (y > limit + 250 && i > 0) {
            nowaStrona(numerPodsumowania);
            y = 0;
        }
        wiersz(dev, r.lvPodsumowania, podsumowanie.at(i), e, y, 0);
        y += 250;
    }
    KoniecWydruku(dev);
}

void DrukRaport(const PrintRequest &request, PrintDevice &dev) { DrukRaportUkladem(request, dev, {}); }

void DrukRaportUkladem(const PrintRequest &request, PrintDevice &dev, const UkladRaportu &uklad)
{
    const auto *r = request.data<RaportSnapshot>();
    if (!r)
        throw platform::print::PrintError(u"Brak danych raportu do wydruku."_s);
    const double v = leadingNumber(request.ParametrWydruku);
    if (v == 0)
        UstawOrientacje(dev, 1);
    else if (v == 1)
        UstawOrientacje(dev, 2);
    DrukRaportu(dev, *r, uklad);
}

} // namespace common::basPrint
