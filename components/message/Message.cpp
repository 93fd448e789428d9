#include "components/message/Message.h"

#include "platform/ui/Dialogs.h"

namespace components::message {

void Message::Pokaz(const QString &tekst)
{
    platform::ui::MsgBox(tekst, platform::ui::vbExclamation);
}

} // namespace components::message
