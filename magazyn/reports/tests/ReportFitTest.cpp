// Every report kind of the report window prints whole: its columns fit the page the printout puts
// them on, in either of the window's orientations, nothing running off the page or into the next
// column.
#include "magazyn/print/basDrukInne.h"
#include "magazyn/reports/ReportLayout.h"

#include "common/print/tests/ReportFit.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ReportFit : public ::testing::TestWithParam<int> { };

TEST_P(ReportFit, TheColumnsFitThePageTheyPrintOn)
{
    common::RaportSnapshot r;
    r.txtNaglowek = u"Hurtownia Żółw\r\n\r\nRaport"_s;
    r.Lista.columns = magazyn::kolumnyRaportu(GetParam());
    ASSERT_FALSE(r.Lista.columns.isEmpty());
    r.Lista.rows = {common_print_test::sampleRow(r.Lista.columns)};
    r.lvPodsumowania.columns = {{QString(), 3000, 0}, {QString(), 1400, 1}};
    r.lvPodsumowania.rows = {{u"Razem:"_s, u"123 456,78"_s}};
    for (const QString &orientation : {u"0"_s, u"1"_s}) {
        SCOPED_TRACE(orientation.toStdString());
        EXPECT_EQ(common_print_test::reportFitProblems(magazyn::basDrukInne::DrukujRaport, r, orientation),
                  QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportFit,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 50));

} // namespace
