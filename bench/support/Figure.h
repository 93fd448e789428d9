#pragma once
// The line a benchmark prints for each figure it has a target for.

#include <cstdio>

namespace bench {

// One figure against its target, on a line of its own that scripts/bench.sh reads:
// "figure: <what>: <value> <unit> (target: at most <limit> <unit>)". `unit` is "ms" for times
// and "x" for ratios to a floor.
inline void figure(const char *what, double value, const char *unit, double atMost)
{
    std::printf("figure: %s: %.2f %s (target: at most %g %s)\n", what, value, unit, atMost, unit);
    std::fflush(stdout);
}

} // namespace bench
