/*
 * Decides how the browser's wizard moves and what it shows, purely from the step, group and kind
 * passed in; only the rights check reads shared state, the globals.
 */
#include "magazyn/register/BrowserWizard.h"

#include "magazyn/register/BrowserQuery.h"

#include "magazyn/core/Globals.h"

using namespace Qt::StringLiterals;

namespace magazyn {

int browserRedirect(int grupa, int rodzaj, int skad, int dokad)
{
    // Kind RW goes from step 2 straight to the result, 3 becoming 6; other warehouse kinds pass
    // the dates first and jump when 4 is asked for.
    if (dokad == 3 && grupa == GroupWarehouse && rodzaj == KindRW)
        return WizardResultStep;
    if (dokad == 4 && (grupa == GroupWarehouse || grupa == GroupNotes))
        return WizardResultStep;
    // The way back mirrors the skip: a request for step 5 lands on the last step really shown, 2
    // for RW and 3 for the rest.
    if (dokad == 5 && grupa == GroupWarehouse)
        return rodzaj == KindRW ? 2 : 3;
    if (dokad == 5 && grupa == GroupNotes && skad == WizardResultStep)
        return 3;
    return dokad;
}

bool browserGroupAllowed(int grupa)
{
    const Globals &s = g();
    switch (grupa) {
    case GroupSales:
    case GroupSalesCorrections:
    case GroupNotes:
        return s.PrawoSprzedaz;
    case GroupPurchase:
    case GroupPurchaseCorrections:
        return s.PrawoZakup;
    case GroupWarehouse:
        return s.PrawoMagazyn;
    case GroupOrders:
        return s.PrawoZamowienia;
    // An unknown group is refused.
    default:
        return false;
    }
}

WizardView browserWizardView(int krok, int grupa, int rodzaj, bool prawo)
{
    WizardView v;
    const QString head = u"Kreator wyboru dokumentów - "_s;
    if (krok == WizardResultStep) {
        v.caption = head + u"Wynik"_s;
        v.poczatek = v.wstecz = true;
        // The group must be tested too, because kind numbers repeat between groups: 2 is
        // KindParagon in sales but KindRW in the warehouse.
        v.fakturaZbiorcza = grupa == GroupSales && (rodzaj == KindParagon || rodzaj == KindWZ);
        v.dokumentDoZamowienia = grupa == GroupOrders;
        return v;
    }
    v.caption = head + u"krok "_s + QString::number(krok) + u" z 6"_s;
    v.poczatek = v.wstecz = krok != 1;
    v.dalej = v.koniec = prawo;
    return v;
}

bool browserExportVisible(int grupa) { return grupa == GroupSales || grupa == GroupSalesCorrections; }
bool browserCorrectionVisible(int grupa) { return grupa == GroupSales || grupa == GroupPurchase; }
bool browserNoteVisible(int grupa, int rodzaj)
{
    return rodzaj == KindParagon && (grupa == GroupSales || grupa == GroupSalesCorrections);
}

} // namespace magazyn
