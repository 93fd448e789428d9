/*
 * Connects the transfer lists to the report window: the overrides pass the list number and
 * criteria on to the list functions, using the company open in g() at the time of the call, and
 * hold no data of their own.
 */
#include "przelewy/reports/RaportyPrzelewow.h"

#include "przelewy/core/Globals.h"
#include "przelewy/reports/ListyPrzelewow.h"
#include "przelewy/transfers/basPrzelewy.h"

using namespace Qt::StringLiterals;

namespace przelewy {

std::optional<common::ZakladkiRaportu> RaportyPrzelewow::zakladki(qint16 ktory) const
{
    if (ktory < 0 || ktory >= IloscListPrzelewow)
        return std::nullopt;
    return common::ZakladkiRaportu{{true, true, true, false, false}, 0};
}

common::UkladRaportu RaportyPrzelewow::InitRaport(qint16 ktory, const common::KryteriaRaportu &k)
{
    common::UkladRaportu u;
    u.naglowek = NaglowekListyPrzelewow(common::OtwartaFirma(g().BazaDanych), ktory, k, dzisiaj());
    // A number without a list still gets a heading, but its columns stay empty.
    if (ktory >= 0 && ktory < IloscListPrzelewow)
        u.kolumny = KolumnyListyPrzelewow();
    return u;
}

void RaportyPrzelewow::FillRaport(qint16 ktory, const common::KryteriaRaportu &k, common::ReportRows &wiersze)
{
    WypelnijListePrzelewow(common::OtwartaFirma(g().BazaDanych), ktory, k, wiersze);
}

void RaportyPrzelewow::UstawOkno(QWidget *okno, int szerokosc, int wysokosc)
{
    basPrzelewy::UstawOkno(okno, szerokosc, wysokosc);
}

} // namespace przelewy
