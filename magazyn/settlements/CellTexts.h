#pragma once
// The cell texts of the settlements' lists. Dates and days overdue repeat from row to row of a
// long list, so one list makes each of them once.

#include "platform/text/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace magazyn {

// Days past the due date, counted from the day after it as interest is: today - due, "0" on the
// due date and before it, "" without a due date.
QString overdueDays(QDate termin, QDate dzis);

class CellTexts {
public:
    explicit CellTexts(QDate dzis) : m_dzis(dzis) {}

    QDate dzis() const { return m_dzis; }
    // dd-mm-yyyy; empty for no date.
    const QString &data(QDate d);
    // overdueDays(termin, today).
    const QString &poTerminie(QDate termin);
    // Two decimals, blank-grouped: "1 234,50".
    static QString kwota(Currency c);

private:
    QDate m_dzis;
    QHash<qint64, QString> m_daty, m_dni;
};

} // namespace magazyn
