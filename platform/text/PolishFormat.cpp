/*
 * Turns money, doubles, dates and times into fixed Polish or ISO text and reads such text back. A
 * number becomes a string of digits with a point position, a picture says how many places to show,
 * and one layout step rounds, trims, groups and signs it. Money with up to four decimals takes a
 * shorter integer path that has to give the same text as that layout. Dates and times are split
 * into fields and padded by shared helpers. The readers answer bad text with nullopt, while a bad
 * picture or decimal count throws.
 */
#include "platform/text/PolishFormat.h"

#include <QTime>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace platform::text {

namespace {

// A non-negative decimal number as digits with the point before digits[point].
// point may be negative or beyond the digits (zeros implied).
struct Digits {
    // Kept apart from the digits, so rounding works on the magnitude and layout() can still drop
    // the minus.
    bool negative = false;
    std::string digits;
    // "12345" with point 1 is 1,2345; "5" with point -2 is 0,005.
    int point = 0;
};

// minDec stays at or below maxDec in the pictures built here: layout() cuts at maxDec, then strips
// trailing zeros down to minDec. {1, true, 4, 2} shows 1,5 as "1,50" and 1,2345 in full.
struct Picture {
    int minInt = 1;   // integer digits always shown
    bool group = false;
    int maxDec = 0;   // decimals kept (rounding place)
    int minDec = 0;   // decimals always shown
};

Digits digitsOf(Currency value)
{
    Digits d;
    const std::int64_t raw = value.raw();
    d.negative = raw < 0;
    // Magnitude as unsigned: the lowest value has no positive twin in int64.
    const unsigned long long mag = d.negative ? 0ULL - static_cast<unsigned long long>(raw)
                                              : static_cast<unsigned long long>(raw);
    d.digits = std::to_string(mag);
    // Puts at least one digit before the point: a raw count of 5 becomes "00005" with point 1,
    // which is 0,0005.
    if (d.digits.size() < 5)
        d.digits.insert(0, 5 - d.digits.size(), '0');
    d.point = int(d.digits.size()) - 4;
    return d;
}

// 15 significant digits, as the old runtime turned a double into text.
Digits digitsOf(double value)
{
    Digits d;
    // signbit is also true for -0.0; layout() leaves out the minus of a zero.
    d.negative = std::signbit(value);
    char buf[40];
    // One digit before the point and 14 after make 15. The value must be finite, which formatBy()
    // checks first: an infinity has no exponent for the find below.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);  // d.ddddddddddddddde+XX
    const auto e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    // Scientific form has one digit before the point, hence the + 1: 1234.5 is 1.2345e+03 and gets
    // point 4; 0.05 is 5e-02 and gets point -1.
    d.point = std::stoi(s.substr(e + 1)) + 1;
    return d;
}

Picture parsePicture(QStringView picture)
{
    Picture p;
    // The default of 1 would force a digit on pictures such as "#.00"; here only a written "0"
    // counts. "#,##0.00" ends as minInt 1, group true, maxDec 2, minDec 2.
    p.minInt = 0;
    bool afterPoint = false;
    for (const QChar c : picture) {
        switch (c.unicode()) {
        case u'0':
            if (afterPoint) {
                ++p.minDec;
                ++p.maxDec;
            } else {
                ++p.minInt;
            }
            break;
        case u'#':
            // Before the point "#" changes nothing, since layout() shows all significant integer
            // digits anyway.
            if (afterPoint)
                ++p.maxDec;
            break;
        case u',':
        case u' ':
            if (afterPoint)
                throw std::invalid_argument("number picture: grouping after the point");
            p.group = true;
            break;
        case u'.':
            if (afterPoint)
                throw std::invalid_argument("number picture: two points");
            afterPoint = true;
            break;
        default:
            throw std::invalid_argument("number picture: unknown character");
        }
    }
    if (picture.isEmpty())
        throw std::invalid_argument("number picture: empty");
    return p;
}

// Rounds half away from zero at p.maxDec decimals and lays the number out.
QString layout(Digits d, const Picture &p, char separator)
{
    std::string &s = d.digits;
    // Bring the point inside the digits so that both sides can be cut.
    if (d.point < 0) {
        s.insert(0, std::size_t(-d.point), '0');
        d.point = 0;
    }
    if (int(s.size()) < d.point)
        s.append(std::size_t(d.point - int(s.size())), '0');
    // Number of leading digits that survive. 1,235 at two decimals is "12350" with point 1, so
    // three are kept and s[3], a 5, decides the rounding.
    const std::size_t keep = std::size_t(d.point + p.maxDec);
    if (s.size() > keep) {
        // The first dropped digit is enough to settle a half away from zero; what follows it
        // cannot change the outcome.
        const bool up = s[keep] >= '5';
        s.resize(keep);
        if (up) {
            // Carries through trailing nines. 9,996 at two decimals keeps "999", which turns to
            // "000"; the new leading 1 then moves the point, giving 10,00.
            std::size_t i = keep;
            while (i > 0 && s[i - 1] == '9')
                s[--i] = '0';
            if (i == 0) {
                s.insert(0, 1, '1');
                ++d.point;
            } else {
                ++s[i - 1];
            }
        }
    }
    std::string intPart = s.substr(0, std::size_t(d.point));
    std::string frac = s.substr(std::size_t(d.point));
    // Pads a short fraction with zeros first, so the trimming below starts from exactly maxDec
    // places.
    frac.resize(std::size_t(p.maxDec), '0');
    while (int(frac.size()) > p.minDec && frac.back() == '0')
        frac.pop_back();
    // Strips all leading zeros, also those added above, then pads back to minInt. With minInt 0 a
    // zero integer part ends up empty.
    const auto firstNonZero = intPart.find_first_not_of('0');
    intPart.erase(0, firstNonZero == std::string::npos ? intPart.size() : firstNonZero);
    if (int(intPart.size()) < p.minInt)
        intPart.insert(0, std::size_t(p.minInt) - intPart.size(), '0');

    // Tested on the rounded digits, not on the value: -0,004 at two decimals must read "0,00"
    // without a minus.
    const bool nonZero = intPart.find_first_not_of('0') != std::string::npos
                         || frac.find_first_not_of('0') != std::string::npos;
    std::string out;
    out.reserve(intPart.size() + intPart.size() / 3 + frac.size() + 2);
    if (d.negative && nonZero)
        out += '-';
    for (std::size_t i = 0; i < intPart.size(); ++i) {
        // A blank goes before a digit when the digits left, itself included, are a multiple of
        // three: in "1234" that is at i = 1, giving "1 234".
        if (p.group && i > 0 && (intPart.size() - i) % 3 == 0)
            out += ' ';
        out += intPart[i];
    }
    if (!frac.empty()) {
        out += separator;
        out += frac;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// Equal maxDec and minDec keep trailing zeros. A Currency asked for more than four decimals is
// filled with zeros: 1,5 at six gives "1,500000".
Picture groupedPicture(int decimals)
{
    if (decimals < 0 || decimals > 15)
        throw std::invalid_argument("formatGrouped: decimals must be 0..15");
    return Picture{1, true, decimals, decimals};
}

bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

using detail::unit;

// Takes the -1 of readNumber() as it comes: dateOf() refuses a negative month or day and a year
// below 100, so callers need no checks of their own.
std::optional<QDate> makeDate(int y, int m, int d) { return detail::present(detail::dateOf(y, m, d)); }

// A run of ASCII digits of 1..maxLen characters, read as a number; -1 otherwise.
template <typename View>
int readNumber(View s, qsizetype maxLen)
{
    // The length limit also keeps v from overflowing; the callers here ask for four digits at
    // most.
    if (s.isEmpty() || s.size() > maxLen)
        return -1;
    int v = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int c = unit(s[i]);
        if (c < '0' || c > '9')
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

void appendPadded(QString &out, int v, int width)
{
    if (v < 0) {
        out += QString::number(v).rightJustified(width, u'0');
        return;
    }
    // the digits straight into the text: dates are formatted for every row of long lists
    char16_t digits[12];
    int n = 0;
    // Collects digits last first, and runs once even for 0 so that zero still has a digit. The
    // width is a minimum: longer numbers are not cut.
    do {
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (int i = n; i < width; ++i)
        out += u'0';
    while (n > 0)
        out += QChar(digits[--n]);
}

// a, b and c zero-padded to aWidth, 2 and cWidth digits, joined by sep.
QString threeFields(int a, int aWidth, int b, int c, int cWidth, char16_t sep)
{
    QString s;
    // The extra four are the two digits of b and the two separators.
    s.reserve(aWidth + cWidth + 4);
    appendPadded(s, a, aWidth);
    s += sep;
    appendPadded(s, b, 2);
    s += sep;
    appendPadded(s, c, cWidth);
    return s;
}

// Callers check the date first; getDate() sets all three fields to 0 for an invalid one.
QString isoDate(QDate d)
{
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day); // one calendar conversion, not three
    return threeFields(y, 4, m, day, 2, u'-');
}

} // namespace

namespace {

// The overloads of digitsOf() choose the source of the digits. The finite check is compiled for
// floating types only, as Currency has no such values.
template <typename Number>
QString formatBy(Number value, const Picture &p)
{
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value))
            return QString();
    }
    return layout(digitsOf(value), p, ',');
}

} // namespace

