#pragma once
// The printout of the automation server: the transfer as the unified Polish form "Polecenie
// przelewu", four parts on one landscape page, drawn from the values the server holds. It reads
// no database.

#include "platform/text/Currency.h"

#include <QString>

namespace platform::print {
class PrintDevice;
}

namespace przelewy {

// What the form shows, as the server fills it.
struct FormularzSerwera {
    QString NazwaZleceniodawcy, UlicaZleceniodawcy, MiastoZleceniodawcy, NazwaBankuZleceniodawcy, KontoZleceniodawcy;
    QString NazwaOdbiorcy, UlicaOdbiorcy, KodOdbiorcy, MiastoOdbiorcy, NipOdbiorcy, NazwaBankuOdbiorcy, KontoOdbiorcy;
    QString TytulPrzelewu;
    Currency KwotaPrzelewu;
    QString DataPrzelewu; // dd-mm-yyyy

    bool szary = false;   // the grey form (the company's Szary)
    bool drukDaty = false; // the issue date printed (the company's Data)
};

// Part `odcinek` (1..4) with its top-left corner at (x, y) twips from the print origin.
void DrukujPrzelew(platform::print::PrintDevice &dev, const FormularzSerwera &f, double x, double y, int odcinek);

// The whole page on the printer `dev`: origin 50 twips down, landscape, "Arial CE" 8 points, the
// four parts, and the end of the job.
void DrukujFormularz(platform::print::PrintDevice &dev, const FormularzSerwera &f);

} // namespace przelewy
