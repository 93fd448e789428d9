#include "magazyn/schema/Naprawa.h"

#include "common/access/Access.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;
using platform::db::OpenMode;
using platform::db::quoteIdentifier;

namespace magazyn::Naprawa {

namespace {

// Free name beside the database: "<path>.<tag>-yyyyMMdd-HHmmss" (with a number when taken).
QString freeName(const QString &path, const QString &tag)
{
    const QString base = path + u'.' + tag + u'-' + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString name = base;
    for (int i = 2; QFileInfo::exists(name); ++i)
        name = base + u'-' + QString::number(i);
    return name;
}

void removeDatabaseFile(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// True while another program is seen using the file: a WAL connection (its -wal and -shm
// files stay while it is open) or a write under way (a rollback journal; a hot one left by
// a crash was rolled back by the check that opened the file). Ours are all closed by now.
bool fileInUse(const QString &path)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            return true;
    return false;
}

// The lines of the integrity check (one message may hold several).
QStringList linesOf(const QStringList &messages)
{
    QStringList lines;
    for (const QString &m : messages)
        for (const QString &l : m.split(u'\n', Qt::SkipEmptyParts))
            lines << l.trimmed();
    return lines;
}

// True when the integrity check of a file speaks only of pages outside every tree (left
// over from dropped indexes or a broken free list), which a rebuild leaves behind.
bool onlyUnusedPages(const platform::db::RepairResult &check)
{
    static const QRegularExpression harmless(
        uR"(^(\*\*\* in database \w+ \*\*\*|Page \d+(:| is) never used.*|Freelist: .*|ok)$)"_s);
    const QStringList lines = linesOf(check.messages);
    for (const QString &line : lines)
        if (!harmless.match(line).hasMatch())
            return false;
    return !lines.isEmpty();
}

// Whether the tables of a damaged file are whole: a copy of it without its indexes must
// pass the integrity check, so that the damage lay only in the indexes (which a rebuild
// makes afresh from the rows) or in unused pages.
bool tablesWhole(const QString &path, const QString &scratch)
{
    bool whole = false;
    if (QFile::copy(path, scratch)) {
        try {
            auto db = Database::open(scratch);
            db->execute(u"PRAGMA writable_schema = ON"_s);
            db->execute(u"DELETE FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"_s);
            db->execute(u"PRAGMA writable_schema = OFF"_s);
            db->close();
            whole = onlyUnusedPages(Database::integrityCheck(scratch));
        } catch (const DbError &) {
            whole = false;
        }
    }
    removeDatabaseFile(scratch);
    return whole;
}

struct SchemaObject {
    QString type, name, sql;
};

// Rebuilds the damaged file at `path` into the new file `target`: tables with their rows,
// the auto-increment counters, then indexes built afresh from the rows, triggers and views.
// Throws DbError when any row cannot be read back.
void rebuild(const QString &path, const QString &target)
{
    auto db = Database::open(target, OpenMode::CreateIfMissing);
    db->execute(u"ATTACH DATABASE ? AS zrodlo"_s, {path});

    QList<SchemaObject> objects;
    {
        auto rs = db->query(u"SELECT type, name, sql FROM zrodlo.sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"_s);
        for (; !rs.eof(); rs.next())
            objects.append({rs.getString(0), rs.getString(1), rs.getString(2)});
    }

    const auto isTable = [](const SchemaObject &o) {
        return o.type == u"table"_s && !o.name.startsWith(u"sqlite_"_s, Qt::CaseInsensitive);
    };

    // The file's own definitions, one statement each: a damaged text runs nothing more.
    platform::db::Transaction t(*db);
    for (const SchemaObject &o : objects)
        if (isTable(o))
            db->execute(o.sql);
    for (const SchemaObject &o : objects) {
        if (!isTable(o))
            continue;
        const QString table = quoteIdentifier(o.name);
        db->execute(u"INSERT INTO main.%1 SELECT * FROM zrodlo.%1"_s.arg(table));
    }
    if (db->scalar(u"SELECT 1 FROM zrodlo.sqlite_master WHERE name = 'sqlite_sequence'"_s).isValid()) {
        db->execute(u"DELETE FROM main.sqlite_sequence"_s);
        db->execute(u"INSERT INTO main.sqlite_sequence (name, seq) SELECT name, seq FROM zrodlo.sqlite_sequence"_s);
    }
    for (const SchemaObject &o : objects)
        if (o.type != u"table"_s)
            db->execute(o.sql);
    const int version = db->scalar(u"PRAGMA zrodlo.user_version"_s).toInt();
    db->executeScript(u"PRAGMA user_version = %1"_s.arg(version));
    t.commit();
    db->close();

    const auto check = Database::integrityCheck(target);
    if (!check.ok)
        throw DbError(0, check.messages.join(u'\n'));
}

// The first `count` lines of the check's findings, "..." when there are more.
QStringList firstLines(const QStringList &messages, int count = 5)
{
    QStringList result;
    for (const QString &l : linesOf(messages)) {
        if (l.startsWith(u"***"_s))
            continue;
        if (result.size() == count) {
            result.append(u"..."_s);
            break;
        }
        result.append(l);
    }
    return result;
}

} // namespace

FileRepair repairFile(const QString &path)
{
    FileRepair r;
    if (!QFileInfo(path).isFile()) {
        r.notes << u"Nie znaleziono pliku bazy: %1"_s.arg(path);
        return r;
    }

    const auto check = Database::integrityCheck(path);
    if (check.ok) {
        const auto compaction = Database::compact(path);
        r.ok = compaction.ok;
        if (!r.ok)
            r.notes << u"Nie udało się uporządkować pliku bazy:"_s << firstLines(compaction.messages);
        return r;
    }

    r.notes << u"Plik bazy jest uszkodzony:"_s << firstLines(check.messages);
    const QString fresh = freeName(path, u"naprawa"_s);
    const bool dataDamaged = !tablesWhole(path, freeName(path, u"sprawdzenie"_s));
    try {
        rebuild(path, fresh);
    } catch (const DbError &e) {
        removeDatabaseFile(fresh);
        if (!r.notes.contains(e.text()))
            r.notes << e.text();
        r.notes << u"Nie udało się odczytać wszystkich danych. Plik bazy pozostał bez zmian."_s;
        return r;
    }

    if (dataDamaged) {
        // Every row read back, but the damage lay in the data: rows may be missing
        // without a trace, so the original stays and the rebuilt copy is only offered.
        r.recovered = freeName(path, u"odzyskana"_s);
        if (QFile::rename(fresh, r.recovered)) {
            r.notes << u"Plik bazy pozostał bez zmian. Dane, które udało się odczytać, zapisano w pliku: %1"_s.arg(
                r.recovered);
        } else {
            removeDatabaseFile(fresh);
            r.recovered.clear();
            r.notes << u"Plik bazy pozostał bez zmian."_s;
        }
        return r;
    }

    if (fileInUse(path)) {
        removeDatabaseFile(fresh);
        r.notes << u"Plik bazy jest otwarty w innym programie. Plik bazy pozostał bez zmian."_s;
        return r;
    }
    r.backup = freeName(path, u"kopia"_s);
    if (!QFile::copy(path, r.backup)) {
        removeDatabaseFile(fresh);
        r.notes << u"Nie udało się zapisać kopii pliku bazy: %1. Plik bazy pozostał bez zmian."_s.arg(r.backup);
        r.backup.clear();
        return r;
    }
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(fresh.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
    if (error) {
        removeDatabaseFile(fresh);
        r.notes << u"Nie udało się zastąpić pliku bazy (%1). Plik bazy pozostał bez zmian."_s.arg(
            QString::fromStdString(error.message()));
        return r;
    }
    r.ok = true;
    r.rebuilt = true;
    r.notes << u"Bazę odbudowano. Kopia uszkodzonego pliku: %1"_s.arg(r.backup);
    return r;
}

bool repairCompany(CompanyHost &host, bool adminRight)
{
    using namespace platform::ui;
    if (!common::checkRight(adminRight))
        return false;

    const auto fail = [](const QStringList &notes) {
        QString text = QString::fromUtf8(FailureText);
        if (!notes.isEmpty())
            text += u"\n\n"_s + notes.join(u'\n');
        MsgBox(text, vbCritical);
        return false;
    };

    const QString path = host.databasePath();
    if (path.isEmpty())
        return fail({});

    FileRepair result;
    bool reopened = false;
    {
        BusyPointer busy;
        try {
            host.ZamknijFirme();
            result = repairFile(path);
            if (result.ok) {
                reopened = host.openCompany(path);
                if (!reopened)
                    result.notes << u"Nie udało się otworzyć firmy po naprawie."_s;
            }
        } catch (const DbError &e) {
            result.notes << e.text();
        } catch (const std::exception &e) {
            result.notes << QString::fromUtf8(e.what());
        }
    }
    if (!reopened)
        return fail(result.notes);
    MsgBox(QString::fromUtf8(SuccessText), vbInformation);
    return true;
}

} // namespace magazyn::Naprawa
