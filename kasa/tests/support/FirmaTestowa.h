#pragma once
// A kasa company database made as the program makes one: created by clsStrukturaBazy and
// brought to the current structure by its first open's upgrade.

#include <QString>

namespace kasa_test {

// Creates the database file at `sciezka` for the company `nazwa`; throws when the creation or
// the upgrade fails.
void NowaFirma(const QString &sciezka, const QString &nazwa = QStringLiteral("Firma testowa"));

// `ile` KP slips of desk `kasa` of 12,50 each, with one line, added to the desk's balance in one
// transaction (the benchmarks' load).
void DodajDokumenty(const QString &sciezka, int ile, int kasa = 1);

} // namespace kasa_test
