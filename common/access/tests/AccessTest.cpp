/*
 * Tests the permission gate against a scripted user interface, which supplies the answer to a box
 * and logs what was shown.
 */
#include "common/access/Access.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace {

TEST(CheckRight, WithoutTheRightShowsTheRefusal)
{
    // The answer is queued before the call, because the box opens inside checkRight.
    ScriptedUi::expect(platform::ui::vbOK);
    EXPECT_FALSE(common::checkRight(false));

    ASSERT_EQ(ScriptedUi::log().size(), 1);
    const auto &shown = ScriptedUi::log().first();
    EXPECT_EQ(shown.text, u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s);
    EXPECT_EQ(shown.title, u"Brak dostępu"_s);
    EXPECT_EQ(shown.flags, platform::ui::vbExclamation);
}

TEST(CheckRight, WithTheRightShowsNothing)
{
    EXPECT_TRUE(common::checkRight(true));
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

} // namespace
