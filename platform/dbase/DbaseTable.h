#pragma once
// Read-only dBASE III and IV tables (.dbf), as the old DOS programs left them: a folder of
// tables, each read whole by its file name, its columns by name in file order.
//
//   Folder dos(path);                       // the folder must exist and be readable
//   Table t = dos.table(u"lokale.dbf"_s);   // file names and column names match in any case
//   for (qsizetype r = 0; r < t.recordCount(); ++r)
//       QVariant v = t.value(r, u"nzw_punktu");
//
// Versions 0x03 (dBASE III/IV), 0x83 (dBASE III with memo) and 0x8B (dBASE IV with memo);
// any other is refused. Deleted records ("*") are not read. Values by column type:
//   C  text without its trailing blanks; an all-blank field is Null
//   N, F  the digits straight into Currency (four decimals, more rounded half to even);
//         blank, or anything that is not a number that fits, is Null
//   D  YYYYMMDD to a QDate; blank or no real date is Null
//   L  T/Y true, F/N false (either case); "?" or blank is Null
//   M and every other type  Null (memo files are not read)
// unreadable() tells a Null read from a field that holds something from a blank one: a number
// too wide for its field (dBASE writes it as "*****"), letters in a number, no real date.
// Text is decoded by the language byte of the header (offset 29): 0x1F, 0x22, 0x23, 0x40,
// 0x64, 0x87 CP852; 0x69 Mazovia; 0xC8 Windows-1250; any other byte (DOS programs mostly
// left 0) CP852, the Polish DOS page. A page given to read() or to the folder is taken in place
// of the header's (a Mazovia file whose program left no language byte).
//
// Every failure throws DbaseError with a number of ErrorNo and a Polish text that names
// the file or folder.

#include "platform/text/CodePage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace platform::dbase {

namespace ErrorNo {
inline constexpr int NoFolder = 21001;    // the folder does not exist or cannot be read
inline constexpr int NoFile = 21002;      // the folder holds no file of that name
inline constexpr int CannotRead = 21003;  // the file cannot be opened or read
inline constexpr int BadVersion = 21004;  // not a dBASE III or IV table
inline constexpr int BadHeader = 21005;   // a header that contradicts itself
inline constexpr int Truncated = 21006;   // shorter than its header says
inline constexpr int NoSuchField = 21007; // the table has no column of that name
} // namespace ErrorNo

class DbaseError : public std::runtime_error {
public:
    DbaseError(int number, const QString &text);
    int number() const { return m_number; }
    const QString &text() const { return m_text; }

private:
    int m_number;
    QString m_text;
};

// The code page of a header's language byte.
text::CodePage codePageOfLanguage(quint8 language);

struct Field {
    QString name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
    int offset = 0; // in the record, after the deletion flag
};

class Table {
public:
    // Reads the whole file, its text in `page` when one is given, else in its header's; throws
    // DbaseError.
    static Table read(const QString &path, std::optional<text::CodePage> page = std::nullopt);

    QString path() const { return m_path; }
    quint8 version() const { return m_version; }
    text::CodePage codePage() const { return m_codePage; }

    const QList<Field> &fields() const { return m_fields; }
    // Index of a column by name without regard to case; -1 when there is none.
    int fieldIndex(QStringView name) const;
    bool hasField(QStringView name) const { return fieldIndex(name) >= 0; }

    // Records that are not deleted, in file order.
    qsizetype recordCount() const { return m_records.size(); }
    QVariant value(qsizetype record, int field) const;
    // A missing column throws DbaseError NoSuchField.
    QVariant value(qsizetype record, QStringView name) const;
    // Whether the N, F or D field holds something that value() could not read (and gave as Null).
    bool unreadable(qsizetype record, int field) const;

private:
    QByteArrayView bytes(qsizetype record, int field) const;

    QString m_path;
    quint8 m_version = 0;
    text::CodePage m_codePage = text::CodePage::Cp852;
    QList<Field> m_fields;
    QByteArray m_data;          // the whole file
    QList<qsizetype> m_records; // offsets of the records read, after their flag
};

class Folder {
public:
    // Throws DbaseError NoFolder when the path is not a readable folder.
    explicit Folder(const QString &path);

    QString path() const { return m_path; }
    // Path of the file of that name without regard to case; empty when there is none.
    QString filePath(const QString &fileName) const;
    // Throws DbaseError NoFile when the folder holds no such file, else as Table::read.
    Table table(const QString &fileName) const;
    // The page every table of the folder is read in; none: each by its header.
    void setCodePage(std::optional<text::CodePage> page) { m_codePage = page; }
    std::optional<text::CodePage> codePage() const { return m_codePage; }

private:
    QString m_path;
    std::optional<text::CodePage> m_codePage;
};

} // namespace platform::dbase
