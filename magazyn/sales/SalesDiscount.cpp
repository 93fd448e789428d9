#include "magazyn/sales/SalesDiscount.h"

#include "magazyn/sales/SalesComputation.h"

#include "magazyn/core/basMain.h"

#include "platform/ui/Dialogs.h"

#include <optional>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn {

namespace {

namespace K = SalesColumn;

const Currency Sto = Currency::fromUnits(100);
const QString Tytul = u"Rabat"_s;

enum class Sposob {
    Udziel, // the driver: a new discount on the current price
    Zamien, // replacement: from the price before the old discount
    Kasuj,  // removal: back to the price before the discount
};

void ustaw(UnbGridStore::Table &dane, int kolumna, int wiersz, Currency wartosc)
{
    while (dane.size() <= kolumna)
        dane.append(QVariantList());
    QVariantList &k = dane[kolumna];
    while (k.size() <= wiersz)
        k.append(QVariant());
    k[wiersz] = QVariant::fromValue(wartosc);
}

bool maNazwe(const UnbGridStore::Table &dane, int wiersz)
{
    const QVariant v = tableCell(dane, K::Nazwa, wiersz);
    return !v.isNull() && !v.toString().isEmpty();
}

int liczbaWierszy(const UnbGridStore::Table &dane)
{
    return dane.isEmpty() ? 0 : int(dane[K::Nazwa < dane.size() ? K::Nazwa : 0].size());
}

// The lines a routine works on: every line, or the current one (the last when the current
// one lies beyond the document).
QList<int> wybrane(const DiscountLines &l, bool calyDok)
{
    QList<int> w;
    if (calyDok) {
        for (int i = 0; i < liczbaWierszy(l.dane); ++i)
            w.append(i);
    } else {
        const int biezacy = l.biezacy < l.wiersze ? l.biezacy : l.wiersze - 1;
        if (biezacy >= 0)
            w.append(biezacy);
    }
    return w;
}

// A line's prices and values after its unit price in the price direction became `p`; with
// `odBrutto` the values of a net price are formed from the gross price it gives.
void przelicz(UnbGridStore::Table &dane, int w, Currency p, bool netto, bool odBrutto)
{
    const QVariant stawkaKomorka = tableCell(dane, K::Vat, w);
    const QString stawka = stawkaKomorka.isNull() ? QString() : stawkaKomorka.toString();
    const Currency q = tableAmount(dane, K::Ilosc, w);
    if (netto) {
        const Currency wn = toGrosz(p * q);
        const Currency wv = basMain::ObliczVat(stawka, wn, 0);
        ustaw(dane, K::Netto, w, p);
        ustaw(dane, K::Brutto, w, toGrosz(p + basMain::ObliczVat(stawka, p, 0)));
        ustaw(dane, K::WartNetto, w, wn);
        ustaw(dane, K::WartVat, w, wv);
        ustaw(dane, K::WartBrutto, w, wn + wv);
        if (!odBrutto)
            return;
        p = tableAmount(dane, K::Brutto, w);
    }
    {
        const Currency wb = toGrosz(p * q);
        const Currency wv = basMain::ObliczVat(stawka, wb, 1);
        if (!netto) {
            ustaw(dane, K::Brutto, w, p);
            ustaw(dane, K::Netto, w, toGrosz(p - basMain::ObliczVat(stawka, p, 1)));
        }
        ustaw(dane, K::WartBrutto, w, wb);
        ustaw(dane, K::WartVat, w, wv);
        ustaw(dane, K::WartNetto, w, wb - wv);
    }
}

// The new unit price of a line with price `u` and discount fraction `g` for the fraction `f`;
// none when the price before the discount cannot be worked back (a 100 % discount).
std::optional<Currency> nowaCena(Sposob sposob, Currency u, Currency g, Currency f)
{
    if (sposob == Sposob::Udziel && g.isZero())
        return toGrosz(u - u * f);
    const Currency dzielnik = Currency::fromUnits(1) - g;
    if (dzielnik.isZero())
        return std::nullopt;
    const Currency przed = toGrosz(u / dzielnik);
    if (sposob == Sposob::Kasuj)
        return przed;
    return przed - toGrosz(przed * f);
}

// Runs one routine on a copy of the lines; the lines change only when every chosen line
// could be repriced.
bool zastosuj(DiscountLines &l, bool calyDok, Sposob sposob, Currency procent)
{
    UnbGridStore::Table dane = l.dane;
    try {
        const Currency f = procent / 100;
        for (int w : wybrane(l, calyDok)) {
            if (!maNazwe(dane, w))
                continue;
            const Currency g = tableAmount(dane, K::Rabat, w) / 100;
            const Currency u = tableAmount(dane, l.cenyOdNetto ? K::Netto : K::Brutto, w);
            const std::optional<Currency> p = nowaCena(sposob, u, g, f);
            if (!p) {
                MsgBox(u"Wiersz nr. %1 ma rabat 100%. Ceny sprzed tego rabatu nie można odtworzyć - wpisz cenę "
                       "tej pozycji ponownie."_s.arg(w + 1),
                       vbExclamation, Tytul);
                return false;
            }
            przelicz(dane, w, *p, l.cenyOdNetto, l.wartosciOdBrutto);
            ustaw(dane, K::Rabat, w, sposob == Sposob::Kasuj ? Currency() : f * 100);
        }
    } catch (const CurrencyError &) {
        MsgBox(u"Cen tych pozycji nie można przeliczyć z takim rabatem."_s, vbExclamation, Tytul);
        return false;
    }
    l.dane = dane;
    return true;
}

bool ponadSto(Currency procent)
{
    if (procent <= Sto)
        return false;
    MsgBox(u"Rabat nie może być większy niż 100%."_s, vbExclamation, Tytul);
    return true;
}

} // namespace

bool UdzielRabatu(DiscountLines &linie, bool CalyDok)
{
    Currency p;
    do {
        if (!basMain::PodajLiczbe(u"Podaj kwotę rabatu (w %)"_s, p, u"10"_s, Tytul))
            return false;
    } while (ponadSto(p));

    const int biezacy = linie.biezacy < linie.wiersze ? linie.biezacy : -1;
    const bool biezacyZRabatem = biezacy >= 0 && !tableAmount(linie.dane, K::Rabat, biezacy).isZero();
    if (biezacyZRabatem && p > Currency())
        return NowyRabat(linie, CalyDok, p);
    if (p.isZero())
        return KasujRabaty(linie, true);
    // A line that carries a discount gets the new one in its place.
    return zastosuj(linie, CalyDok, Sposob::Udziel, p);
}

bool NowyRabat(DiscountLines &linie, bool CalyDok, Currency Rabat_N)
{
    if (ponadSto(Rabat_N))
        return false;
    return zastosuj(linie, CalyDok, Sposob::Zamien, Rabat_N);
}

bool KasujRabaty(DiscountLines &linie, bool CalyDok)
{
    DiscountLines wynik = linie;
    if (!zastosuj(wynik, CalyDok, Sposob::Kasuj, Currency()))
        return false;
    if (CalyDok)
        for (int w = 0; w < liczbaWierszy(linie.dane); ++w)
            if (maNazwe(linie.dane, w) && tableAmount(linie.dane, K::Rabat, w).isZero())
                MsgBox(u"Wiersz nr. %1 nie posiada rabatu."_s.arg(w + 1), vbInformation);
    linie = wynik;
    return true;
}

} // namespace magazyn
