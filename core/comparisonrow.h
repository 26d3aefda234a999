#pragma once
#include <optional>
#include <vector>

#include "core/schedule.h"

namespace kav {

struct ComparisonRowRequest {
    LoanInputs loan;
    std::optional<CompoundingPeriod> compounding;
    std::optional<PaymentFrequency> frequency;
    DaysInYear days;
    AdditionalPayments prePay;
    int rowsPresent = 0;              // 0..8
};

struct ComparisonRow {
    int rowNumber = 0;
    double payment = 0.0;
    double periodicRate = 0.0;
    int paymentsPerYear = 0;
    int lastPayment = 0;
    float yearsToFinal = 0.0f;
    Currency totalInterest;
    std::vector<AppliedPrePay> applied;
    bool marked = false;              // "*" when any additional payment was applied
};

struct ComparisonRowResult {
    bool ok = false;
    int message = 0;                  // 4, 5 or 22 on failure
    ComparisonRow row;
};

// Uses `work` as the payment-loop table. Never throws.
ComparisonRowResult calculateComparisonRow(const ComparisonRowRequest& request, Schedule& work);

} // namespace kav
