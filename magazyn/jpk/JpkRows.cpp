/*
 * Turns the month's documents into register rows and supplies JPK_FA with its invoice numbers and
 * rounding. czytajRejestry comes first: it selects the documents, drops purchases that do not
 * belong and runs the checks that throw. kSprzedazy and kZakupu sort a document's totals by rate
 * into fields. The poczatek functions open a row in LiniePliku but do not close it, so the caller
 * adds the amounts and the closing tag before the control blocks follow.
 */
#include "magazyn/jpk/JpkRows.h"

#include "magazyn/core/basMagazyn.h"
#include "magazyn/jpk/JpkText.h"

using namespace Qt::StringLiterals;

namespace magazyn::jpk::detail {

// Each part is rounded before adding, so the sum equals the written fields: 0.125 and 0.125 give
// 0.13 + 0.13 = 0.26, not 0.25.
Currency KSprzedazy::podatek() const { return zaokraglona(k16) + zaokraglona(k18) + zaokraglona(k20); }

KSprzedazy kSprzedazy(const DokumentMiesiaca &d)
{
    KSprzedazy k;
    // Amounts are added, not assigned, so entries that share a field accumulate.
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
            // No export kind means a domestic sale in K_13, 0 goes to K_22, and every other kind
            // to K_21.
            Currency &pole = !d.eksport ? k.k13 : *d.eksport == 0 ? k.k22 : k.k21;
            pole += s.netto;
        } else if (s.stawka == u"zw"_s) {
            k.k10 += s.netto;
        } else if (pozaKrajem(s.stawka)) {
            k.k11 += s.netto;
        }
    }
    // Comes from the document, not from the loop, as it is a share of what K_11 already holds.
    k.k12 = d.uslugiUE;
    return k;
}

KZakupu kZakupu(const DokumentMiesiaca &d)
{
    KZakupu k;
    for (const KwotyStawki &s : d.stawki) {
        bool liczba = false;
        // Only the success flag matters and the number itself is dropped: "23" and "0" count, "zw"
        // and "np" do not.
        s.stawka.toInt(&liczba);
        if (liczba) {
            k.netto += s.netto;
            k.vat += s.vat;
        }
    }
    return k;
}

// The same rounding kwota applies when writing, so totals added from these values agree with the
// file.
Currency zaokraglona(Currency c) { return c.roundHalfAwayFromZero(2); }

QString numerSprzedazy(const DokumentMiesiaca &d, const FirmaJPK &firma, const ParametryJPK &p)
{
    if (d.nrRozszerzenie.trimmed().isEmpty())
        throw BladJPK(u"Dokument sprzedaży %1 nie ma numeru."_s.arg(
            opisDokumentu(d.rodzaj, d.nrRozszerzenie, d.dataDokumentu)));
    return basMagazyn::printedNumber(d.nrRozszerzenie, p.numerTekstowy, firma.zakladChroniony);
}

