#pragma once
// A przelewy company database made as the program makes one: created by clsStrukturaBazy and
// brought to the current structure by its first open's upgrade.

#include <QString>

namespace przelewy_test {

struct OpcjeFirmy {
    QString nazwa; // NAZWA of the FIRMA row; no row when empty
};

// Creates the database file at `sciezka`; throws when the creation or the upgrade fails.
void NowaFirma(const QString &sciezka, const OpcjeFirmy &opcje = {});

} // namespace przelewy_test
