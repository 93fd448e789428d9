/*
 * Each row is folded into the running totals of its group, found through a hash of the key's
 * bytes, so only the groups are ever sorted, not the rows. Texts that differ in bytes stay in
 * separate groups until grupy joins those the collation holds equal. grupy works on a copy, so
 * more rows may be added after it.
 */
#include "magazyn/reports/Grouping.h"
#include "magazyn/reports/ReportText.h"

#include "platform/db/PolishCollator.h"
#include "platform/db/RecordSet.h"

#include <algorithm>

namespace magazyn {

void SumyGrup::dodaj(const platform::db::RecordSet &rs, int znak)
{
    // the texts' bytes as the engine holds them: no text is decoded for a group already met
    m_klucz.clear();
    // Null gives the bytes 01 00 and an empty text 02 00, so the two stay apart. The closing zero
    // keeps "ab", "c" from sharing a key with "a", "bc".
    for (int c = 0; c < m_klucze; ++c) {
        if (rs.isNull(c)) {
            m_klucz += '\x01';
        } else {
            m_klucz += '\x02';
            m_klucz += rs.getUtf8(c);
        }
        m_klucz += '\0';
    }
    auto it = m_indeks.constFind(m_klucz);
    if (it == m_indeks.cend()) {
        Grupa g;
        for (int c = 0; c < m_klucze; ++c)
            g.klucz << (rs.isNull(c) ? QVariant() : QVariant(rs.getString(c)));
        g.sumy.resize(m_sumy);
        m_grupy.append(std::move(g));
        it = m_indeks.insert(m_klucz, m_grupy.size() - 1);
    }
    // Taken only after the append above, which may move the groups in memory.
    Grupa &g = m_grupy[it.value()];
    for (int s = 0; s < m_sumy; ++s)
        g.sumy[s] += (m_kwota ? m_kwota(rs, m_klucze + s) : kwotaLubZero(rs, m_klucze + s)) * znak;
}

QList<SumyGrup::Grupa> SumyGrup::grupy() const
{
    const platform::db::PolishCollator pl;
    const auto compare = [&](const Grupa &a, const Grupa &b) {
        for (int c = 0; c < m_klucze; ++c) {
            const QVariant &x = a.klucz.at(c), &y = b.klucz.at(c);
            if (x.isNull() != y.isNull())
                return x.isNull() ? -1 : 1;
            if (const int r = x.isNull() ? 0 : pl.compare(x.toString(), y.toString()); r != 0)
                return r;
        }
        return 0;
    };
    QList<Grupa> sorted = m_grupy;
    // A stable sort leaves groups of equal key in the order first met, so the merged group shows
    // the earliest spelling.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Grupa &a, const Grupa &b) { return compare(a, b) < 0; });
    QList<Grupa> merged;
    for (Grupa &g : sorted) {
        // Equal keys are neighbours after the sort, so a look at the last merged group is enough.
        if (!merged.isEmpty() && compare(merged.last(), g) == 0) {
            for (int s = 0; s < m_sumy; ++s)
                merged.last().sumy[s] += g.sumy.at(s);
            continue;
        }
        merged.append(std::move(g));
    }
    return merged;
}

} // namespace magazyn
