#pragma once
// The printouts of przelewy by name: "dprzelew" and "dprzelewZus" (a transfer on its form),
// "zbiorowka" (the batch list) and "raport" (the report window's pages). The print entry runs
// them through common::WykonajWydruk; any other name says "Nieznana procedura wydruku".

#include "przelewy/print/DaneFormularza.h"

namespace common {
struct PrintRequest;
}
namespace platform::print {
class PrintDevice;
}

namespace przelewy::basWydruki {

using platform::print::PrintDevice;
struct WierszUkladu;

// Enters the four printouts in the program's table of printouts.
void ZarejestrujWydruki();

// The printouts (the request's parameter is the transfer's ID; the transfer's request may carry
// OpcjeWydrukuPrzelewu, the batch list's must carry a Zbiorowka).
void DrukPrzelew(const common::PrintRequest &request, PrintDevice &dev);
void DrukPrzelewZus(const common::PrintRequest &request, PrintDevice &dev);
void DrukZbiorowka(const common::PrintRequest &request, PrintDevice &dev);
// The transfer of a request as a PDF file of it is named: its kind, recipient and date
// ("Przelew bankowy Jan Kowalski 07-03-2026").
QString TytulPrzelewu(const common::PrintRequest &request);
// The batch list as its heading and day name it ("ZBIORCZE ZESTAWIENIE PRZELEWÓW 07-03-2026").
QString TytulZbiorowki(const common::PrintRequest &request);

// The printouts of kinds 2, 3 and 4 from the job's data; each sets its paper and ends the job.
void DrukWplataBankowa(PrintDevice &dev, DaneFormularza d);
void DrukPrzekazNaKonto(PrintDevice &dev, const DaneFormularza &d);
void DrukPrzekazImienny(PrintDevice &dev, const DaneFormularza &d);

// One layout: its set-up, its parts with a new sheet where a part asks for one, the end.
void DrukujUklad(PrintDevice &dev, const DaneFormularza &d, const WierszUkladu &w, bool wplata);

} // namespace przelewy::basWydruki
