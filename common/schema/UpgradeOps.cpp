/*
 * Applies structure changes so that a repeated run does no harm: tables and columns are looked up
 * first and only the absent ones are created. Each creation is entered in m_added, which added()
 * answers from, so that record lasts as long as the object. createTable falls back to addFields
 * for an existing table, and addFields to addField when at most one column is absent.
 */
#include "common/schema/UpgradeOps.h"

using namespace Qt::StringLiterals;
using platform::db::quoteIdentifier;

namespace common::schema {

QString UpgradeOps::key(const QString &table, const QString &column)
{
    // Upper case makes lookups ignore case: "Firma" with "Nip" gives "FIRMA.NIP", and without a
    // column just "FIRMA".
    return column.isEmpty() ? table.toUpper() : (table + u'.' + column).toUpper();
}

bool UpgradeOps::added(const QString &table, const QString &column) const
{
    return m_added.contains(key(table, column));
}

void UpgradeOps::addField(const QString &table, const FieldDef &field)
{
    // A missing table goes on to addField, which reports it.
    if (m_db.tableExists(table) && m_db.fieldExists(table, field.name))
        return;
    m_db.addField(table, field);
    m_added.insert(key(table, field.name));
    // Adding a column with a default gives that default to the existing rows too, so they are set
    // back to Null here.
    if (field.defaultValue.isValid())
        m_db.execute(u"UPDATE %1 SET %2=NULL"_s.arg(quoteIdentifier(table), quoteIdentifier(field.name)));
}

void UpgradeOps::addFields(const QString &table, std::span<const FieldDef> fields)
{
    if (fields.empty())
        return;
    if (!m_db.tableExists(table))
        return addField(table, fields.front()); // which reports the missing table
    QList<FieldDef> missing;
    QStringList nulls;
    for (const FieldDef &f : fields) {
        if (m_db.fieldExists(table, f.name))
            continue;
        missing << f;
        if (f.defaultValue.isValid())
            nulls << quoteIdentifier(f.name) + u"=NULL"_s;
    }
    // If A exists and B and C do not, both go into one rebuild; if only C is absent, addField
    // handles it, Nulls included.
    if (missing.size() <= 1) {
        for (const FieldDef &f : missing)
            addField(table, f); // one ALTER TABLE costs less than a rebuild
        return;
    }
    m_db.addFields(table, missing);
    for (const FieldDef &f : missing)
        m_added.insert(key(table, f.name));
    if (!nulls.isEmpty())
        m_db.execute(u"UPDATE %1 SET %2"_s.arg(quoteIdentifier(table), nulls.join(u", "_s)));
}

void UpgradeOps::createTable(const QString &table, std::span<const FieldDef> fields)
{
    if (m_db.tableExists(table)) {
        addFields(table, fields);
        return;
    }
    // A new table has no rows, so no defaults need resetting to Null. Its columns are recorded as
    // well, so added() is true for each of them.
    m_db.createTable(table, QList<FieldDef>(fields.begin(), fields.end()));
    m_added.insert(key(table));
    for (const FieldDef &f : fields)
        m_added.insert(key(table, f.name));
}

void UpgradeOps::fillNullRows(const QString &table, const QString &column, const QVariant &value)
{
    const QString c = quoteIdentifier(column);
    m_db.execute(u"UPDATE %1 SET %2=? WHERE %2 IS NULL"_s.arg(quoteIdentifier(table), c), {value});
}

FieldDef textField(const char *name, int size, const QVariant &dflt)
{
    FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = FieldType::Text;
    f.size = size;
    f.defaultValue = dflt;
    return f;
}

FieldDef numField(const char *name, FieldType type, const QVariant &dflt)
{
    FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.defaultValue = dflt;
    return f;
}

FieldDef counterField(const char *name)
{
    FieldDef f = numField(name, FieldType::Long);
    f.autoIncrement = true;
    return f;
}

} // namespace common::schema
