/*
 * Turns a QVariant into display text, choosing the form by the type it holds and leaving types
 * without a rule to QVariant's own conversion.
 */
#include "platform/text/ValueText.h"

#include "platform/text/Currency.h"
#include "platform/text/PolishFormat.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace platform::text {

QString formatValue(const QVariant &value, BoolText bools)
{
    // Has to come before the switch: a null bool would otherwise read as "False".
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        if (bools == BoolText::TakNie)
            return value.toBool() ? u"Tak"_s : u"Nie"_s;
        return value.toBool() ? u"True"_s : u"False"_s;
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0,3".
        return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QDateTime:
        return formatDateTime(value.toDateTime());
    default:
        break;
    }
    // Currency has no constant id for the switch. In toString() its registered converter would
    // group thousands: "1 234,50" instead of "1234,5".
    if (value.metaType() == QMetaType::fromType<Currency>())
        return formatShortest(value.value<Currency>());
    return value.toString();
}

} // namespace platform::text
