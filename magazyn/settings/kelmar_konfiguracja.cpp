#include "magazyn/settings/kelmar_konfiguracja.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

using namespace Qt::StringLiterals;

namespace magazyn::kelmar_konfiguracja {
namespace {

// ID of the first row, adding one with the switch off when the table has none.
QVariant firstRow(platform::db::Database &db)
{
    QVariant id = db.scalar(u"SELECT ID FROM USTAWIENIA ORDER BY ID LIMIT 1"_s);
    if (!id.isValid())
        id = db.insert(u"USTAWIENIA"_s, {{u"POK_STAN_ZER"_s, false}});
    return id;
}

} // namespace

int PokStanZer(platform::db::Database &db)
{
    try {
        const QVariant id = firstRow(db);
        return db.scalar(u"SELECT POK_STAN_ZER FROM USTAWIENIA WHERE ID=?"_s, {id}).toBool() ? 1 : 0;
    } catch (const platform::db::DbError &) {
        return 0;
    }
}

void UstawPokStanZer(platform::db::Database &db, int wartosc)
{
    db.update(u"USTAWIENIA"_s, u"ID"_s, firstRow(db), {{u"POK_STAN_ZER"_s, wartosc == 1}});
}

} // namespace magazyn::kelmar_konfiguracja
