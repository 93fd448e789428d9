#pragma once
// The import of a whole company database from another file of the same program, without
// windows: the checks before it and the copy of one table. The source is opened read-only;
// nothing of it is ever written or made. Columns are matched by name, whatever their order.

#include "platform/db/Database.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace common {

// What the import's OK finds of the source path (trimmed already).
enum class ZrodloImportu {
    Dobre,       // a readable file other than the open company's
    Brak,        // no file that can be opened for reading
    TaSamaFirma, // the open company's own file, under whatever form of its path
};
ZrodloImportu SprawdzZrodlo(const QString &zrodlo, const QString &otwarta);

// True when two paths name the same existing file (their canonical forms agree; on systems
// whose file names ignore the letter case, also in another case).
bool TenSamPlik(const QString &a, const QString &b);

// The source database opened read-only; throws platform::db::DbError when it does not open.
std::unique_ptr<platform::db::Database> OtworzZrodlo(const QString &zrodlo);

// What the copy of one table did.
struct KopiaTabeli {
    qint64 skopiowane = 0;         // rows copied
    qint64 pominiete = 0;          // rows left out because their key is taken in the open table
    QVariantList kluczePominietych; // the first key column of each row left out
};

// What becomes of the open table's rows.
enum class Wiersze {
    Dodaj,        // the source's rows are added to them
    ZastapTabele, // they are deleted first (the company's one row)
    ZastapKlucze, // a row whose key a source row holds gives way to it
};

// Which of the source's columns are copied.
enum class Kolumny {
    Wszystkie, // every one: a column the open table lacks fails the copy
    Wspolne,   // those the open table has too
};

// The source's columns of `tabela` that a copy reads: their names in the open table and in the
// source. Throws platform::db::DbError when either file lacks the table, when a source column is
// missing from the open table (Kolumny::Wszystkie) or when no column is common.
struct KolumnyKopii {
    QStringList cel, zrodlo;
};
KolumnyKopii KolumnyTabeli(platform::db::Database &cel, platform::db::Database &zrodlo, const QString &tabela,
                           Kolumny kolumny);

// Copies every row of `tabela` of the source into the open database, as one unit (a savepoint
// inside a transaction of the caller). A row whose key the open table already holds is left
// out and counted (with Wiersze::ZastapKlucze it replaces that row instead); so is a row for
// which `pomin` says so. Any other failure (no such table in the source, a source column the
// open table lacks, a value the column refuses) throws platform::db::DbError and leaves the open
// table as it was.
KopiaTabeli KopiujTabele(platform::db::Database &cel, platform::db::Database &zrodlo, const QString &tabela,
                         Wiersze wiersze, Kolumny kolumny = Kolumny::Wszystkie,
                         const std::function<bool(const platform::db::FieldValues &)> &pomin = {});

// The ID of a row of `tabela` holding every value of `wiersz` (but those of the columns `bez`),
// of an ID up to `doId` when given; none when there is none.
std::optional<qint64> TakiSam(platform::db::Database &cel, const QString &tabela,
                              const platform::db::FieldValues &wiersz, const QStringList &bez = {},
                              std::optional<qint64> doId = std::nullopt);

// The company row of a file (the first of FIRMA) as a sentence names it: its name, address and
// the NIP of column `kolumnaNip`, each part only when it holds something; "brak danych firmy"
// without a row.
QString OpisFirmy(platform::db::Database &db, const QString &kolumnaNip);

} // namespace common
