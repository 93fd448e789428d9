#pragma once
// Internal: readings of the SQL text. Which column a positional parameter is compared with or stored into,
// read from the SQL text where the form says it plainly:
//   INSERT INTO t (a, b) VALUES (?, ?)      (also without the column list)
//   UPDATE t SET a = ?, b = ?               (also ... DO UPDATE SET)
//   ... WHERE a = ? AND t.b >= ? ...        (=, ==, <>, !=, <, <=, >, >=)
// Any other place of a parameter (inside an expression, IN, BETWEEN) is not named.

#include <QByteArray>
#include <vector>

namespace platform::db::detail {

struct ParamColumn {
    int param = 0;       // 1-based parameter number; 0 for a named parameter
    QByteArray name;     // a named parameter's text (":x"), else empty
    QByteArray column;   // as written, without quotes or table qualifier
    bool insertColumn = false; // from an INSERT: `column` belongs to the inserted table
    int insertPosition = -1;   // INSERT without a column list: position in the table
};

std::vector<ParamColumn> paramColumns(const char *sql, int len);

// The column names each result expression of a plain SELECT mentions, in result
// order ("SUM(t.kwota) AS s, COUNT(*), 1" gives {kwota}, {}, {}). False (and nothing)
// when the result list cannot be read off the text: "*", a compound SELECT, no SELECT.
bool resultColumnNames(const char *sql, int len, std::vector<std::vector<QByteArray>> &names);

} // namespace platform::db::detail
