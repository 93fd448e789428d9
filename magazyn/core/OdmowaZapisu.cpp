/*
 * Shows the boxes of a refused save one after another, the main message first and the added ones
 * in the order of their potem calls.
 */
#include "magazyn/core/OdmowaZapisu.h"

namespace magazyn {

void OdmowaZapisu::pokaz() const
{
    platform::ui::MsgBox(m_tekst, m_ikona, m_tytul);
    for (const Okno &o : m_potem)
        platform::ui::MsgBox(o.tekst, o.ikona, o.tytul);
}

} // namespace magazyn
