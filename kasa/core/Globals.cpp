#include "kasa/core/Globals.h"

namespace kasa {

namespace {

Globals &instance()
{
    static Globals state;
    return state;
}

} // namespace

Globals &g() { return instance(); }

void resetGlobals() { instance() = Globals{}; }

} // namespace kasa
