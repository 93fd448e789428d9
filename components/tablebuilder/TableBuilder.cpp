#include "components/tablebuilder/TableBuilder.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>

namespace components::tablebuilder {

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

TableBuilder::~TableBuilder()
{
    // A build that never reached Close leaves no half-made file behind.
    if (!m_db)
        return;
    const QString path = m_db->path();
    try {
        m_db->close();
    } catch (...) {
    }
    m_db.reset();
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

bool TableBuilder::CreateDatabaseFile(const QString &path)
{
    if (m_db || path.isEmpty() || QFileInfo::exists(path))
        return false;
    try {
        m_db = Database::open(path, platform::db::OpenMode::CreateIfMissing);
    } catch (const platform::db::DbError &) {
        return false; // no folder, no rights: no file
    }
    // The whole build is one transaction: one write to disk at Close.
    m_db->beginTrans();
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
    m_db->commitTrans();
    m_db->close();
    m_db.reset();
}

} // namespace components::tablebuilder
