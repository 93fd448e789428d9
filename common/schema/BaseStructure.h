#pragma once
// A company database's base structure as data (tables with their fields and indexes, in the
// order they are built) and its building through the table builder.

#include "interfaces/ITableBuilder.h"
#include "platform/db/Schema.h"

#include <QString>
#include <QVariant>
#include <span>
#include <stdexcept>

namespace common::schema {

// Default value of a base field.
struct BaseDefault {
    enum Kind : quint8 { None, Text, Number, True, False };
    Kind kind = None;
    const char *text = nullptr; // Text: UTF-8
    qint32 number = 0;          // Number
};

struct BaseField {
    const char *name; // UTF-8
    qint32 type;      // type code, as platform::db::FieldType
    qint32 size = 0;  // Text length, 0 for other types
    bool autoIncrement = false;
    BaseDefault dflt = {};
    const char *description = nullptr;
};

struct BaseIndex {
    const char *name;
    const char *field;
    bool primary;
    bool unique;
};

struct BaseTable {
    const char *name;
    std::span<const BaseField> fields;
    std::span<const BaseIndex> indexes;
};

// A new database could not be made (the file exists already, could not be created, or the
// table builder refused a part of the structure).
class StrukturaBazyError : public std::runtime_error {
public:
    explicit StrukturaBazyError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The value the table builder is given for a default (invalid: none).
QVariant defaultOf(const BaseDefault &d);

// Length of a Text column of the structure; 0 when there is no such column.
qint32 textSize(std::span<const BaseTable> tables, const char *table, const char *field);

// Throws StrukturaBazyError ("Nazwa firmy może mieć najwyżej n znaków.") for a company name
// longer than the column NAZWA of the table FIRMA takes.
void sprawdzNazweFirmy(std::span<const BaseTable> tables, const QString &nazwa);

// What a table the builder refuses to begin means.
enum class RefusedTable {
    LeftOut, // the table is left out and the others are built
    Fails,   // the creation ends with StrukturaBazyError
};

// Builds every table on a builder whose file is made (fields, indexes, append). A field,
// index or append the builder refuses ends the creation with StrukturaBazyError.
void buildTables(ITableBuilder &builder, std::span<const BaseTable> tables, RefusedTable refused);

// Makes the new file at `path` through the builder and builds every table on it, then closes
// it. A file already at the path is left untouched: it, a path where no file can be made and
// any part the builder refuses end the creation with StrukturaBazyError (the builder leaves
// no file behind when it is dropped before Close).
void createBaseFile(ITableBuilder &builder, const QString &path, std::span<const BaseTable> tables,
                    RefusedTable refused);

// The words the programs write their structures in: field types, the counter mark and the
// defaults, so a table reads as a line per field.
namespace zapis {
inline constexpr qint32 Bool = qint32(platform::db::FieldType::Boolean);
inline constexpr qint32 Byte = qint32(platform::db::FieldType::Byte);
inline constexpr qint32 Int = qint32(platform::db::FieldType::Integer);
inline constexpr qint32 Long = qint32(platform::db::FieldType::Long);
inline constexpr qint32 Cur = qint32(platform::db::FieldType::Currency);
inline constexpr qint32 Date = qint32(platform::db::FieldType::Date);
inline constexpr qint32 Text = qint32(platform::db::FieldType::Text);
inline constexpr qint32 Memo = qint32(platform::db::FieldType::Memo);

inline constexpr bool Auto = true; // a counter field
inline constexpr bool _ = false;

inline constexpr BaseDefault none{};
inline constexpr BaseDefault yes{BaseDefault::True};
inline constexpr BaseDefault no{BaseDefault::False};
constexpr BaseDefault num(qint32 v) { return {BaseDefault::Number, nullptr, v}; }
constexpr BaseDefault txt(const char *s) { return {BaseDefault::Text, s, 0}; }
} // namespace zapis

} // namespace common::schema
