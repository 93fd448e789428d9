/*
 * Empties the workspace's errors, if there is a workspace, then shows one critical box with the
 * number and text taken from e, not from that list.
 */
#include "magazyn/settlements/Failures.h"

#include "magazyn/core/Globals.h"

#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace magazyn {

void reportDbFailure(const QString &co, const platform::db::DbError &e)
{
    if (g().ObszarRoboczy)
        g().ObszarRoboczy->clearErrors();
    platform::ui::MsgBox(co + u"\r\nBłąd numer %1: %2"_s.arg(e.number()).arg(e.text()), platform::ui::vbCritical);
}

} // namespace magazyn
