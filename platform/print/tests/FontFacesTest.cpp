#include "platform/print/FontFaces.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace platform::print;

namespace {

struct FaceCase {
    const char *given;
    const char *resolved;
};

class FaceResolution : public ::testing::TestWithParam<FaceCase> {};

} // namespace

TEST_P(FaceResolution, NamesResolveToTheInstalledTwins)
{
    const FaceCase c = GetParam();
    EXPECT_EQ(resolveFace(QString::fromUtf8(c.given)), QString::fromUtf8(c.resolved));
}

INSTANTIATE_TEST_SUITE_P(Table, FaceResolution,
                         ::testing::Values(FaceCase{"Arial", "Liberation Sans"},
                                           FaceCase{"Arial CE", "Liberation Sans"},
                                           FaceCase{" arial ce ", "Liberation Sans"},
                                           FaceCase{"Times New Roman", "Liberation Serif"},
                                           FaceCase{"Times New Roman CE", "Liberation Serif"},
                                           FaceCase{"Courier New", "Liberation Mono"},
                                           FaceCase{"Courier New CE", "Liberation Mono"},
                                           FaceCase{"MS Sans Serif", "Liberation Sans"},
                                           FaceCase{"Tahoma", "Tahoma"}));

TEST(FaceResolution, EveryTwinIsInstalled)
{
    for (const auto &[from, to] : faceTable()) {
        FontState state;
        state.name = from;
        EXPECT_EQ(QFontInfo(qtFont(state)).family(), to) << from.toStdString();
    }
}

TEST(FaceResolution, FontStateCarriesEveryAttribute)
{
    FontState s;
    s.size = 9.75;
    s.bold = s.italic = s.underline = s.strikethrough = true;
    const QFont f = qtFont(s, 2.0);
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 19.5);
    EXPECT_TRUE(f.bold() && f.italic() && f.underline() && f.strikeOut());
    EXPECT_FALSE(f.kerning());
}
