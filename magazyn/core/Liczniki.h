#pragma once
// The current warehouse and its 17 document counters: load, save, recount from the stored
// documents, and the counter an editor of a document group and kind receives.

#include <QString>
#include <optional>

namespace magazyn::Liczniki {

// Makes warehouse `numer` current: BiezacyMagazyn, NazwaMagazynu, NrKasyMagazynu and, from
// the warehouse's own row or (setting roz_z_mag false) row 1, RozszerzenieNumeru and the
// counters. Database errors reach the caller.
void UstawMagazyn(qint32 numer);

// Writes the counters back into the current warehouse's row, or row 1 when roz_z_mag is false.
// False when the row could not be written (nothing is changed then).
bool ZapiszMagNr();

// Recounts one counter (a kind code or "Nota korygująca") as the highest number of the kind
// dated in the current year + 1, then saves all counters. An unknown kind shows "Błąd" and
// changes nothing. False when nothing was changed or saved.
bool PrzeliczNumer(const QString &rodzaj);

// Counter of an editor: sales group 0 and correction group 50 by the editor's kind (1..5,
// 1..4), purchases 100 and 150, internal documents 200 by the kind list position (0 PW,
// 1 RW), correction notes 250, orders 300 and 350. nullopt for anything else.
std::optional<qint32> NumerDla(qint16 grupa, qint32 rodzaj = 0);
// The counter of the moves between warehouses.
qint32 NumerMM();

// Sets the counter NumerDla points at to `numer`; false when there is none.
bool UstawLicznik(qint16 grupa, qint32 rodzaj, qint32 numer);

} // namespace magazyn::Liczniki
