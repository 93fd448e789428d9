#include "platform/db/Schema.h"

#include "platform/db/Connection.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace platform::db {

QString declaredType(FieldType type, int size)
{
    switch (type) {
    case FieldType::Boolean: return u"YESNO"_s;
    case FieldType::Byte: return u"TINYINT"_s;
    case FieldType::Integer: return u"SMALLINT"_s;
    case FieldType::Long: return u"INTEGER"_s;
    case FieldType::Currency: return u"CURRENCY"_s;
    case FieldType::Single: return u"FLOAT"_s;
    case FieldType::Double: return u"REAL"_s;
    case FieldType::Date: return u"DATETIME"_s;
    case FieldType::Text: return u"TEXT(%1)"_s.arg(size > 0 ? size : MaxTextSize);
    case FieldType::Memo: return u"LONGTEXT"_s;
    }
    return u"LONGTEXT"_s;
}

namespace {

// The size of "TEXT(50)", "VARCHAR ( 50 )" or "CHAR(1)" (upper case, trimmed); none for any other
// declaration. Read by hand: every table's columns pass here when a program opens its file.
std::optional<int> declaredTextSize(QStringView d)
{
    for (const QStringView kind : {u"TEXT", u"VARCHAR", u"CHAR"}) {
        if (!d.startsWith(kind))
            continue;
        qsizetype i = kind.size();
        const auto blanks = [&] {
            while (i < d.size() && d[i].isSpace())
                ++i;
        };
        blanks();
        if (i >= d.size() || d[i] != u'(')
            return std::nullopt;
        ++i;
        blanks();
        const qsizetype from = i;
        while (i < d.size() && d[i].isDigit())
            ++i;
        const QStringView digits = d.sliced(from, i - from);
        blanks();
        if (digits.isEmpty() || i + 1 != d.size() || d[i] != u')')
            return std::nullopt;
        return digits.toInt();
    }
    return std::nullopt;
}

} // namespace

FieldType fieldTypeOf(const QString &declared, int *size)
{
    if (size)
        *size = 0;
    const QString d = declared.trimmed().toUpper();
    if (const std::optional<int> n = declaredTextSize(d)) {
        if (size)
            *size = *n;
        return FieldType::Text;
    }
    if (d == u"TINYINT"_s)
        return FieldType::Byte;
    if (d == u"SMALLINT"_s)
        return FieldType::Integer;
    if (d == u"FLOAT"_s || d == u"SINGLE"_s)
        return FieldType::Single;
    const QByteArray utf8 = d.toUtf8();
    const detail::ColKind kind = detail::colKindOf(utf8.constData());
    if (kind == detail::ColKind::Expr || kind == detail::ColKind::Blob)
        return FieldType::Memo;
    return detail::fieldTypeOfKind(kind);
}

QString quoteIdentifier(const QString &name)
{
    QString q = name;
    q.replace(u'"', u"\"\""_s);
    return u'"' + q + u'"';
}

} // namespace platform::db
