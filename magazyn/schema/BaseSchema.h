#pragma once
// The base structure of a new magazyn company database (version "3.00"): every
// table with its fields and indexes, in the order they are built.

#include "common/schema/BaseStructure.h"

#include <span>

namespace magazyn {

using common::schema::BaseDefault;
using common::schema::BaseField;
using common::schema::BaseIndex;
using common::schema::BaseTable;

// The 27 tables in build order.
std::span<const BaseTable> baseTables();

} // namespace magazyn
