#include "platform/shell/ShellState.h"
#include "platform/shell/SystemPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace platform::shell;

namespace {

TEST(PrinterPosition, TheStoredChoiceElseTheCurrentPrinterElseTheFirst)
{
    const QStringList abc{u"A"_s, u"B"_s, u"C"_s};
    const struct {
        QStringList printers;
        QString current;
        int stored;
        int selected;
    } cases[] = {{abc, u"B"_s, -1, 1},
                 {abc, u"B"_s, 5, 0},
                 {abc, u"B"_s, 2, 2},
                 {abc, u"B"_s, -2, 0},
                 {abc, u"b"_s, -1, 0}, // device names compare exactly
                 {{u"A"_s, u"B"_s}, QString(), -1, 0},
                 {{}, QString(), -1, -1},
                 {{}, u"B"_s, 0, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(printerPosition(c.printers, c.current, c.stored), c.selected)
            << c.current.toStdString() << " " << c.stored;
}

TEST(SystemPrinters, TestsSeeThePrintersTheyWereGiven)
{
    SetPrintersForTests({u"A"_s, u"B"_s}, u"B"_s);
    EXPECT_EQ(printerNames(), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(defaultPrinterName(), u"B"_s);
    ResetForTests();
}

} // namespace
