#pragma once
// Closed annuity formulas and rounding helpers the core tests check the
// step-by-step calculations against.
#include <cmath>
#include <cstdint>

#include "core/schedule.h"

namespace loanformulas {

// An amount in whole cents (or any other number of decimals), half away from zero.
inline std::int64_t scaled(double value, int decimals)
{
    return std::llround(value * std::pow(10.0, decimals));
}
inline std::int64_t cents(double value) { return scaled(value, 2); }
inline std::int64_t cents(kav::Currency value) { return scaled(value.toDouble(), 2); }

// Level payment repaying `principal` in `payments` periods of rate `rate`.
inline double annuityPayment(double principal, double rate, double payments)
{
    return principal * rate / (1.0 - std::pow(1.0 + rate, -payments));
}

// Balance left after `k` payments of `payment`.
inline double balanceAfter(double principal, double rate, double payment, int k)
{
    const double growth = std::pow(1.0 + rate, k);
    return principal * growth - payment * (growth - 1.0) / rate;
}

// Number of payments (fractional) that repay `principal`.
inline double paymentsToRepay(double principal, double rate, double payment)
{
    return -std::log(1.0 - rate * principal / payment) / std::log(1.0 + rate);
}

// (1 + r/n)^(n/q) - 1 for a percent rate compounded n times a year.
inline double periodRate(double percent, double n, double q)
{
    return std::pow(1.0 + percent / 100.0 / n, n / q) - 1.0;
}

// The mortgage every example starts from: 100,000.00 at 10.125 % over 25 years.
inline kav::ScheduleRequest defaultMortgage(kav::PaymentFrequency frequency,
                                            kav::DisplayMode mode = kav::DisplayMode::AllPayments)
{
    kav::ScheduleRequest request;
    request.loan = {100000.0, 10.125, 25.0};
    request.compounding = kav::CompoundingPeriod::Monthly;
    request.frequency = frequency;
    request.days = kav::DaysInYear::forOption(1);
    request.displayMode = mode;
    return request;
}

} // namespace loanformulas
