/*
 * Loads a whole dBASE file into memory, checks its header against its real size, and notes where
 * each undeleted record starts. Fields are converted only when asked for: a record offset plus a
 * field offset gives a view of the raw bytes, which is then decoded by column type. That access
 * makes no bounds checks of its own beyond the lists' and relies on those made while reading. A
 * folder finds files without regard to case and passes its optional code page on to each table it
 * reads.
 */
#include "platform/dbase/DbaseTable.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace platform::dbase {

namespace {

constexpr int HeaderSize = 32;
constexpr int DescriptorSize = 32;
constexpr char EndOfDescriptors = 0x0D;

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// Little-endian: bytes 0x61 0x01 give 0x0161, or 353. The quint8 casts keep bytes above 0x7F from
// turning negative. The caller must make sure that both bytes exist.
quint16 word(const QByteArray &d, int at) { return quint16(quint8(d[at]) | quint8(d[at + 1]) << 8); }

quint32 dword(const QByteArray &d, int at) { return quint32(word(d, at)) | quint32(word(d, at + 2)) << 16; }

// NUL counts as blank, so fields padded with zeros are trimmed like those padded with spaces.
bool isBlank(char c) { return c == ' ' || c == '\0'; }

// The bytes of a field without blanks at its end (and, with `leading`, at its start).
QByteArrayView trimmed(QByteArrayView b, bool leading)
{
    qsizetype end = b.size();
    while (end > 0 && isBlank(b[end - 1]))
        --end;
    qsizetype start = 0;
    while (leading && start < end && isBlank(b[start]))
        ++start;
    return b.sliced(start, end - start);
}

// Blank bytes and bytes that do not parse both come out as Null; unreadable() tells them apart by
// looking at the bytes again.
QVariant number(QByteArrayView b)
{
    const QByteArrayView digits = trimmed(b, true);
    if (digits.isEmpty())
        return {};
    const std::optional<Currency> c = Currency::parseDecimal(QString::fromLatin1(digits));
    return c ? QVariant::fromValue(*c) : QVariant();
}

QVariant date(QByteArrayView b)
{
    // A date field of any other length is Null, whatever it holds.
    if (b.size() != 8)
        return {};
    const QDate d = QDate::fromString(QString::fromLatin1(b), u"yyyyMMdd"_s);
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant logical(QByteArrayView b)
{
    // Only the first byte counts. A field of length zero is treated as a blank, which avoids
    // indexing an empty view.
    switch (b.isEmpty() ? ' ' : b[0]) {
    case 'T':
    case 't':
    case 'Y':
    case 'y': return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n': return false;
    default: return {};
    }
}

} // namespace

DbaseError::DbaseError(int number, const QString &text)
    : std::runtime_error(text.toStdString()), m_number(number), m_text(text)
{ }

text::CodePage codePageOfLanguage(quint8 language)
{
    switch (language) {
    case 0x69: return text::CodePage::Mazovia;
    case 0xC8: return text::CodePage::Windows1250;
    default: return text::CodePage::Cp852; // 0x1F, 0x22, 0x23, 0x40, 0x64, 0x87 and the rest
    }
}

Table Table::read(const QString &path, std::optional<text::CodePage> page)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbaseError(ErrorNo::CannotRead, u"Nie można odczytać pliku %1."_s.arg(shown(path)));
    Table t;
    t.m_path = path;
    t.m_data = file.readAll();
    // readAll() cannot report a failure itself and may return part of the file, so the error state
    // is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        throw DbaseError(ErrorNo::CannotRead, u"Nie można odczytać pliku %1."_s.arg(shown(path)));
    const QByteArray &d = t.m_data;
    const auto truncated = [&] {
        return DbaseError(ErrorNo::Truncated,
                          u"Plik %1 jest krótszy, niż podaje jego nagłówek."_s.arg(shown(path)));
    };
    // The fixed offsets read below, up to byte 29, need these 32 bytes.
    if (d.size() < HeaderSize)
        throw truncated();
    t.m_version = quint8(d[0]);
    if (t.m_version != 0x03 && t.m_version != 0x83 && t.m_version != 0x8B)
        throw DbaseError(ErrorNo::BadVersion,
                         u"Plik %1 nie jest tabelą dBASE III ani dBASE IV (wersja %2)."_s.arg(
                             shown(path), u"0x"_s + u"%1"_s.arg(uint(t.m_version), 2, 16, QChar(u'0')).toUpper()));
    t.m_codePage = page.value_or(codePageOfLanguage(quint8(d[29])));
    const quint32 count = dword(d, 4);
    const int headerLength = word(d, 8);
    const int recordLength = word(d, 10);
    const auto badHeader = [&] {
        return DbaseError(ErrorNo::BadHeader, u"Plik %1 ma uszkodzony nagłówek."_s.arg(shown(path)));
    };
    // A record needs at least its deletion flag. The minimum of 1 also keeps the record count
    // within the file size in the later check.
    if (headerLength < HeaderSize + 1 || recordLength < 1)
        throw badHeader();
    // The descriptor loop is bounded by headerLength alone, so that many bytes must be present
    // first.
    if (d.size() < headerLength)
        throw truncated();

