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
        cursor = after(cursor);
        return m.index;
    }
    // The slot likely next after slot `k`: the first again after the last one filled, as the
    // names of the next row come round.
    int after(int k) const { return k + 1 == Slots || slot[k + 1].size < 0 ? 0 : k + 1; }
    void clear() { *this = NameMemos(); }
};

} // namespace platform::db::detail
