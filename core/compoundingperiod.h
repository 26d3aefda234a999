#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace kav {

// Codes are those the settings file stores.
enum class CompoundingPeriod { Monthly = 0, Bimonthly = 1, Quarterly = 2, Semiannual = 3, Annual = 4 };

namespace Compounding {

const std::array<CompoundingPeriod, 5>& all();              // in code order
std::string_view listText(CompoundingPeriod period);         // "      Monthly", ...
int periodsPerYear(CompoundingPeriod period);                // 12, 6, 3, 2, 1
std::optional<CompoundingPeriod> fromListText(std::string_view text); // exact match only
std::optional<CompoundingPeriod> fromCode(int code);

} // namespace Compounding
} // namespace kav
