#pragma once
// A przelewy company database made as the program makes one: created by clsStrukturaBazy and
// brought to the current structure by its first open's upgrade.

#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace przelewy_test {

struct OpcjeFirmy {
    QString nazwa; // NAZWA of the FIRMA row; no row when empty
};

// Creates the database file at `sciezka`; throws when the creation or the upgrade fails.
void NowaFirma(const QString &sciezka, const OpcjeFirmy &opcje = {});

// The import of the company file `zrodlo` into `cel` as the import window copies it with its
// boxes as they come (all but the company data), without the window: what its closing message
// lists, the rows left out first, then what else the clerk is told.
QStringList Importuj(platform::db::Database &cel, platform::db::Database &zrodlo);

} // namespace przelewy_test
