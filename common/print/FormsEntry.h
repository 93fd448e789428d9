#pragma once
// The print entry of przelewy and kasa, whose printouts are forms: each print job starts here
// by the printout's name. It asks for the copies and the preview (unless told not to), keeps
// the job in the print state, turns the paper and runs the printout on the printer (without one,
// into a PDF file the user names: common::PrintTarget) or into the preview window. magazyn's entry of the same name (common::basPrint::Drukuj) keeps its own
// rules; this one has an orientation, one copy by default and no "not built" printouts.

#include <QString>
#include <QVariant>
#include <memory>

namespace platform::print {
class PrintDevice;
}

namespace common {
class PrintSnapshot;
}

namespace common::forms::basPrint {

inline constexpr int NaDrukarke = 0;
inline constexpr int NaPodglad = 1;
inline constexpr int JakWUstawieniach = 2; // the output in force (PrintState::TrybDruku)

inline constexpr int Pionowo = 1;
inline constexpr int Poziomo = 2;

// Runs the printout `nazwa` with its parameter. Copies and the output come from the dialog (its
// preview box as for every printout, StoredPreview), or without it `tryb` and the copies
// from "PRINT"/"KOPIE" of the program's settings application (1 when missing); fewer than
// 1 count as 1. True when the job ran; false when the dialog or the PDF file name was cancelled, the name has no
// printout ("Nieznana procedura wydruku") or the job failed: the error's box with its cause,
// after the printer message when the printer failed (a PrintError other than NothingToPrint; a PDF
// file that cannot be written says only its cause). `dane` travels with
// the request to the printout (and to a reprint from the preview): what the caller decided for this job, such as
// whether the amounts print.
bool Drukuj(const QString &nazwa, const QVariant &parametr, int orientacja = Pionowo, int tryb = NaPodglad,
            bool bezDialogu = false, std::shared_ptr<const PrintSnapshot> dane = {});

// Turns the printer's paper when it lies otherwise; a printer that refuses says
// "Nie mogę zmienić orientacji" and the job goes on as the paper lies.
void UstawOrientacjeDrukarki(platform::print::PrintDevice &drukarka, int orientacja);

} // namespace common::forms::basPrint
