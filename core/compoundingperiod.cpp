#include "core/compoundingperiod.h"

namespace kav::Compounding {
namespace {

struct Entry {
    CompoundingPeriod period;
    std::string_view text;
    int periodsPerYear;
};

// The list texts are matched exactly, leading blanks included.
constexpr std::array<Entry, 5> kEntries{{
    {CompoundingPeriod::Monthly, "      Monthly", 12},
    {CompoundingPeriod::Bimonthly, "    Bimonthly", 6},
    {CompoundingPeriod::Quarterly, "    Quarterly", 3},
    {CompoundingPeriod::Semiannual, "   Semiannual", 2},
    {CompoundingPeriod::Annual, "       Annual", 1},
}};

const Entry& entryOf(CompoundingPeriod period)
{
    return kEntries[static_cast<std::size_t>(period)];
}

} // namespace

const std::array<CompoundingPeriod, 5>& all()
{
    static constexpr std::array<CompoundingPeriod, 5> kAll{
        CompoundingPeriod::Monthly, CompoundingPeriod::Bimonthly, CompoundingPeriod::Quarterly,
        CompoundingPeriod::Semiannual, CompoundingPeriod::Annual};
    return kAll;
}

std::string_view listText(CompoundingPeriod period)
{
    return entryOf(period).text;
}

int periodsPerYear(CompoundingPeriod period)
{
    return entryOf(period).periodsPerYear;
}

std::optional<CompoundingPeriod> fromListText(std::string_view text)
{
    for (const Entry& entry : kEntries) {
        if (entry.text == text)
            return entry.period;
    }
    return std::nullopt;
}

std::optional<CompoundingPeriod> fromCode(int code)
{
    if (code < 0 || code >= static_cast<int>(kEntries.size()))
        return std::nullopt;
    return kEntries[static_cast<std::size_t>(code)].period;
}

} // namespace kav::Compounding
