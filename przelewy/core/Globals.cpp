/*
 * Hands out the one shared state; a reset assigns over it, so references stay valid.
 */
#include "przelewy/core/Globals.h"

namespace przelewy {

Globals &g() { return common::shell::jedyny<Globals>(); }

void resetGlobals() { g() = Globals{}; }

} // namespace przelewy
