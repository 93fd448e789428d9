/*
 * Passes word of changed goods or customers to hooks in g(), skipping unset ones.
 */
#include "magazyn/core/Zmiany.h"

#include "magazyn/core/Globals.h"

namespace magazyn::Zmiany {

void Towary()
{
    if (g().ZmianyTowarow)
        g().ZmianyTowarow();
}

void Kontrahenci()
{
    if (g().ZmianyKontrahentow)
        g().ZmianyKontrahentow();
}

} // namespace magazyn::Zmiany