// The picture is parsed before the value is looked at, so a bad one throws even for a NaN.
QString formatNumber(Currency value, QStringView picture) { return formatBy(value, parsePicture(picture)); }
QString formatNumber(double value, QStringView picture) { return formatBy(value, parsePicture(picture)); }
QString formatGrouped(Currency value, int decimals)
{
    // 5 to 15 decimals go the general way and are filled with zeros; other counts make
    // groupedPicture() throw.
    if (decimals < 0 || decimals > 4)
        return formatBy(value, groupedPicture(decimals));
    // Money in long lists: the digits straight from the count of ten-thousandths, rounded
    // half away from zero at `decimals`, as layout() does it.
    static constexpr std::uint64_t Pow10[] = {1, 10, 100, 1000, 10000};
    const std::int64_t raw = value.raw();
    const bool negative = raw < 0;
    const std::uint64_t mag = negative ? 0ULL - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    // Raw counts in one unit of the last shown decimal. For 1234,5678 at two decimals step is 100,
    // units is 123456 with 78 left over, so it becomes 123457 and prints "1 234,57".
    const std::uint64_t step = Pow10[4 - decimals];
    std::uint64_t units = mag / step;
    if (step > 1 && (mag % step) * 2 >= step)
        ++units;
    std::uint64_t whole = units / Pow10[decimals];
    std::uint64_t fraction = units % Pow10[decimals];
    // Room to spare: 15 integer digits, 4 blanks, a comma, 4 decimals and a minus make 25.
    char16_t buf[40];
    int n = 0; // written backwards
    // Runs by count and not until fraction is 0, so the zero in ",05" is kept.
    for (int i = 0; i < decimals; ++i, fraction /= 10)
        buf[n++] = char16_t(u'0' + fraction % 10);
    if (decimals > 0)
        buf[n++] = u',';
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            buf[n++] = u' ';
        buf[n++] = char16_t(u'0' + whole % 10);
        whole /= 10;
        ++digits;
    } while (whole > 0);
    // Looks at the rounded units, so -0,004 at two decimals has no minus, as in layout().
    if (negative && units != 0)
        buf[n++] = u'-';
    QString out(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        out[i] = QChar(buf[n - 1 - i]);
    return out;
}
QString formatGrouped(double value, int decimals) { return formatBy(value, groupedPicture(decimals)); }

