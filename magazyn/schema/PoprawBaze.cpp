/*
 * Brings a company database up to the current structure: PoprawBaze reads the stored version,
 * opens one outer transaction and walks upgrade::entries() in order, running each entry in a
 * savepoint of its own. The steps work through upgrade::Context, which decides from the stored
 * version and the current step whether data may change or only missing structure is added. The
 * version and the fill generation are written in the same outer transaction, so they commit
 * together with the changes they describe. The first failing entry ends the walk; the entries
 * before it are kept unless the final commit fails.
 */
#include "magazyn/schema/PoprawBaze.h"

#include "magazyn/core/Globals.h"
#include "magazyn/schema/BaseSchema.h"
#include "magazyn/schema/UpgradeContext.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <exception>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;
using platform::db::quoteIdentifier;

namespace magazyn {

bool ParseStructureVersion(const QString &text, qint32 *version)
{
    QString s = text;
    s.remove(u' ').remove(u'\t').remove(u'\r').remove(u'\n');
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    qint64 whole = 0;
    for (; i < s.size() && s[i].isDigit(); ++i) {
        whole = whole * 10 + s[i].digitValue();
        // Stops long before a run of digits could overflow the 64-bit sum; a number above 2^32
        // cannot fit qint32 with either sign.
        if (whole > qint64(1) << 32)
            return false;
    }
    // Rounding of the fraction: half goes to the even neighbour.
    if (i < s.size() && s[i] == u'.') {
        ++i;
        int first = -1;
        bool restNonZero = false;
        for (; i < s.size() && s[i].isDigit(); ++i) {
            if (first < 0)
                first = s[i].digitValue();
            else if (s[i] != u'0')
                restNonZero = true;
        }
        // "2.5" stays 2, "3.5" becomes 4 and "2.51" becomes 3. The sign is applied afterwards, so
        // negatives mirror this: "-2.5" gives -2.
        if (first > 5 || (first == 5 && (restNonZero || whole % 2 == 1)))
            ++whole;
    }
    if (negative)
        whole = -whole;
    // Checked after rounding and sign: "-2147483648" fits, while "2147483647.5" rounds up and is
    // refused. On failure *version keeps its old value.
    if (whole > std::numeric_limits<qint32>::max() || whole < std::numeric_limits<qint32>::min())
        return false;
    *version = qint32(whole);
    return true;
}

namespace {

QString errorText(const DbError &e)
{
    return u"%1 (%2)"_s.arg(e.text()).arg(e.number());
}

// Wersja is column 1 of the result, behind rowid. writeVersion picks its row by the same order, so
// the row read is the row updated.
const QString VersionRowSql = u"SELECT rowid, Wersja FROM wersja ORDER BY rowid LIMIT 1"_s;

// The stored version; throws when it cannot be read.
qint32 readVersion(Database &db)
{
    platform::db::RecordSet rs = db.query(VersionRowSql);
    if (rs.eof())
        throw DbError(platform::db::ErrorNo::NoCurrentRow, u"Tabela wersja nie zawiera wiersza."_s);
    if (rs.isNull(1))
        throw DbError(platform::db::ErrorNo::BadValue, u"Wersja bazy danych jest pusta."_s);
    qint32 version = 0;
    if (!ParseStructureVersion(rs.getString(1), &version))
        throw DbError(platform::db::ErrorNo::BadValue,
                      u"Nieprawidłowa wersja bazy danych: %1"_s.arg(rs.getString(1)));
    return version;
}

void writeVersion(Database &db, qint32 version)
{
    db.execute(u"UPDATE wersja SET Wersja=? WHERE rowid=(SELECT rowid FROM wersja ORDER BY rowid LIMIT 1)"_s,
               {QString::number(version)});
}

// The header's user version holds the generation of the fills; nothing else uses it.
void writeFillsDone(Database &db)
{
    db.execute(u"PRAGMA user_version=%1"_s.arg(FillGeneration));
}

// True when a numbered step above `version` exists.
bool stepsPending(qint32 version)
{
    for (const upgrade::Entry &e : upgrade::entries())
        if (e.step > version)
            return true;
    return false;
}

// `where`: " (krok N)", " (po kroku N)" or empty.
void report(const UpgradeResult &r, const QString &where = {})
{
    platform::ui::MsgBox(u"Błąd podczas aktualizacji struktury bazy danych%1:\n%2"_s
                             .arg(where, r.errors.join(u'\n')),
                         platform::ui::vbCritical);
}

// Runs one entry in its own savepoint; false (with the error noted and `where` set)
// when it failed.
bool runEntry(upgrade::Context &ctx, const upgrade::Entry &e, UpgradeResult &r, QString &where)
{
    ctx.beginEntry(e.step);
    try {
        // Declared inside the try, so an exception from the entry destroys it uncommitted, undoing
        // only this entry, before the handlers below run.
        platform::db::Transaction t(ctx.db());
        e.run(ctx);
        t.commit();
        return true;
    } catch (const DbError &err) {
        r.errors << errorText(err);
    } catch (const std::exception &err) {
        r.errors << QString::fromUtf8(err.what());
    }
    r.ok = false;
    r.failedStep = e.step ? e.step : e.after;
    where = e.step ? u" (krok %1)"_s.arg(e.step) : u" (po kroku %1)"_s.arg(e.after);
    return false;
}

} // namespace

UpgradeResult PoprawBaze(Database &db, qint32 fromVersion)
{
    UpgradeResult r;
    // The version the database has passed; with a start version given it is read only
    // so that the steps it had passed add what is missing and change no data.
    qint32 stored = fromVersion;
    try {
        stored = readVersion(db);
    } catch (const DbError &err) {
        // Without a start version there is nothing to go by, so the upgrade ends here. With one
        // given, `stored` stays equal to it and every step above it counts as not yet passed.
        if (fromVersion == 0) {
            r.ok = false;
            r.errors << u"Nie można odczytać wersji bazy danych."_s << errorText(err);
            report(r);
            return r;
        }
    }
    r.startVersion = fromVersion == 0 ? stored : fromVersion;
    r.version = r.startVersion;

    qint32 fillsDone = 0;
    try {
        fillsDone = FillsDone(db);
    } catch (const DbError &) {
        // read as never done: the fills run
    }
    // Decided once, before the loop raises r.version; afterwards stepsPending would no longer see
    // the steps already done.
    const bool fills = fromVersion != 0 || stepsPending(r.version) || fillsDone < FillGeneration;

    // Takes the stored version, not the start version: with fromVersion 43 on a database at 137,
    // step 44 runs again, but changesData() is false because 137 is not below 44.
    upgrade::Context ctx(db, stored);
    bool stepDone = false;
    QString where;
    std::optional<platform::db::Transaction> t;
    try {
        t.emplace(db);
    } catch (const DbError &err) {
        r.ok = false;
        r.errors << errorText(err);
        report(r);
        return r;
    }
    for (const upgrade::Entry &e : upgrade::entries()) {
        // r.version rises with each finished step, so numbered entries must stand in ascending
        // order; a lower number placed after a higher one would be skipped.
        if (e.step && r.version >= e.step)
            continue;
        if (!e.step && !e.everyCall && !fills)
            continue;
        if (!runEntry(ctx, e, r, where))
            break;
        if (e.step) {
            r.version = e.step;
            stepDone = true;
        }
    }
    try {
        // Reached after a failed entry too, so the town is still returned when the walk stopped
        // before step 24.
        if (!ctx.MiastoFirmyRead)
            ctx.readMiastoFirmy();
    } catch (const DbError &err) {
        r.ok = false;
        r.errors << errorText(err);
    }
    try {
        // Also runs after a failed entry: if step 120 fails after step 119, 119 is stored and the
        // next open resumes at 120.
        if (fromVersion == 0 && stepDone) {
            writeVersion(db, r.version);
            r.versionStored = true;
        }
        // Marked only when nothing failed, so an interrupted run repeats the fills at the next
        // open.
        if (fills && r.ok && fillsDone < FillGeneration)
            writeFillsDone(db);
        t->commit();
        r.fillsRun = fills;
    } catch (const DbError &err) {
        // Nothing was kept, so the result goes back to the start version, whatever steps had
        // succeeded.
        r.ok = false;
        r.versionStored = false;
        r.version = r.startVersion;
        r.errors << errorText(err);
        t.reset(); // rolls back what is still open; the failure above is what is reported
    }
    r.MiastoFirmy = ctx.MiastoFirmy;
    if (r.ok)
        r.uwagi = ctx.uwagi;
    if (!r.ok)
        report(r, where);
    return r;
}

common::schema::OpisPlikuFirmy OpisPliku()
{
    // The reader returns a number or throws DbError; it does not give an empty optional for an
    // unreadable version.
    return {Aplikacja, baseTables(), CurrentStructureVersion,
            [](Database &db) -> std::optional<qint64> { return readVersion(db); }};
}

qint32 FillsDone(Database &db)
{
    return db.scalar(u"PRAGMA user_version"_s).toInt();
}

namespace upgrade {

bool Context::fillsNull(const QString &table, const QString &column) const
{
    // The second condition covers a repeated step: a column this call has just added holds no user
    // data yet and still needs its fill.
    return changesData() || added(table, column);
}

void Context::widenField(const QString &table, const QString &column, FieldType type)
{
    if (!m_db.tableExists(table))
        return;
    // Not guarded by changesData(): comparing the type is what makes a repeated run leave the
    // column alone.
    for (const platform::db::FieldInfo &f : m_db.fields(table)) {
        if (f.name.compare(column, Qt::CaseInsensitive) == 0 && f.type != type)
            m_db.changeFieldType(table, column, type);
    }
}

void Context::execute(const QString &sql, const QVariantList &params)
{
    // In a repeated step the statement is silently left out, so a step must not rely on its effect
    // there.
    if (changesData())
        m_db.execute(sql, params);
}

void Context::fillNull(const QString &table, const QString &column, const QVariant &value)
{
    if (fillsNull(table, column))
        fillNullRows(table, column, value);
}

void Context::fillNullFrom(const QString &table, const QString &column, const QString &source)
{
    if (!fillsNull(table, column))
        return;
    const QString c = quoteIdentifier(column);
    m_db.execute(u"UPDATE %1 SET %2=%3 WHERE %2 IS NULL"_s.arg(quoteIdentifier(table), c,
                                                                   quoteIdentifier(source)));
}

void Context::seedRows(const QString &table, const QString &keyColumn, bool insertKey,
                       std::span<const SeedSet> sets, qsizetype current, bool replace)
{
    if (!changesData() && !added(table))
        return;
    const QString t = quoteIdentifier(table);
    const QString k = quoteIdentifier(keyColumn);
    for (const SeedRow &row : sets[current].rows) {
        const qint64 present =
            m_db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2=?"_s.arg(t, k), {row.key}).toLongLong();
        if (present == 0) {
            FieldValues values;
            if (insertKey)
                values.append({keyColumn, row.key});
            values += row.values;
            m_db.insert(table, values);
            continue;
        }
        if (!replace)
            continue;
        QStringList set, match;
        for (const auto &[column, value] : row.values) {
            set << quoteIdentifier(column) + u"=?"_s;
            match << quoteIdentifier(column) + u"=?"_s;
        }
        // Matching every old value keeps a row in which the user changed even one of them. The old
        // values are bound to the column names of the new row, so all sets must list their columns
        // in the same order.
        const QString sql = u"UPDATE %1 SET %2 WHERE %3=? AND %4"_s.arg(t, set.join(u", "_s), k,
                                                                       match.join(u" AND "_s));
        // Period 9 shows the use: step 44 wrote its end as 31-12-2004, and step 63 moves it to
        // 09-01-2005 only where the start, end and rate are still those of step 44.
        for (qsizetype s = 0; s < current; ++s) {
            for (const SeedRow &old : sets[s].rows) {
                if (old.key != row.key || old.values == row.values)
                    continue;
                QVariantList params;
                for (const auto &[column, value] : row.values)
                    params << value;
                params << row.key;
                for (const auto &[column, value] : old.values)
                    params << value;
                m_db.execute(sql, params);
            }
        }
    }
}

void Context::readMiastoFirmy()
{
    platform::db::RecordSet rs = m_db.query(u"SELECT Miasto FROM firma ORDER BY rowid LIMIT 1"_s);
    // With no row in firma the town stays a null string, yet it counts as read, so PoprawBaze does
    // not query again at the end.
    MiastoFirmy = rs.eof() ? QString() : rs.getString(0);
    MiastoFirmyRead = true;
}

} // namespace upgrade

} // namespace magazyn
