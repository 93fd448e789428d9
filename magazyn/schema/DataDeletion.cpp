#include "magazyn/schema/DataDeletion.h"

#include "magazyn/core/Liczniki.h"
#include "magazyn/core/LotRecords.h"
#include "magazyn/core/RekordyDokumentu.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;

namespace magazyn {

namespace {

// Documents with their lines, children first, and what names them: what documents took of the
// orders, the orders (which name goods and customers), the interest notes on the invoices, and
// the opening balances, which tell which documents their stock counts. The records kept beside
// the documents follow.
const char *const DocumentTables[] = {
    "przyjecia_zamowien",
    "pobrania_partii",          "bilanse_otwarcia",       "listy_towarowe_sprzedazy", "dokumenty_sprzedazy",
    "listy_towarowe_zakupu",    "dokumenty_zakupu",       "lista_mm",                 "mm",
    "lista_protokol",           "protokol_zniszczenia",   "lista_towarowa_mag_wew",   "dok_mag_wew",
    "noty_korygujace",          "listy_towarowe_zamowienia", "dokumenty_zamowienia",  "noty_odsetkowe",
};

// Every counter of what the documents deletion empties: the documents', the correction notes',
// the orders' and the interest notes' (their number's suffix, the year, stays).
const char *const CounterResetSql =
    "UPDATE magazyny SET paragon = 1,rachunek = 1,faktura=1,paragon_kor = 1,rachunek_kor = 1,"
    "faktura_kor=1,zakup = 1,zakup_kor = 1,wz = 1, wz_Kor = 1,fakturaproforma=1,pw = 1,rw = 1,mm=1,"
    "nota_kor=1,zamowieniedodostawcy=1,zamowieniedlaodbiorcy=1,nota=1";

} // namespace

QStringList deleteData(Database &db, const DeletionOptions &options)
{
    platform::db::Workspace *ws = db.workspace();
    if (ws)
        ws->clearErrors();
    try {
        platform::db::Transaction t(db);
        if (options.documents) {
            for (const char *table : DocumentTables)
                db.execute(u"DELETE FROM "_s + platform::db::quoteIdentifier(QLatin1String(table)));
            // and every record kept beside a document
            for (const QString &table : tabeleRekordowDokumentu())
                db.execute(u"DELETE FROM "_s + platform::db::quoteIdentifier(table));
            if (options.goods)
                db.execute(u"DELETE FROM towary"_s);
            else // the lots kept hold what they held, now by no document: their own records
                LotRecords::recordUnexplained(db);
            if (options.customers)
                db.execute(u"DELETE FROM kontrahenci WHERE id <> 1"_s);
        }
        // With the documents gone every counter starts again; without them each goes back only
        // as far as the documents that stay allow.
        if (options.counters && options.documents) {
            db.execute(QString::fromLatin1(CounterResetSql));
        } else if (options.counters) {
            Liczniki::PrzeliczWszystkie();
            db.execute(u"UPDATE magazyny SET Nota=COALESCE((SELECT MAX(n.numer_Noty) FROM noty_odsetkowe n "
                       u"WHERE n.numer_Noty_roz=magazyny.Nota_roz), 0) + 1"_s);
        }
        t.commit();
        return {};
    } catch (const DbError &e) {
        QStringList lines = ws ? ws->errorLines() : QStringList();
        if (lines.isEmpty())
            lines << u"%1 - %2"_s.arg(e.number()).arg(e.text());
        if (ws)
            ws->clearErrors();
        return lines;
    }
}

} // namespace magazyn
