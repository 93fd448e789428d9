/*
 * Reports a failed save in two message steps, choosing the source of the details by whether the
 * workspace has recorded errors.
 */
#include "magazyn/settings/BladZapisu.h"

#include "magazyn/controls/CWin.h"
#include "magazyn/core/Globals.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace magazyn {

void PokazBladZapisu(const platform::db::DbError &e)
{
    platform::ui::MsgBox(u"Błąd"_s, platform::ui::vbOKOnly);
    // The workspace may be null, so it is tested before its list.
    if (g().ObszarRoboczy && !g().ObszarRoboczy->errors().isEmpty())
        Okno().ShowError();
    else
        platform::ui::MsgBox(u"Błąd numer %1: %2"_s.arg(e.number()).arg(e.text()), platform::ui::vbCritical);
}

} // namespace magazyn
