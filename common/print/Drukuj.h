#pragma once
// The print entry: every printout starts here by its name. It settles the copies and the
// output (printer or preview) with the copies dialog and runs the printout.

#include "common/print/PrintState.h"

#include <QVariant>
#include <optional>

namespace common::basPrint {

// Output modes.
inline constexpr int NaDrukarke = 0;
inline constexpr int NaPodglad = 1;
inline constexpr int BiezacyTryb = 2; // the mode of the last run

// Runs the printout of the request. The copies dialog's preview box starts alike for every
// printout (StoredPreview); the mode decides only a run without the dialog. The
// printer's run goes to the program's printer; while there is none, to a PDF file whose name
// the user is asked for (cancelling it prints nothing).
// `kopieZPodgladu` is given only by the preview window's print button: no dialog, these
// copies. True when the printout ran; false when the user cancelled, the name has no
// printout ("Błąd wydruku") or is not built yet, the printout had nothing to print (its
// message, title "Brak danych"; the preview window of the run is closed) or the run failed
// ("Błąd wydruku").
bool Drukuj(const PrintRequest &request, std::optional<int> tryb = std::nullopt,
            std::optional<int> kopieZPodgladu = std::nullopt);
bool Drukuj(const QString &nazwa, const QVariant &parametr, std::optional<int> tryb = std::nullopt);

// Sets the printer's copy count: -1 when it took it, 0 when it refused.
int UstawKopie(platform::print::PrintDevice &printer, int kopie);

} // namespace common::basPrint
