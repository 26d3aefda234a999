#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "core/daysinyear.h"

namespace kav {

enum class PaymentFrequency { Monthly, Semimonthly, TwoWeeks, OneWeek, BiweeklyAcc, WeeklyAcc };

namespace Frequency {

const std::array<PaymentFrequency, 6>& all();                  // in list order
std::string_view listText(PaymentFrequency frequency);          // note "      1 Week" is one shorter
int paymentsPerYear(PaymentFrequency frequency);                // 12, 24, 26, 52, 26, 52
double ratePeriodsPerYear(PaymentFrequency frequency, const DaysInYear& days);
double paymentFraction(PaymentFrequency frequency);             // 1, 1/2, 12/26, 12/52, 1/2, 1/4
bool isAccelerated(PaymentFrequency frequency);
bool usesDaysInYear(PaymentFrequency frequency);                // false for Monthly and Semimonthly
std::optional<PaymentFrequency> fromListText(std::string_view text); // exact match only

} // namespace Frequency
} // namespace kav
