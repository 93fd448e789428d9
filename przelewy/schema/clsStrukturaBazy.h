#pragma once
// Creation of a new przelewy company database: the four base tables built through the table
// builder. The settings tables and the later columns come with the first open (PoprawBaze).

#include "common/schema/BaseStructure.h"
#include "interfaces/IStrukturaBazy.h"
#include "interfaces/ITableBuilder.h"

#include <functional>
#include <memory>

namespace przelewy {

using common::schema::StrukturaBazyError;

class clsStrukturaBazy : public IStrukturaBazy {
public:
    using TableBuilderFactory = std::function<std::unique_ptr<ITableBuilder>()>;

    // `factory` makes the table builder (empty: components::tablebuilder::TableBuilder).
    explicit clsStrukturaBazy(TableBuilderFactory factory = {});

    // Builds the tables at `path`; the number is not used, the company's name only checked
    // against the length the company table takes. Throws StrukturaBazyError for a longer name
    // or when the builder refuses anything (no file is left then), a database error when it
    // fails.
    void CreateDatabase(QString &path, QString &companyName, qint32 &number) override;

private:
    TableBuilderFactory m_factory;
};

} // namespace przelewy
