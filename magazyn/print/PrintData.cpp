/*
 * Fetches what the printouts need from the database, the settings and the program's globals, and
 * decides how a missing row ends a printout. Both lookups by id return the record set standing on
 * the found row; they differ in the exception thrown when there is none. The company and warehouse
 * loaders copy text, flags and numbers into plain structs, so drawing works without an open record
 * set.
 */
#include "magazyn/print/PrintData.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn {

namespace {

[[noreturn]] void missing(const QString &what)
{
    throw platform::db::DbError(platform::db::ErrorNo::NoCurrentRow, u"Brak danych: %1."_s.arg(what));
}

} // namespace

RecordSet rowOf(Database &db, const QString &sql, qint64 id, const QString &what)
{
    RecordSet rs = db.query(sql, {id});
    if (rs.eof())
        missing(u"%1 %2"_s.arg(what).arg(id));
    return rs;
}

RecordSet documentRow(Database &db, const QString &sql, qint64 id, const QString &what)
{
    RecordSet rs = db.query(sql, {id});
    if (rs.eof())
        nothingToPrint(
            u"nie znaleziono w bazie danych (%1, nr %2); mogło zostać usunięte w międzyczasie"_s.arg(what).arg(
                id));
    return rs;
}

void nothingToPrint(const QString &why) { throw common::NothingToPrint(u"Nie ma czego drukować: %1."_s.arg(why)); }

QString text(const RecordSet &rs, QStringView column)
{
    return rs.getString(column);
}

DaneFirmy loadFirma(Database &db)
{
    // Columns are read by name below, so their order in the table doesn't matter.
    RecordSet rs = db.query(u"SELECT * FROM firma"_s);
    if (rs.eof())
        missing(u"firma"_s);
    DaneFirmy f;
    f.nazwa = text(rs, u"nazwa");
    f.nazwa1 = text(rs, u"nazwa1");
    f.ulica = text(rs, u"ulica");
    f.nr_domu = text(rs, u"nr_domu");
    f.nr_lokalu = text(rs, u"nr_lokalu");
    f.kod = text(rs, u"kod");
    f.poczta = text(rs, u"poczta");
    f.miasto = text(rs, u"miasto");
    f.nip2 = text(rs, u"nip2");
    f.nip_tmp = rs.getBool(u"nip_tmp");
    f.regon = text(rs, u"regon");
    f.bank_nazwa = text(rs, u"bank_nazwa");
    f.bank_konto = text(rs, u"bank_konto");
    f.bank_nazwa2 = text(rs, u"bank_nazwa2");
    f.bank_konto2 = text(rs, u"bank_konto2");
    f.druk_konto1 = rs.getInt(u"druk_konto1");
    f.druk_konto2 = rs.getInt(u"druk_konto2");
    f.telefon = text(rs, u"telefon");
    f.fax = text(rs, u"fax");
    f.BDO = text(rs, u"BDO");
    return f;
}

bool isOn(const QString &setting)
{
    const QVariant value = basMain::GetParametr(setting);
    // The setting may arrive as a Boolean or as something convertible to a number. A real Boolean
    // is taken as it is; otherwise the value must convert to exactly -1, so 1 counts as off, and
    // so does text that is no number.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool number = false;
    const qint64 n = value.toLongLong(&number);
    return number && n == -1;
}

PrintSettings loadPrintSettings()
{
    PrintSettings s;
    s.print_druk_org_kop = isOn(u"print_druk_org_kop"_s);
    s.print_druk_indeks = isOn(u"print_druk_indeks"_s);
    s.print_druk_linii = isOn(u"print_druk_linii"_s);
    s.MiejscaIlosci = g().MiejscaIlosci;
    return s;
}

Magazyn loadMagazyn(Database &db, qint64 id)
{
    RecordSet rs = rowOf(db, u"SELECT * FROM magazyny WHERE id = ?"_s, id, u"magazyn"_s);
    // Filled by position: the order must stay that of the struct's fields. All four are strings,
    // so the compiler would not notice a swap.
    return {text(rs, u"NAZWA"), text(rs, u"ULICA"), text(rs, u"KOD"), text(rs, u"MIASTO")};
}

qint64 idOf(const QString &parametr)
{
    return qint64(common::basPrint::leadingNumber(parametr));
}

} // namespace magazyn

