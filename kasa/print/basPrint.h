#pragma once
// kasa's company blocks that head its slips and cash reports.

#include "kasa/core/Firma.h"

namespace platform::print {
class PrintDevice;
}

namespace kasa::basPrint {

// Name, a continuation line when NAZWA1 holds one (y then comes back one line lower), the
// address "ULICA NR_DOMU[ / NR_LOKALU], KOD MIASTO" and "NIP: " with the number (an empty line
// without one), in the output's own face at 10 points, which stays set.
void NaglowekFirmy(platform::print::PrintDevice &dev, const Firma::Dane &firma, double x, double &y);
// The same in "Arial CE" at 8 points with NAZWA1 joined straight to NAZWA; y does not move.
void NaglowekFirmyArial(platform::print::PrintDevice &dev, const Firma::Dane &firma, double x, double y);

} // namespace kasa::basPrint
