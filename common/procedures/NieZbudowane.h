#pragma once
// The one message of a command whose window belongs to a part of the program not built yet.

#include <QString>

namespace common {

QString NieZbudowaneTekst(const QString &funkcja);
void NieZbudowane(const QString &funkcja);

} // namespace common
