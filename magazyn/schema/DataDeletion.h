#pragma once
// The work of "Kasowanie danych": empties the company database for a fresh start and
// resets the document counters of every warehouse, all in one transaction.

#include <QStringList>

namespace platform::db {
class Database;
}

namespace magazyn {

// What to delete. Goods and customers go only together with the documents that name them.
struct DeletionOptions {
    bool documents = false; // sales, purchase and warehouse documents with their lines and recorded
                            // payments, correction notes, orders and interest notes
    bool goods = false;     // every goods row and lot of every warehouse
    bool customers = false; // every customer but the protected customer 1
    bool counters = false;  // every counter of those documents, in every warehouse, back to 1
};

// Runs the deletion in one transaction (through the database's workspace when it has one).
// Empty when it was done; otherwise nothing was deleted and the engine's errors come back
// as "number - text" lines (the workspace's error list is left empty).
QStringList deleteData(platform::db::Database &db, const DeletionOptions &options);

} // namespace magazyn
