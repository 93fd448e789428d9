#pragma once
// The collective sales document: one new invoice or fiscal invoice in place of several saved
// sales documents chosen in the document browser. Building it fills the editor from the
// chosen documents; its issue flags (and for an invoice deletes) exactly those documents
// inside the same transaction as the save.

#include <QList>

namespace platform::db {
class Database;
}

namespace magazyn {

class SalesEditor;
class SalesLines;

// PokazDokumentZbiorczy: `Typ` 0 (or 3) a collective invoice, 1 a collective fiscal invoice;
// any other value keeps the editor's kind. `ids` are the chosen sales documents in the
// browser's order. False, with a message and a reset editor, when none of them exists.
bool PokazDokumentZbiorczy(SalesEditor &edytor, SalesLines &linie, qint32 Typ, const QList<qint32> &ids);

// The step of the collective document's save that runs inside its transaction: the sources
// get the used mark; for an invoice (kind 1) their rows and lines are deleted. Throws the
// database's error.
void OznaczZrodlaZbiorczego(platform::db::Database &db, const QList<qint32> &zrodla, qint32 typDokumentu);

} // namespace magazyn
