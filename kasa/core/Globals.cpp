/*
 * Holds the access to the one Globals; a reset assigns over it in place, so references taken from
 * g() stay valid.
 */
#include "kasa/core/Globals.h"

namespace kasa {

Globals &g() { return common::shell::jedyny<Globals>(); }

void resetGlobals() { g() = Globals{}; }

} // namespace kasa
