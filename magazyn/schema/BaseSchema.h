#pragma once
// The base structure of a new magazyn company database (version "3.00"): every
// table with its fields and indexes, in the order they are built.

#include <QtGlobal>
#include <span>

namespace magazyn {

// Default value of a base field.
struct BaseDefault {
    enum Kind : quint8 { None, Text, Number, True, False };
    Kind kind = None;
    const char *text = nullptr; // Text: UTF-8
    qint32 number = 0;          // Number
};

struct BaseField {
    const char *name;           // UTF-8
    qint32 type;                // type code, as platform::db::FieldType
    qint32 size = 0;            // Text length, 0 for other types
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

// The 27 tables in build order.
std::span<const BaseTable> baseTables();

} // namespace magazyn
