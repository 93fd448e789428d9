#pragma once
// The table builder: makes a new database file and defines its tables one by one.
//
// Order of use: CreateDatabaseFile, then for each table BeginTable, AddField...,
// AddIndex..., AppendTable, and Close once at the end. After Close the file can be
// opened by the database workspace at once.
//
// Type codes are the old engine's, as platform::db::FieldType: Boolean 1, Byte 2,
// Integer 3, Long 4, Currency 5, Single 6, Double 7, Date 8, Text 10, Memo 12.
//
// Results: false means the operation did nothing (wrong order, a name already used,
// an unknown type code, a file already at the path). A failure of the database
// engine itself is thrown as platform::db::DbError.

#include <QString>
#include <QVariant>

class ITableBuilder {
public:
    virtual ~ITableBuilder() = default;

    // True when a new, empty database file now exists at `path`, ready for tables.
    // The file is made exclusively: a file already at the path, even one another
    // program made a moment ago, is left untouched and gives false; so does a path
    // where no file can be made.
    virtual bool CreateDatabaseFile(const QString &path) = 0;

    // True when the table can now be defined (a file is open and no table of that
    // name exists in it). A table begun and not appended is dropped.
    virtual bool BeginTable(const QString &name) = 0;

    // Adds a column after those added before it. `size` is the length of a Text
    // field (0 for other types). `defaultValue` invalid = no default; an empty
    // QString = the empty text. `description` is accepted for the caller's
    // documentation and not stored.
    virtual bool AddField(const QString &name, qint32 typeCode, qint32 size,
                          bool autoIncrement = false, const QVariant &defaultValue = {},
                          const QString &description = {}) = 0;

    // Adds a one-field index on a field added before; flags are -1 yes, 0 no.
    virtual bool AddIndex(const QString &indexName, const QString &fieldName,
                          qint32 primary, qint32 unique) = 0;

    // Stores the table begun, with its columns and indexes, in the file.
    virtual bool AppendTable() = 0;

    // Ends the building and closes the file.
    virtual void Close() = 0;
};
