#pragma once
// Closed annuity formulas and rounding helpers the core tests check the
// step-by-step calculations against.
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/schedule.h"

namespace loanformulas {

// An amount in whole cents (or any other number of decimals), half away from zero.
inline std::int64_t scaled(double value, int decimals)
{
    return std::llround(value * std::pow(10.0, decimals));
}
inline std::int64_t cents(double value) { return scaled(value, 2); }
inline std::int64_t cents(kav::Currency value) { return scaled(value.toDouble(), 2); }

// value × 10,000 to the nearest whole unit, ties to even, worked out in
// integers from the double's own bits (value = mantissa × 2^exponent), so no
// floating-point rounding takes part. Nothing when the value is not finite or
// the units do not fit 64 bits.
inline std::optional<std::int64_t> exactUnits(double value)
{
    __extension__ typedef __int128 Wide;
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0.0)
        return 0;
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const Wide scaled = static_cast<Wide>(static_cast<std::int64_t>(std::ldexp(fraction, 53))) * 10000;
    const int shift = 53 - exponent;  // value × 10,000 = scaled / 2^shift
    Wide units = 0;
    if (shift <= 0) {
        if (shift < -64)
            return std::nullopt;
        units = scaled * (static_cast<Wide>(1) << -shift);
    } else if (shift < 100) {  // beyond, |scaled| < 2^67 leaves less than half a unit
        units = scaled >> shift;  // floor
        const Wide rest = scaled - units * (static_cast<Wide>(1) << shift);
        const Wide half = static_cast<Wide>(1) << (shift - 1);
        if (rest > half || (rest == half && (units & 1) != 0))
            ++units;
    }
    if (units > INT64_MAX || units < INT64_MIN)
        return std::nullopt;
    return static_cast<std::int64_t>(units);
}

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
