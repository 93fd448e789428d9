#pragma once
// The collective sales document: one new invoice or fiscal invoice in place of several saved
// sales documents chosen in the document browser. Building it fills the editor from the
// chosen documents; its issue takes exactly those documents inside its own save
// (DokumentyZbiorcze: a fiscal invoice marks them as used, an invoice keeps them out of the
// register until it is deleted).

#include <QList>

namespace magazyn {

class SalesEditor;
class SalesLines;

// PokazDokumentZbiorczy: `Typ` 0 (or 3) a collective invoice, 1 a collective fiscal invoice;
// any other value keeps the editor's kind. `ids` are the chosen sales documents in the
// browser's order. The buyer, payer and header come from the first of them that names a buyer;
// the lines built are the sources' (SalesEditor::LinieZrodel). False, with a message and a
// reset editor, when none of them exists.
bool PokazDokumentZbiorczy(SalesEditor &edytor, SalesLines &linie, qint32 Typ, const QList<qint32> &ids);

// A stored collective `id` loaded for its change (its lines in `linie`): its first lines are its
// sources' goods, as its build made them, and the editor keeps them (SalesEditor::LinieZrodel).
// Nothing for a document that took no sources.
void ZachowajLinieZrodel(SalesEditor &edytor, const SalesLines &linie, qint32 id);

} // namespace magazyn
