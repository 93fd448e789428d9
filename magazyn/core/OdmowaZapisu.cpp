#include "magazyn/core/OdmowaZapisu.h"

namespace magazyn {

void OdmowaZapisu::pokaz() const
{
    platform::ui::MsgBox(m_tekst, m_ikona, m_tytul);
}

} // namespace magazyn
