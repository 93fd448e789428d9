#include "przelewy/schema/clsStrukturaBazy.h"

#include "components/tablebuilder/TableBuilder.h"
#include "przelewy/schema/BaseSchema.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace przelewy {

clsStrukturaBazy::clsStrukturaBazy(TableBuilderFactory factory) : m_factory(std::move(factory))
{
    if (!m_factory)
        m_factory = [] { return std::make_unique<components::tablebuilder::TableBuilder>(); };
}

void clsStrukturaBazy::CreateDatabase(QString &path, QString &, qint32 &)
{
    const bool existed = QFileInfo::exists(path);
    // the builder leaves no file behind when it is dropped before Close
    std::unique_ptr<ITableBuilder> builder = m_factory();
    if (!builder->CreateDatabaseFile(path))
        throw StrukturaBazyError(existed ? u"Plik bazy danych już istnieje: %1"_s.arg(path)
                                         : u"Nie można utworzyć pliku bazy danych: %1"_s.arg(path));
    common::schema::buildTables(*builder, baseTables(), common::schema::RefusedTable::Fails);
    builder->Close();
}

} // namespace przelewy
