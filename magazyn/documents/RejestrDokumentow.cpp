#include "magazyn/documents/RejestrDokumentow.h"

#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"

#include <stdexcept>

namespace magazyn {

void RejestrDokumentow::UstawNastepnyNumer(qint32 grupa, qint32 typDokumentu, qint32 numer)
{
    if (!basDokumenty::UstawNastepnyNumer(qint16(grupa), typDokumentu, numer))
        throw std::runtime_error("Nie zapisano liczników dokumentów.");
}

bool RejestrDokumentow::ZwrocDokumentSprzedazy(qint32 id) { return basDokumenty::ZwrocDokumentSprzedazy(id); }

bool RejestrDokumentow::ZwrocDokumentZakupu(qint32 id) { return basDokumenty::ZwrocDokumentZakupu(id); }

void PodlaczRejestr(cDatabaseServer &serwer, RejestrDokumentow &rejestr)
{
    PoZapisie kroki = serwer.poZapisie();
    kroki.rejestr = &rejestr;
    serwer.setPoZapisie(kroki);
}

} // namespace magazyn
