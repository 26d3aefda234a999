#pragma once

namespace kav {

// The tables window's input record.
struct LoanInputs {
    double principal = 0.0;          // currency units
    double annualRate = 0.0;         // percent: 10.125 means 10.125 %
    double amortizationYears = 0.0;  // loans entered in months hold months / 12
};

} // namespace kav
