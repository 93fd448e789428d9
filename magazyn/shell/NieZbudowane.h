#pragma once
// The one message of a command whose window belongs to a part of the program not built yet.

#include <QString>

namespace magazyn {

void NieZbudowane(const QString &funkcja);

} // namespace magazyn
