/*
 * Keeps the one Globals object, built on the first g() call; resetGlobals assigns fresh values
 * into that same object, so references taken from g() stay valid.
 */
#include "magazyn/core/Globals.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {
Globals &instance()
{
    static Globals state;
    return state;
}
} // namespace

Globals &g() { return instance(); }

void resetGlobals() { instance() = Globals{}; }

QDate dzisiaj() { return g().Zegar ? g().Zegar() : QDate::currentDate(); }

platform::db::Database &companyDb()
{
    if (!g().BazaDanych)
        throw platform::db::DbError(platform::db::ErrorNo::NoCurrentRow, u"Nie otwarto bazy firmy."_s);
    return *g().BazaDanych;
}

} // namespace magazyn
