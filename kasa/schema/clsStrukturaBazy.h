#pragma once
// Creation of a new kasa company database: the nine tables built through the table builder,
// then its first rows: the company's name, the structure version and the desks 1 to 99. The
// later columns and desks come with the first open (PoprawBaze).

#include "common/schema/BaseStructure.h"
#include "interfaces/IStrukturaBazy.h"
#include "interfaces/ITableBuilder.h"

#include <functional>
#include <memory>

namespace kasa {

using common::schema::StrukturaBazyError;

class clsStrukturaBazy : public IStrukturaBazy {
public:
    using TableBuilderFactory = std::function<std::unique_ptr<ITableBuilder>()>;

    // `factory` makes the table builder (empty: components::tablebuilder::TableBuilder).
    explicit clsStrukturaBazy(TableBuilderFactory factory = {});

    // Builds the database at `PlikBazy` for the company `NazwaFirmy`, recording `Wersja`.
    // Throws StrukturaBazyError when the builder refuses anything or the name is longer than
    // the company table takes (the file is removed then), a database error when the engine
    // fails.
    void CreateDatabase(QString &PlikBazy, QString &NazwaFirmy, qint32 &Wersja) override;

private:
    // The first rows, on a connection of their own, in one transaction.
    static void ZapiszWiersze(const QString &plik, const QString &nazwa, qint32 wersja);

    TableBuilderFactory m_factory;
};

} // namespace kasa
