// Returns of saved sales and purchase documents to the stock lots.

#include "magazyn/documents/RegisterSteps.h"
#include "magazyn/documents/basDokumenty.h"

#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/cDatabaseServer.h"

#include "platform/db/Database.h"

#include <vector>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDokumenty {

bool ZwrocDokumentSprzedazy(qint32 id)
{
    return runInTransaction(FailureReport::Return, [id](Database &db, cDatabaseServer &serwer) {
        // Each line's goods go back to the lots its issue took them from.
        returnSalesLines(serwer, db, id, false);
    });
}

bool ZwrocDokumentZakupu(qint32 id, bool naRoznice)
{
    return runInTransaction(FailureReport::Return, [id, naRoznice](Database &db, cDatabaseServer &serwer) {
        documentRow(db, u"dokumenty_zakupu"_s, u"ID"_s, id); // a missing document is an error
        // Each line's goods leave the very lot that received them; the total follows in every mode.
        for (const cDatabaseServer::PrzyjetaLinia &l :
             serwer.PrzyjeteLinie(u"dokumenty_zakupu"_s, u"listy_towarowe_zakupu"_s, id))
            takeBackLine(serwer, db, l, naRoznice, false);
    });
}

} // namespace magazyn::basDokumenty
