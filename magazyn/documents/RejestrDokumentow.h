#pragma once
// The document register as the database service's saves reach it: the return of a corrected
// document. The program's shell owns one and connects it with
// PodlaczRejestr at start-up.

#include "magazyn/dbservice/PoZapisie.h"

namespace magazyn {

class cDatabaseServer;

class RejestrDokumentow final : public IRejestrDokumentow {
public:
    bool ZwrocDokumentSprzedazy(qint32 id) override;
    bool ZwrocDokumentZakupu(qint32 id, bool naRoznice) override;
};

// Puts `rejestr` into the service's after-save steps, keeping the other steps.
void PodlaczRejestr(cDatabaseServer &serwer, RejestrDokumentow &rejestr);

} // namespace magazyn
