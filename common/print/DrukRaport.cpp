#include "common/print/DrukRaport.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/print/PrintDevice.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// The room left between a text and the next column's.
constexpr double OdstepTekstu = 40;
// What ends a text cut at its column.
const QString ZnakCiecia = u"…"_s;
// The narrowest a text column is made to let the list fit the page.
constexpr double NajwezszaKolumna = 500;

// The left edge of a cell's text by its column's alignment; `wciecie` keeps it off the column's
// edges. A right-aligned text (an amount) is never cut: when wider than its column it reaches left.
// A left-aligned text after an amount column, which ends its amount at their common edge, keeps at
// least a space's room from it, so that the two never read as one word.
double lewaKrawedz(PrintDevice &dev, const QString &tekst, const QList<double> &e, const QList<ListColumn> &kolumny,
                   qsizetype k, double wciecie)
{
    if (k == 0)
        return e.at(0);
    const int wyrownanie = kolumny.at(k).Alignment;
    if (wyrownanie == 1)
        return std::min(e.at(k), e.at(k + 1) - wciecie - double(SzerokoscTekstu(dev, tekst)));
    if (wyrownanie == 2)
        return e.at(k);
    if (kolumny.at(k - 1).Alignment == 1)
        return e.at(k) + std::max(wciecie, std::ceil(dev.textWidth(u" "_s)));
    return e.at(k) + wciecie;
}

// One line of cells: every text but an amount ends before the next column begins (its own
// column's end, or the next text when that reaches further left), cut when longer.
void wiersz(PrintDevice &dev, const ListViewSnapshot &lista, const QStringList &w, const QList<double> &e,
            double y, double wciecie)
{
    const qsizetype n = lista.columns.size();
    const auto tekst = [&](qsizetype k) { return k < w.size() ? w.at(k) : QString(); };
    for (qsizetype k = 0; k < n; ++k) {
        const int wyrownanie = lista.columns.at(k).Alignment;
        QString t = tekst(k);
        if (wyrownanie != 1 || k == 0) {
            double koniec = e.at(k + 1);
            if (k + 1 < n && !tekst(k + 1).isEmpty())
                koniec = std::min(koniec, lewaKrawedz(dev, tekst(k + 1), e, lista.columns, k + 1, wciecie));
            const double poczatek = lewaKrawedz(dev, t, e, lista.columns, k, wciecie);
            const double miejsce = koniec - OdstepTekstu - poczatek;
            // a text longer than its room is cut where a word ends and marks the cut
            if (double(SzerokoscTekstu(dev, t)) > miejsce)
                t = TekstDoSzerokosci(dev, t, miejsce - double(SzerokoscTekstu(dev, ZnakCiecia))) + ZnakCiecia;
        }
        if (k == 0)
            DrukTekst(dev, t, e.at(0), y);
        else if (wyrownanie == 1)
            DrukTekst(dev, t, e.at(k + 1) - wciecie, y, DoPrawej);
        else if (wyrownanie == 2)
            DrukTekst(dev, t, e.at(k) + (e.at(k + 1) - e.at(k)) / 2, y, DoSrodka);
        else
            DrukTekst(dev, t, lewaKrawedz(dev, t, e, lista.columns, k, wciecie), y);
    }
}

void naglowkiKolumn(PrintDevice &dev, const ListViewSnapshot &lista, const QList<double> &e, double szerokosc,
                    double &y)
{
    UstawCzcionke(dev, 10, true);
    QStringList naglowki;
    for (const ListColumn &k : lista.columns)
        naglowki << k.Text;
    wiersz(dev, lista, naglowki, e, y, 0);
    y += 300;
    DrukLinia(dev, 0, y, szerokosc, y);
    y += 100;
    UstawCzcionke(dev, 10, false);
}

// The totals' column edges: the label from the left, and the totals' amount columns, in their
// order, where the list's amount columns stand (the first under the list's first amount column,
// and so on), so that each total stands under its amounts; any other column where it stood.
QList<double> krawedzieSum(const RaportSnapshot &r, double odstep)
{
    const QList<double> lista = krawedzie(r.Lista.columns, odstep);
    QList<std::pair<double, double>> kwoty; // the list's amount columns: left and right edge
    for (qsizetype k = 1; k < r.Lista.columns.size(); ++k)
        if (r.Lista.columns.at(k).Alignment == 1)
            kwoty.append({lista.at(k), lista.at(k + 1)});
    const QList<ListColumn> &sumy = r.lvPodsumowania.columns;
    const QList<double> wlasne = krawedzie(sumy, odstep);
    QList<double> e = wlasne;
    qsizetype j = 0;
    for (qsizetype k = 1; k < sumy.size(); ++k) {
        if (sumy.at(k).Alignment == 1 && j < kwoty.size()) {
            e[k] = std::max(e.at(k), kwoty.at(j).first);
            e[k + 1] = std::max(e.at(k), kwoty.at(j).second);
            ++j;
        } else {
            e[k + 1] = std::max(e.at(k), wlasne.at(k + 1));
        }
    }
    return e;
}

