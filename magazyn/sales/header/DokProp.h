#pragma once
// The document header dialog frmDokProp as the editors and the main window call it: open it
// over an editor, the full number of a running number, the kind step, the VAT RR start, and
// the current text of its kind list.

#include <QDate>
#include <QString>

namespace magazyn {

class DokPropCaller;

namespace DokProp {

// Fills the dialog from the editor and shows it modally; with `wywolanieRR` it confirms at
// once without being shown (it is shown only when its dates do not pass).
void Pokaz(DokPropCaller &wywolujacy, bool wywolanieRR);

// The full number of `numer` of a document dated `data`: the non-empty parts among the
// setting rozszerz1, the number, the year of `data` (no date: the current year), the warehouse
// suffix and the setting rozszerz2, joined by "/".
QString GetPelnyNumer(qint32 numer, QDate data);

// The kind step of the loaded dialog (loaded hidden when it is not): by the selected kind,
// or with `rr_bal` straight into VAT RR mode. `zakup` names the purchase editor when the
// dialog holds no editor of its own (the main window's VAT RR start).
void ustawienia_RR_inne(bool rr_bal, DokPropCaller *zakup = nullptr);

// The main window's "Faktura RR" on the shown purchase editor: the dialog confirms unseen,
// then the editor goes into VAT RR mode and the RR number is asked.
void FakturaRR(DokPropCaller &zakup);

// The current text of the dialog's kind list; "" while the dialog is not loaded.
QString lstTypDokumentuText();

} // namespace DokProp
} // namespace magazyn
