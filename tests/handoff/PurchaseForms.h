#pragma once
// The purchase editor's form as the hand-off tests type it: one line of goods at 23 %, from
// the supplier "Hurtownia", and the same form as a change or a correction of a stored purchase.
#include "magazyn/core/Liczniki.h"
#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/purchase/PurchaseSave.h"

namespace magazyn::test {

// One line of `ilosc` at `netto` net, paid `zaplacono` by `forma`, from the supplier `dostawca`; of
// the goods `indeks` ("Z1" unless said).
inline PurchaseForm formaZakupu(qint32 dostawca, const QString &forma, const char *ilosc, const char *netto,
                                const QString &zaplacono, const QString &indeks = QStringLiteral("Z1"))
{
    using namespace Qt::StringLiterals;
    namespace K = KolumnaZakupu;
    GridLine l(K::LiczbaZakupu, QString());
    l[K::Nazwa] = u"Towar "_s + indeks;
    l[K::Indeks] = indeks;
    l[K::Ilosc] = QString::fromUtf8(ilosc);
    l[K::Netto] = QString::fromUtf8(netto);
    l[K::Vat] = u"23"_s;
    PurchaseLines pl;
    pl.afterColUpdate(l, K::Netto, false);
    PurchaseForm f;
    f.Numer = Liczniki::NumerDla(100).value_or(0);
    f.NumerPelny = u"%1/2026"_s.arg(f.Numer);
    f.DataDokumentu = f.DataTransakcji = QDate::currentDate();
    f.dostawcaTag = QString::number(dostawca);
    f.kontrahent[0] = u"Hurtownia"_s;
    f.dokumentDostawcy = u"FA/1"_s;
    f.platnosc = forma;
    f.terminDni = u"14"_s;
    f.zaplacono = zaplacono;
    f.linie = UnbGridStore::Table(K::LiczbaZakupu);
    for (int c = 0; c < K::LiczbaZakupu; ++c)
        f.linie[c].append(l.value(c));
    f.wierszy = 1;
    return f;
}

// The same form as a change (2) or a correction (3) of the stored purchase `id`.
inline PurchaseForm formaJako(PurchaseForm f, qint32 tryb, qint32 id)
{
    using namespace Qt::StringLiterals;
    f.TrybEdycji = tryb;
    f.IdDokumentu = id;
    f.rodzaj = tryb == 2 ? u"FVZ"_s : QString();
    return f;
}

} // namespace magazyn::test
