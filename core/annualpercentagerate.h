#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/civildate.h"
#include "core/financeoutcome.h"

namespace kav::apr {

// An advance (money lent) or a payment (money repaid) on a date. Amounts are
// positive whichever way the money goes.
struct CashFlow {
    CivilDate date;
    double amount = 0.0;
};

// The base length a unit period is a multiple of.
enum class UnitPeriod {
    Month,
    Semimonth,
    Week,
    Day,
    Year,
    Single, // one unit period spanning the whole term (single-payment form)
};

// How often a series of equal payments falls due.
enum class SeriesStep { Month, Semimonth, Week, TwoWeeks, FourWeeks, Quarter, Year };

// `count` payments of `amount`, the first on `first`, then every `step`.
// Monthly steps are counted from the first date (31 January, 28 February,
// 31 March ...); semimonths are half months of 15 days from the first day of
// the month or the 16th onward.
std::vector<CashFlow> paymentSeries(CivilDate first, int count, double amount, SeriesStep step);

// A closed-end transaction for the actuarial method.
struct ActuarialInputs {
    std::vector<CashFlow> advances;  // the first is the start of the term
    std::vector<CashFlow> payments;
    double prepaidCharges = 0.0;     // fees and points, taken out of the first advance
    // Unset: the most common interval between payments (and the first
    // advance), as a base period times a multiple.
    std::optional<UnitPeriod> unitPeriod;
    int unitMultiple = 0;            // 0: detected (1 when the period is given)
};

struct ActuarialOutcome {
    double apr = 0.0;               // percent: unit-period rate x unit periods a year
    double unitPeriodRate = 0.0;    // fraction
    UnitPeriod unitPeriod = UnitPeriod::Month;
    int unitMultiple = 1;
    double unitPeriodsPerYear = 12.0;
    double financeCharge = 0.0;     // total of payments - amount financed
    double amountFinanced = 0.0;    // advances - prepaid charges
    double totalOfPayments = 0.0;
    FinanceError error = FinanceError::None;
    std::string message;

    bool ok() const { return error == FinanceError::None; }
};

// The US actuarial method: each flow's time from the start of the term is
// whole unit periods counted back from its date plus a fraction (odd days
// over 30 for months, 15 for semimonths, 7 for weeks, 365 for years) at simple
// interest; the unit-period rate equating advances and payments is solved to
// full precision.
ActuarialOutcome actuarialApr(const ActuarialInputs& inputs);

// Whole unit periods and the odd fraction from `start` to `later`, counted
// back from `later` (exposed for the disclosures that show the odd days).
struct UnitTime {
    int whole = 0;
    double fraction = 0.0;
};
UnitTime unitTime(CivilDate start, CivilDate later, UnitPeriod period, int multiple);

// How an EU rate measures time from the first drawdown.
enum class EuTimeBasis {
    Days,   // days / 365
    Months, // whole months / 12 plus remaining days / 365
};

struct EuInputs {
    std::vector<CashFlow> drawdowns;
    std::vector<CashFlow> repayments; // instalments and charges paid
    double prepaidCharges = 0.0;      // charges paid at the first drawdown
    EuTimeBasis basis = EuTimeBasis::Days;
};

struct EuOutcome {
    double aprc = 0.0;             // percent: the effective annual rate X
    double totalCharges = 0.0;     // repayments + prepaid charges - drawdowns
    double totalDrawdowns = 0.0;
    double totalRepayments = 0.0;  // repayments + prepaid charges
    FinanceError error = FinanceError::None;
    std::string message;

    bool ok() const { return error == FinanceError::None; }
};

// The annual percentage rate of charge: the X solving
// sum D_k (1+X)^-t_k = sum R_l (1+X)^-s_l, times in years.
EuOutcome euAprc(const EuInputs& inputs);

// A level-payment loan as written in the note, with its points and fees.
struct RegularLoan {
    double principal = 0.0;
    double ratePercent = 0.0;     // note rate, nominal, compounded with each payment
    double years = 0.0;
    double paymentsPerYear = 12.0;
    double pointsPercent = 0.0;   // of the principal
    double fees = 0.0;            // prepaid finance charges
};

struct RegularLoanOutcome {
    double apr = 0.0;             // percent
    double payment = 0.0;         // the note's payment, full precision
    double amountFinanced = 0.0;  // principal - points - fees
    double financeCharge = 0.0;   // total of payments - amount financed
    double totalOfPayments = 0.0;
    FinanceError error = FinanceError::None;
    std::string message;

    bool ok() const { return error == FinanceError::None; }
};

// The payment that amortizes the note, and the rate per payment period
// equating that payment with the amount financed, times payments a year.
RegularLoanOutcome regularLoanApr(const RegularLoan& loan);

} // namespace kav::apr
