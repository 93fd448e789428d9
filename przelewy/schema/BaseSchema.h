#pragma once
// The base structure of a new przelewy company database: the four tables with their fields and
// indexes, in the order they are built.

#include "common/schema/BaseStructure.h"

#include <span>

namespace przelewy {

// CYKLICZNE, FIRMA, KONTRAHENCI, PRZELEWY.
std::span<const common::schema::BaseTable> baseTables();

} // namespace przelewy
