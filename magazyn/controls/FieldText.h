#pragma once
// The text of a field, whatever kind of control holds it (the suite's common helper).

#include "common/procedures/FieldText.h"

namespace magazyn {

using common::fieldText;
using common::setFieldText;
using common::trimBlanks;

} // namespace magazyn