// The gap beside each column: a screen pixel and 100 twips.
double odstepKolumn(const RaportSnapshot &r) { return double(std::lround(double(r.twipsPerPixel) + 100)); }

// How far right of the origin the wider of the two lists reaches.
double szerokoscKolumn(const RaportSnapshot &r)
{
    const double odstep = odstepKolumn(r);
    return std::max(krawedzie(r.Lista.columns, odstep).last(), krawedzie(r.lvPodsumowania.columns, odstep).last());
}

// The list's text columns narrowed, each in proportion to its width and none below
// NajwezszaKolumna, until the list fits `szerokosc`; amounts keep their width.
void zwezKolumny(ListViewSnapshot &lista, double odstep, double szerokosc)
{
    const double nadmiar = krawedzie(lista.columns, odstep).last() - szerokosc;
    if (nadmiar <= 0)
        return;
    double tekstowe = 0;
    for (const ListColumn &k : std::as_const(lista.columns))
        if (k.Alignment != 1 && k.Width > NajwezszaKolumna)
            tekstowe += k.Width - NajwezszaKolumna;
    if (tekstowe <= 0)
        return;
    // the edges are whole twips: a twip a column more is given
    const double czesc = std::min(1.0, (nadmiar + double(lista.columns.size())) / tekstowe);
    for (ListColumn &k : lista.columns)
        if (k.Alignment != 1 && k.Width > NajwezszaKolumna)
            k.Width = std::floor(k.Width - (k.Width - NajwezszaKolumna) * czesc);
}

// The report with both its lists made to fit `szerokosc` (zwezKolumny).
RaportSnapshot naSzerokosc(const RaportSnapshot &r, double szerokosc)
{
    RaportSnapshot z = r;
    zwezKolumny(z.Lista, odstepKolumn(r), szerokosc);
    zwezKolumny(z.lvPodsumowania, odstepKolumn(r), szerokosc);
    return z;
}

} // namespace

void OrientacjaRaportu(PrintDevice &dev, const RaportSnapshot &r, int zadana)
{
    UstawMarginesy(250, 500);
    const int obecna = dev.orientation() == platform::print::Orientation::Landscape ? 2 : 1;
    // the orientation the clerk asked for is the paper's: a list wider than it is narrowed to it
    if (zadana == 1 || zadana == 2) {
        UstawOrientacje(dev, zadana);
        return;
    }
    const int wybrana = obecna;
    const double potrzeba = szerokoscKolumn(r);
    const double x0 = printState().PoczatekX;
    // the sheet turned gives the printable height as its width
    const double wWybranej = (wybrana == obecna ? dev.scaleWidth() : dev.scaleHeight()) - x0;
    const double wInnej = (wybrana == obecna ? dev.scaleHeight() : dev.scaleWidth()) - x0;
    if (potrzeba <= wWybranej) {
        UstawOrientacje(dev, wybrana);
    } else if (potrzeba <= wInnej) {
        UstawOrientacje(dev, 3 - wybrana);
    } else {
        platform::ui::MsgBox(
            u"Kolumny raportu nie mieszczą się na szerokości strony. Zwęź kolumny w oknie raportu, "
            "aby wydruk objął je wszystkie."_s,
            platform::ui::vbExclamation);
        UstawOrientacje(dev, dev.scaleWidth() >= dev.scaleHeight() ? obecna : 3 - obecna);
    }
}

void DrukRaportu(PrintDevice &dev, const RaportSnapshot &raport, const UkladRaportu &uklad)
{
    UstawMarginesy(250, 500);
    const RaportSnapshot r = naSzerokosc(raport, double(uklad.szerokosc ? uklad.szerokosc(dev) : SzerokoscDruku(dev)));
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

    const double odstep = odstepKolumn(r);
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
    e = krawedzieSum(r, odstep);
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
    OrientacjaRaportu(dev, *r, v == 0 ? 1 : v == 1 ? 2 : 0);
    DrukRaportu(dev, *r, uklad);
}

} // namespace common::basPrint
