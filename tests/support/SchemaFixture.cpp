/*
 * Turns two sources, a structure written by hand and a live database, into the same kind of text
 * so that tests can compare them as strings. The reader builds a list of tables from the files,
 * line by line. Both StructureText overloads then pass their tables through the same line builders
 * and the same sort, so a difference in the text is a difference in structure and not in
 * formatting. DumpDatabase is a separate, fuller format, meant to be compared with another dump
 * through SameDump.
 */
#include "tests/support/SchemaFixture.h"

#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <QFile>
#include <QMap>
#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::FieldType;

namespace suite_test {

namespace {

FieldType typeNamed(const QString &s)
{
    static const QMap<QString, FieldType> types{
        {u"Boolean"_s, FieldType::Boolean},   {u"Byte"_s, FieldType::Byte},
        {u"Integer"_s, FieldType::Integer},   {u"Long"_s, FieldType::Long},
        {u"Currency"_s, FieldType::Currency}, {u"Date"_s, FieldType::Date},
        {u"Text"_s, FieldType::Text},         {u"Memo"_s, FieldType::Memo}};
    // QMap::value would answer an unknown name with a default-constructed type, so a misspelt type
    // would be read as a real one.
    if (!types.contains(s))
        throw std::runtime_error("unknown type in a structure file: " + s.toStdString());
    return types.value(s);
}

// A table met before, or a new entry for one that only gains fields.
FixtureTable &tableNamed(QList<FixtureTable> &tables, const QString &name)
{
    // The reference returned points into the list, and a later append may move its elements: use
    // it within the statement that asked for it, as the callers here do.
    auto it = std::find_if(tables.begin(), tables.end(),
                           [&](const FixtureTable &t) { return t.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (it != tables.end())
        return *it;
    // The spelling of the line that first names a table is the one kept and printed; later lines
    // may write it in another case.
    tables.append({name, {}, {}});
    return tables.last();
}

} // namespace

QList<FixtureTable> ReadSchemaFixtureFiles(const QStringList &paths)
{
    QList<FixtureTable> tables;
    for (const QString &fileName : paths) {
        QFile f(fileName);
        // Text mode turns CR LF into LF, so the last part of a line, often a default or a "yes",
        // carries no stray CR.
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("cannot read " + f.fileName().toStdString());
        for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            // Only the test trims: the line itself is split as it stands, so blanks around a bar
            // become part of the name or value.
            if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList c = line.split(u'|');
            if (c[0] == u"T"_s) {
                tableNamed(tables, c[1]);
            } else if (c[0] == u"F"_s && c.size() == 7) {
                // The split keeps empty parts, so a column without a default still needs its last
                // bar: "F|T|ID|Long|0|yes|" gives seven parts, the seventh empty. The closing true
                // lets the column take the empty text until an N line says otherwise.
                tableNamed(tables, c[1])
                    .fields.append({c[2], typeNamed(c[3]), c[4].toInt(), c[5] == u"yes"_s, c[6], true});
            } else if (c[0] == u"I"_s && c.size() == 6) {
                tableNamed(tables, c[1]).indexes.append({c[2], c[3], c[4] == u"yes"_s, c[5] == u"yes"_s});
            } else if (c[0] == u"C"_s && c.size() == 4) {
                // A later type of a column read before (a file of additions alone has none).
                for (FixtureTable &t : tables) {
                    // Searches by hand because tableNamed would add an empty table for a name not
                    // met before, and that table would then show up in the structure text.
                    if (t.name.compare(c[1], Qt::CaseInsensitive) != 0)
                        continue;
                    for (FixtureField &field : t.fields)
                        if (field.name.compare(c[2], Qt::CaseInsensitive) == 0)
                            field.type = typeNamed(c[3]);
                }
            } else if (c[0] == u"N"_s && c.size() == 3) {
                // Changes only columns already read, so an N line has to come after the F line of
                // its column; a column not found is passed over without an error.
                for (FixtureField &field : tableNamed(tables, c[1]).fields)
                    if (field.name.compare(c[2], Qt::CaseInsensitive) == 0)
                        field.allowZeroLength = false;
            } else {
                // A known letter with the wrong number of parts ends here too, such as an F line
                // that lacks its last bar.
                throw std::runtime_error("bad line in " + fileName.toStdString() + ": " + line.toStdString());
            }
        }
    }
    return tables;
}

QVariant FixtureDefault(const FixtureField &field)
{
    const QString &d = field.dflt;
    // An invalid QVariant means no default and is shown as <Null>; a default written as "" is
    // different, a valid empty text.
    if (d.isEmpty())
        return {};
    switch (field.type) {
    case FieldType::Text:
    // Drops the first and last character: "abc" with its quotes has size 5, and mid(1, 3) leaves
    // abc.
    case FieldType::Memo: return d.startsWith(u'"') ? d.mid(1, d.size() - 2) : d;
    case FieldType::Boolean: return d == u"True"_s;
    case FieldType::Currency: return QVariant::fromValue(Currency::fromUnits(d.toInt()));
    default: return d.toInt();
    }
}

QString ShowValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return u"<Null>"_s;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return u"Currency "_s + v.value<Currency>().toPlainString();
    // The type name keeps values apart that read alike: the text 1 shows as "QString 1", the
    // number as "int 1".
    return u"%1 %2"_s.arg(QString::fromLatin1(v.typeName()), v.toString());
}

namespace {

QString typeName(FieldType type)
{
    static const QMap<FieldType, QString> names{
        {FieldType::Boolean, u"Boolean"_s},   {FieldType::Byte, u"Byte"_s},
        {FieldType::Integer, u"Integer"_s},   {FieldType::Long, u"Long"_s},
        {FieldType::Currency, u"Currency"_s}, {FieldType::Date, u"Date"_s},
        {FieldType::Text, u"Text"_s},         {FieldType::Memo, u"Memo"_s}};
    // A type outside the map is printed by its number, so it appears as a difference in the
    // comparison instead of stopping it.
    return names.value(type, u"type %1"_s.arg(int(type)));
}

QString columnLine(const QString &table, const QString &name, FieldType type, int size, bool counter,
                   const QVariant &dflt, bool zeroLength)
{
    // The default goes in with the last arg call, which fills its three places in one pass, so a
    // "%1" inside a default text stays as written.
    return u"F %1.%2 %3(%4)%5 default=%6%7"_s.arg(table, name, typeName(type))
        .arg(size)
        .arg(counter ? u" counter"_s : QString(), ShowValue(dflt), zeroLength ? QString() : u" not-empty"_s);
}

QString indexLine(const QString &table, const QString &name, const QString &field, bool primary, bool unique)
{
    // The columns are put in upper case so that their spelling does not count; an index on several
    // columns must be written as the database side joins them, with commas and no blanks: "A,B".
    return u"I %1.%2 (%3)%4%5"_s.arg(table, name, field.toUpper(), primary ? u" primary"_s : QString(),
                                     unique ? u" unique"_s : QString());
}

QString joinSorted(QList<std::pair<QString, QStringList>> tables)
{
    std::sort(tables.begin(), tables.end(),
              [](const auto &a, const auto &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    QStringList out;
    for (const auto &[name, lines] : tables)
        out << u"TABLE "_s + name << lines;
    return out.join(u'\n');
}

} // namespace

QString StructureText(Database &db)
{
    QList<std::pair<QString, QStringList>> tables;
    for (const QString &table : db.tableNames()) {
        QStringList lines;
        for (const platform::db::FieldInfo &f : db.fields(table))
            lines << columnLine(table, f.name, f.type, f.size, f.autoIncrement, f.defaultValue, f.allowZeroLength);
        QStringList indexes;
        for (const platform::db::IndexInfo &i : db.indexes(table))
            indexes << indexLine(table, i.name, i.fields.join(u','), i.primary, i.unique);
        // Indexes are sorted because their order carries no meaning, while columns stay in table
        // order, so a moved column counts as a difference.
        indexes.sort(Qt::CaseInsensitive);
        tables.append({table, lines + indexes});
    }
    return joinSorted(tables);
}

QString StructureText(const QList<FixtureTable> &fixture)
{
    QList<std::pair<QString, QStringList>> tables;
    for (const FixtureTable &t : fixture) {
        QStringList lines;
        QString counter;
        for (const FixtureField &f : t.fields) {
            lines << columnLine(t.name, f.name, f.type, f.size, f.autoIncrement, FixtureDefault(f),
                                f.allowZeroLength);
            if (f.autoIncrement)
                counter = f.name;
        }
        QStringList indexes;
        bool key = false;
        for (const FixtureIndex &i : t.indexes) {
            indexes << indexLine(t.name, i.name, i.field, i.primary, i.unique);
            key = key || i.primary;
        }
        // Decided only after all indexes are seen, as the primary one may stand anywhere among
        // them. A table T with counter ID and no key gets "I T.PrimaryKey (ID) primary unique".
        if (!key && !counter.isEmpty())
            indexes << indexLine(t.name, u"PrimaryKey"_s, counter, true, true);
        indexes.sort(Qt::CaseInsensitive);
        tables.append({t.name, lines + indexes});
    }
    return joinSorted(tables);
}

QString DumpDatabase(Database &db, bool rows)
{
    QStringList tables = db.tableNames();
    std::sort(tables.begin(), tables.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList out;
    for (const QString &table : tables) {
        out << u"TABLE "_s + table;
        for (const platform::db::FieldInfo &f : db.fields(table))
            out << u"  F %1 %2 size=%3 auto=%4 req=%5 zl=%6 default=%7"_s.arg(f.name, f.declaredType)
                       .arg(f.size)
                       .arg(f.autoIncrement)
                       .arg(f.required)
                       .arg(f.allowZeroLength)
                       .arg(ShowValue(f.defaultValue));
        for (const platform::db::IndexInfo &i : db.indexes(table))
            out << u"  I %1 (%2) primary=%3 unique=%4"_s.arg(i.name, i.fields.join(u','))
                       .arg(i.primary)
                       .arg(i.unique);
        if (!rows)
            continue;
        // SQLite promises no row order without ORDER BY; the rowid makes two dumps of the same
        // rows agree. A table made WITHOUT ROWID has no such column to sort by.
        auto rs = db.query(u"SELECT * FROM %1 ORDER BY rowid"_s.arg(platform::db::quoteIdentifier(table)));
        for (; !rs.eof(); rs.next()) {
            QStringList values;
            for (const QVariant &v : rs.values())
                values << ShowValue(v);
            out << u"  R "_s + values.join(u" | "_s);
        }
    }
    return out.join(u'\n');
}

::testing::AssertionResult SameDump(const QString &expected, const QString &actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const QStringList a = expected.split(u'\n'), b = actual.split(u'\n');
    auto failure = ::testing::AssertionFailure();
    int shown = 0;
    // Lines are compared by position, so one extra line shifts all that follow; the limit of 20
    // reported differences keeps such a message readable.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && shown < 20; ++i) {
        const QString x = a.value(i, u"<none>"_s), y = b.value(i, u"<none>"_s);
        if (x == y)
            continue;
        failure << "line " << i + 1 << "\n  expected: " << x.toStdString() << "\n  actual:   " << y.toStdString()
                << "\n";
        ++shown;
    }
    return failure;
}

} // namespace suite_test