QString formatAmount(Currency value)
{
    // Four decimals are all a Currency holds, so nothing is rounded: 1,2 gives "1,20" and 1,234
    // gives "1,234".
    return formatBy(value, Picture{1, true, 4, 2});
}

QString formatAmountZl(Currency value)
{
    return formatAmount(value) + u" zł"_s;
}

QString formatMoneyZl(Currency value)
{
    return formatMoney(value) + u" zł"_s;
}

// The separator is narrowed to one char, so it has to be a Latin-1 character.
QString formatShortest(Currency value, QChar decimalSeparator)
{
    return layout(digitsOf(value), Picture{1, false, 4, 0}, char(decimalSeparator.toLatin1()));
}

std::optional<Currency> parseAmount(QStringView text)
{
    text = text.trimmed();
    // Only one suffix is cut. A bare "zł" leaves an empty text, which parseDecimal() turns into
    // nullopt; a blank before the suffix goes with the others below.
    if (text.size() >= 2) {
        const QChar z = text[text.size() - 2];
        const QChar l = text[text.size() - 1];
        if ((z == u'z' || z == u'Z') && (l == QChar(0x0142) || l == QChar(0x0141)))
            text.chop(2);
    }
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (!isBlank(c))
            clean += c;
    }
    // parseDecimal ignores surrounding white space; none may be left inside.
    for (const QChar c : clean) {
        if (c.isSpace())
            return std::nullopt;
    }
    return Currency::parseDecimal(clean);
}

