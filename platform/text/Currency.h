#pragma once
// Money and quantities: an exact count of ten-thousandths in 64 bits, with the
// rounding rules of the old Currency type.

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// Thrown when a result does not fit the 64-bit range, or on division by zero.
class CurrencyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;

    // From a raw count of ten-thousandths.
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    // Whole units (1 -> 1,0000).
    static Currency fromUnits(std::int64_t units);
    // Nearest ten-thousandth, ties to the even digit (how the old type held a double).
    // The double is taken as its shortest decimal text, so 0,00015 is a tie (-> 0,0002)
    // and 0,1 + 0,2 gives 0,3. NaN, infinities and values out of range throw.
    static Currency fromDouble(double v);
    // Exact decimal text with "." or "," as separator, optional sign, at most four
    // decimals (more are rounded half to even). No grouping. Throws on bad text.
    static Currency fromDecimalText(const QString &text);
    // The same rules without throwing: nullopt on bad text or overflow.
    // Surrounding white space is ignored; "5," ",5" "+5" are read, "," "" "1e3" are not.
    static std::optional<Currency> parseDecimal(QStringView text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    constexpr bool isZero() const { return m_raw == 0; }

    // Exact arithmetic; overflow throws CurrencyError.
    Currency operator+(Currency o) const
    {
        Currency r;
        if (__builtin_add_overflow(m_raw, o.m_raw, &r.m_raw))
            throwOverflow();
        return r;
    }
    Currency operator-(Currency o) const
    {
        Currency r;
        if (__builtin_sub_overflow(m_raw, o.m_raw, &r.m_raw))
            throwOverflow();
        return r;
    }
    Currency operator-() const { return Currency() - *this; }
    Currency &operator+=(Currency o) { return *this = *this + o; }
    Currency &operator-=(Currency o) { return *this = *this - o; }
    // Product held as Currency: rounded half to even at the fourth decimal.
    Currency operator*(Currency o) const;
    Currency operator*(std::int64_t n) const;
    // Quotient held as Currency: rounded half to even at the fourth decimal.
    // Division by zero throws CurrencyError.
    Currency operator/(Currency o) const;
    Currency operator/(std::int64_t n) const;

    constexpr auto operator<=>(const Currency &) const = default;

    // The VAT rounding Int(100 x v + 0.5) / 100: halves go up (1,235 -> 1,24; -1,235 -> -1,23).
    Currency roundVat() const;
    // Int(v x 10^d + 0.5) / 10^d for d decimals (0..4): halves go up.
    Currency roundHalfUp(int decimals) const;
    // Int(v): the largest whole number not above v.
    Currency floorUnits() const;
    // Round to the given number of decimals (0..4), halves away from zero, as the
    // format patterns do.
    Currency roundHalfAwayFromZero(int decimals) const;
    // Round to the given number of decimals (0..4), halves to even.
    Currency roundHalfEven(int decimals) const;
    // Whole steps, halves up: Int(v / step + 0.5) x step, the quotient held as
    // Currency (12,345 by 0,01 -> 12,35; 7 by 5 -> 5; -2,5 by 1 -> -2).
    // A zero step throws CurrencyError.
    Currency roundToStep(Currency step) const;
    // |v|; throws on the one value that has no positive twin.
    Currency abs() const { return m_raw < 0 ? -*this : *this; }

    // "1234.5600"-like plain text with "." and all four decimals (for debugging and SQL-free dumps).
    QString toPlainString() const;

    // Registers the QVariant converters (Currency -> double, Currency -> QString in
    // the Polish form of platform::text::formatAmount, "1 234,50"; double/qlonglong/int
    // -> Currency, whole units). Runs once
    // by itself at start-up; calling it again is harmless.
    static void registerMetaType();

private:
    [[noreturn]] static void throwOverflow();

    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
