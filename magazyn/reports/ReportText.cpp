/*
 * Formats amounts, quantities and fields as cell text and reads amounts from record sets, with
 * Null turned into an empty text or zero. The conversion to zloty and the service names build on
 * these readers. Formatting does not change the amount passed in, so a caller whose totals must
 * match the printed rows has to round before it sums.
 */
#include "magazyn/reports/ReportText.h"

#include "magazyn/core/Module1.h"
#include "magazyn/core/basMain.h"

#include "common/reports/ReportWindow.h"

#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"
#include "platform/text/PolishFormat.h"

#include <algorithm>

namespace magazyn {

QString numerWiersza(qint64 lp) { return QLatin1Char(' ') + QString::number(lp); }

QString tekstKwoty(Currency kwota) { return platform::text::formatMoneyZl(kwota); }

QString tekstKwoty(const QVariant &kwota)
{
    if (kwota.isNull() || !kwota.canConvert<Currency>())
        return {};
    return tekstKwoty(kwota.value<Currency>());
}

QString kwotaWydruku(Currency kwota) { return platform::text::formatMoney(kwota); }

QString tekstCeny(Currency cena) { return platform::text::formatAmountZl(cena); }

QString tekstIlosci(Currency ilosc, int miejsc)
{
    // widocznaIlosc applies the same limits, so a rounded quantity and its text use the same
    // number of decimals: 6 counts as 4, -1 as 0.
    return platform::text::formatGrouped(ilosc, std::clamp(miejsc, 0, 4));
}

QString tekstLiczby(Currency liczba) { return platform::text::formatShortest(liczba); }

QString tekstPola(const QVariant &pole) { return Module1::BezNull(pole); }

Currency kwotaLubZero(const platform::db::RecordSet &rs, int kolumna)
{
    return rs.getCurrency(kolumna); // Null reads as 0
}

bool eksportowy(const platform::db::RecordSet &rs, int kolumna)
{
    return !rs.isNull(kolumna) && rs.getInt(kolumna) == 1;
}

Currency kwotaWZlotych(const platform::db::RecordSet &rs, int kolumna, int eksport, int kurs)
{
    const Currency kwota = kwotaLubZero(rs, kolumna);
    // The rate column is read only for an export document; a Null rate goes to WZlotych as 0.
    return eksportowy(rs, eksport) ? basMain::WZlotych(kwota, kwotaLubZero(rs, kurs)) : kwota;
}

QHash<QString, QString> nazwyUslug(platform::db::Database &db)
{
    QHash<QString, QString> names;
    // Reading by ID and skipping a key already present lets the lowest ID win: "AB1" and "ab1"
    // share one entry. A service with a Null index gets none.
    for (auto rs = db.query(QStringLiteral("SELECT INDEKS, NAZWA FROM uslugi ORDER BY ID")); !rs.eof(); rs.next())
        if (!rs.isNull(0) && !names.contains(kluczTekstu(rs.getString(0))))
            names.insert(kluczTekstu(rs.getString(0)), tekstPola(rs.value(1)).left(30));
    return names;
}

void dodajSztuki(common::ReportRows &out, const QString &ogolem, Currency kg, Currency szt)
{
    out.DodajPodsumowanie(QStringLiteral("Ogółem sztuk"), {ogolem});
    // A unit total that nets to zero is left out; a negative one is printed.
    if (kg != Currency())
        out.DodajPodsumowanie(QStringLiteral("Ogółem sztuk [kg]"), {tekstLiczby(kg)});
    if (szt != Currency())
        out.DodajPodsumowanie(QStringLiteral("Ogółem sztuk [szt.]"), {tekstLiczby(szt)});
}

Currency widocznaIlosc(Currency ilosc, int miejsc)
{
    return ilosc.roundHalfAwayFromZero(std::clamp(miejsc, 0, 4));
}

} // namespace magazyn
