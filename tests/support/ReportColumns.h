#pragma once
// A report's rows read back in the tests of the programs' lists.

#include "common/reports/ReportWindow.h"

#include <QStringList>

namespace tests {

// The texts of column `c` of the rows, top to bottom.
inline QStringList kolumna(const common::ReportRows &w, int c)
{
    QStringList out;
    for (const QVariantList &row : w.wiersze)
        out << row.at(c).toString();
    return out;
}

} // namespace tests
