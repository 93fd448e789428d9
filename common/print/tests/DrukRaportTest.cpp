/*
 * Checks the layout of the report printout by drawing it on a recording device and reading back
 * where the texts landed. A test builds a snapshot with raport, prints it with drukuj and then
 * looks up pages and positions in the last recorded document. Positions are in device units, on an
 * A4 page of 11906 by 16838.
 */
#include "common/print/DrukRaport.h"
#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/print/RecorderDevice.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using common::PrintRequest;
using common::RaportSnapshot;
using platform::print::Kind;
using platform::print::Orientation;
using platform::print::RecorderDevice;

namespace {

class RaportListy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The print state is global, so it is reset before and after a test to keep one from
        // affecting the next.
        common::resetPrintState();
        common::printState().TrybDruku = 0;
    }
    void TearDown() override { common::resetPrintState(); }

    static std::shared_ptr<RaportSnapshot> raport(int wiersze, int sumy, const QString &naglowek = u"Firma"_s)
    {
        auto r = std::make_shared<RaportSnapshot>();
        r->txtNaglowek = naglowek;
        // The numbers are the width and the alignment. The edges expected below are worked out
        // from the widths 1000 and 2000.
        r->Lista.columns = {{u"Nazwa"_s, 1000, 0}, {u"Kwota"_s, 2000, 1}, {u"Jm"_s, 900, 2}};
        for (int i = 1; i <= wiersze; ++i)
            r->Lista.rows.append({u"w%1"_s.arg(i), u"%1,00"_s.arg(i), u"szt"_s});
        r->lvPodsumowania.columns = {{QString(), 1000, 0}, {QString(), 2000, 1}};
        for (int i = 1; i <= sumy; ++i)
            r->lvPodsumowania.rows.append({u"Razem %1"_s.arg(i), u"9,99"_s});
        return r;
    }
    void drukuj(const std::shared_ptr<RaportSnapshot> &r, const QString &parametr = u"0"_s)
    {
        PrintRequest request;
        request.NazwaWydruku = u"raport"_s;
        request.ParametrWydruku = parametr;
        request.snapshot = r;
        common::basPrint::DrukRaport(request, printer);
    }
    int stronaTekstu(const QString &t) const
    {
        // Searches the last document for a text equal to t and gives the first page that has it,
        // or 0 when there is none; pages count from 1.
        const auto &dokument = printer.documents().last();
        for (const auto &strona : dokument)
            for (const auto &p : strona.items)
                if (p.kind == Kind::Text && p.text == t)
                    return strona.number;
        return 0;
    }
    // The page bottom limit of the rows, as a device y.
    double granica() const { return 16838 - 100 - 1000; }

    RecorderDevice printer;
};

