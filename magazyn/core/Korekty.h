#pragma once
// The correction that stands for a corrected document. A correction stores the whole document as
// it stands after it and points at the document it corrects (a correction of a correction at that
// correction), which keeps its own lines marked KORYGOWANY. What the corrected document is owed
// and paid is settled through the last correction of that chain.

#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn {

struct Korekta {
    qint32 id = 0;
    QString dokument; // kind, blank, full number
};

// The last correction of the document `id` of `tabela` ("dokumenty_sprzedazy" or
// "dokumenty_zakupu"): the newest correction pointing at it, followed while that one is corrected
// too. None when the document is not marked corrected or no correction of it is stored.
std::optional<Korekta> ostatniaKorekta(platform::db::Database &db, const QString &tabela, qint32 id);

// "Dokument FVS 1/2025 został skorygowany dokumentem FVSK 1/2025" when the document has a last
// correction, for a refusal; none otherwise.
std::optional<QString> dokumentSkorygowany(platform::db::Database &db, const QString &tabela, qint32 id);

} // namespace magazyn
