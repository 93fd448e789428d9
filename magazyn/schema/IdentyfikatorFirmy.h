#pragma once
// The company's own identifier: made at random, kept in its file (ID_FIRMY of the first company
// row) and never changed, so that a program a payment is handed to knows the company by it,
// whatever its file is called and wherever it lies.

#include <QString>

namespace platform::db {
class Database;
}

namespace magazyn {

inline const QString KolumnaIdentyfikatoraFirmy = QStringLiteral("ID_FIRMY");
inline constexpr int DlugoscIdentyfikatoraFirmy = 36;

// The identifier. The company row that holds none yet (Null) is given one inside a write
// transaction, so that desks doing it at once all end with the one stored first. Empty when the
// file has no company row.
QString IdentyfikatorFirmy(platform::db::Database &db);

} // namespace magazyn