    // Offsets leave out the deletion flag: fields of 10 and 8 bytes start at 0 and 10, and need a
    // record of at least 19 bytes. The loop ends at the terminator byte or where no whole
    // descriptor fits.
    int offset = 0;
    for (int at = HeaderSize; at + DescriptorSize <= headerLength && d[at] != EndOfDescriptors;
         at += DescriptorSize) {
        const QByteArrayView desc(d.constData() + at, DescriptorSize);
        Field f;
        QByteArrayView name = desc.first(11);
        // The name ends at its first NUL; bytes after it are dropped before decoding.
        if (const qsizetype nul = name.indexOf('\0'); nul >= 0)
            name = name.first(nul);
        f.name = text::decode(name, t.m_codePage).text.trimmed();
        f.type = desc[11];
        f.length = quint8(desc[16]);
        f.decimals = quint8(desc[17]);
        f.offset = offset;
        offset += f.length;
        t.m_fields.append(f);
    }
    // The 1 is the deletion flag. A record longer than its fields is accepted, a shorter one is
    // not, so bytes() stays inside its record.
    if (t.m_fields.isEmpty() || offset + 1 > recordLength)
        throw badHeader();

    // Computed in 64 bits, as a 32-bit count times a 16-bit length can overflow 32 bits. It must
    // precede reserve(), so that a wrong count cannot ask for more entries than the file has
    // bytes.
    if (quint64(d.size()) < quint64(headerLength) + quint64(count) * quint64(recordLength))
        throw truncated();
    t.m_records.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype at = headerLength + qsizetype(i) * recordLength;
        // The stored offset skips the flag. With a header of 97 bytes and records of 19, the first
        // two records are stored as 98 and 117.
        if (d[at] != '*')
            t.m_records.append(at + 1);
    }
    return t;
}

int Table::fieldIndex(QStringView name) const
{
    // When two columns share a name, the first one is found.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QByteArrayView Table::bytes(qsizetype record, int field) const
{
    const Field &f = m_fields.at(field);
    // The view points into m_data, so it must not outlive the table. Both indexes must be in
    // range.
    return QByteArrayView(m_data.constData() + m_records.at(record) + f.offset, f.length);
}

QVariant Table::value(qsizetype record, int field) const
{
    const QByteArrayView b = bytes(record, field);
    switch (m_fields.at(field).type) {
    case 'C': {
        // Leading blanks are kept, since they may be part of the text.
        const QByteArrayView t = trimmed(b, false);
        if (t.isEmpty())
            return {};
        return text::decode(t, m_codePage).text;
    }
    case 'N':
    case 'F': return number(b);
    case 'D': return date(b);
    case 'L': return logical(b);
    default: return {};
    }
}

bool Table::unreadable(qsizetype record, int field) const
{
    switch (m_fields.at(field).type) {
    case 'N':
    // A field of "*****" gives Null but is not blank, so it is reported. A blank one is not.
    case 'F': return value(record, field).isNull() && !trimmed(bytes(record, field), true).isEmpty();
    case 'D': {
        // some programs wrote an empty date as zeros
        const QByteArrayView b = trimmed(bytes(record, field), true);
        // "00000000" is no real date and reads as Null, but it counts as empty here.
        return value(record, field).isNull() && !b.isEmpty() && b != "00000000";
    }
    default: return false;
    }
}

QVariant Table::value(qsizetype record, QStringView name) const
{
    // The name is searched for on each call; a loop over many records can call fieldIndex() once
    // and use the index.
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbaseError(ErrorNo::NoSuchField, u"Brak pola %1 w pliku %2."_s.arg(name.toString(), shown(m_path)));
    return value(record, i);
}

Folder::Folder(const QString &path) : m_path(path)
{
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable() || !QDir(path).isReadable())
        throw DbaseError(ErrorNo::NoFolder, u"Nie można otworzyć folderu %1."_s.arg(shown(path)));
}

QString Folder::filePath(const QString &fileName) const
{
    const QDir dir(m_path);
    // Hidden files are listed too. The name returned is the one on disk, which matters where file
    // names are case-sensitive.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &f : files) {
        if (f.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    }
    return {};
}

Table Folder::table(const QString &fileName) const
{
    const QString path = filePath(fileName);
    if (path.isEmpty())
        throw DbaseError(ErrorNo::NoFile,
                         u"Nie można odnaleźć pliku %1 w folderze %2."_s.arg(fileName, shown(m_path)));
    // Without a page set for the folder, this passes none and the table's own header decides.
    return Table::read(path, m_codePage);
}

} // namespace platform::dbase
