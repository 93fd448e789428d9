#pragma once
// The drawers of the payment forms: each draws one part of its form at (x, y) twips from the
// print origin from the job's data, through the page primitives, and runs no SQL.

#include "przelewy/print/DaneFormularza.h"

#include <QString>

namespace platform::print {
class PrintDevice;
}

namespace przelewy::basWydruki {

using platform::print::PrintDevice;

// Where a part goes and what it is: the set code ("06" parts 1-2, "56" parts 3-4 of a four-part
// set, "" otherwise), the pay-in wording, the part number 1..4.
struct Odcinek {
    double x = 0, y = 0;
    QString kod;
    bool wplata = false;
    int nr = 1;
};

// The unified transfer / pay-in form: whole in twips (149.2 x 108 mm), whole on the smaller
// millimetre grid (four to a landscape page), and its values alone for the red pre-printed form.
void DrukOdcinek(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o);
void DrukOdcinekMaly(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o);
void DrukOdcinekWstawiany(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o);
// The simplified part (its texts in the first 55 mm) and its values alone.
void DrukOdcinekProsty(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o);
void DrukOdcinekProstyWstawiany(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o);
// The social-security form: whole, and its values alone.
void DrukFormularzZus(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o);
void DrukDaneZus(PrintDevice &dev, const DaneFormularza &d, const Odcinek &o);
// One part of the postal order to an account, 60 x 100 mm, with its label.
void DrukOdcinekPrzekazu(PrintDevice &dev, const DaneFormularza &d, double x, double y, const QString &tytul);
// The old bank pay-in slip with its copy mark.
void DrukDowodWplaty(PrintDevice &dev, const DaneFormularza &d, double x, double y, const QString &numer);

// The unified form's amount field: "1234,50-----"; the social-security form's: "-----1234,56".
QString PoleKwotyZus(Currency kwota);
// The title of the unified form: 27 characters in the cells of row 7, the rest for row 8 in
// its cells (up to 27 characters, trimmed) or as free text (characters 28 to 60, trimmed).
struct PodzialTytulu {
    QString pierwszy, reszta;
    bool resztaWKratkach = true;
};
PodzialTytulu PodzielTytul(const QString &tytul);

} // namespace przelewy::basWydruki
