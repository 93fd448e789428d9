#include "magazyn/print_purchase/basDrukZakup.h"
#include "magazyn/print_purchase/FakturaRRZamowienie.h"

#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace magazyn::basDrukZakup {

void DrukujFVZ(const common::PrintRequest &request, PrintDevice &dev)
{
    const platform::db::RecordSet rs =
        documentRow(companyDb(), u"SELECT czy_rr FROM dokumenty_zakupu WHERE id = ?"_s,
                    idOf(request.ParametrWydruku), u"dokument zakupu"_s);
    if (detail::tak(rs, u"czy_rr"))
        basDrukSprzedaz::DrukujFaktureRR(request, dev);
    else
        DrukujPZ(request, dev);
}

void Zarejestruj()
{
    common::registerPrintout(u"FVZ"_s, DrukujFVZ);
    common::registerPrintout(u"FVRR"_s, basDrukSprzedaz::DrukujFaktureRR);
    common::registerPrintout(u"FVZK"_s, DrukujKorektePZ);
    common::registerPrintout(u"zamowienie"_s, basDrukSprzedaz::DrukujZamowienie);
}

} // namespace magazyn::basDrukZakup
