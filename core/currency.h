#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace kav {

// Fixed-point money: a 64-bit count of 1/10,000 units.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t units) { Currency c; c.m_units = units; return c; }

    // Rounds to the nearest 1/10,000, ties to even. Throws CalcFailure when the
    // value is not finite or outside the range; for use inside calculations.
    static Currency fromDouble(double value);
    // The same without the exception, for callers outside a calculation.
    static std::optional<Currency> tryFromDouble(double value);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const;

    // Checked: overflow throws CalcFailure.
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;

    constexpr auto operator<=>(const Currency&) const = default;

    // Plain decimal without trailing zeros: "1500", "1250.55", "-0.5", "0".
    std::string toPlainString() const;
    // Exactly four decimals: "1250.5500", "-0.0100", "0.0000".
    std::string toFixed4() const;

private:
    std::int64_t m_units = 0;
};

} // namespace kav
