// Rates and the level payment of one loan.
//
// A nominal annual rate r (as a fraction), compounded n times a year, grows a
// balance by (1 + r/n)^n over the year. Spreading that growth evenly over q
// periods gives the periodic rate
//
//     rate(q) = (1 + r/n)^(n/q) - 1,
//
// so the monthly rate is rate(12) and the rate of the chosen payment period is
// rate(q), q being 12, 24 or the number of two-week or one-week periods in
// the chosen year length. Where n/q is exactly 1 the rate is r/n itself.
//
// The level monthly payment amortizing principal P over Y years is the
// annuity payment
//
//     M = P * i / (1 - v),   v = (1 + r/n)^(-n*Y) = (1 + i)^(-12*Y),
//
// with i the monthly rate and v the present value of 1 due at the end of the
// term. A payment of another frequency is a fixed share of M (1/2, 12/26,
// 12/52, or 1/2 and 1/4 for the accelerated schemes, which therefore pay 13
// monthly payments' worth a year), never an annuity of its own period rate.
// M * 12 * Y, the total of the plain monthly loan, is the yardstick that
// savings are measured against.
//
// The powers are taken as growth less one, (1 + x)^k - 1, never as a power
// from which 1 is then subtracted: at a rate near zero the subtraction would
// leave only the rounding of the power (at 0.0000001 % a payment too small by
// two thousandths of a cent, a total interest below zero). So
// rate(q) = growth(r/n, n/q), and with g = growth(r/n, n*Y), v = 1/(1 + g)
// and 1 - v = g/(1 + g).
//
// A zero rate or a zero term makes g zero; the division then fails, as does
// any overflow, by throwing CalcFailure.
#include "core/ratemodel.h"

#include "core/checkedmath.h"

namespace kav {

double periodicRate(double annualRate, int compoundingPeriods, double ratePeriodsPerYear)
{
    const double n = static_cast<double>(compoundingPeriods);
    const double ratePerCompounding = checked::div(annualRate / 100.0, n);
    const double exponent = checked::div(n, ratePeriodsPerYear);
    if (exponent == 1.0)
        return ratePerCompounding;
    return checked::compoundGrowth(ratePerCompounding, exponent);
}

RateModel deriveRateModel(const LoanInputs& loan, CompoundingPeriod compounding,
                          PaymentFrequency frequency, const DaysInYear& days)
{
    const double r = loan.annualRate / 100.0;
    const int periods = Compounding::periodsPerYear(compounding);
    const double n = static_cast<double>(periods);
    const double years = loan.amortizationYears;

    RateModel model;
    model.monthlyRate = periodicRate(loan.annualRate, periods, 12.0);
    model.paymentPeriodRate =
        periodicRate(loan.annualRate, periods, Frequency::ratePeriodsPerYear(frequency, days));
    const double growth = checked::compoundGrowth(checked::div(r, n), years * n);
    model.discount = checked::div(1.0, 1.0 + growth);
    model.monthlyPayment =
        checked::finite(checked::div(loan.principal * model.monthlyRate * (1.0 + growth), growth));
    model.normalTotal = checked::finite(model.monthlyPayment * 12.0 * years);
    model.payment = model.monthlyPayment * Frequency::paymentFraction(frequency);
    model.scheduleRate = frequency == PaymentFrequency::Monthly ? model.monthlyRate
                                                                : model.paymentPeriodRate;
    model.paymentsPerYear = Frequency::paymentsPerYear(frequency);
    return model;
}

} // namespace kav
