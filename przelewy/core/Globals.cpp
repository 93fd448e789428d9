#include "przelewy/core/Globals.h"

namespace przelewy {

namespace {

Globals &instance()
{
    static Globals state;
    return state;
}

} // namespace

Globals &g() { return instance(); }

void resetGlobals() { instance() = Globals{}; }

} // namespace przelewy
