/*
 * Document amounts are read into a table of net, VAT and gross (first index 1 to 3) by rate slot
 * (second index 1 to 6, with 0 for the document's total), then summed by the rate's name.
 * kolumnyKwot and czytajKwoty must keep the same column order. Both dodaj methods feed the same
 * totals, which podsumuj prints.
 */
#include "magazyn/reports/RateTotals.h"
#include "magazyn/reports/ReportText.h"

#include "magazyn/jpk/MonthSelection.h"

#include "common/reports/ReportWindow.h"

#include "platform/db/RecordSet.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace magazyn {

QStringList kolumnyKwot(const QString &alias)
{
    QStringList c{alias + u".WARTOSC_NETTO"_s, alias + u".WARTOSC_VAT"_s, alias + u".WARTOSC_BRUTTO"_s};
    for (int s = 1; s <= 6; ++s)
        c << u"%1.NETTO%2"_s.arg(alias).arg(s);
    for (int s = 1; s <= 6; ++s)
        c << u"%1.VAT%2_W"_s.arg(alias).arg(s);
    for (int s = 1; s <= 6; ++s)
        c << u"%1.BRUTTO%2"_s.arg(alias).arg(s);
    return c;
}

// `first` is the index of the first column from kolumnyKwot: 3 totals, then 6 net, 6 VAT and 6
// gross amounts. VAT of slot 2 is at first + 3 + 6 + 1 = first + 10.
KwotyDokumentu czytajKwoty(const platform::db::RecordSet &rs, int first)
{
    KwotyDokumentu a{};
    for (int k = 1; k <= 3; ++k) {
        a[k][0] = kwotaLubZero(rs, first + k - 1);
        for (int s = 1; s <= 6; ++s)
            a[k][s] = kwotaLubZero(rs, first + 3 + (k - 1) * 6 + s - 1);
    }
    return a;
}

KwotyDokumentu roznica(KwotyDokumentu po, const KwotyDokumentu &przed)
{
    for (int k = 1; k <= 3; ++k)
        for (int s = 0; s <= 6; ++s)
            po[k][s] -= przed[k][s];
    return po;
}

// Adding the rates up front fixes the order of the printed rows; a rate named in two slots gets
// one row.
SumyWgStawek::SumyWgStawek(const std::array<QString, 7> &stawki)
{
    for (int j = 1; j <= 6; ++j)
        wiersz(stawki.at(j));
}

// The reference holds only until the next new rate, as an append may move the rows.
SumyWgStawek::Wiersz &SumyWgStawek::wiersz(const QString &stawka)
{
    for (Wiersz &w : m_wiersze)
        if (w.stawka == stawka)
            return w;
    m_wiersze.append({stawka, {}, false});
    return m_wiersze.last();
}

void SumyWgStawek::dodaj(const KwotyDokumentu &kwoty, const platform::db::RecordSet &rs, int firstRate)
{
    for (int k = 1; k <= 3; ++k)
        m_razem[k] += kwoty[k][0];
    for (int s = 1; s <= 6; ++s) {
        // Amounts in a slot without a rate get no row of their own, but the document's total above
        // already includes them.
        if (rs.isNull(firstRate + s - 1))
            continue;
        if (kwoty[1][s].isZero() && kwoty[2][s].isZero() && kwoty[3][s].isZero())
            continue; // an unused slot names a rate but adds nothing to it
        Wiersz &w = wiersz(rs.getString(firstRate + s - 1));
        for (int k = 1; k <= 3; ++k)
            w.sumy[k] += kwoty[k][s];
        w.uzyty = true;
    }
}

void SumyWgStawek::dodaj(const jpk::DokumentMiesiaca &d)
{
    m_razem[1] += d.wartoscNetto;
    m_razem[2] += d.wartoscVat;
    m_razem[3] += d.wartoscBrutto;
    for (const jpk::KwotyStawki &s : d.stawki) {
        if (s.netto.isZero() && s.vat.isZero() && s.brutto.isZero())
            continue;
        // Rates are matched without regard to case or to spaces around the stored name, so "zw"
        // joins a row named "ZW ". A rate with no match gets a new row at the end.
        const auto slot = std::find_if(m_wiersze.begin(), m_wiersze.end(), [&](const Wiersz &w) {
            return w.stawka.trimmed().compare(s.stawka, Qt::CaseInsensitive) == 0;
        });
        Wiersz &w = slot != m_wiersze.end() ? *slot : wiersz(s.stawka);
        w.sumy[1] += s.netto;
        w.sumy[2] += s.vat;
        w.sumy[3] += s.brutto;
        w.uzyty = true;
    }
}

void SumyWgStawek::podsumuj(common::ReportRows &out, QString (*razem)(Currency)) const
{
    out.DodajPodsumowanie(QString(), {u"Netto"_s, u"VAT"_s, u"Brutto"_s});
    out.DodajPodsumowanie(u"Razem"_s, {razem(m_razem[1]), razem(m_razem[2]), razem(m_razem[3])});
    // A rate that was used is printed even if its amounts cancelled out to zero.
    for (const Wiersz &w : m_wiersze)
        if (w.uzyty)
            out.DodajPodsumowanie(u"W tym ("_s + w.stawka + u')',
                                  {tekstKwoty(w.sumy[1]), tekstKwoty(w.sumy[2]), tekstKwoty(w.sumy[3])});
}

} // namespace magazyn
