#pragma once
// What the commands of the main window set in the sales editor before it is shown. Each
// command sets every piece of the editor's state it depends on, so nothing is left over
// from the command before.

#include <QString>

namespace magazyn::Edytory {

struct UstawieniaSprzedazy {
    qint32 TypDokumentu = 1;        // 1 FVS .. 5 FPS
    bool VatMarza = false;          // ChkVATmarza visible and ticked
    bool Eksport = false;           // chkEksport visible and ticked
    QString CaptionEksportu;        // caption of chkEksport
    QString Waluta;                 // currency preselected in lstEksport
    qint16 RodzajEksportu = 0;      // 0 export, 1 intra-Community supply, 2 triangular
};

// "Sprzedaż" items 0..5 (5: invoice with VAT margin).
UstawieniaSprzedazy Sprzedaz(int indeks);
// Export variants 5 (export), 6 (intra-Community supply), 7 (triangular transaction).
UstawieniaSprzedazy Eksport(int indeks);

} // namespace magazyn::Edytory
