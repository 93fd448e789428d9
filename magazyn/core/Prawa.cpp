/*
 * Turns a list of granted rights into flags in the shared globals and hands checks and refusals to
 * the common access code. Position alone links the names in ListaPraw with the flags set in
 * UstawPrawa, so both must keep the same order.
 */
#include "magazyn/core/Prawa.h"

#include "common/access/Access.h"
#include "magazyn/core/Globals.h"

using namespace Qt::StringLiterals;

namespace magazyn::Prawa {

QString ListaPraw()
{
    return u"Admin,Dane firmy,Zakup,Sprzedaż,Zamówienia,Dezevov,Raporty,Slowniki,"
           "Konfiguracja oraz zmiany i kasowanie dokumentów"_s;
}

void UstawPrawa(const QList<bool> &prawa)
{
    QList<bool> items = prawa;
    // The size alone decides here; the single item's value is not read.
    if (items.size() == 1)
        items = QList<bool>(9, true);
    // Rights are counted from 1 and the list from 0; value() gives false past the end, so a short
    // list is no index error.
    const auto item = [&items](int n) { return items.value(n - 1, false); };
    Globals &s = g();
    s.PrawoAdmin = item(1);
    s.PrawoDaneFirmy = item(2);
    s.PrawoZakup = item(3);
    s.PrawoSprzedaz = item(4);
    s.PrawoZamowienia = item(5);
    s.PrawoMagazyn = item(6);
    s.PrawoRaporty = item(7);
    s.PrawoSlowniki = item(8);
    s.PrawoKonfiguracja = item(9);
}

void MsgOchrona()
{
    common::showNoRight();
}

bool Sprawdz(bool prawo)
{
    return common::checkRight(prawo);
}

} // namespace magazyn::Prawa
