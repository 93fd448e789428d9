/*
 * Makes the texts of the list cells and keeps those for dates and overdue days by julian day.
 * Today is fixed for each object, so the due date alone is enough as a key.
 */
#include "magazyn/settlements/CellTexts.h"

#include "common/print/basPrint.h"
#include "platform/text/PolishFormat.h"

namespace magazyn {

namespace {

// The julian day as a key; an invalid date has one key of its own.
qint64 dayKey(QDate d) { return d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min(); }

} // namespace

QString overdueDays(QDate termin, QDate dzis)
{
    if (!termin.isValid())
        return {};
    const qint64 d = termin.daysTo(dzis);
    return QString::number(d < 0 ? 0 : d);
}

const QString &CellTexts::data(QDate d)
{
    auto it = m_daty.find(dayKey(d));
    if (it == m_daty.end())
        it = m_daty.insert(dayKey(d), platform::text::formatDate(d));
    // The reference points into the hash, so use or copy it before the next call, which may
    // insert.
    return *it;
}

const QString &CellTexts::poTerminie(QDate termin)
{
    auto it = m_dni.find(dayKey(termin));
    if (it == m_dni.end())
        it = m_dni.insert(dayKey(termin), overdueDays(termin, m_dzis));
    return *it;
}

QString CellTexts::kwota(Currency c) { return common::basPrint::FormatKwoty(c); }

} // namespace magazyn
