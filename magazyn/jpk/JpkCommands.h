#pragma once
// The three JPK commands of the "&Raporty" menu after the month dialog: they ask what the
// file needs, build it whole, write it into the program folder under a temporary name that
// becomes its own only when it is complete, and tell the user where it lies or why nothing
// was written.

#include "magazyn/jpk/JpkFiles.h"

namespace magazyn::jpk {

// Runs the command for the month chosen (1..12) on the open company. True when the file was
// written; false when the user cancelled or the file was refused (the reason shown).
bool ZapiszPlikJPK(RodzajPliku rodzaj, int miesiac);

} // namespace magazyn::jpk
