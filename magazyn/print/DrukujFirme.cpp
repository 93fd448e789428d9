/*
 * Prints the company block at a given position and returns the town, which callers put in their
 * place and date line. The short form stops after name, address and numbers; the full form goes on
 * with bank accounts, phone and BDO.
 */
#include "magazyn/print/basDrukInne.h"

#include "common/print/basPrint.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukInne {

// y moves by one row when the second name is printed and otherwise keeps the caller's value; later
// rows are offsets from it.
QString DrukujFirme(PrintDevice &dev, const DaneFirmy &f, bool pelny, double x, double &y)
{
    UstawCzcionke(dev, 8, true, false, false);
    DrukTekst(dev, f.nazwa, x, y);
    if (pelny && !f.nazwa1.isEmpty()) {
        y += double(WysokoscWiersza(dev));
        DrukTekst(dev, f.nazwa1, x, y);
    }
    UstawCzcionke(dev, 8, false, false, false);
    const double L = double(WysokoscWiersza(dev));

    const QString lokal = f.nr_lokalu.isEmpty() ? QString() : u" / "_s + f.nr_lokalu;
    DrukTekst(dev, f.ulica + u' ' + f.nr_domu + lokal + u", "_s + f.kod + u' ' + f.poczta, x, y + L);

    QString p;
    if (!f.nip2.isEmpty())
        p = (f.nip_tmp ? u"PESEL: "_s : u"NIP: "_s) + f.nip2;
    const QString regon = f.regon.trimmed().left(9);
    const QString r = regon.isEmpty() ? QString() : u" REGON: "_s + regon;
    DrukTekst(dev, p + r, x, y + 2 * L);
    if (!pelny)
        return f.miasto;

    // A makes room for the row of numbers and B for the bank data. With L = 200, a NIP and one
    // account, the bank stands at y + 600, the account at 800, the phone at 1000 and BDO at 1200.
    const double A = (p.isEmpty() && r.isEmpty()) ? 0 : L;
    double B = 0;
    const bool first = !f.bank_nazwa.isEmpty();
    // The second account prints by its own data, also when the first bank name is empty.
    const bool second = first || !f.bank_nazwa2.isEmpty() || !f.bank_konto2.isEmpty();
    const int k1 = f.druk_konto1;
    const int k2 = f.druk_konto2;
    // A single account is spread over two rows; otherwise bank and account share one row.
    if (k1 == 1 && f.bank_konto2.isEmpty()) {
        if (first) {
            DrukTekst(dev, u"Bank: "_s + f.bank_nazwa, x, y + 2 * L + A);
            DrukTekst(dev, u"Nr konta: "_s + f.bank_konto, x, y + 3 * L + A);
            B = L;
        }
    } else {
        if (first) {
            B = L;
            if (k1 == 1 && k2 == 0)
                DrukTekst(dev, u"Bank: "_s + f.bank_nazwa + u"  Nr konta: "_s + f.bank_konto, x, y + 2 * L + A);
            if (k1 == 1 && k2 == 1)
                DrukTekst(dev, u"Bank 1: "_s + f.bank_nazwa + u"  Nr konta 1: "_s + f.bank_konto, x, y + 2 * L + A);
        }
        if (second && k1 == 0 && k2 == 1) {
            B = L;
            DrukTekst(dev, u"Bank: "_s + f.bank_nazwa2 + u"  Nr konta: "_s + f.bank_konto2, x, y + 3 * L + A);
        }
        // With both accounts switched on, the captions are numbered and the second goes one row
        // below the first.
        if (second && k1 == 1 && k2 == 1) {
            B = L;
            DrukTekst(dev, u"Bank 2: "_s + f.bank_nazwa2 + u"  Nr konta 2: "_s + f.bank_konto2, x, y + 3 * L + A);
        }
    }
    if (!f.telefon.isEmpty()) {
        const QString tel = u"Tel.: "_s + f.telefon;
        DrukTekst(dev, f.fax.isEmpty() ? tel : tel + u"   Fax: "_s + f.fax, x, y + 3 * L + A + B);
    }
    if (!f.BDO.isEmpty())
        DrukTekst(dev, u"BDO: "_s + f.BDO, x, y + 4 * L + A + B);
    return f.miasto;
}

} // namespace magazyn::basDrukInne
