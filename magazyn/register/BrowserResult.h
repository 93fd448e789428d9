#pragma once
// The browser's last query (rsWynik, the shared record-set model) and the items of the
// result list made from it.

#include "magazyn/register/BrowserQuery.h"

#include "platform/db/Database.h"
#include "platform/grid/RecordSetModel.h"

#include <optional>

namespace magazyn {

class BrowserResult {
public:
    enum class Outcome { Rows, Empty, CustomerMissing };

    // Runs the query of the criteria; database errors reach the caller.
    Outcome run(const BrowserCriteria &k, platform::db::Database &db);

    const platform::grid::RecordSetModel &rsWynik() const { return m_rs; }
    const QList<BrowserItem> &items() const { return m_items; }
    // The row of document `id` as the query read it (every column it shows but the ID); none
    // when the result does not hold it.
    std::optional<platform::db::FieldValues> wiersz(qint32 id) const;
    int layout() const { return m_layout; }

private:
    platform::grid::RecordSetModel m_rs;
    QList<BrowserItem> m_items;
    int m_layout = 0;
};

} // namespace magazyn
