#pragma once
// Internal: which column a positional parameter is compared with or stored into,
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

} // namespace platform::db::detail
