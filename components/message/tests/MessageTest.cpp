#include "components/message/Message.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

TEST(Message, ShowsTheTextInOneBoxWithTheProgramTitle)
{
    platform::ui::SetAppTitle(u"Rurirididevi"_s);
    ScriptedUi::expect(platform::ui::vbOK);
    components::message::Message().Pokaz(u"12x - nie jest kwotą"_s);

    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log()[0].text, u"12x - nie jest kwotą"_s);
    EXPECT_EQ(ScriptedUi::log()[0].title, u"Rurirididevi"_s);
    EXPECT_EQ(ScriptedUi::log()[0].flags, platform::ui::vbExclamation);
}
