/*
 * Gives SQLite Polish ordering and a LIKE that ignores case, and the same ordering to C++ code.
 * openPolishCollator() is the single source of the collation settings: registerPolishText() hands
 * one collator to SQLite for "PL", and PolishCollator opens its own for comparing in memory, so
 * both sort alike. LIKE does not use the collator: likeFunction() handles Null and ESCAPE, then
 * likeMatch() decodes both texts to folded code points and matches those.
 */
#include "platform/db/PolishText.h"
#include "platform/db/DbError.h"
#include "platform/db/PolishCollator.h"

#include <sqlite3.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform::db::detail {

namespace {

int collatePl(void *arg, int lenA, const void *a, int lenB, const void *b)
{
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(static_cast<UCollator *>(arg),
                                                static_cast<const char *>(a), lenA,
                                                static_cast<const char *>(b), lenB, &status);
    if (U_FAILURE(status)) { // malformed text: fall back to bytes so the order stays total
        const int c = std::char_traits<char>::compare(static_cast<const char *>(a),
                                                      static_cast<const char *>(b),
                                                      std::size_t(std::min(lenA, lenB)));
        return c != 0 ? c : lenA - lenB;
    }
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// SQLite calls this when the connection closes or the collation is replaced.
void destroyCollator(void *arg) { ucol_close(static_cast<UCollator *>(arg)); }

// Decodes UTF-8 into folded code points; malformed bytes become U+FFFD.
void decodeFolded(const char *s, int len, std::vector<char32_t> &out)
{
    out.clear();
    const auto *u = reinterpret_cast<const uint8_t *>(s);
    int32_t i = 0;
    while (i < len) {
        UChar32 c;
        U8_NEXT(u, i, len, c);
        if (c < 0)
            c = 0xFFFD;
        // Folding maps one code point to one, so "_" still stands for a single character. ASCII
        // takes the short way: "A" is 65 and becomes 97, while "Ł" goes through ICU.
        out.push_back(char32_t(c < 0x80 ? (c >= 'A' && c <= 'Z' ? c + 32 : c)
                                        : u_foldCase(c, U_FOLD_CASE_DEFAULT)));
    }
}

// Greedy match that goes back only to the last "%": starP is the pattern place behind it, starT
// the text place where that "%" ends for now. For %ab and aab the first try fails at the second a,
// "%" then takes one character, and ab matches. Earlier "%" need no retry, as they already took
// the shortest stretch that works.
bool matchFolded(const std::vector<char32_t> &p, const std::vector<char32_t> &t, char32_t esc)
{
    std::size_t pi = 0, ti = 0;
    std::size_t starP = std::size_t(-1), starT = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            const char32_t pc = p[pi];
            if (esc && pc == esc) {
                if (pi + 1 < p.size() && p[pi + 1] == t[ti]) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (pc == U'%') {
                starP = ++pi;
                starT = ti;
                continue;
            } else if (pc == U'_' || pc == t[ti]) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (starP == std::size_t(-1))
            return false;
        pi = starP;
        ti = ++starT;
    }
    // With the text used up, trailing "%" match nothing and may be passed, unless "%" is the
    // escape character.
    while (pi < p.size() && p[pi] == U'%' && !(esc && esc == U'%'))
        ++pi;
    return pi == p.size();
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    char32_t esc = 0;
    if (argc == 3) {
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        const auto *e = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        const int n = sqlite3_value_bytes(argv[2]);
        thread_local std::vector<char32_t> escBuf;
        // The escape is folded like the pattern, or ESCAPE 'X' would not be found in it.
        decodeFolded(e, n, escBuf);
        if (escBuf.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = escBuf[0];
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // like(pattern, text): SQLite passes the pattern first.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    // The length is asked for after the text, since the conversion to UTF-8 can change it.
    const int pn = sqlite3_value_bytes(argv[0]);
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int tn = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, likeMatch(p, pn, t, tn, esc) ? 1 : 0);
}

} // namespace

// The escape is compared with the folded pattern, so a letter must be passed in its folded form.
// The buffers keep their memory from call to call, one pair for each thread.
bool likeMatch(const char *pattern, int lenP, const char *text, int lenT, char32_t escape)
{
    thread_local std::vector<char32_t> p, t;
    decodeFolded(pattern, lenP, p);
    decodeFolded(text, lenT, t);
    return matchFolded(p, t, escape);
}

UCollator *openPolishCollator()
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator *coll = ucol_open("pl", &status);
    if (U_FAILURE(status))
        return nullptr;
    // Secondary strength: letters and accents count, case does not.
    ucol_setStrength(coll, UCOL_SECONDARY);
    return coll;
}

int registerPolishText(sqlite3 *db)
{
    UCollator *coll = openPolishCollator();
    if (!coll)
        return SQLITE_ERROR;
    int rc = sqlite3_create_collation_v2(db, "PL", SQLITE_UTF8, coll, collatePl, destroyCollator);
    if (rc != SQLITE_OK) {
        // SQLite does not call the destroy function when this registration fails. After success it
        // owns the collator, so the later errors must not close it.
        ucol_close(coll);
        return rc;
    }
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    rc = sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
    return rc;
}

} // namespace platform::db::detail

namespace platform::db {

PolishCollator::PolishCollator() : m_collator(detail::openPolishCollator())
{
    if (!m_collator)
        throw DbError(SQLITE_ERROR, QStringLiteral("Nie można otworzyć polskiego porządku tekstów."));
}

PolishCollator::~PolishCollator() { ucol_close(m_collator); }

int PolishCollator::compare(QStringView a, QStringView b) const
{
    const UCollationResult r = ucol_strcoll(m_collator, reinterpret_cast<const UChar *>(a.utf16()), int32_t(a.size()),
                                            reinterpret_cast<const UChar *>(b.utf16()), int32_t(b.size()));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

} // namespace platform::db
