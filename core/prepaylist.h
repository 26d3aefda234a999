#pragma once
#include <string>
#include <vector>

#include "core/schedule.h"

namespace kav {

// The report's list of applied additional payments: a heading, a blank line
// and one line per payment, CR LF after each. No figure is ever cut.
std::string prePayListText(const std::vector<AppliedPrePay>& applied);

// `value` shown with the mask "###": whole, half away from zero, empty for 0.
std::string maskWhole(Currency value);
// `value` shown with the mask "###,,###.00": thousands grouped, two decimals,
// no leading zero (0.5 shows ".50").
std::string maskGroupedCents(Currency value);

} // namespace kav
