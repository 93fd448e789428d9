#include "components/message/Message.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

using platform::ui::ScriptedUi;

TEST(Message, ShowsTheTextInOneBoxWithTheProgramTitle)
{
    platform::ui::SetAppTitle(QStringLiteral("Rurirididevi"));
    ScriptedUi::expect(platform::ui::vbOK);
    components::message::Message().Pokaz(QStringLiteral("12x - nie jest kwotą"));

    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log()[0].text, QStringLiteral("12x - nie jest kwotą"));
    EXPECT_EQ(ScriptedUi::log()[0].title, QStringLiteral("Rurirididevi"));
    EXPECT_EQ(ScriptedUi::log()[0].flags, platform::ui::vbExclamation);
}
