#pragma once
// A database structure object: the company list hands it the path, the company
// name and the warehouse mode of a new company, and it builds the empty database.

#include <QString>

class IStrukturaBazy {
public:
    virtual ~IStrukturaBazy() = default;
    // Builds the database file at `path`. Errors are thrown back to the caller.
    virtual void CreateDatabase(QString &path, QString &companyName, qint32 &warehouseMode) = 0;
};
