#pragma once
// The period a report covers, as the criteria dialogs of the programs choose it: a year, a
// month of a year, or the days between two typed dates. No widgets.

#include "common/reports/SqlFragment.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace common {

struct ReportPeriod {
    enum Kind { Rok = 0, Miesiac = 1, Dzien = 2 };
    int rodzaj = Rok;
    int rok = 0;
    int miesiac = 1; // 1..12
    QString dataOd;  // the day fields as typed
    QString dataDo;

    // The dates as a half-open range [first day, day after the last); none while a day
    // field holds no date.
    std::optional<std::pair<QDate, QDate>> range() const;
    // The text of the first day field that holds no date (trimmed); none when both do or the
    // period is no range of days.
    std::optional<QString> badDate() const;
    // "Za rok 2024", "Za miesiąc 5/2024", "Za okres od <od> do <do>" with the fields as typed.
    QString description() const;
    // "(column >= ? AND column < ?)" over the range ("Miesiąc": that month of the year shown);
    // a range that cannot be formed matches nothing. Stored dates compare as ISO text, so an
    // index on the column serves.
    SqlFragment condition(const QString &column) const;
};

} // namespace common
