#include "common/reports/RaportyProgramu.h"

#include "common/procedures/basMsg.h"

namespace common {

SqlFragment KryteriaRaportu::SqlDaty(const QString &pole) const
{
    return okres ? okres->conditionAnyYear(pole) : SqlFragment{};
}

void RaportyProgramu::PokazBlad(const std::exception &blad) { basMsg::PokazBlad(blad); }

} // namespace common
