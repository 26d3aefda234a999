#pragma once
#include <vector>

#include "core/schedule.h"

namespace kav {

// What the rows of a payment loop carry besides the amounts.
enum class RowMarking {
    None,         // columns 1 to 6 only
    YearColumn,   // the payment's year in column 0
    Dates         // the payment's date serial in column 7
};

struct PaymentLoopSetup {
    RateModel rates;
    double principal = 0.0;
    double amortizationYears = 0.0;
    PaymentFrequency frequency = PaymentFrequency::Monthly;
    const AdditionalPayments* prePay = nullptr;
    double correctionThreshold = 6.0;   // a balance left below it is folded into the last row
    RowMarking marking = RowMarking::None;
    CivilDate firstPaymentDate;         // read with RowMarking::Dates only
};

struct PaymentLoopOutcome {
    int lastRow = 0;
    float yearsToFinal = 0.0f;
    int appliedCount = 0;                // non-zero additional payments applied
    std::vector<AppliedPrePay> applied;  // those payments, in order
    double finalBalance = 0.0;           // the balance the loop ended with
};

// The payment rows 1..lastRow of `schedule`, the final-payment correction and
// the years to the final payment. Throws CalcFailure.
PaymentLoopOutcome runPaymentLoop(const PaymentLoopSetup& setup, Schedule& schedule);

// The date of payment `payment` (1 = the first) when the first falls on
// `first`; a date past the calendar comes back not valid. Throws CalcFailure
// when `first` is not valid.
CivilDate paymentDate(const CivilDate& first, PaymentFrequency frequency, int payment);

// Highest payment number the loop may reach.
int paymentLoopBound(double amortizationYears, PaymentFrequency frequency);

// Position within the year (1 = first payment) of the yearly additional payment.
int prePayPosition(int calendarMonth, int paymentsPerYear);

} // namespace kav
