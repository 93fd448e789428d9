/*
 * Checks two SQL text scanners, one that ties bound parameters to columns and one that lists the
 * names each result expression uses. Helpers flatten each scanner's output into a compact string,
 * so a test is a table of SQL and expected text. No database is opened; only the statement text is
 * examined.
 */
#include "platform/db/ParamColumns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace platform::db::detail;

namespace {

// "param:column" for every parameter the scanner pins to a column, "+" for an
// INSERT column, "#n" for an INSERT position.
std::string pinned(const char *sql)
{
    std::string out;
    for (const ParamColumn &p : paramColumns(sql, int(std::strlen(sql)))) {
        if (!out.empty())
            out += ' ';
        // A parameter without a name is shown by its number, so "a = ?2 AND b = :kwota" gives "2:a
        // :kwota:b".
        out += p.name.isEmpty() ? std::to_string(p.param) : p.name.toStdString();
        out += ':';
        // Positions count from zero, so 0 is valid and only a negative value falls through to the
        // column name.
        if (p.insertPosition >= 0)
            out += '#' + std::to_string(p.insertPosition);
        else
            out += (p.insertColumn ? "+" : "") + p.column.toStdString();
    }
    return out;
}

TEST(ParamColumnsTest, NamesTheColumnOfPlainForms)
{
    // Unpinned parameters still use up a number: in "b = b + ?" the second is left out, and the
    // next is 3:c.
    const struct {
        const char *sql;
        const char *expected;
    } cases[] = {
        {"INSERT INTO t (a, \"b c\", [d]) VALUES (?, 5, ?)", "1:+a 2:+d"},
        {"INSERT OR REPLACE INTO main.t (a, b) VALUES (?, ?), (?, ROUND(?))", "1:+a 2:+b 3:+a"},
        {"INSERT INTO t VALUES (NULL, ?, 'x?', ?)", "1:#1 2:#3"},
        {"UPDATE t SET a = ?, b = b + ?, c=? WHERE id = ?", "1:a 3:c 4:id"},
        {"SELECT x FROM t WHERE t.a >= ? AND (b <> ?) OR c = ? + 1", "1:a 2:b"},
        {"SELECT x FROM t WHERE a + b = ? AND c IN (?, ?) AND d BETWEEN ? AND ?", ""},
        {"SELECT x FROM t WHERE a = ?2 AND b = :kwota -- c = ?\n AND /* d = ? */ e = ?", "2:a :kwota:b 3:e"},
        {"SELECT 'a = ?' , x FROM t WHERE \"a\" = ? ORDER BY x", "1:a"},
        {"INSERT INTO t (a) SELECT b FROM u WHERE c = ?", "1:c"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pinned(c.sql), c.expected) << c.sql;
}

// The names each result expression mentions, "|" between expressions; "-" when the
// result list cannot be read off the text.
std::string mentioned(const char *sql)
{
    std::vector<std::vector<QByteArray>> names;
    if (!resultColumnNames(sql, int(std::strlen(sql)), names))
        return "-";
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Separating by index rather than by non-empty output keeps the slots of expressions
        // without names, so COUNT(*) and 1 give "kwota|||ID".
        if (i > 0)
            out += '|';
        for (std::size_t k = 0; k < names[i].size(); ++k)
            out += (k > 0 ? "," : "") + names[i][k].toStdString();
    }
    return out;
}

TEST(ParamColumnsTest, ResultExpressionsNameTheirColumns)
{
    const struct {
        const char *sql;
        const char *expected;
    } cases[] = {
        {"SELECT SUM(t.kwota) AS s, COUNT(*), 1, MAX(ID) + 1 FROM t WHERE kwota > ?", "kwota|||ID"},
        {"SELECT DISTINCT CAST(a AS INTEGER) \"x [INTEGER]\", CASE WHEN b THEN c ELSE 0 END FROM t", "a|b,c"},
        {"WITH w AS (SELECT kwota FROM t) SELECT (SELECT MAX(kwota) FROM w) AS m", "kwota,w"},
        {"SELECT 1", ""},
        {"SELECT * FROM t", "-"},
        {"SELECT a, t.* FROM t", "-"},
        {"SELECT a FROM t UNION SELECT b FROM u", "-"},
        {"PRAGMA schema_version", "-"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mentioned(c.sql), c.expected) << c.sql;
}

} // namespace
