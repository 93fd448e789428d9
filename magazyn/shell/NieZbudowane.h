#pragma once
// The one message of a command whose window belongs to a part of the program not built yet.

#include "common/procedures/NieZbudowane.h"

namespace magazyn {

using common::NieZbudowane;

} // namespace magazyn
