#pragma once
// Column names a record set has resolved, for the getters by name: callers name columns with the
// same texts row after row, so (text address, length) -> column. Kept by the prepared statement,
// read inline by its record sets.

#include <QChar>
#include <QtGlobal>

namespace platform::db::detail {

struct NameMemos {
    struct Slot {
        const QChar *data = nullptr;
        qsizetype size = -1;
        int index = 0;
        int following = 0; // the slot likely next: the first again after the last one filled
    };
    static constexpr int Slots = 16;
    Slot slot[Slots];
    int next = 0;
    int cursor = 0; // where the next name is likely: rows are read in one order

    // The column of a name whose text never changes where it lives, when it is the one found at
    // the likely slot before; -1 otherwise (the caller then looks it up in full).
    int lasting(const QChar *data, qsizetype size)
    {
        const Slot &m = slot[cursor];
        if (m.data != data || m.size != size)
            return -1;
        cursor = m.following;
        return m.index;
    }
    // Keeps `name` -> `index` in the next slot, round, and points the cursor past it.
    void remember(const QChar *data, qsizetype size, int index)
    {
        // filled in order: the slot filled last comes round to the first, its earlier neighbour to it
        const int later = next + 1 < Slots && slot[next + 1].size >= 0 ? next + 1 : 0;
        slot[next] = {data, size, index, later};
        if (next > 0)
            slot[next - 1].following = next;
        cursor = slot[next].following;
        next = (next + 1) % Slots;
    }
    void clear() { *this = NameMemos(); }
};

} // namespace platform::db::detail
