/*
 * Turns the order form into a stored order. orderDocument maps the panel and the grid to a
 * document, and saveOrder refuses one without positions, then hands a delete step and a write step
 * to saveAsOne. The delete step also completes the document that the write step stores, so it has
 * to run first.
 */
#include "magazyn/purchase/OrderSave.h"

#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/dbservice/DeferredSteps.h"
#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/sales/header/DokProp.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace magazyn {

DokumentZamowienia orderDocument(const OrderForm &f)
{
    DokumentZamowienia d;
    d.TypDokumentu = f.TypDokumentu;
    d.NUMER = f.Numer;
    d.NR_ROZSZERZENIE = f.NumerPelny;
    d.DATA_DOKUMENTU = f.DataDokumentu;
    d.PRZEDSTAWICIEL = f.kontrahent[10];
    d.Klient = panelParty(f.klientTag, f.kontrahent, f.box);
    d.Pozycje = gridPositions(f.linie, f.wierszy);
    using Zrodlo = Liczniki::ZrodloNumeru;
    // Mode 2 is tested first, so a changed order keeps its number even if one was typed. The date
    // is captured by value because the document outlives this call.
    d.Numeracja = {f.TrybZamowienia == 2 ? Zrodlo::Zachowany : f.NumerWpisany ? Zrodlo::Wpisany : Zrodlo::Licznik,
                   [data = f.DataDokumentu](qint32 n) { return DokProp::GetPelnyNumer(n, data); }};
    return d;
}

bool saveOrder(cDatabaseServer &serwer, const OrderForm &form)
{
    DokumentZamowienia dok = orderDocument(form);
    if (!MaPozycje(dok.Pozycje))
        return false;
    // a changed order stays the order of the warehouse that issued it, in that warehouse's series
    const std::function<bool()> usun = [&] {
        if (form.naglowek)
            basDokumenty::SprawdzWczytany(*serwer.baza(), u"DOKUMENTY_ZAMOWIENIA"_s, form.IdWczytanego,
                                          *form.naglowek);
        // Read while the old row still exists; after the deletion below the issuing warehouse
        // could not be looked up.
        if (platform::db::Database *db = serwer.baza())
            dok.NR_MAGAZYNU = db->scalar(u"SELECT NR_MAGAZYNU FROM DOKUMENTY_ZAMOWIENIA WHERE ID = ?"_s,
                                         {form.IdWczytanego})
                                  .toInt();
        dok.zmieniane = form.IdWczytanego;
        return basDokumenty::UsunZamowienie(form.IdWczytanego, true);
    };
    // Outside mode 2 the delete step is an empty function.
    return saveAsOne(serwer, form.TrybZamowienia == 2 ? usun : std::function<bool()>(),
                     [&] { return serwer.DokumentZamowieniaZapisz(dok) == -1; });
}

} // namespace magazyn
