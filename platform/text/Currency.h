#pragma once
// Money and quantities: an exact count of ten-thousandths in 64 bits, with the
// rounding rules of the old Currency type.

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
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
    static Currency fromDouble(double v);
    // Exact decimal text with "." or "," as separator, optional sign, at most four
    // decimals (more are rounded half to even). No grouping. Throws on bad text.
    static Currency fromDecimalText(const QString &text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    constexpr bool isZero() const { return m_raw == 0; }

    // Exact arithmetic; overflow throws CurrencyError.
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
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
    // Int(v): the largest whole number not above v.
    Currency floorUnits() const;
    // Round to the given number of decimals (0..4), halves away from zero, as the
    // format patterns do.
    Currency roundHalfAwayFromZero(int decimals) const;
    // Round to the given number of decimals (0..4), halves to even.
    Currency roundHalfEven(int decimals) const;

    // "1234.5600"-like plain text with "." and all four decimals (for debugging and SQL-free dumps).
    QString toPlainString() const;

private:
    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
