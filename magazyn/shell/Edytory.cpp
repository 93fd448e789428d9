/*
 * Turns a menu index into a fresh set of sales editor settings, one function for domestic sales
 * and one for export.
 */
#include "magazyn/shell/Edytory.h"


using namespace Qt::StringLiterals;

namespace magazyn::Edytory {

UstawieniaSprzedazy Sprzedaz(int indeks)
{
    UstawieniaSprzedazy u;
    u.VatMarza = indeks == 5;
    // Indexes 0 to 4 give types 1 to 5, while 5 is type 1 with the margin flag; qBound holds other
    // values within 1 to 5.
    u.TypDokumentu = indeks == 5 ? 1 : qBound(1, indeks + 1, 5);
    u.CaptionEksportu = u"Faktura eksportowa"_s;
    u.Waluta = u"PLN"_s;
    return u;
}

UstawieniaSprzedazy Eksport(int indeks)
{
    UstawieniaSprzedazy u;
    u.TypDokumentu = 1;
    u.Eksport = true;
    u.Waluta = u"EUR"_s;
    switch (indeks) {
    case 6:
        u.CaptionEksportu = u"Dostawa wewnątrzwspólnotowa"_s;
        u.RodzajEksportu = 1;
        break;
    case 7:
        u.CaptionEksportu = u"Transakcja trójstronna"_s;
        u.RodzajEksportu = 2;
        break;
    default:
        u.CaptionEksportu = u"Faktura eksportowa"_s;
        u.RodzajEksportu = 0;
        break;
    }
    return u;
}

} // namespace magazyn::Edytory
