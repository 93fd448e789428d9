#pragma once
// Polish number and date texts, fixed whatever the machine locale says:
// decimal comma, blank between thousands, dates dd-mm-yyyy.

#include "platform/text/Currency.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform::text {

// ---- Numbers by picture ---------------------------------------------------
//
// A picture is made of "0" (a digit always shown), "#" (a digit shown only when
// significant), "." (the place of the decimal separator), and "," or " " among
// the integer placeholders (group the integer part by three). Examples:
// "0", "00", "0.00", "#0.00", "0.0000", "#,##0.00", "### ### ##0.00",
// "### ### ##0." , "########0.00", "### ### ### ###".
//
// The text has a decimal comma and single blanks between groups, no padding
// blanks, "-" before a negative value, and is rounded half away from zero at
// the last decimal place of the picture. Digits beyond the picture's integer
// placeholders are all shown (grouped when the picture groups). "#" after the
// point shows a decimal only when it is not a trailing zero; a separator with
// no decimal after it is not shown ("### ### ##0." of 5 gives "5"). A value that
// rounds to zero carries no minus. Without any "0" before the point a zero
// integer part shows nothing ("#.00" of 0,5 gives ",50"; "###" of 0 gives "").
// Any other character in a picture is a programming error: std::invalid_argument.
QString formatNumber(Currency value, QStringView picture);
// A double is first taken at 15 significant digits (as the old Format did), then
// rounded by the picture. NaN and infinities give the empty text.
QString formatNumber(double value, QStringView picture);

// "### ### ##0." followed by `decimals` zeros (0..4 for Currency). 1234,5 with 2 -> "1 234,50".
QString formatGrouped(Currency value, int decimals);
QString formatGrouped(double value, int decimals);

// Money with two decimals and blank grouping: "1 234,56", "-0,50", "0,00".
// The same as the named formats "Standard" and the pattern "### ### ##0.00".
inline QString formatMoney(Currency value) { return formatGrouped(value, 2); }
// The named format "Currency" of the Polish regional settings: "1 234,56 zł", "-12,00 zł".
QString formatMoneyZl(Currency value);

// An amount as a person reads it: blank grouping, two decimals, the third and fourth
// only when they are not zero: "1 234,50", "-0,05", "1,2345". QVariant(Currency)
// converts to text this way.
QString formatAmount(Currency value);
// A price in money form with the decimals it carries, two at least: "3,3333 zł", "12,30 zł".
QString formatAmountZl(Currency value);

// Shortest text of the value: no grouping, no trailing zeros in the fraction, no
// separator for a whole value, "-" before a negative one. With ',' it is how the
// old program turned a number into text ("1234,5", "100", "-12,3", "0"); with '.'
// it is the plain form for files and XML ("1234.5").
QString formatShortest(Currency value, QChar decimalSeparator = QLatin1Char(','));

// Reads an amount as the user types it: optional "-" or "+" first, digits with
// blanks (space, U+00A0, U+202F) anywhere among them, one decimal separator
// "," or ".", an optional "zł" at the end (with or without a blank before it,
// any letter case). Surrounding white space is ignored. More than four decimals
// are rounded half to even, as the old Currency type did on conversion.
// nullopt for an empty or blank text, any other character, two separators
// ("1.234,56"), no digit at all, or a value outside the Currency range.
std::optional<Currency> parseAmount(QStringView text);

// Reads a number the way the old engine converted text into a numeric field: optional
// sign, digits with blanks among them, "," or "." as the decimal separator, an
// exponent ("1,5e3"). Surrounding white space is ignored. nullopt for anything else,
// NaN or infinity.
std::optional<double> parseNumber(QStringView text);

// ---- Dates ----------------------------------------------------------------

// "dd-mm-yyyy" (05-03-2016); the empty text for a null or invalid date.
QString formatDate(QDate date);
// "dd-mm-yyyy HH:mm:ss" of the date and time as held (see formatIsoDateTime).
QString formatDateTime(const QDateTime &dateTime);

// Reads a date as the user types it. Accepted: day, month, year separated by
// "-", "." or "/" (the same one twice), day and month of one or two digits, year
// of four digits, or of two digits taken as 1930..2029 ("05-03-16" is 2016);
// also the ISO order "yyyy-mm-dd". Surrounding white space is ignored.
// nullopt for any other text, an impossible date (31-02-2024, 00-01-2024,
// 29-02-2023) or a year outside 100..9999.
std::optional<QDate> parseDate(QStringView text);

// ---- Database text forms -----------------------------------------------------

// "yyyy-MM-dd"; the empty text for a null or invalid date.
QString formatIsoDate(QDate date);
// "yyyy-MM-dd HH:mm:ss" (seconds kept, milliseconds dropped) of the date and time
// as they are held, never converted through a time zone: a local time the clock
// skips in spring (31-03-2024 02:30) keeps its digits. Empty for a null date-time.
QString formatIsoDateTime(const QDateTime &dateTime);
namespace detail {
inline int unit(QChar c) { return c.unicode(); }
inline int unit(char c) { return static_cast<unsigned char>(c); }
// The date of a year 100..9999, a month and a day; an invalid date for one that does not exist.
// Plain dates, not optional ones: the compiler copies an optional date through memory it has
// just written in part, and dates are read for every row of long lists.
inline QDate dateOf(int y, int m, int d)
{
    if (y < 100 || y > 9999 || m < 0 || d < 0)
        return {};
    return QDate(y, m, d);
}
// A valid date, or none.
inline std::optional<QDate> present(QDate date) { return date.isValid() ? std::optional(date) : std::nullopt; }
// Exactly "yyyy-MM-dd" with a real date, else an invalid date: each place read in one pass
// and judged once.
template <typename View>
QDate isoDateOf(View text)
{
    if (text.size() != 10 || unit(text[4]) != '-' || unit(text[7]) != '-')
        return {};
    unsigned notDigit = 0;
    const auto digit = [&](int i) {
        const unsigned n = unsigned(unit(text[i]) - '0');
        notDigit |= n > 9 ? 1u : 0u;
        return int(n);
    };
    const int y = ((digit(0) * 10 + digit(1)) * 10 + digit(2)) * 10 + digit(3);
    const int m = digit(5) * 10 + digit(6);
    const int d = digit(8) * 10 + digit(9);
    if (notDigit)
        return {};
    return dateOf(y, m, d);
}
} // namespace detail

// Exactly "yyyy-MM-dd" with a real date; nullopt otherwise.
inline std::optional<QDate> parseIsoDate(QStringView text) { return detail::present(detail::isoDateOf(text)); }
// Exactly "yyyy-MM-dd HH:mm:ss" (a "T" in place of the blank is read too), as a
// local-time QDateTime; a time the local clock skips in spring comes back as the
// same date and time in UTC (its digits kept, still valid). nullopt for any other
// text or an impossible date or time.
std::optional<QDateTime> parseIsoDateTime(QStringView text);
// The same two on the bytes of a UTF-8 or Latin-1 text (as SQLite hands them out).
inline std::optional<QDate> parseIsoDate(QByteArrayView text) { return detail::present(detail::isoDateOf(text)); }
std::optional<QDateTime> parseIsoDateTime(QByteArrayView text);

} // namespace platform::text
