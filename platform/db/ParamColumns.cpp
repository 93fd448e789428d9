/*
 * Reads column names off SQL text without parsing the grammar: tokenize() cuts the text into
 * tokens closed by one End token, and the two public functions look for fixed patterns in that
 * list. paramColumns() hands the list to a Scanner, which walks it from left to right because a
 * bare "?" gets its number from the parameters before it. resultColumnNames() walks the select
 * list and counts parentheses. A place that fits no pattern yields no name. Keep the End token
 * last: the loops stop on it, and looking one token ahead relies on it.
 */
#include "platform/db/ParamColumns.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform::db::detail {

namespace {

// Quoting decides the kind: "order" in double quotes is an Ident and can be a column, the bare
// word order is a Word and may be a keyword, and 'order' is a Literal.
enum class Tok { Word, Ident, Param, Punct, Literal, End };

struct Token {
    Tok kind = Tok::End;
    QByteArray text; // a word or identifier without quotes; a punctuation mark; a parameter
};

// Bytes with the high bit set count as word characters, so a UTF-8 name such as ilość stays one
// token. The cast matters because isalnum() is undefined for negative values.
bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80) || c == '$'; }

// SQLite's tokens, as far as the forms above need them.
std::vector<Token> tokenize(const char *s, int n)
{
    std::vector<Token> out;
    int i = 0;
    while (i < n) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            // An unclosed comment runs to the end; the index may then pass n, which only ends the
            // outer loop.
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/'))
                ++i;
            i += 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            QByteArray text;
            ++i;
            while (i < n) {
                if (s[i] == close) {
                    // A doubled quote stands for one: 'it''s' gives it's. Brackets have no such
                    // escape, so the first ] closes the name.
                    if (close != ']' && i + 1 < n && s[i + 1] == close) {
                        text += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            out.push_back({c == '\'' ? Tok::Literal : Tok::Ident, text});
        } else if (c == '?' || c == ':' || c == '@' || (c == '$' && i + 1 < n && wordChar(s[i + 1]))) {
            const int start = i++;
            while (i < n && wordChar(s[i]))
                ++i;
            out.push_back({Tok::Param, QByteArray(s + start, i - start)});
        } else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            const int start = i;
            // A sign belongs to the number only after an exponent mark: 1e-5 is one token, 1-5 is
            // three. s[i - 1] stays inside the token, since the first character already passes one
            // of the earlier tests.
            while (i < n && (wordChar(s[i]) || s[i] == '.'
                             || ((s[i] == '+' || s[i] == '-') && (s[i - 1] == 'e' || s[i - 1] == 'E'))))
                ++i;
            out.push_back({Tok::Literal, QByteArray(s + start, i - start)});
        } else if (wordChar(c)) {
            const int start = i;
            while (i < n && wordChar(s[i]))
                ++i;
            out.push_back({Tok::Word, QByteArray(s + start, i - start)});
        } else {
            static const char *const two[] = {"<=", ">=", "<>", "!=", "==", "||", "<<", ">>", "->"};
            int len = 1;
            for (const char *t : two)
                if (i + 1 < n && s[i] == t[0] && s[i + 1] == t[1])
                    len = 2;
            out.push_back({Tok::Punct, QByteArray(s + i, len)});
            i += len;
        }
    }
    out.push_back({Tok::End, {}});
    return out;
}

bool isWord(const Token &t, const char *word)
{
    return t.kind == Tok::Word && sqlite3_stricmp(t.text.constData(), word) == 0;
}

bool isPunct(const Token &t, const char *p) { return t.kind == Tok::Punct && t.text == p; }

bool isComparison(const Token &t)
{
    static const char *const ops[] = {"=", "==", "<>", "!=", "<", "<=", ">", ">="};
    for (const char *op : ops)
        if (isPunct(t, op))
            return true;
    return false;
}

