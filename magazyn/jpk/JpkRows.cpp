#include "magazyn/jpk/JpkRows.h"

#include "magazyn/core/basMagazyn.h"
#include "magazyn/jpk/JpkText.h"

using namespace Qt::StringLiterals;

namespace magazyn::jpk::detail {

Currency KSprzedazy::podatek() const { return zaokraglona(k16) + zaokraglona(k18) + zaokraglona(k20); }

KSprzedazy kSprzedazy(const DokumentMiesiaca &d)
{
    KSprzedazy k;
    for (const KwotyStawki &s : d.stawki) {
        if (s.stawka == u"23"_s) {
            k.k19 += s.netto;
            k.k20 += s.vat;
        } else if (s.stawka == u"8"_s) {
            k.k17 += s.netto;
            k.k18 += s.vat;
        } else if (s.stawka == u"5"_s) {
            k.k15 += s.netto;
            k.k16 += s.vat;
        } else if (s.stawka == u"0"_s) {
            k.k13 += s.netto;
        } else if (s.stawka == u"zw"_s) {
            k.k10 += s.netto;
        }
    }
    return k;
}

KZakupu kZakupu(const DokumentMiesiaca &d)
{
    KZakupu k;
    for (const KwotyStawki &s : d.stawki) {
        bool liczba = false;
        s.stawka.toInt(&liczba);
        if (liczba) {
            k.netto += s.netto;
            k.vat += s.vat;
        }
    }
    return k;
}

Currency zaokraglona(Currency c) { return c.roundHalfAwayFromZero(2); }

QString dowodSprzedazy(const DokumentMiesiaca &d, const FirmaJPK &firma, const ParametryJPK &p)
{
    if (d.nrRozszerzenie.trimmed().isEmpty())
        throw BladJPK(u"Dokument sprzedaży %1 nie ma numeru."_s.arg(
            opisDokumentu(d.rodzaj, d.nrRozszerzenie, d.dataDokumentu)));
    return basMagazyn::printedNumber(d.nrRozszerzenie, p.numerTekstowy, firma.zakladChroniony);
}

QString dowodZakupu(const DokumentMiesiaca &d)
{
    if (d.nrDokumentuDostawcy.trimmed().isEmpty())
        throw BladJPK(u"Dokument zakupu %1 nie ma numeru dokumentu dostawcy."_s.arg(
            opisDokumentu(d.rodzaj, d.nrRozszerzenie, d.dataDokumentu)));
    return d.nrDokumentuDostawcy;
}

QDate dataZakupu(const DokumentMiesiaca &d)
{
    if (!d.dataTransakcji.isValid())
        throw BladJPK(u"Dokument zakupu %1 nie ma daty zakupu."_s.arg(
            opisDokumentu(d.rodzaj, d.nrRozszerzenie, d.dataDokumentu)));
    return d.dataTransakcji;
}

QString albo(const QString &tekst)
{
    const QString t = token(tekst);
    return t.isEmpty() ? u"brak"_s : tekst;
}

QString adresKontrahenta(const DokumentMiesiaca &d)
{
    if (token(d.klientUlica).isEmpty() && token(d.klientKod).isEmpty() && token(d.klientMiasto).isEmpty())
        return u"brak"_s;
    return d.klientUlica + u", "_s + d.klientKod + u", "_s + d.klientMiasto;
}

} // namespace magazyn::jpk::detail
