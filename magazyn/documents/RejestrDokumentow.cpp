/*
 * Forwards document returns to basDokumenty and plugs the register into the service's after-save
 * steps.
 */
#include "magazyn/documents/RejestrDokumentow.h"

#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"

namespace magazyn {

// Unqualified, the name would find this method itself and recurse.
bool RejestrDokumentow::ZwrocDokumentSprzedazy(qint32 id) { return basDokumenty::ZwrocDokumentSprzedazy(id); }

bool RejestrDokumentow::ZwrocDokumentZakupu(qint32 id, bool naRoznice)
{
    return basDokumenty::ZwrocDokumentZakupu(id, naRoznice);
}

void PodlaczRejestr(cDatabaseServer &serwer, RejestrDokumentow &rejestr)
{
    PoZapisie kroki = serwer.poZapisie();
    // Only the address is stored, so `rejestr` must outlive its use.
    kroki.rejestr = &rejestr;
    serwer.setPoZapisie(kroki);
}

} // namespace magazyn
