#pragma once
#include "core/compoundingperiod.h"
#include "core/daysinyear.h"
#include "core/loaninputs.h"
#include "core/paymentfrequency.h"

namespace kav {

// Periodic rates and payments derived from one loan.
struct RateModel {
    double monthlyRate = 0.0;
    double paymentPeriodRate = 0.0;   // shown as the "interest rate factor"
    double discount = 0.0;
    double monthlyPayment = 0.0;
    double payment = 0.0;             // payment of the chosen frequency
    double scheduleRate = 0.0;
    double normalTotal = 0.0;
    int paymentsPerYear = 0;
};

// Rate of one of `ratePeriodsPerYear` periods when the nominal `annualRate`
// (percent) is compounded `compoundingPeriods` times a year. Where both counts
// agree it is the nominal rate divided down, with no power taken. Throws
// CalcFailure on a zero count or overflow.
double periodicRate(double annualRate, int compoundingPeriods, double ratePeriodsPerYear);

// Throws CalcFailure (division by zero for a 0 % rate or 0 years, overflow);
// only calculations call it, and they catch it.
RateModel deriveRateModel(const LoanInputs& loan, CompoundingPeriod compounding,
                          PaymentFrequency frequency, const DaysInYear& days);

} // namespace kav
