#include "core/currency.h"

#include <cmath>

#include "core/calcfailure.h"

namespace kav {
namespace {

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

bool Currency::roundCarefully(double value, std::int64_t& units)
{
    constexpr double kUnitsLimit = 9223372036854775808.0;  // 2^63
    const double product = value * static_cast<double>(kScale);
    if (!std::isfinite(product))  // also a non-finite value
        return false;
    double rounded = std::rint(product);  // ties to even
    if (std::fabs(product - rounded) == 0.5) {
        // Decimal amounts rarely are exact doubles: the bits the product lost
        // (exact through fma) tell on which side of the tie the value lies.
        const double error = std::fma(value, static_cast<double>(kScale), -product);
        if (error > 0.0)
            rounded = std::ceil(product);
        else if (error < 0.0)
            rounded = std::floor(product);
    }
    if (rounded >= kUnitsLimit || rounded < -kUnitsLimit)
        return false;
    units = static_cast<std::int64_t>(rounded);
    return true;
}

void Currency::fail()
{
    throw CalcFailure();
}

std::optional<Currency> Currency::tryFromDouble(double value)
{
    std::int64_t units = 0;
    if (!roundToUnits(value, units))
        return std::nullopt;
    return fromUnits(units);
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
