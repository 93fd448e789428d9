#pragma once
// The fiscal receipt as the database service's after-save step: the loaded driver, one receipt
// at a time.

#include "magazyn/dbservice/PoZapisie.h"

#include <functional>

class IFiscalPrinter;

namespace magazyn {

class ParagonFiskalny final : public IParagonFiskalny {
public:
    // `sterownik` gives the loaded driver, or null when it cannot be loaded.
    explicit ParagonFiskalny(std::function<IFiscalPrinter *()> sterownik);

    // The receipt of the sales document `idDokumentu`; false when nothing was printed. A receipt
    // asked for while another one runs is refused.
    bool DrukujParagon(qint32 idDokumentu) override;

private:
    std::function<IFiscalPrinter *()> m_sterownik;
    bool m_trwa = false;
};

} // namespace magazyn