std::optional<double> parseNumber(QStringView text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text.trimmed()) {
        if (isBlank(c))
            continue;
        s += c == u',' ? QChar(u'.') : c;
    }
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString formatDate(QDate date)
{
    if (!date.isValid())
        return QString();
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d); // one calendar conversion, not three
    return threeFields(d, 2, m, y, 4, u'-');
}

std::optional<QDate> parseDate(QStringView text)
{
    text = text.trimmed();
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The first separator met fixes the one to look for next. A third one stays in the last
        // part, where the length test or readNumber() refuses it.
        if (text[i] == u'-' || text[i] == u'.' || text[i] == u'/') {
            first = i;
            break;
        }
    }
    if (first < 0)
        return std::nullopt;
    const QChar sep = text[first];
    const qsizetype second = text.indexOf(sep, first + 1);
    if (second < 0)
        return std::nullopt;
    const QStringView a = text.first(first);
    const QStringView b = text.sliced(first + 1, second - first - 1);
    const QStringView c = text.sliced(second + 1);

    // The length of the first part alone picks the order: four characters mean the year comes
    // first.
    if (a.size() == 4) {  // yyyy-mm-dd
        return makeDate(readNumber(a, 4), readNumber(b, 2), readNumber(c, 2));
    }
    const int day = readNumber(a, 2);
    const int month = readNumber(b, 2);
    int year = -1;
    if (c.size() == 4) {
        year = readNumber(c, 4);
    } else if (c.size() == 2) {
        year = readNumber(c, 2);
        // Without this test the -1 of unreadable digits would turn into 1999. 29 becomes 2029 and
        // 30 becomes 1930.
        if (year >= 0)
            year += year < 30 ? 2000 : 1900;
    }
    return makeDate(year, month, day);
}

QString formatIsoDate(QDate date)
{
    return date.isValid() ? isoDate(date) : QString();
}

namespace {

// An invalid QDateTime still holds its date and time when only the local clock
// lacks that moment (the spring gap); those digits are what was typed.
bool hasDigits(const QDateTime &dateTime) { return dateTime.date().isValid() && dateTime.time().isValid(); }

QString clock(QTime t) { return threeFields(t.hour(), 2, t.minute(), t.second(), 2, u':'); }

} // namespace

QString formatIsoDateTime(const QDateTime &dateTime)
{
    if (!hasDigits(dateTime))
        return QString();
    return isoDate(dateTime.date()) + u' ' + clock(dateTime.time());
}

QString formatDateTime(const QDateTime &dateTime)
{
    if (!hasDigits(dateTime))
        return QString();
    return formatDate(dateTime.date()) + u' ' + clock(dateTime.time());
}

namespace {

template <typename View>
std::optional<QDateTime> isoDateTimeOf(View text)
{
    // The length is tested first, so every fixed position and slice below lies inside the text.
    if (text.size() != 19 || (unit(text[10]) != ' ' && unit(text[10]) != 'T') || unit(text[13]) != ':'
        || unit(text[16]) != ':')
        return std::nullopt;
    const QDate date = detail::isoDateOf(text.first(10));
    if (!date.isValid())
        return std::nullopt;
    const int h = readNumber(text.sliced(11, 2), 2);
    const int m = readNumber(text.sliced(14, 2), 2);
    const int s = readNumber(text.sliced(17, 2), 2);
    if (h < 0 || m < 0 || s < 0 || !QTime::isValid(h, m, s))
        return std::nullopt;
    const QDateTime dt(date, QTime(h, m, s));
    if (dt.isValid())
        return dt;
    // UTC has no skipped hour, so the same digits make a valid date-time there.
    return QDateTime(date, QTime(h, m, s), Qt::UTC); // the local clock skips it
}

} // namespace

std::optional<QDateTime> parseIsoDateTime(QStringView text) { return isoDateTimeOf(text); }
std::optional<QDateTime> parseIsoDateTime(QByteArrayView text) { return isoDateTimeOf(text); }

} // namespace platform::text