// A column name: a word that is not a keyword of the forms, or a quoted identifier.
bool isName(const Token &t)
{
    if (t.kind == Tok::Ident)
        return true;
    if (t.kind != Tok::Word)
        return false;
    static const char *const keywords[] = {"SELECT", "WHERE", "AND", "OR", "NOT", "ON", "SET", "HAVING", "WHEN",
                                           "THEN", "ELSE", "CASE", "END", "NULL", "VALUES", "FROM", "IS", "IN",
                                           "LIKE", "BETWEEN", "EXISTS"};
    for (const char *k : keywords)
        if (isWord(t, k))
            return false;
    return true;
}

// Words of expressions that are not column names.
bool isKeyword(const Token &t)
{
    // Longer than the list in isName() because a result expression may hold type names and
    // operators, as in CAST(a AS TEXT). It does not match a quoted identifier, so "order" in
    // quotes still counts as a column.
    static const char *const words[] = {"AS", "CASE", "WHEN", "THEN", "ELSE", "END", "NULL", "AND", "OR", "NOT", "IS",
                                        "IN", "LIKE", "GLOB", "BETWEEN", "ESCAPE", "COLLATE", "DISTINCT", "TRUE",
                                        "FALSE", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "EXISTS",
                                        "SELECT", "FROM", "WHERE", "INTEGER", "TEXT", "REAL", "NUMERIC", "BLOB",
                                        "ISNULL", "NOTNULL", "FILTER", "OVER", "PARTITION", "BY", "ORDER", "ASC",
                                        "DESC", "ROWS", "RANGE", "GROUP", "HAVING", "LIMIT", "OFFSET", "ON", "JOIN"};
    for (const char *w : words)
        if (isWord(t, w))
            return true;
    return false;
}

// Depth of parentheses at token k.
int depthAt(const std::vector<Token> &toks, std::size_t k)
{
    int depth = 0;
    for (std::size_t i = 0; i < k; ++i) {
        if (isPunct(toks[i], "("))
            ++depth;
        else if (isPunct(toks[i], ")"))
            --depth;
    }
    return depth;
}

// After `? ` the parameter stands alone: the comparison ends there.
bool endsOperand(const Token &t)
{
    // A parameter followed by anything else, as in a = ? + 1 or a = ? COLLATE PL, is part of a
    // larger expression and is not paired.
    if (t.kind == Tok::End || isPunct(t, ",") || isPunct(t, ")") || isPunct(t, ";"))
        return true;
    static const char *const words[] = {"AND", "OR", "WHERE", "ORDER", "GROUP", "LIMIT", "HAVING", "THEN",
                                        "ELSE", "END", "UNION", "EXCEPT", "INTERSECT", "RETURNING", "FROM",
                                        "ON", "WINDOW", "WHEN"};
    for (const char *w : words)
        if (isWord(t, w))
            return true;
    return false;
}

// Before the column the comparison starts there (nothing binds tighter to its left).
bool startsOperand(const Token &t)
{
    // In x + a = ? the token before a is "+", so the left side is a sum and a is not the compared
    // column.
    if (isPunct(t, "(") || isPunct(t, ","))
        return true;
    static const char *const words[] = {"WHERE", "AND", "OR", "ON", "HAVING", "WHEN", "SET", "NOT"};
    for (const char *w : words)
        if (isWord(t, w))
            return true;
    return false;
}

// Keeps the parameter count across the whole statement. Parameters must pass through number() in
// text order, paired with a column or not, or a later "?" would get a wrong number.
struct Scanner {
    std::vector<Token> toks;
    int positional = 0; // the number the last "?" took
    std::vector<ParamColumn> out;

    void number(ParamColumn &p, const Token &t)
    {
        // "?" takes the number after the highest so far: in "?5, ?" the second is 6, and a "?2"
        // after them leaves the count at 6.
        if (t.text == "?")
            p.param = ++positional;
        else if (t.text.startsWith('?')) {
            p.param = t.text.mid(1).toInt();
            positional = std::max(positional, p.param);
        } else
            p.name = t.text;
    }

