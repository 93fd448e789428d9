#include "components/tablebuilder/TableBuilder.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QFile>

namespace components::tablebuilder {

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::FieldDef;
using platform::db::FieldType;
using platform::db::IndexDef;

namespace {

bool knownType(qint32 code)
{
    switch (static_cast<FieldType>(code)) {
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Date:
    case FieldType::Text:
    case FieldType::Memo:
        return true;
    }
    return false;
}

} // namespace

TableBuilder::TableBuilder() = default;

namespace {

void removeDatabaseFiles(const QString &path)
{
    for (const QString &suffix : {u""_s, u"-wal"_s, u"-shm"_s, u"-journal"_s})
        QFile::remove(path + suffix);
}

} // namespace

TableBuilder::~TableBuilder()
{
    // A build that never reached Close leaves no half-made file behind; the file is
    // always this builder's own (CreateDatabaseFile makes it exclusively).
    if (!m_db)
        return;
    const QString path = m_db->path();
    m_build.reset(); // rolls back
    try {
        m_db->close();
    } catch (...) {
    }
    m_db.reset();
    removeDatabaseFiles(path);
}

bool TableBuilder::CreateDatabaseFile(const QString &path)
{
    if (m_db || path.isEmpty())
        return false;
    // Made exclusively: a file another program made a moment ago is never taken over.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false; // already there, no folder, no rights
    file.close();
    try {
        m_db = Database::open(path, platform::db::OpenMode::Existing);
        m_build = std::make_unique<platform::db::Transaction>(*m_db);
    } catch (const platform::db::DbError &) {
        m_db.reset();
        removeDatabaseFiles(path);
        return false;
    }
    return true;
}

bool TableBuilder::BeginTable(const QString &name)
{
    m_table.clear();
    m_fields.clear();
    m_indexes.clear();
    if (!m_db || name.trimmed().isEmpty() || m_db->tableExists(name))
        return false;
    m_table = name;
    return true;
}

bool TableBuilder::hasField(const QString &name) const
{
    for (const FieldDef &f : m_fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TableBuilder::AddField(const QString &name, qint32 typeCode, qint32 size, bool autoIncrement,
                            const QVariant &defaultValue, const QString &description)
{
    Q_UNUSED(description)
    if (m_table.isEmpty() || name.trimmed().isEmpty() || hasField(name) || !knownType(typeCode))
        return false;
    const auto type = static_cast<FieldType>(typeCode);
    if (type == FieldType::Text && (size < 0 || size > platform::db::MaxTextSize))
        return false;
    if (autoIncrement && type != FieldType::Long)
        return false;

    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = type == FieldType::Text ? size : 0;
    f.autoIncrement = autoIncrement;
    f.defaultValue = defaultValue;
    f.allowZeroLength = true;
    m_fields.append(f);
    return true;
}

bool TableBuilder::AddIndex(const QString &indexName, const QString &fieldName, qint32 primary,
                            qint32 unique)
{
    if (m_table.isEmpty() || indexName.trimmed().isEmpty() || !hasField(fieldName))
        return false;
    for (const IndexDef &i : m_indexes)
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return false;
    IndexDef idx;
    idx.name = indexName;
    idx.fields = QStringList{fieldName};
    idx.primary = primary != 0;
    idx.unique = unique != 0 || primary != 0;
    m_indexes.append(idx);
    return true;
}

bool TableBuilder::AppendTable()
{
    if (m_table.isEmpty() || m_fields.isEmpty())
        return false;
    const QString table = m_table;
    const QList<FieldDef> fields = m_fields;
    const QList<IndexDef> indexes = m_indexes;
    m_table.clear();
    m_fields.clear();
    m_indexes.clear();
    m_db->createTable(table, fields, indexes);
    return true;
}

void TableBuilder::Close()
{
    m_table.clear();
    m_fields.clear();
    m_indexes.clear();
    if (!m_db)
        return;
    m_build->commit();
    m_build.reset();
    m_db->close();
    m_db.reset();
}

} // namespace components::tablebuilder
