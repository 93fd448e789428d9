/*
 * Turns a chosen year, month or pair of typed days into dates, words and an SQL condition.
 * condition() builds on range(), whose exclusive end means the last day needs no special case;
 * badDate() lets a caller name the day field that keeps range() from giving a result.
 */
#include "common/reports/ReportPeriod.h"

#include "platform/text/PolishFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace common {

std::optional<std::pair<QDate, QDate>> ReportPeriod::range() const
{
    switch (rodzaj) {
    case Miesiac: {
        // 12/2024 gives 2024-12-01 and 2025-01-01; a month outside 1..12 is pulled to the nearer
        // end, 13 to 12.
        const QDate first(rok, std::clamp(miesiac, 1, 12), 1);
        return std::pair{first, first.addMonths(1)};
    }
    case Dzien: {
        const auto from = platform::text::parseDate(dataOd.trimmed());
        const auto to = platform::text::parseDate(dataDo.trimmed());
        if (!from || !to)
            return std::nullopt;
        // The same day typed twice covers that one day; an end before the start gives a range that
        // matches nothing.
        return std::pair{*from, to->addDays(1)};
    }
    default: return std::pair{QDate(rok, 1, 1), QDate(rok + 1, 1, 1)};
    }
}

std::optional<QString> ReportPeriod::badDate() const
{
    if (rodzaj != Dzien)
        return std::nullopt;
    for (const QString &field : {dataOd, dataDo})
        if (!platform::text::parseDate(field.trimmed()))
            return field.trimmed();
    return std::nullopt;
}

QString ReportPeriod::description() const
{
    switch (rodzaj) {
    case Miesiac: return u"Za miesiąc %1/%2"_s.arg(miesiac).arg(rok); // the month of that year
    case Dzien: return u"Za okres od "_s + dataOd + u" do "_s + dataDo;
    default: return u"Za rok "_s + QString::number(rok);
    }
}

SqlFragment ReportPeriod::condition(const QString &column) const
{
    const auto r = range();
    // Days that cannot be read must select no rows; an empty condition would not restrict the
    // query at all.
    if (!r)
        return {u"(0 = 1)"_s, {}};
    return {u"(%1 >= ? AND %1 < ?)"_s.arg(column), {r->first, r->second}};
}

} // namespace common
