#pragma once
// The rights of the main window's commands: every menu and item a right guards, in one table.
// The login enables the menus by it, and each command asks it again before it acts.

#include "kasa/core/Globals.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kasa::Wejscia {

// The right a menu or menu item needs (by its object name); none for one every user may use.
std::optional<Prawo> PrawoPolecenia(const QString &nazwa);
// The menus and items whose enabled state the rights set.
QStringList Strzezone();
// True when the user may run the command; otherwise the refusal is shown.
bool WolnoUruchomic(const QString &nazwa);

} // namespace kasa::Wejscia
