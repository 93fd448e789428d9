#pragma once
// The lines of the sales or purchase documents a report sums, each correction netted against
// the document it corrects. A correction stores the whole document as it stands after the
// correction and the corrected document keeps its own lines: read together they would count the
// goods twice. So each correction among the documents read takes the corrected document's lines
// away again, and the pair adds up to what the correction changed, in the correction's period.

#include "common/reports/SqlFragment.h"

#include <QString>

#include <functional>

namespace platform::db {
class Database;
class RecordSet;
} // namespace platform::db

namespace magazyn {

struct OdczytLinii {
    QString dokumenty; // the documents' table, read under the alias d
    QString linie;     // their lines' table, under the alias l
    // The columns read; "%1" stands for the alias of the document the line is on (d, or p for a
    // corrected document), so an export's rate or a buyer's name is the line's own document's.
    QString kolumny;
    QString zlaczenia;         // joins after the lines (" INNER JOIN towary t ON ..."), or ""
    common::SqlFragment warunek; // after WHERE, on d (the document chosen), l and the joined tables
};

// " LEFT JOIN <dokumenty> p ...": the document that the document `d` corrects, under the alias
// p; Null for a document that is no correction and for a corrected document deleted since.
QString zKorygowanym(const QString &dokumenty);

// Calls `wiersz` for each line the condition chooses with `znak` 1, then for each line of the
// documents that the chosen corrections corrected with `znak` -1 (the same condition on the
// correction and on the line). A correction of a document deleted since counts in full.
void czytajLinie(platform::db::Database &db, const OdczytLinii &odczyt,
                 const std::function<void(const platform::db::RecordSet &rs, int znak)> &wiersz);

} // namespace magazyn
