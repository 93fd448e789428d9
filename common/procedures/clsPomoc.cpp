#include "common/procedures/clsPomoc.h"

#include "platform/shell/OpenAddress.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace common {

void clsPomoc::PokazPomoc(QWidget *, const QString &adres)
{
    if (!platform::shell::openAddress(adres))
        platform::ui::MsgBox(u"Web Page Not Opened"_s, platform::ui::vbExclamation, u"URL Failed"_s);
}

} // namespace common
