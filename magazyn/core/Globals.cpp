#include "magazyn/core/Globals.h"

namespace magazyn {

namespace {
Globals &instance()
{
    static Globals state;
    return state;
}
} // namespace

Globals &g() { return instance(); }

void resetGlobals() { instance() = Globals{}; }

} // namespace magazyn
