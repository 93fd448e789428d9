#include "platform/text/Currency.h"

#include "platform/text/PolishFormat.h"

#include <QVariant>
#include <charconv>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

__extension__ typedef __int128 Wide;

constexpr const char *RangeMessage = "Przekroczony zakres kwoty.";

constexpr std::int64_t Pow10[] = {1, 10, 100, 1000, 10000};

Currency fromWide(Wide v)
{
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw CurrencyError(RangeMessage);
    return Currency::fromRaw(static_cast<std::int64_t>(v));
}

// Floor of n / d for d > 0.
Wide floorDiv(Wide n, Wide d)
{
    Wide q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return q;
}

enum class Tie { Even, AwayFromZero, Up };

// n / d rounded to a whole number, d != 0.
Wide roundedDiv(Wide n, Wide d, Tie tie)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    if (tie == Tie::Up)
        return floorDiv(2 * n + d, 2 * d);
    Wide q = n / d;
    Wide rem = n % d;  // same sign as n
    Wide twice = 2 * (rem < 0 ? -rem : rem);
    if (twice > d || (twice == d && (tie == Tie::AwayFromZero || q % 2 != 0)))
        q += (n < 0 ? -1 : 1);
    return q;
}

std::int64_t stepFor(int decimals)
{
    if (decimals < 0 || decimals > 4)
        throw std::invalid_argument("Currency rounding: decimals must be 0..4");
    return Pow10[4 - decimals];
}

} // namespace

void Currency::throwOverflow()
{
    throw CurrencyError(RangeMessage);
}

Currency Currency::fromUnits(std::int64_t units)
{
    Currency r;
    if (__builtin_mul_overflow(units, Scale, &r.m_raw))
        throwOverflow();
    return r;
}

namespace {

// Sign, digits and at most one "." or ",": the value to four decimals, more
// decimals rounded half to even. Nothing else may stand in the text.
template <typename Char>
std::optional<Currency> readDecimal(const Char *p, const Char *end)
{
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // Value scaled by 10^4; the digits after the fourth decimal only decide the rounding.
    Wide value = 0;
    int decimals = -1;  // -1 until the separator
    int digits = 0;
    int roundDigit = -1;  // the fifth decimal
    bool sticky = false;  // anything non-zero after it
    constexpr Wide limit = Wide(1) << 64;
    for (; p != end; ++p) {
        const auto c = *p;
        if (c == '.' || c == ',') {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        const int d = int(c - '0');
        ++digits;
        if (decimals < 0) {
            value = value * 10 + d;
            if (value >= limit)
                return std::nullopt;
        } else if (decimals < 4) {
            value = value * 10 + d;
            ++decimals;
        } else if (roundDigit < 0) {
            roundDigit = d;
        } else if (d != 0) {
            sticky = true;
        }
    }
    if (digits == 0)
        return std::nullopt;
    for (int k = decimals < 0 ? 0 : decimals; k < 4; ++k)
        value *= 10;
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || value % 2 != 0)))
        ++value;
    if (negative)
        value = -value;
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Currency::fromRaw(static_cast<std::int64_t>(value));
}

} // namespace

Currency Currency::fromDouble(double v)
{
    if (!std::isfinite(v) || std::fabs(v) >= 1e15)
        throwOverflow();
    if (std::fabs(v) < 1e-6)
        return Currency();
    // Shortest text that reads back as v: at most 17 significant digits, 6 leading zeros.
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (res.ec != std::errc())
        throwOverflow();
    if (auto c = readDecimal(static_cast<const char *>(buf), static_cast<const char *>(res.ptr)))
        return *c;
    throwOverflow();
}

std::optional<Currency> Currency::parseDecimal(QStringView text)
{
    text = text.trimmed();
    return readDecimal(text.utf16(), text.utf16() + text.size());
}

Currency Currency::fromDecimalText(const QString &text)
{
    if (auto c = parseDecimal(text))
        return *c;
    throw CurrencyError(u"\"%1\" nie jest kwotą."_s.arg(text).toStdString());
}

Currency Currency::operator*(Currency o) const
{
    return fromWide(roundedDiv(Wide(m_raw) * o.m_raw, Scale, Tie::Even));
}

Currency Currency::operator*(std::int64_t n) const
{
    Currency r;
    if (__builtin_mul_overflow(m_raw, n, &r.m_raw))
        throwOverflow();
    return r;
}

Currency Currency::operator/(Currency o) const
{
    if (o.m_raw == 0)
        throw CurrencyError("Dzielenie przez zero.");
    return fromWide(roundedDiv(Wide(m_raw) * Scale, o.m_raw, Tie::Even));
}

Currency Currency::operator/(std::int64_t n) const
{
    if (n == 0)
        throw CurrencyError("Dzielenie przez zero.");
    return fromWide(roundedDiv(m_raw, n, Tie::Even));
}

Currency Currency::roundVat() const
{
    return roundHalfUp(2);
}

Currency Currency::roundHalfUp(int decimals) const
{
    const std::int64_t step = stepFor(decimals);
    return fromWide(roundedDiv(m_raw, step, Tie::Up) * step);
}

Currency Currency::floorUnits() const
{
    return fromWide(floorDiv(m_raw, Scale) * Scale);
}

Currency Currency::roundHalfAwayFromZero(int decimals) const
{
    const std::int64_t step = stepFor(decimals);
    return fromWide(roundedDiv(m_raw, step, Tie::AwayFromZero) * step);
}

Currency Currency::roundHalfEven(int decimals) const
{
    const std::int64_t step = stepFor(decimals);
    return fromWide(roundedDiv(m_raw, step, Tie::Even) * step);
}

Currency Currency::roundToStep(Currency step) const
{
    const Currency steps = *this / step;  // held as Currency, like the old quotient
    return fromWide(roundedDiv(steps.m_raw, Scale, Tie::Up) * step.m_raw);
}

QString Currency::toPlainString() const
{
    const Wide v = m_raw;
    const Wide a = v < 0 ? -v : v;
    const auto units = static_cast<unsigned long long>(a / Scale);
    const auto frac = static_cast<unsigned long long>(a % Scale);
    return u"%1%2.%3"_s
        .arg(v < 0 ? u"-"_s : QString())
        .arg(units)
        .arg(frac, 4, 10, QChar(u'0'));
}


namespace {

// A number into Currency for QVariant: false (and no exception) when out of range.
template <typename From>
void registerToCurrency()
{
    QMetaType::registerConverterFunction(
        [](const void *from, void *to) -> bool {
            try {
                const From v = *static_cast<const From *>(from);
                if constexpr (std::is_floating_point_v<From>)
                    *static_cast<Currency *>(to) = Currency::fromDouble(v);
                else
                    *static_cast<Currency *>(to) = Currency::fromUnits(v);
                return true;
            } catch (const CurrencyError &) {
                return false;
            }
        },
        QMetaType::fromType<From>(), QMetaType::fromType<Currency>());
}

} // namespace

void Currency::registerMetaType()
{
    static const bool done = [] {
        qRegisterMetaType<Currency>("Currency");
        QMetaType::registerConverter<Currency, double>(&Currency::toDouble);
        QMetaType::registerConverter<Currency, QString>(&platform::text::formatAmount);
        registerToCurrency<double>();
        registerToCurrency<qlonglong>();
        registerToCurrency<int>();
        return true;
    }();
    (void)done;
}

namespace {
const bool registeredAtStart = (Currency::registerMetaType(), true);
}
