/*
 * Builds company databases for tests and locates and reads the structure files they are compared
 * with. NewCompanyDb runs the full creation, while CopyOfNewCompanyDb runs it once and then copies
 * the resulting file. Both register the file they return with WatchCompanyFile.
 */
#include "SchemaTestSupport.h"

#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/clsStrukturaBazy.h"
#include "platform/db/Database.h"
#include "platform/text/Currency.h"
#include "tests/support/WatchedCompanyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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
    suite_test::WatchCompanyFile(path);
    return path;
}

QString CopyOfNewCompanyDb(const QString &folder, const QString &fileName)
{
    // The order of these two statics matters: the folder must exist before the template is made in
    // it, and it is destroyed, with its contents, at program exit. If NewCompanyDb throws,
    // templatePath stays uninitialised and the next call tries again.
    static QTemporaryDir templateDir;
    static const QString templatePath = NewCompanyDb(templateDir.path());
    const QString path = QDir(folder).filePath(fileName);
    // QFile::copy does not overwrite, so asking twice for the same name in one folder ends in this
    // exception.
    if (!QFile::copy(templatePath, path))
        throw std::runtime_error("cannot copy the company database to " + path.toStdString());
    suite_test::WatchCompanyFile(path);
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

QList<FixtureTable> ReadSchemaFixture(const QStringList &fileNames)
{
    QStringList paths;
    for (const QString &name : fileNames)
        paths << TestDataPath(name);
    return suite_test::ReadSchemaFixtureFiles(paths);
}

} // namespace magazyn_schema_test
