#pragma once
// Field and index definitions in the old engine's terms (type codes, Text sizes,
// auto-increment, defaults) and how they map onto SQLite declared types.
//
//   Boolean  1  YESNO          -1 true, 0 false
//   Byte     2  TINYINT
//   Integer  3  SMALLINT
//   Long     4  INTEGER        (auto-increment: INTEGER PRIMARY KEY AUTOINCREMENT)
//   Currency 5  CURRENCY       raw count of ten-thousandths; only whole numbers are stored
//   Single   6  FLOAT
//   Double   7  REAL
//   Date     8  DATETIME       ISO text "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"
//   Text    10  TEXT(n)        COLLATE PL, length checked in the database
//   Memo    12  LONGTEXT       COLLATE PL
//
// SQLite index names are database-wide, the old engine's were per table: an index
// "X" of table "T" is stored as "T.X" and listed back as "X". A table's primary
// key (its auto-increment ID, or a PRIMARY KEY constraint) is listed as the
// index "PrimaryKey".

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::db {

enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Memo = 12,
};

// Largest Text size of the old engine; a Text field without size gets it.
inline constexpr int MaxTextSize = 255;

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                 // Text only; 0 = MaxTextSize
    bool autoIncrement = false;   // Long only: becomes the table's INTEGER PRIMARY KEY
    QVariant defaultValue;        // invalid = none; converted to the field's type
    bool allowZeroLength = true;  // Text/Memo: false refuses ''
    bool required = false;        // NOT NULL
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
};

// A column as read back from the database.
struct FieldInfo {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                 // Text: its length; other types 0
    bool autoIncrement = false;
    bool required = false;
    bool allowZeroLength = true;
    QVariant defaultValue;        // typed like a value read from the column; invalid = none
    QString declaredType;         // as stored, e.g. "TEXT(50)"
};

struct IndexInfo {
    QString name;                 // without the "table." prefix; "PrimaryKey" for the primary key
    QStringList fields;
    bool primary = false;
    bool unique = false;
};

// Declared SQLite type of a field ("TEXT(50)", "CURRENCY", ...), without constraints.
QString declaredType(FieldType type, int size = 0);
// Type code and Text size recovered from a declared type. Unknown types read as Memo
// when they look textual, Double when real, Long otherwise.
FieldType fieldTypeOf(const QString &declared, int *size = nullptr);

// "name" with inner quotes doubled: every identifier that goes into SQL text.
QString quoteIdentifier(const QString &name);

} // namespace platform::db
