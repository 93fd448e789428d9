/*
 * Checks the company name against the base tables, then has a fresh builder from the factory
 * create them at the path.
 */
#include "przelewy/schema/clsStrukturaBazy.h"

#include "components/tablebuilder/TableBuilder.h"
#include "przelewy/schema/BaseSchema.h"

namespace przelewy {

clsStrukturaBazy::clsStrukturaBazy(TableBuilderFactory factory) : m_factory(std::move(factory))
{
    // Calling an empty std::function throws, so the default goes in here and CreateDatabase can
    // call it unchecked.
    if (!m_factory)
        m_factory = [] { return std::make_unique<components::tablebuilder::TableBuilder>(); };
}

void clsStrukturaBazy::CreateDatabase(QString &path, QString &companyName, qint32 &)
{
    // Comes before the build, so a name too long is refused with no file begun.
    common::schema::sprawdzNazweFirmy(baseTables(), companyName);
    common::schema::createBaseFile(*m_factory(), path, baseTables(), common::schema::RefusedTable::Fails);
}

} // namespace przelewy
