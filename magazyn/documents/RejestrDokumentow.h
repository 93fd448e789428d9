#pragma once
// The document register as the database service's saves reach it: the counter after a save
// and the return of a corrected document. The program's shell owns one and connects it with
// PodlaczRejestr at start-up.

#include "magazyn/dbservice/PoZapisie.h"

namespace magazyn {

class cDatabaseServer;

class RejestrDokumentow final : public IRejestrDokumentow {
public:
    // Throws when the counters could not be stored, so the save reports it.
    void UstawNastepnyNumer(qint32 grupa, qint32 typDokumentu, qint32 numer) override;
    bool ZwrocDokumentSprzedazy(qint32 id) override;
    bool ZwrocDokumentZakupu(qint32 id) override;
};

// Puts `rejestr` into the service's after-save steps, keeping the other steps.
void PodlaczRejestr(cDatabaseServer &serwer, RejestrDokumentow &rejestr);

} // namespace magazyn
