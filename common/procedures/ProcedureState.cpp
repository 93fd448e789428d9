/*
 * Creates the shared state on first use; a reset overwrites it in place, so references to it stay
 * valid.
 */
#include "common/procedures/ProcedureState.h"

namespace common {

ProcedureState &procedures()
{
    static ProcedureState state;
    return state;
}

void resetProcedures() { procedures() = ProcedureState(); }

} // namespace common
