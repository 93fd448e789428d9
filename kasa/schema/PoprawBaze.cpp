#include "kasa/schema/PoprawBaze.h"

#include "common/schema/UpgradeOps.h"
#include "kasa/core/Globals.h"
#include "kasa/schema/BaseSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::FieldDef;
using platform::db::FieldType;

namespace kasa {

namespace {

const QString Wersja = u"tWersja"_s;

bool brak(Database &db, const QString &kolumna) { return !db.fieldExists(Wersja, kolumna); }

// The version into the tWersja row; the row is made when the table holds none.
void zapiszWersje(Database &db, qint32 wersja)
{
    if (db.execute(u"UPDATE tWersja SET Wersja = ? WHERE rowid = (SELECT MIN(rowid) FROM tWersja)"_s, {wersja})
        == 0)
        db.insert(Wersja, {{u"Wersja"_s, wersja}});
}

FieldDef tekstNumeru(const char *nazwa)
{
    FieldDef f = common::schema::textField(nazwa, 20, QString(u""_s));
    f.allowZeroLength = true;
    f.required = false;
    return f;
}

// Steps 1 to 3: their columns and fills, each writing its version when nothing failed before it.
void krok1(common::schema::UpgradeOps &o, const UpgradeResult &r)
{
    o.addField(Wersja, tekstNumeru("RNr1"));
    o.addField(Wersja, tekstNumeru("RNr2"));
    if (r.failed.isEmpty())
        zapiszWersje(o.db(), 2);
}

void krok2(common::schema::UpgradeOps &o, const UpgradeResult &r)
{
    o.addField(Wersja, common::schema::numField("IleKas", FieldType::Integer));
    if (r.failed.isEmpty())
        zapiszWersje(o.db(), 3);
    o.fillNullRows(Wersja, u"IleKas"_s, 99);
}

void krok3(common::schema::UpgradeOps &o, const UpgradeResult &r)
{
    o.addField(Wersja, common::schema::numField("DwaNaStr", FieldType::Integer, 0));
    if (r.failed.isEmpty())
        zapiszWersje(o.db(), WersjaStruktury);
    o.fillNullRows(Wersja, u"DwaNaStr"_s, 0);
}

// Desks are never deleted and are added in ascending order: the highest is the last.
bool brakKas(Database &db)
{
    const QVariant last = db.scalar(u"SELECT MAX(ID) FROM KASY"_s);
    return last.isNull() || last.toLongLong() < 100;
}

void krok4(Database &db)
{
    for (int n = 100; n <= 399; ++n) {
        try {
            db.insert(u"KASY"_s,
                      {{u"ID"_s, n},
                       {u"NAZWA"_s, QString::number(n)},
                       {u"STAN"_s, QVariant::fromValue(Currency())},
                       {u"NR_KP"_s, 1},
                       {u"NR_KW"_s, 1},
                       {u"NR_RK"_s, 1}});
        } catch (const platform::db::DbError &e) {
            if (!platform::db::isDuplicateKey(e))
                throw;
            // that desk is there already
        }
    }
}

// The payment of another program that a slip was issued for, so that the same payment handed
// over again is recognised; Null for the slips made in kasa.
bool brakPlatnosci(Database &db) { return !db.fieldExists(u"KPKW"_s, KolumnaPlatnosci); }

void krok5(common::schema::UpgradeOps &o)
{
    FieldDef f = common::schema::textField("ID_PLATNOSCI", 255);
    f.required = false;
    o.addField(u"KPKW"_s, f);
    o.db().createIndex(u"KPKW"_s, {KolumnaPlatnosci, {KolumnaPlatnosci}});
}

} // namespace

common::schema::OpisPlikuFirmy OpisPliku()
{
    return {Aplikacja, baseTables(), WersjaStruktury, [](Database &db) -> std::optional<qint64> {
                if (!db.fieldExists(Wersja, u"Wersja"_s))
                    return std::nullopt;
                const QVariant w = db.scalar(u"SELECT Wersja FROM tWersja ORDER BY rowid LIMIT 1"_s);
                return w.isNull() ? std::nullopt : std::optional<qint64>(w.toLongLong());
            }};
}

UpgradeResult PoprawBaze(Database &db)
{
    common::schema::requireTables(db, baseTables());
    common::schema::UpgradeOps ops(db);
    const common::schema::UpgradeStep steps[] = {
        {1, [&] { return brak(db, u"RNr1"_s); }, [&](const UpgradeResult &r) { krok1(ops, r); }},
        {2, [&] { return brak(db, u"IleKas"_s); }, [&](const UpgradeResult &r) { krok2(ops, r); }},
        {3, [&] { return brak(db, u"DwaNaStr"_s); }, [&](const UpgradeResult &r) { krok3(ops, r); }},
        {4, [&] { return brakKas(db); }, [&](const UpgradeResult &) { krok4(db); }},
        {5, [&] { return brakPlatnosci(db); }, [&](const UpgradeResult &) { krok5(ops); }},
    };
    const UpgradeResult r = common::schema::runUpgrade(db, steps);
    if (platform::db::Workspace *ws = db.workspace(); ws && r.ok())
        ws->clearErrors(); // desks that were there already are no error
    return r;
}

} // namespace kasa
