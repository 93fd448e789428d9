/*
 * Lets one receipt run at a time and asks for the driver again on each call, so one that failed to
 * load is retried with the next receipt.
 */
#include "magazyn/fiscal/ParagonFiskalny.h"

#include "magazyn/fiscal/DeklaracjeFunkcjiPOSNET.h"

#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace magazyn {

ParagonFiskalny::ParagonFiskalny(std::function<IFiscalPrinter *()> sterownik) : m_sterownik(std::move(sterownik))
{ }

bool ParagonFiskalny::DrukujParagon(qint32 idDokumentu)
{
    if (m_trwa) {
        platform::ui::MsgBox(u"Trwa wystawianie innego paragonu fiskalnego."_s, platform::ui::vbExclamation,
                             u"Drukarka fiskalna"_s);
        return false;
    }
    m_trwa = true;
    // Lowers the flag on each way out, an exception included; left raised, it would refuse later
    // receipts.
    const auto koniec = qScopeGuard([this] { m_trwa = false; });
    return DeklaracjeFunkcjiPOSNET::DrukujParagon(m_sterownik ? m_sterownik() : nullptr, idDokumentu);
}

} // namespace magazyn
