// Every report kind of the report window prints whole: its columns fit the page the printout puts
// them on, in either of the window's orientations, nothing running off the page or into the next
// column.
#include "magazyn/print/basDrukInne.h"
#include "magazyn/reports/ReportLayout.h"

#include "common/print/tests/ReportFit.h"

#include "common/print/PrintState.h"
#include "platform/print/PreviewDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class ReportFit : public ::testing::TestWithParam<int> {
protected:
    // The report of the kind with its columns at the widths its layout gives them and a sample row.
    static common::RaportSnapshot raport()
    {
        common::RaportSnapshot r;
        r.txtNaglowek = u"Hurtownia Żółw\r\n\r\nRaport"_s;
        r.Lista.columns = magazyn::kolumnyRaportu(GetParam());
        r.Lista.rows = {common_print_test::sampleRow(r.Lista.columns)};
        r.lvPodsumowania.columns = {{QString(), 3000, 0}, {QString(), 1400, 1}};
        r.lvPodsumowania.rows = {{u"Razem:"_s, u"123 456,78"_s}};
        return r;
    }
};

TEST_P(ReportFit, TheColumnsFitThePageTheyPrintOn)
{
    const common::RaportSnapshot r = raport();
    ASSERT_FALSE(r.Lista.columns.isEmpty());
    for (const QString &orientation : {u"0"_s, u"1"_s}) {
        SCOPED_TRACE(orientation.toStdString());
        EXPECT_EQ(common_print_test::reportFitProblems(magazyn::basDrukInne::DrukujRaport, r, orientation),
                  QStringList());
    }
}

// Each column's heading prints whole above its column, at the width the report gives it, on the
// page of either orientation: none cut, none missing.
TEST_P(ReportFit, EachColumnsHeadingPrintsWhole)
{
    const common::RaportSnapshot r = raport();
    ASSERT_FALSE(r.Lista.columns.isEmpty());
    QStringList tytuly;
    for (const common::ListColumn &k : std::as_const(r.Lista.columns))
        tytuly << k.Text;
    for (const QString &orientation : {u"0"_s, u"1"_s}) {
        SCOPED_TRACE(orientation.toStdString());
        common::PrintState &st = common::printState();
        const int mode = st.TrybDruku;
        st.TrybDruku = 0;
        platform::print::PreviewDevice page(platform::print::PageGeometry::officeA4());
        common::PrintRequest request;
        request.NazwaWydruku = u"raport"_s;
        request.ParametrWydruku = orientation;
        request.snapshot = std::make_shared<common::RaportSnapshot>(r);
        magazyn::basDrukInne::DrukujRaport(request, page);
        st.TrybDruku = mode;
        ASSERT_FALSE(page.pages().isEmpty());
        const auto &items = page.pages().first().items;
        double y = -1;
        for (const auto &item : items)
            if (item.kind == platform::print::Kind::Text && item.text == u"Lp."_s)
                y = item.from.y();
        QList<std::pair<double, QString>> naglowki;
        for (const auto &item : items)
            if (item.kind == platform::print::Kind::Text && item.from.y() == y)
                naglowki.append({item.from.x(), item.text});
        std::sort(naglowki.begin(), naglowki.end());
        QStringList wydrukowane;
        for (const auto &n : std::as_const(naglowki))
            wydrukowane << n.second;
        EXPECT_EQ(wydrukowane, tytuly);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportFit,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 50));

} // namespace
