#pragma once
// Opens a document or a web address in the program the system associates with it.

#include <QString>

namespace platform::shell {

// False when the system could not open it.
bool openAddress(const QString &address);

} // namespace platform::shell