TEST_F(RaportListy, OrientationHeaderAndColumnEdges)
{
    const struct {
        const char *parametr;
        Orientation orientacja;
    } orientacje[] = {{"1", Orientation::Landscape}, {"0", Orientation::Portrait}, {"5", Orientation::Portrait}};
    for (const auto &o : orientacje) {
        // Put back before each print, so that the landscape case cannot carry over to the next. Of
        // the three parameters "1" alone turns the page; "5" stays portrait.
        printer.setOrientation(Orientation::Portrait);
        drukuj(raport(1, 1), QString::fromLatin1(o.parametr));
        EXPECT_EQ(printer.documents().last().first().geometry.orientation, o.orientacja) << o.parametr;
    }

    drukuj(raport(0, 0, u"A\r\n\r\nB"_s));
    // The height of one printed line. The empty line takes as much, so B starts two heights down.
    const double h = printer.findText(u"A"_s)->to.y() - printer.findText(u"A"_s)->from.y();
    EXPECT_EQ(printer.findText(u"B"_s)->from.y(), 2 * h) << "three lines, the middle one empty";
    drukuj(raport(0, 0, u"A\r\n"_s));
    // A line break at the end of the header must not print its text a second time.
    EXPECT_EQ(printer.texts(1).filter(u"A"_s).size(), 1);
    drukuj(raport(0, 0, QString()));
    EXPECT_EQ(printer.findText(u"Nazwa"_s)->from.y(), 0 + 500) << "500 below the starting line, the top of the page";

    // widths 1000 and 2000 with the gap 115: edges 0, 1115, 3230 from the origin 250
    drukuj(raport(1, 0));
    // The right edge is 1000 + 115 + 2000 + 115 = 3230. The caption ends on it, and the cell text
    // 20 before it, at 3210.
    EXPECT_EQ(printer.findText(u"Kwota"_s)->to.x(), 250 + 3230);
    EXPECT_EQ(printer.findText(u"1,00"_s)->to.x(), 250 + 3210);
    auto r = raport(1, 0);
    // Alignment 0 moves the same column to its left edge: the caption starts at 1000 + 115 = 1115
    // and the cell text 20 further in, at 1135.
    r->Lista.columns[1].Alignment = 0;
    drukuj(r);
    EXPECT_EQ(printer.findText(u"Kwota"_s)->from.x(), 250 + 1115);
    EXPECT_EQ(printer.findText(u"1,00"_s)->from.x(), 250 + 1135);
}

TEST_F(RaportListy, PagesAreNumberedButTheLast)
{
    // 150 rows with one total take three pages, so there are two numbered pages and a last one
    // without a number.
    drukuj(raport(150, 1));
    const auto &dokument = printer.documents().last();
    ASSERT_EQ(dokument.size(), 3);
    for (int n = 1; n <= 3; ++n) {
        const auto *numer = printer.findText(u"strona nr: %1"_s.arg(n), n);
        if (n < 3) {
            ASSERT_NE(numer, nullptr) << n;
            // The number ends at 250 + 11406 - 2000 = 9656 and starts 1200 from the top.
            EXPECT_EQ(numer->to.x(), 250 + (11906 - 500) - 2000);
            EXPECT_EQ(numer->from.y(), 500 + 700);
        } else {
            EXPECT_EQ(numer, nullptr);
        }
    }
    // the page breaks after the first row that starts below the limit
    for (const auto &strona : dokument)
        for (const auto &p : strona.items)
            if (p.kind == Kind::Text && p.text.startsWith(u'w')) {
                // The limit is 16838 - 1100 = 15738. The 250 on top leaves room for the one row
                // that may start below it, at 15988 at most.
                EXPECT_LE(p.from.y(), granica() + 250) << p.text.toStdString();
            }
    EXPECT_EQ(stronaTekstu(u"Kwota"_s), 1);
}

TEST_F(RaportListy, TotalsThatDoNotFitGoOnOverNewPages)
{
    // With no rows, page 1 holds no list entries, yet the totals still begin on page 2.
    drukuj(raport(0, 200));
    const auto &dokument = printer.documents().last();
    ASSERT_GE(dokument.size(), 4);
    EXPECT_EQ(stronaTekstu(u"Razem 1"_s), 2) << "the totals start a new page";
    EXPECT_EQ(stronaTekstu(u"Razem 200"_s), int(dokument.size()));
    for (int n = 1; n < int(dokument.size()); ++n)
        EXPECT_NE(printer.findText(u"strona nr: %1"_s.arg(n), n), nullptr) << n;
    EXPECT_EQ(printer.findText(u"strona nr: %1"_s.arg(dokument.size()), int(dokument.size())), nullptr);
    for (const auto &strona : dokument)
        for (const auto &p : strona.items)
            if (p.kind == Kind::Text && p.text.startsWith(u"Razem"_s)) {
                // Totals may start 500 lower than rows may: 15738 + 250 + 500 = 16488.
                EXPECT_LE(p.from.y(), granica() + 250 + 500) << p.text.toStdString();
            }
}

} // namespace