    // Parameters that do not sit in one of the forms still take their numbers.
    void numberAll(std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to; ++i)
            if (toks[i].kind == Tok::Param) {
                ParamColumn p;
                number(p, toks[i]);
            }
    }

    // INSERT [OR x] INTO t [(cols)] VALUES (...), (...): returns the index after it.
    std::size_t insert(std::size_t i)
    {
        std::size_t k = i + 1;
        while (toks[k].kind != Tok::End && !isWord(toks[k], "INTO"))
            ++k;
        // Without INTO this was the function replace(), so scanning resumes right behind the word.
        if (toks[k].kind == Tok::End)
            return i + 1;
        k += 2; // INTO name
        if (isPunct(toks[k], ".")) // schema.table
            k += 2;
        std::vector<QByteArray> cols;
        bool listed = false;
        if (isPunct(toks[k], "(")) {
            listed = true;
            for (++k; toks[k].kind != Tok::End && !isPunct(toks[k], ")"); ++k)
                if (isName(toks[k]))
                    cols.push_back(toks[k].text);
            ++k;
        }
        // INSERT ... SELECT goes back to run(), which finds the comparisons of the SELECT and
        // numbers its parameters.
        if (!isWord(toks[k], "VALUES"))
            return k;
        ++k;
        while (isPunct(toks[k], "(")) {
            // Counts elements, not parameters: with (a, b, c) and VALUES (?, upper(?), ?),
            // parameter 1 goes to a, 2 is only numbered, and 3 goes to c. In a further row the
            // position starts at 0 again while the parameter numbers run on.
            int position = 0;
            ++k;
            while (toks[k].kind != Tok::End) {
                // One element: up to "," or ")" at this depth.
                const std::size_t start = k;
                int depth = 0;
                while (toks[k].kind != Tok::End && !(depth == 0 && (isPunct(toks[k], ",") || isPunct(toks[k], ")")))) {
                    if (isPunct(toks[k], "("))
                        ++depth;
                    else if (isPunct(toks[k], ")"))
                        --depth;
                    ++k;
                }
                if (k == start + 1 && toks[start].kind == Tok::Param) {
                    ParamColumn p;
                    number(p, toks[start]);
                    p.insertColumn = true;
                    if (listed) {
                        if (position < int(cols.size()))
                            p.column = cols[std::size_t(position)];
                    } else {
                        p.insertPosition = position;
                    }
                    if (!p.column.isEmpty() || p.insertPosition >= 0)
                        out.push_back(p);
                } else {
                    numberAll(start, k);
                }
                ++position;
                if (isPunct(toks[k], ")"))
                    break;
                ++k;
            }
            ++k; // ")"
            if (!isPunct(toks[k], ","))
                break;
            ++k;
        }
        return k;
    }

    void run()
    {
        std::size_t i = 0;
        while (toks[i].kind != Tok::End) {
            if (isWord(toks[i], "INSERT") || isWord(toks[i], "REPLACE")) {
                i = insert(i);
                continue;
            }
            // [start] [table .] column op ? [end]
            if (toks[i].kind == Tok::Param) {
                ParamColumn p;
                number(p, toks[i]);
                // The tokens are read backwards from the parameter: in WHERE t.a >= ? the
                // comparison is at i - 1, a at i - 2, the dot at i - 3, t at i - 4 and WHERE at i
                // - 5. The index tests keep those reads inside the list.
                if (i >= 3 && isComparison(toks[i - 1]) && isName(toks[i - 2]) && endsOperand(toks[i + 1])) {
                    std::size_t before = i - 3;
                    bool ok = true;
                    if (isPunct(toks[i - 3], ".")) {
                        // With main.t.a = ? the token before t is another dot, which starts no
                        // operand, so a name qualified twice is not paired.
                        ok = i >= 5 && isName(toks[i - 4]);
                        before = ok ? i - 5 : 0;
                    }
                    if (ok && startsOperand(toks[before])) {
                        p.column = toks[i - 2].text;
                        out.push_back(p);
                    }
                }
            }
            ++i;
        }
    }
};

} // namespace

