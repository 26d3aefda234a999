#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <optional>
#include <string>
#include <string_view>

namespace kav {

// Fixed-point money: a 64-bit count of 1/10,000 units.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t units) { Currency c; c.m_units = units; return c; }

    // Rounds to the nearest 1/10,000, ties to even. Throws CalcFailure when the
    // value is not finite or outside the range; for use inside calculations.
    // Inline: the schedule stores six amounts a row, and a call per amount
    // would cost more than the arithmetic of the row.
    static Currency fromDouble(double value);
    // value × 10,000 rounded by the processor (nearest, ties to even) without
    // a call, for loops that store many amounts: `exact` turns false when the
    // value needs fromDouble's careful handling (out of range, NaN, a product
    // of 2^52 units or more, or one exactly halfway, where the
    // multiplication's own rounding may have put it there), and the result is
    // then not to be used.
    static std::int64_t quickUnits(double value, bool& exact);
    // The same for a loop's many amounts with no branch per amount: the
    // largest distance of a scaled value from its result (0.5 or more for
    // products from 2^52 units on) is kept in `worstError`, and the results
    // stand when it stays below 0.5 and every value was finite (which the
    // caller checks once, at the end).
    static std::int64_t nearestUnits(double value, double& worstError);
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
    // The same appended to `out`, for writers of many amounts.
    void appendFixed4(std::string& out) const;
    // Reads a plain decimal ("1500", "-0.5", ".25", "12."; no exponent, no
    // grouping) exactly, without passing through a double; places beyond the
    // fourth round to the nearest unit, ties to even. nullopt for any other
    // text or a value outside the range.
    static std::optional<Currency> fromPlainString(std::string_view text);

private:
    // value × 10,000 rounded as fromDouble promises; false when it cannot be held.
    static bool roundToUnits(double value, std::int64_t& units);
    // Half units, amounts from 2^52 units on and values that cannot be held.
    static bool roundCarefully(double value, std::int64_t& units);
    static double quickDistance(double product, std::int64_t nearest);
    [[noreturn]] static void fail();

    std::int64_t m_units = 0;
};

// A scaled value's distance from its nearest whole unit as far as the
// quick rounding may trust it: the result stands below 0.5. Rounding to
// nearest never carries a product past a half unit it can hold, so a product
// off the half lies on the exact value's side of it; only a product on the
// half itself needs the bits the multiplication lost. From 2^52 units on a
// product holds no half units, and |product| × 2^-53 reaches 0.5 there. The
// processor's mark for a value it cannot convert (the lowest integer, or NaN)
// lies far off as well.
inline double Currency::quickDistance(double product, std::int64_t nearest)
{
    const double distance = std::fabs(product - static_cast<double>(nearest));
    const double reach = std::fabs(product) * 0x1p-53;
    return distance > reach ? distance : reach;
}

inline std::int64_t Currency::quickUnits(double value, bool& exact)
{
#if defined(__SSE2__)
    const double product = value * static_cast<double>(kScale);
    const std::int64_t nearest = _mm_cvtsd_si64(_mm_set_sd(product));
    exact = exact && quickDistance(product, nearest) < 0.5;
    return nearest;
#else
    (void)value;
    exact = false;
    return 0;
#endif
}

inline std::int64_t Currency::nearestUnits(double value, double& worstError)
{
#if defined(__SSE2__)
    const double product = value * static_cast<double>(kScale);
    const std::int64_t nearest = _mm_cvtsd_si64(_mm_set_sd(product));
    const double distance = quickDistance(product, nearest);
    worstError = distance > worstError ? distance : worstError;
    return nearest;
#else
    (void)value;
    worstError = 1.0;
    return 0;
#endif
}

inline bool Currency::roundToUnits(double value, std::int64_t& units)
{
    bool exact = true;
    const std::int64_t nearest = quickUnits(value, exact);
    if (exact) {
        units = nearest;
        return true;
    }
    return roundCarefully(value, units);
}

inline Currency Currency::operator+(Currency other) const
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(m_units, other.m_units, &sum))
        fail();
    return fromUnits(sum);
}

inline Currency Currency::operator-(Currency other) const
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(m_units, other.m_units, &difference))
        fail();
    return fromUnits(difference);
}

inline Currency Currency::fromDouble(double value)
{
    std::int64_t units = 0;
    if (!roundToUnits(value, units))
        fail();
    return fromUnits(units);
}

} // namespace kav
