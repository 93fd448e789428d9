#include "SchemaTestSupport.h"

#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/clsStrukturaBazy.h"
#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

using namespace magazyn;

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::FieldType;

namespace magazyn_schema_test {

QString NewCompanyDb(const QString &folder, const NewCompanyOptions &options)
{
    QString path = QDir(folder).filePath(options.fileName);
    QString name = options.companyName;
    qint32 mode = options.warehouseMode;
    clsStrukturaBazy structure;
    structure.CreateDatabase(path, name, mode);
    if (options.upgrade) {
        auto db = Database::open(path);
        const auto result = magazyn::PoprawBaze(*db);
        if (!result.ok)
            throw std::runtime_error(result.errors.join(u'\n').toStdString());
    }
    return path;
}

QString CopyOfNewCompanyDb(const QString &folder, const QString &fileName)
{
    static QTemporaryDir templateDir;
    static const QString templatePath = NewCompanyDb(templateDir.path());
    const QString path = QDir(folder).filePath(fileName);
    if (!QFile::copy(templatePath, path))
        throw std::runtime_error("cannot copy the company database to " + path.toStdString());
    return path;
}

QString TestDataPath(const QString &name)
{
#ifdef SCHEMA_TEST_DATA_DIR
    return QDir(QString::fromUtf8(SCHEMA_TEST_DATA_DIR)).filePath(name);
#else
    // compiled into a test binary of its own: tests/data beside this file's tests/support
    return QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath(u"../data/"_s + name);
#endif
}

namespace {

FieldType typeNamed(const QString &s)
{
    static const QMap<QString, FieldType> types{
        {u"Boolean"_s, FieldType::Boolean}, {u"Byte"_s, FieldType::Byte},
        {u"Integer"_s, FieldType::Integer}, {u"Long"_s, FieldType::Long},
        {u"Currency"_s, FieldType::Currency}, {u"Date"_s, FieldType::Date},
        {u"Text"_s, FieldType::Text},       {u"Memo"_s, FieldType::Memo}};
    if (!types.contains(s))
        throw std::runtime_error("unknown type in a structure file: " + s.toStdString());
    return types.value(s);
}

// A table met before, or a new entry for one that only gains fields.
FixtureTable &tableNamed(QList<FixtureTable> &tables, const QString &name)
{
    auto it = std::find_if(tables.begin(), tables.end(), [&](const FixtureTable &t) {
        return t.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (it != tables.end())
        return *it;
    tables.append({name, {}, {}});
    return tables.last();
}

} // namespace

QList<FixtureTable> ReadSchemaFixture(const QStringList &fileNames)
{
    QList<FixtureTable> tables;
    for (const QString &fileName : fileNames) {
        QFile f(TestDataPath(fileName));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("cannot read " + f.fileName().toStdString());
        for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                continue;
            const QStringList c = line.split(u'|');
            if (c[0] == u"T"_s) {
                tableNamed(tables, c[1]);
            } else if (c[0] == u"F"_s && c.size() == 7) {
                tableNamed(tables, c[1]).fields.append(
                    {c[2], typeNamed(c[3]), c[4].toInt(), c[5] == u"yes"_s, c[6], true});
            } else if (c[0] == u"I"_s && c.size() == 6) {
                tableNamed(tables, c[1]).indexes.append(
                    {c[2], c[3], c[4] == u"yes"_s, c[5] == u"yes"_s});
            } else if (c[0] == u"C"_s && c.size() == 4) {
                // A later type of a column read before (a file of additions alone has none).
                for (FixtureTable &t : tables) {
                    if (t.name.compare(c[1], Qt::CaseInsensitive) != 0)
                        continue;
                    for (FixtureField &field : t.fields)
                        if (field.name.compare(c[2], Qt::CaseInsensitive) == 0)
                            field.type = typeNamed(c[3]);
                }
            } else if (c[0] == u"N"_s && c.size() == 3) {
                for (FixtureField &field : tableNamed(tables, c[1]).fields)
                    if (field.name.compare(c[2], Qt::CaseInsensitive) == 0)
                        field.allowZeroLength = false;
            } else {
                throw std::runtime_error("bad line in " + fileName.toStdString() + ": " +
                                         line.toStdString());
            }
        }
    }
    return tables;
}

QVariant FixtureDefault(const FixtureField &field)
{
    const QString &d = field.dflt;
    if (d.isEmpty())
        return {};
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return d.startsWith(u'"') ? d.mid(1, d.size() - 2) : d;
    case FieldType::Boolean:
        return d == u"True"_s;
    case FieldType::Currency:
        return QVariant::fromValue(Currency::fromUnits(d.toInt()));
    default:
        return d.toInt();
    }
}

QString ShowValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return u"<Null>"_s;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return u"Currency "_s + v.value<Currency>().toPlainString();
    return u"%1 %2"_s.arg(QString::fromLatin1(v.typeName()), v.toString());
}

QString DumpDatabase(Database &db, bool rows)
{
    QStringList tables = db.tableNames();
    std::sort(tables.begin(), tables.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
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
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && shown < 20; ++i) {
        const QString x = a.value(i, u"<none>"_s), y = b.value(i, u"<none>"_s);
        if (x == y)
            continue;
        failure << "line " << i + 1 << "\n  expected: " << x.toStdString() << "\n  actual:   "
                << y.toStdString() << "\n";
        ++shown;
    }
    return failure;
}

} // namespace magazyn_schema_test
