#include "core/prepaylist.h"

#include <cstdint>

namespace kav {
namespace {

std::uint64_t magnitude(Currency value)
{
    const std::int64_t units = value.units();
    return units < 0 ? 0u - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
}

// Rounds |value| half away from zero to 1/`perUnit` of a unit.
std::uint64_t roundedMagnitude(Currency value, std::uint64_t perUnit)
{
    const std::uint64_t step = static_cast<std::uint64_t>(Currency::kScale) / perUnit;
    return (magnitude(value) + step / 2) / step;
}

std::string grouped(std::uint64_t whole)
{
    std::string digits = whole == 0 ? std::string() : std::to_string(whole);
    for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string rightAligned(const std::string& text, std::size_t width)
{
    if (text.size() >= width)
        return text.substr(0, width);
    return std::string(width - text.size(), ' ') + text;
}

} // namespace

std::string maskWhole(Currency value)
{
    const std::uint64_t whole = roundedMagnitude(value, 1);
    if (whole == 0)
        return {};
    return (value.units() < 0 ? "-" : "") + std::to_string(whole);
}

std::string maskGroupedCents(Currency value)
{
    const std::uint64_t cents = roundedMagnitude(value, 100);
    const std::uint64_t fraction = cents % 100;
    std::string text = value.units() < 0 && cents != 0 ? "-" : "";
    text += grouped(cents / 100);
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text;
}

std::string prePayListText(const std::vector<AppliedPrePay>& applied)
{
    std::string text = "Additional  Payments     Applied\r\n\r\n";
    for (const AppliedPrePay& entry : applied) {
        text += " Year ";
        text += rightAligned(maskWhole(entry.year), 3);
        text += "    Month";
        text += rightAligned(maskWhole(Currency::fromUnits(entry.month * Currency::kScale)), 3);
        text += rightAligned(maskGroupedCents(entry.amount), 12);
        text += "\r\n";
    }
    return text;
}

} // namespace kav
