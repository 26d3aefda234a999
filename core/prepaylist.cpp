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

// A figure right-aligned in `width` characters; a longer one stays whole, so
// no digit of an amount is lost.
std::string rightAlignedFigure(const std::string& text, std::size_t width)
{
    if (text.size() >= width)
        return text;
    return std::string(width - text.size(), ' ') + text;
}

// The amount, right-aligned in 12 characters; one that fills them or more
// stays whole and keeps a blank from the month before it, so the two
// figures cannot be read as one.
std::string amountField(const std::string& amount)
{
    constexpr std::size_t width = 12;
    return amount.size() >= width ? " " + amount : rightAlignedFigure(amount, width);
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
        text += rightAlignedFigure(maskWhole(entry.year), 3);
        text += "    Month";
        text += rightAlignedFigure(maskWhole(Currency::fromUnits(entry.month * Currency::kScale)), 3);
        text += amountField(maskGroupedCents(entry.amount));
        text += "\r\n";
    }
    return text;
}

} // namespace kav
