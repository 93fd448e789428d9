#include "magazyn/reports/RateTotals.h"
#include "magazyn/reports/ReportText.h"

#include "common/reports/ReportWindow.h"

#include "platform/db/RecordSet.h"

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

void SumyWgStawek::dodaj(const KwotyDokumentu &kwoty, const platform::db::RecordSet &rs, int firstRate,
                         const std::array<QString, 7> &stawki)
{
    for (int k = 1; k <= 3; ++k)
        sumy[k][0] += kwoty[k][0];
    for (int s = 1; s <= 6; ++s) {
        if (rs.isNull(firstRate + s - 1))
            continue;
        const QString rate = rs.getString(firstRate + s - 1);
        for (int j = 1; j <= 6; ++j)
            if (rate == stawki.at(j))
                for (int k = 1; k <= 3; ++k)
                    sumy[k][j] += kwoty[k][s];
    }
}

void SumyWgStawek::podsumuj(common::ReportRows &out, const std::array<QString, 7> &stawki,
                            QString (*razem)(Currency)) const
{
    out.DodajPodsumowanie(QString(), {u"Netto"_s, u"VAT"_s, u"Brutto"_s});
    out.DodajPodsumowanie(u"Razem"_s, {razem(sumy[1][0]), razem(sumy[2][0]), razem(sumy[3][0])});
    for (int j = 1; j <= 6; ++j)
        if (sumy[1][j] > Currency())
            out.DodajPodsumowanie(u"W tym ("_s + stawki.at(j) + u')',
                                  {tekstKwoty(sumy[1][j]), tekstKwoty(sumy[2][j]), tekstKwoty(sumy[3][j])});
}

} // namespace magazyn
