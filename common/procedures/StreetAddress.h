#pragma once
// A street with its numbers as an address line prints it.

#include <QString>

namespace common::basCommon {

// The street with the house number and, when there is one, "/" and the flat number:
// "Długa 5/2", "Długa 5" (never "Długa 5/"), each part trimmed.
QString UlicaZNumerem(const QString &ulica, const QString &dom, const QString &lokal);

} // namespace common::basCommon
