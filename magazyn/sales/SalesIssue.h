#pragma once
// Issuing a sales document from the editor: the record the sales save takes, the check of the
// lines, the save and what follows a committed save.

#include "magazyn/controls/UnbGridStore.h"
#include "magazyn/dbservice/Dokumenty.h"

namespace magazyn {

class SalesEditor;
class SalesLines;

// The lines of the goods grid as document lines (empty lines kept; the check and the save
// skip them).
QList<PozycjaDokumentu> PozycjeZTabeli(const UnbGridStore::Table &dane, int wiersze);

// The document record of the editor's state and lines.
DokumentSprzedazy RekordDokumentu(const SalesEditor &edytor, const UnbGridStore::Table &dane, int wiersze);

enum class WynikWystawienia {
    Przerwane,   // refused or declined before the save: nothing changed
    BrakNabywcy, // an invoice kind without a buyer's name: refused, nothing changed
    NieZapisany, // the save failed and rolled back: the editor keeps everything
    Zapisany,    // committed; the editor has been reset for the next document
};

// True when the document's kind names its buyer on the printout: every invoice kind (VAT,
// fiscal VAT and pro forma invoice) and its correction, not a receipt or a WZ note.
bool NabywcaWymagany(const SalesEditor &edytor);

// WystawDokument: `korekta` holds the lines before correction of a correction.
WynikWystawienia WystawDokument(SalesEditor &edytor, SalesLines &linie,
                                const UnbGridStore::Table *korekta = nullptr, int wierszeKorekty = 0);

} // namespace magazyn
