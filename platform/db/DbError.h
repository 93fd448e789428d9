#pragma once
// The error of the database layer: a number and a text, like the old engine's
// error objects. Every failed statement throws it.

#include <QString>
#include <stdexcept>

namespace platform::db {

// Numbers of the layer's own errors. SQLite's failures keep SQLite's extended
// result codes (all below 10000), so the two ranges never meet.
namespace ErrorNo {
inline constexpr int TextTooLong = 20001;      // text longer than its column
inline constexpr int NoSuchColumn = 20002;     // a record set has no column of that name
inline constexpr int NoSuchTable = 20003;      // schema call on a table that does not exist
inline constexpr int NoTransaction = 20004;    // commit or rollback without a begun transaction
inline constexpr int BadValue = 20005;         // a value that cannot be bound or converted
inline constexpr int NotOpen = 20006;          // the database is closed
inline constexpr int FileMissing = 20007;      // open of a missing file without create
inline constexpr int BadDefinition = 20008;    // a field or index definition the layer cannot build
inline constexpr int NoCurrentRow = 20009;     // read past the end of a record set
inline constexpr int NotCurrency = 20010;      // a non-whole number in a CURRENCY column
inline constexpr int ZeroLength = 20011;       // '' in a Text column that refuses it
inline constexpr int OutOfRange = 20012;       // a number too big for a Byte/Integer/Long column
inline constexpr int PlainNumber = 20013;      // a plain number given for a CURRENCY column (give a Currency)
inline constexpr int TransactionLost = 20014;  // the engine rolled the transaction back; unwind it first
inline constexpr int UntypedAmount = 20015;    // an untyped expression read as text or number where amounts are read
inline constexpr int InsideRead = 20016;       // a transaction begun inside a read snapshot; end the snapshot first
} // namespace ErrorNo

struct ErrorInfo {
    int number = 0;
    QString text;
    bool operator==(const ErrorInfo &) const = default;
};

class DbError : public std::runtime_error {
public:
    DbError(int number, const QString &text);

    int number() const { return m_info.number; }
    const QString &text() const { return m_info.text; }
    const ErrorInfo &info() const { return m_info; }

private:
    ErrorInfo m_info;
};

// True for a value refused because a key or unique index already holds it.
bool isDuplicateKey(const DbError &error);
// True for a file that is no SQLite database at all.
bool isNotDatabase(const DbError &error);
// True for a database file that is damaged: cut short, only its header left, pages that do not read.
bool isDamaged(const DbError &error);

} // namespace platform::db