bool resultColumnNames(const char *sql, int len, std::vector<std::vector<QByteArray>> &names)
{
    names.clear();
    const std::vector<Token> toks = tokenize(sql, len);
    std::size_t i = 0;
    // The bodies of a WITH stand in parentheses, so their SELECTs are at depth 1 or more and are
    // passed over.
    int depth = 0;
    for (; toks[i].kind != Tok::End; ++i) { // the SELECT of the statement itself, after any WITH
        if (isPunct(toks[i], "("))
            ++depth;
        else if (isPunct(toks[i], ")"))
            --depth;
        else if (depth == 0 && isWord(toks[i], "SELECT"))
            break;
    }
    if (toks[i].kind == Tok::End)
        return false;
    ++i;
    if (isWord(toks[i], "DISTINCT") || isWord(toks[i], "ALL"))
        ++i;
    std::vector<QByteArray> current;
    // In SUM(t.kwota) AS s, SUM is dropped for the "(" behind it and t for the ".", kwota is kept,
    // and s is skipped with its AS. A comma inside parentheses does not split, so COALESCE(a, b)
    // is one expression with both names.
    for (depth = 0; toks[i].kind != Tok::End; ++i) {
        const Token &t = toks[i];
        if (isPunct(t, "("))
            ++depth;
        else if (isPunct(t, ")"))
            --depth;
        if (depth == 0 && (isWord(t, "UNION") || isWord(t, "EXCEPT") || isWord(t, "INTERSECT")))
            return false; // another arm may put anything in these columns
        if (depth == 0 && (isPunct(t, ",") || isWord(t, "FROM") || isPunct(t, ";"))) {
            names.push_back(std::move(current));
            // A moved-from vector has no promised content, so it is emptied before the next
            // expression.
            current.clear();
            if (!isPunct(t, ","))
                break;
            continue;
        }
        // COUNT(*) has its star at depth 1, and a * b has an operand before it; neither counts
        // here.
        if (isPunct(t, "*") && depth == 0 && (isPunct(toks[i - 1], ",") || isWord(toks[i - 1], "SELECT")
                                              || isPunct(toks[i - 1], ".") || isWord(toks[i - 1], "DISTINCT")))
            return false; // "*" or "t.*": the columns are not in the text
        if (depth == 0 && isWord(t, "AS")) { // the alias is no column
            ++i;
            continue;
        }
        const Token &prev = toks[i - 1];
        // An alias without AS follows something that already ends an expression: in "kwota k" it
        // comes after a name, in "SUM(a) s" after ")".
        const bool alias = depth == 0 && (isPunct(prev, ")") || prev.kind == Tok::Literal || isWord(prev, "END")
                                          || (isName(prev) && !isKeyword(prev)));
        const bool name = isName(t) && !alias && !isPunct(toks[i + 1], "(") && !isPunct(toks[i + 1], ".")
            && !isWord(prev, "AS");
        if (name && !(t.kind == Tok::Word && isKeyword(t)))
            current.push_back(t.text);
    }
    if (toks[i].kind == Tok::End)
        names.push_back(std::move(current));
    // The SELECT read so far may be just one arm of a compound, which shows only past its FROM. A
    // UNION within a subquery is deeper and changes nothing here.
    for (std::size_t k = i; toks[k].kind != Tok::End; ++k)
        if ((isWord(toks[k], "UNION") || isWord(toks[k], "EXCEPT") || isWord(toks[k], "INTERSECT"))
            && depthAt(toks, k) == 0)
            return false;
    return true;
}

std::vector<ParamColumn> paramColumns(const char *sql, int len)
{
    Scanner s;
    s.toks = tokenize(sql, len);
    s.run();
    return std::move(s.out);
}

} // namespace platform::db::detail
