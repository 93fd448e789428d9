#pragma once
// A unit price on a printout.

#include "platform/text/Currency.h"

#include <QString>

namespace common::basPrint {

// A unit price as it is kept: two decimals, four when the third or the fourth is not zero
// ("37,12", "37,1225"), so price times quantity reads as its value.
QString FormatCeny(Currency price);

} // namespace common::basPrint