// Trimming serves only the test; the number is returned as dowodZakupu gave it.
QString dowodZakupuPliku(const DokumentMiesiaca &d)
{
    const QString dowod = dowodZakupu(d);
    if (dowod.trimmed().isEmpty())
        throw BladJPK(u"Dokument zakupu %1 nie ma numeru dokumentu dostawcy.\r\n"
                      "Wpisz numer faktury dostawcy w polu \"Dokument dostawcy\" tego dokumentu: "
                      "Zakup, Przeglądanie zakupów, Zmień."_s.arg(
                          opisDokumentu(d.rodzaj, d.nrRozszerzenie, d.dataDokumentu)));
    return dowod;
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

Rejestry czytajRejestry(platform::db::Database &db, const FirmaJPK &firma, const ParametryJPK &p)
{
    // The third member starts empty and is filled below in the order of `sprzedaz`, so entry i of
    // `dowody` belongs to sale i. Reordering one list alone would give rows the wrong numbers.
    Rejestry r{SprzedazMiesiaca(db, p.rok, p.miesiac), ZakupyMiesiaca(db, p.rok, p.miesiac), {}};
    // a purchase with no tax to deduct (exempt, or from one who charges none) is no row of the
    // purchase register: K_42 and K_43 are the base and the tax deducted
    r.zakupy.removeIf([](const DokumentMiesiaca &d) {
        // A purchase is dropped only when both sums are zero; one at rate "0" with a net amount
        // stays.
        const KZakupu k = kZakupu(d);
        return k.netto.isZero() && k.vat.isZero();
    });
    for (const DokumentMiesiaca &d : r.sprzedaz)
        r.dowody.append(numerSprzedazy(d, firma, p));
    // The results are discarded: the calls are made for their exceptions, so a faulty purchase
    // stops the work before writing starts. Running after the removal, they do not refuse a month
    // over a purchase that gets no row.
    for (const DokumentMiesiaca &d : r.zakupy) {
        dowodZakupuPliku(d);
        dataZakupu(d);
    }
    return r;
}

void poczatekSprzedazy(LiniePliku &f, qint64 lp, const DokumentMiesiaca &d, const QString &dowod, bool zAdresem)
{
    f.linia("<SprzedazWiersz>");
    f.element("LpSprzedazy", lp);
    f.tekst("NrKontrahenta", numerKontrahenta(d.klientNip2));
    f.tekst("NazwaKontrahenta", albo(d.klientNazwa));
    if (zAdresem)
        f.tekst("AdresKontrahenta", adresKontrahenta(d));
    f.tekst("DowodSprzedazy", dowod);
    f.data("DataWystawienia", d.dataDokumentu);
    // Written only when dataSprzedazy returns a date.
    if (const std::optional<QDate> sprzedazy = d.dataSprzedazy())
        f.data("DataSprzedazy", *sprzedazy);
}

// All six fields are written even at zero, unlike the fields of kwotyWywozu and kwotyPozaKrajem.
void kwotyStawek(LiniePliku &f, const KSprzedazy &k)
{
    f.kwota("K_15", k.k15);
    f.kwota("K_16", k.k16);
    f.kwota("K_17", k.k17);
    f.kwota("K_18", k.k18);
    f.kwota("K_19", k.k19);
    f.kwota("K_20", k.k20);
}

void kwotyWywozu(LiniePliku &f, const KSprzedazy &k)
{
    if (!k.k21.isZero())
        f.kwota("K_21", k.k21);
    if (!k.k22.isZero())
        f.kwota("K_22", k.k22);
}

void kwotyPozaKrajem(LiniePliku &f, const KSprzedazy &k)
{
    if (!k.k11.isZero())
        f.kwota("K_11", k.k11);
    if (!k.k12.isZero())
        f.kwota("K_12", k.k12);
}

void poczatekZakupu(LiniePliku &f, qint64 lp, const DokumentMiesiaca &d, bool zAdresem)
{
    f.linia("<ZakupWiersz>");
    f.element("LpZakupu", lp);
    f.tekst("NrDostawcy", numerKontrahenta(d.klientNip2));
    f.tekst("NazwaDostawcy", albo(d.klientNazwa));
    if (zAdresem) // never "brak": the parts joined as they are
        f.tekst("AdresDostawcy", d.klientUlica + u", "_s + d.klientKod + u", "_s + d.klientMiasto);
    // This and the date below can throw in mid-row, which the earlier pass of czytajRejestry rules
    // out for its purchases.
    f.tekst("DowodZakupu", dowodZakupuPliku(d));
    f.data("DataZakupu", dataZakupu(d));
    f.data("DataWplywu", d.dataDokumentu);
}

// The tax should arrive as a sum of rounded row amounts, such as podatek returns; kwota rounds
// only the final sum.
void kontrolaSprzedazy(LiniePliku &f, qint64 wierszy, Currency podatek)
{
    f.linia("<SprzedazCtrl>");
    f.element("LiczbaWierszySprzedazy", wierszy);
    f.kwota("PodatekNalezny", podatek);
    f.linia("</SprzedazCtrl>");
}

void kontrolaZakupow(LiniePliku &f, qint64 wierszy, Currency podatek)
{
    f.linia("<ZakupCtrl>");
    f.element("LiczbaWierszyZakupow", wierszy);
    f.kwota("PodatekNaliczony", podatek);
    f.linia("</ZakupCtrl>");
}

} // namespace magazyn::jpk::detail
