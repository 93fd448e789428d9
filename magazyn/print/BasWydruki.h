#pragma once
// magazyn's printouts by name: the 21 names the print entry knows. The shell calls
// ZarejestrujWydruki() at start-up; printouts of later subsystems register themselves
// under their names and replace the "not built yet" entry.

#include <QStringList>

namespace magazyn::BasWydruki {

// The names, exact case.
const QStringList &RodzajWydruku();
// Enters the printouts of this folder and marks the other names as not built yet.
void ZarejestrujWydruki();

} // namespace magazyn::BasWydruki
