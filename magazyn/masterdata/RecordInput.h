#pragma once
// Card fields as typed, turned into the values of one table row (the suite's common reader).

#include "common/company/RecordInput.h"

namespace magazyn {

using common::InputField;
using common::InputResult;
using common::ReadAmount;
using common::ReadFields;
using common::StoreRow;

} // namespace magazyn
