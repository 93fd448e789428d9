#pragma once
// A small dBASE IV table written by a test, its fields exactly as the test gives their bytes:
//
//   writeDbf(dir.filePath(u"tow07.dbf"_s), {{u"indeks"_s, 'C', 10}, {u"ilosc"_s, 'N', 6, 2}},
//            {{u"A1"_s, u"  1.50"_s}, {u"A2"_s, u"******"_s}});
//
// A text is put at the start of its field and a number at its end, padded with blanks (a value
// longer than its field is cut); each value is encoded in `page`. A record whose first value is
// "*DELETED*" is written deleted, its other values after it.

#include "platform/text/CodePage.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::dbase::test {

struct DbfField {
    QString name;
    char type = 'C';
    int length = 10;
    int decimals = 0;
};

inline const QString DbfDeleted = QStringLiteral("*DELETED*");

inline void writeDbf(const QString &path, const QList<DbfField> &fields, const QList<QStringList> &records,
                     text::CodePage page = text::CodePage::Cp852, quint8 language = 0x64)
{
    const auto le = [](QByteArray &b, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    int recordLength = 1;
    for (const DbfField &f : fields)
        recordLength += f.length;
    const int headerLength = 32 + 32 * int(fields.size()) + 1;

    QByteArray d;
    d.append(char(0x03));
    d.append(char(124)); // last change 2024-01-01
    d.append(char(1));
    d.append(char(1));
    le(d, quint32(records.size()), 4);
    le(d, quint32(headerLength), 2);
    le(d, quint32(recordLength), 2);
    d.append(QByteArray(17, '\0'));
    d.append(char(language));
    d.append(QByteArray(2, '\0'));
    for (const DbfField &f : fields) {
        QByteArray desc = f.name.toLatin1().left(10).toUpper();
        desc.append(QByteArray(11 - desc.size(), '\0'));
        desc.append(f.type);
        desc.append(QByteArray(4, '\0'));
        desc.append(char(f.length));
        desc.append(char(f.decimals));
        desc.append(QByteArray(14, '\0'));
        d.append(desc);
    }
    d.append(char(0x0D));
    for (QStringList values : records) {
        const bool deleted = !values.isEmpty() && values.first() == DbfDeleted;
        if (deleted)
            values.removeFirst();
        d.append(deleted ? '*' : ' ');
        for (int i = 0; i < fields.size(); ++i) {
            const DbfField &f = fields[i];
            QByteArray v = text::encode(i < values.size() ? values[i] : QString(), page).bytes.left(f.length);
            const QByteArray blanks(f.length - v.size(), ' ');
            d.append(f.type == 'N' || f.type == 'F' ? blanks + v : v + blanks);
        }
    }
    d.append(char(0x1A));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(d) != d.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace platform::dbase::test
