#pragma once
#include <optional>

#include "core/compoundingperiod.h"
#include "core/daysinyear.h"
#include "core/paymentfrequency.h"

namespace kav {

struct AffordabilityInputs {
    double principal = 100000.0;
    double annualRate = 6.5;          // percent
    double amortizationYears = 25.0;  // may hold a fractional solved value
    double monthlyPayment = 0.0;
};

enum class SolveFor { Payment, Years, Principal };

enum class SolveFailure { None, PaymentTooSmall, MissingEntry };

struct AffordabilityResult {
    SolveFailure failure = SolveFailure::None;
    bool yearsFailureFlag = false;
    AffordabilityInputs inputs;        // with the solved field replaced (0 on failure)
    double normalTotalInterest = 0.0;  // T_N
    int paymentsPerYear = 0;           // n
    double yearsToFinal = 0.0;         // Y_f
    double payment = 0.0;              // p
    double interestSaved = 0.0;        // S
    double totalInterest = 0.0;        // T_f
    bool daysShown = false;            // false: the days display reads "Normal"
    float daysInYear = 0.0f;
};

// Never throws.
AffordabilityResult solveAffordability(SolveFor what, const AffordabilityInputs& inputs,
                                       std::optional<CompoundingPeriod> compounding,
                                       std::optional<PaymentFrequency> frequency,
                                       const DaysInYear& days);

} // namespace kav
