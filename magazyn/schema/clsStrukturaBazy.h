#pragma once
// Creation of a new magazyn company database: the base structure "3.00" built
// through the table builder, then the seed rows.

#include "common/schema/BaseStructure.h"
#include "interfaces/IStrukturaBazy.h"
#include "interfaces/ITableBuilder.h"

#include <QString>
#include <functional>
#include <memory>

namespace platform::db {
class Workspace;
}

namespace magazyn {

// A new database could not be made (the file exists already, or could not be created).
using common::schema::StrukturaBazyError;

class clsStrukturaBazy : public IStrukturaBazy {
public:
    using TableBuilderFactory = std::function<std::unique_ptr<ITableBuilder>()>;

    // `workspace`: the program's workspace, in which the seed step opens the new file
    // (null: the file is opened on its own). `factory`: makes the table builder
    // (empty: components::tablebuilder::TableBuilder).
    explicit clsStrukturaBazy(platform::db::Workspace *workspace = nullptr,
                              TableBuilderFactory factory = {});

    // Builds the 27 tables and writes the nine seed rows. Throws StrukturaBazyError
    // when no new file could be made at `path` (an existing file is left untouched),
    // and platform::db::DbError when a seed row cannot be written.
    void CreateDatabase(QString &path, QString &companyName, qint32 &warehouseMode) override;

private:
    void DodajDanePoczatkowe(const QString &path, const QString &companyName,
                             qint32 warehouseMode);

    platform::db::Workspace *m_workspace;
    TableBuilderFactory m_factory;
};

} // namespace magazyn
