#pragma once
// The order and equality of the PL collation outside SQL, for rows that are grouped or
// sorted in memory and must come out as GROUP BY and ORDER BY on a text column give them.

#include <QStringView>

struct UCollator;

namespace platform::db {

class PolishCollator {
public:
    // Throws DbError when the Polish collation cannot be opened.
    PolishCollator();
    ~PolishCollator();
    PolishCollator(const PolishCollator &) = delete;
    PolishCollator &operator=(const PolishCollator &) = delete;

    // Below 0, 0 or above 0 as the PL collation orders the two texts (0: one group).
    int compare(QStringView a, QStringView b) const;

private:
    UCollator *m_collator = nullptr;
};

} // namespace platform::db
