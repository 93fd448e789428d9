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
        // FIFO and LIFO alike visit the oldest delivery first; the other modes the stored order.
        const int tryb = g().TrybMagazynu;
        const QString porzadek = tryb == 2 || tryb == 3 ? u"ORDER BY DATA_ZAKUPU, ID"_s : u"ORDER BY ID"_s;
        const bool wPartii = totalPerLot();
        for (const GoodsLine &linia : salesGoodsLines(db, id)) {
            Currency pozostalo = linia.quantity;
            for (Lot &lot : readLots(db, linia.indeks, porzadek)) {
                if (pozostalo.isZero())
                    break;
                // The lot takes back at most what was issued from it.
                const Currency q = lot.returnable >= pozostalo ? pozostalo : lot.returnable;
                lot.quantity += q;
                lot.returnable -= q;
                lot.total += q;
                pozostalo -= q;
                storeLot(db, lot, wPartii);
            }
            if (pozostalo > Currency())
                refuseShortage(false);
            if (!wPartii)
                serwer.UpdateIloscCalkowita(linia.indeks, Currency());
        }
    });
}

bool ZwrocDokumentZakupu(qint32 id)
{
    return runInTransaction(FailureReport::Return, [id](Database &db, cDatabaseServer &serwer) {
        const qint32 lista = documentRow(db, u"dokumenty_zakupu"_s, u"LISTA_TOWAROWA"_s, id).getInt(0);
        std::vector<std::pair<qint32, Currency>> linie;
        for (RecordSet rs = db.query(u"SELECT NR_TOWARU,ILOSC FROM listy_towarowe_zakupu WHERE NR_LISTY=? ORDER BY ID"_s,
                                     {lista});
             !rs.eof(); rs.next())
            linie.emplace_back(rs.getInt(0), rs.getCurrency(1));
        // Each line's goods leave the very lot that received them; the total follows in every mode.
        for (const auto &[partia, ilosc] : linie)
            takeBackReceipt(serwer, db, partia, ilosc, false);
    });
}

} // namespace magazyn::basDokumenty
