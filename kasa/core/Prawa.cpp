/*
 * Keeps the user's rights in g().Prawa, which UstawPrawa fills and Ma and Sprawdz read by the
 * number of the Prawo value.
 */
#include "kasa/core/Prawa.h"

#include "common/access/Access.h"

using namespace Qt::StringLiterals;

namespace kasa::Prawa {

QString ListaPraw()
{
    return u"Admin,Dane firmy,Dokumenty,Operacje (zmiana i kasowanie dokumentów),Raporty,Slowniki"_s;
}

void UstawPrawa(const QString &uzytkownik, const QList<bool> &prawa)
{
    std::array<bool, 7> &granted = g().Prawa;
    // Cleared first, so nothing of the previous user remains; slot 0 stays false because Prawo
    // starts at 1.
    granted.fill(false);
    if (uzytkownik.isEmpty())
        return;
    for (int n = 1; n <= 6; ++n)
        granted[std::size_t(n)] = prawa.size() == 1 ? prawa.first() : prawa.value(n - 1, false);
}

bool Ma(Prawo prawo) { return g().Prawa[std::size_t(prawo)]; }

bool Sprawdz(Prawo prawo) { return common::checkRight(Ma(prawo)); }

} // namespace kasa::Prawa
