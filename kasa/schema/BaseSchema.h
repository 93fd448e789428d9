#pragma once
// The base structure of a new kasa company database: the nine tables with their fields and
// indexes, in the order they are built.

#include "common/schema/BaseStructure.h"

#include <span>

namespace kasa {

// tWersja, FIRMA, KASY, KONTRAHENCI, KPKW, KPKW_LISTA, OPERACJA, RK, TRESC.
std::span<const common::schema::BaseTable> baseTables();

} // namespace kasa
