/*
 * Passes a permission flag through unchanged, sounding a beep and opening a warning box first when
 * it is false.
 */
#include "common/access/Access.h"

#include "platform/ui/Dialogs.h"

#include <QString>

namespace common {

void showNoRight()
{
    using namespace platform::ui;
    Beep();
    MsgBox(QString::fromUtf8(NoRightText), vbExclamation, QString::fromUtf8(NoRightTitle));
}

bool checkRight(bool granted)
{
    if (!granted)
        showNoRight();
    return granted;
}

} // namespace common
