#include "platform/db/Schema.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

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

FieldType fieldTypeOf(const QString &declared, int *size)
{
    if (size)
        *size = 0;
    const QString d = declared.trimmed().toUpper();
    static const QRegularExpression text(u"^(?:TEXT|VARCHAR|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)$"_s);
    if (const auto m = text.match(d); m.hasMatch()) {
        if (size)
            *size = m.captured(1).toInt();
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
