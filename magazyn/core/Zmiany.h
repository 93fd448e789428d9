#pragma once
// Goods or customers changed by a card, a deletion or an import: the cached pick lists of
// the database service follow through the hooks the shell fills in g().

namespace magazyn::Zmiany {

void Towary();      // goods saved: the goods list of the current warehouse is read again
void Kontrahenci(); // customers saved or deleted: the customer list is read again at its next use

} // namespace magazyn::Zmiany
