#include "core/currency.h"

#include <cmath>

#include "core/calcfailure.h"

namespace kav {
namespace {

// 2^63: the first double outside the signed 64-bit range.
constexpr double kUnitsLimit = 9223372036854775808.0;

// value × 10,000 rounded to the nearest integer, ties to even, judged on the
// exact value of the double (the product alone can round onto or off a tie).
std::optional<std::int64_t> roundToUnits(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double scale = static_cast<double>(Currency::kScale);
    const double product = value * scale;
    if (!std::isfinite(product))
        return std::nullopt;
    const double error = std::fma(value, scale, -product);  // exact: value*scale - product
    double rounded = std::nearbyint(product);                // ties to even
    if (std::fabs(product - rounded) == 0.5 && error != 0.0) {
        // Not a true tie: the bits the product lost decide the side.
        rounded = (error > 0.0) ? std::ceil(product) : std::floor(product);
    }
    if (rounded >= kUnitsLimit || rounded < -kUnitsLimit)
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

std::string withDecimals(std::int64_t units, int decimals, bool trimZeros)
{
    const bool negative = units < 0;
    // Magnitude as unsigned so the most negative value has a positive twin.
    const std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(units)
                                             : static_cast<std::uint64_t>(units);
    const std::uint64_t scale = static_cast<std::uint64_t>(Currency::kScale);
    std::string whole = std::to_string(magnitude / scale);
    std::string fraction = std::to_string(magnitude % scale);
    fraction.insert(0, 4 - fraction.size(), '0');
    fraction.resize(static_cast<std::size_t>(decimals));
    if (trimZeros) {
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    }
    std::string text = negative ? "-" : "";
    text += whole;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    const auto units = roundToUnits(value);
    if (!units)
        throw CalcFailure();
    return fromUnits(*units);
}

std::optional<Currency> Currency::tryFromDouble(double value)
{
    const auto units = roundToUnits(value);
    if (!units)
        return std::nullopt;
    return fromUnits(*units);
}

double Currency::toDouble() const
{
    // Below 2^53 one division is correctly rounded; above, split so the
    // fraction is not lost.
    constexpr std::int64_t kExactLimit = std::int64_t{1} << 53;
    if (m_units < kExactLimit && m_units > -kExactLimit)
        return static_cast<double>(m_units) / static_cast<double>(kScale);
    const std::int64_t whole = m_units / kScale;
    const std::int64_t rest = m_units % kScale;
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(kScale);
}

Currency Currency::operator+(Currency other) const
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(m_units, other.m_units, &sum))
        throw CalcFailure();
    return fromUnits(sum);
}

Currency Currency::operator-(Currency other) const
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(m_units, other.m_units, &difference))
        throw CalcFailure();
    return fromUnits(difference);
}

Currency Currency::operator-() const
{
    return Currency() - *this;
}

std::string Currency::toPlainString() const
{
    return withDecimals(m_units, 4, true);
}

std::string Currency::toFixed4() const
{
    return withDecimals(m_units, 4, false);
}

} // namespace kav
