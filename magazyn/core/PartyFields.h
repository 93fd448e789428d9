#pragma once
// The party fields of the document editors (buyer, supplier, payer): the captions their empty
// fields show, and the standing party kept in the settings store.

#include <QString>

namespace magazyn {

// Caption of party field 0..4 (name, NIP, street, postal code, city) or 5 (representative);
// empty for any other. `nipPesel`: the NIP field of a fiscal VAT invoice, which may hold a PESEL.
QString partyCaption(int field, bool nipPesel = false);

// The standing party's text of `field` (as partyCaption) under section/key of the settings
// store; empty when none is stored. A stored caption reads as empty as well: the panels once
// showed their captions as texts, and "Stały kontrahent - zapisz" stored them.
QString standingPartyText(const QString &section, const QString &key, int field);

// A customer card's name and its continuation ("Nazwa cd.") as the one name a document takes:
// parted by a blank ("Jan Nowak" and "Lipowa 3": "Jan Nowak Lipowa 3"), unless either is empty or
// one of them already has the blank at the joint.
QString nazwaZCiagiem(const QString &nazwa, const QString &ciag);

} // namespace magazyn
