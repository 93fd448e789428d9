/*
 * Compares the book stock of the current warehouse with what was counted. Wypelnij loads the lots
 * with the count equal to the book, UstawFaktyczny then replaces single counts, and komorki and
 * sumy work the differences and values out of the rows when called. Nothing derived is stored, so
 * a new count shows in both without a recalculation step.
 */
#include "magazyn/warehouse/Inwentura.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::text::formatMoneyZl;

namespace magazyn::inwentura {

namespace {
// Bounds the decimals a setting may ask for: 7 gives 4, -1 gives 0.
int miejsca() { return std::clamp(g().MiejscaIlosci, 0, 4); }
} // namespace

QStringList WierszInw::komorki(int lp) const
{
    const int m = miejsca();
    return {QString::number(lp),
            QString(),
            nazwa,
            indeks,
            jm,
            platform::text::formatAmountZl(cenaN),
            vat,
            platform::text::formatAmountZl(cenaB),
            basForm::FormatLiczby(ksiegowy, m),
            basForm::FormatLiczby(faktyczny, m),
            formatMoneyZl(wartoscKsiegowa()),
            formatMoneyZl(wartoscFaktyczna()),
            basForm::FormatLiczby(niedobor(), m),
            formatMoneyZl(niedobor() * cenaN),
            basForm::FormatLiczby(nadwyzka(), m),
            formatMoneyZl(nadwyzka() * cenaN)};
}

void Inwentura::Wypelnij(platform::db::Database &db, bool bezZerowych)
{
    wiersze.clear();
    const QString sql = u"SELECT NAZWA, INDEKS, JM, VAT_Z, CENA_ZAKUPU_N, CENA_ZAKUPU_B, ILOSC FROM towary "
                        u"WHERE nr_magazynu=?"_s
                        + (bezZerowych ? u" AND ilosc>0"_s : QString()) + u" ORDER BY nazwa, indeks, data_zakupu"_s;
    // A NULL price or quantity counts as zero, so the lot still gets its row.
    const auto kwota = [](const platform::db::RecordSet &rs, int i) {
        return rs.isNull(i) ? Currency() : rs.getCurrency(i);
    };
    for (auto rs = db.query(sql, {g().BiezacyMagazyn}); !rs.eof(); rs.next()) {
        const Currency q = kwota(rs, 6);
        wiersze.append({rs.getString(0), rs.getString(1), rs.getString(2), rs.getString(3), kwota(rs, 4),
                        kwota(rs, 5), q, q});
    }
}

void Inwentura::UstawFaktyczny(int wiersz, Currency ilosc)
{
    // An index outside the list is ignored. With 2 decimals 1.005 is kept as 1.01.
    if (wiersz >= 0 && wiersz < wiersze.size())
        wiersze[wiersz].faktyczny = ilosc.roundHalfAwayFromZero(miejsca());
}

Sumy Inwentura::sumy() const
{
    Sumy s;
    for (const WierszInw &w : wiersze) {
        s.ksiegowa += w.wartoscKsiegowa();
        s.faktyczna += w.wartoscFaktyczna();
        // A row has a shortage or a surplus, not both: book 10, counted 7 at 2.00 adds 6.00 here
        // and 0 below. Kept apart, the two totals do not cancel out.
        s.niedobory += w.niedobor() * w.cenaN;
        s.nadwyzki += w.nadwyzka() * w.cenaN;
    }
    return s;
}

} // namespace magazyn::inwentura
