#include "platform/db/Schema.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace platform::db {

QString declaredType(FieldType type, int size)
{
    switch (type) {
    case FieldType::Boolean: return QStringLiteral("YESNO");
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Single: return QStringLiteral("FLOAT");
    case FieldType::Double: return QStringLiteral("REAL");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Text: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : MaxTextSize);
    case FieldType::Memo: return QStringLiteral("LONGTEXT");
    }
    return QStringLiteral("LONGTEXT");
}

FieldType fieldTypeOf(const QString &declared, int *size)
{
    if (size)
        *size = 0;
    const QString d = declared.trimmed().toUpper();
    static const QRegularExpression text(QStringLiteral("^(?:TEXT|VARCHAR|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    if (const auto m = text.match(d); m.hasMatch()) {
        if (size)
            *size = m.captured(1).toInt();
        return FieldType::Text;
    }
    if (d == QLatin1String("TINYINT"))
        return FieldType::Byte;
    if (d == QLatin1String("SMALLINT"))
        return FieldType::Integer;
    if (d == QLatin1String("FLOAT") || d == QLatin1String("SINGLE"))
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
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace platform::db
