// Closed-form answers for a mortgage paid monthly, restated for another
// payment scheme.
//
// With i the monthly rate and F = (1 + i)^(12 * Y):
//     payment     M = i * F * P / (F - 1)
//     principal   P = M / (i * F / (F - 1))
//     years       Y = (ln M - ln(M - i * P)) / (12 * ln(1 + i))
// and the plain loan's interest is M * 12 * Y - P.
//
// Another scheme pays p = M * share every period of rate j, n payments a
// year. Its number of payments N solves the same annuity for p and j, so it
// ends after Y_f = N / n years; its interest is p' * N - P, with p' the
// annuity payment recomputed from N (equal to p up to rounding).
//
// As in the rate model, F - 1 is taken as growth less one and the logarithms
// as ln(1 + x), so a rate near zero keeps its digits: ln M - ln(M - i * P)
// is -ln(1 - i * P / M).
#include "core/affordabilitysolver.h"

#include "core/calcfailure.h"
#include "core/checkedmath.h"
#include "core/ratemodel.h"

namespace kav {
namespace {

// Longest period a solved term may have (40 years and a little slack).
constexpr double kMaxYears = 40.004;

struct PaymentTooSmall {};
struct MissingEntry {};

class Solver {
public:
    Solver(const AffordabilityInputs& inputs, std::optional<CompoundingPeriod> compounding,
           std::optional<PaymentFrequency> frequency, const DaysInYear& days)
        : m_compounding(compounding), m_frequency(frequency), m_days(days)
    {
        m_result.inputs = inputs;
    }

    AffordabilityResult run(SolveFor what)
    {
        try {
            solveField(what);
            restateForFrequency();
        } catch (const PaymentTooSmall&) {
            return failure(what, SolveFailure::PaymentTooSmall);
        } catch (const MissingEntry&) {
            return failure(what, SolveFailure::MissingEntry);
        } catch (const std::exception&) {
            // An arithmetic failure counts as a too small payment once the
            // years formula has begun.
            return failure(what, m_result.yearsFailureFlag ? SolveFailure::PaymentTooSmall
                                                           : SolveFailure::MissingEntry);
        }
        return m_result;
    }

private:
    AffordabilityInputs& in() { return m_result.inputs; }

    int compoundingPeriods() const
    {
        if (!m_compounding)
            throw CalcFailure();  // an unknown list text leaves no period count
        return Compounding::periodsPerYear(*m_compounding);
    }

    PaymentFrequency frequency() const
    {
        if (!m_frequency)
            throw CalcFailure();
        return *m_frequency;
    }

    double monthlyRate() const { return periodicRate(in_().annualRate, compoundingPeriods(), 12.0); }

    double paymentPeriodRate() const
    {
        return periodicRate(in_().annualRate, compoundingPeriods(),
                            Frequency::ratePeriodsPerYear(frequency(), m_days));
    }

    const AffordabilityInputs& in_() const { return m_result.inputs; }

    void solveField(SolveFor what)
    {
        switch (what) {
        case SolveFor::Payment: solvePayment(); break;
        case SolveFor::Principal: solvePrincipal(); break;
        case SolveFor::Years: solveYears(); break;
        }
    }

    // F - 1 = (1 + rate)^(12 * Y) - 1.
    double growthLessOne(double rate) const
    {
        return checked::compoundGrowth(rate, 12.0 * in_().amortizationYears);
    }

    // Periods to repay `principal` by `payment` a period at `rate`:
    // (ln p - ln(p - rate * P)) / ln(1 + rate).
    static double periodsToRepay(double payment, double rate, double principal)
    {
        const double share = checked::div(rate * principal, payment);
        return checked::div(-checked::log1p(-share), checked::log1p(rate));
    }

    void solvePayment()
    {
        in().monthlyPayment = 0.0;
        const double i = monthlyRate();
        paymentPeriodRate();  // derived with the monthly rate: an unknown frequency fails here
        const double g = growthLessOne(i);
        const double payment = checked::div(i * (1.0 + g) * in().principal, g);
        if (in().principal == 0.0)
            throw MissingEntry();
        in().monthlyPayment = payment;
    }

    void solvePrincipal()
    {
        in().principal = 0.0;
        const double i = monthlyRate();
        const double g = growthLessOne(i);
        const double principal = checked::div(in().monthlyPayment, checked::div(i * (1.0 + g), g));
        if (in().monthlyPayment == 0.0)
            throw MissingEntry();
        in().principal = principal;
    }

    void solveYears()
    {
        in().amortizationYears = 0.0;
        const double i = monthlyRate();
        m_result.yearsFailureFlag = true;
        const double m = in().monthlyPayment;
        const double years = periodsToRepay(m, i, in().principal) / 12.0;
        if (years > kMaxYears)
            throw PaymentTooSmall();
        in().amortizationYears = years;
    }

    void restateForFrequency()
    {
        const double m = in().monthlyPayment;
        const double years = in().amortizationYears;
        const double principal = in().principal;
        m_result.normalTotalInterest = checked::finite(m * (12.0 * years) - principal);
        const PaymentFrequency chosen = frequency();
        if (chosen == PaymentFrequency::Monthly) {
            m_result.paymentsPerYear = 12;
            m_result.yearsToFinal = years;
            m_result.payment = m;
            m_result.interestSaved = 0.0;
            m_result.totalInterest = m_result.normalTotalInterest;
        } else {
            restateFor(chosen, m, principal);
        }
        m_result.daysShown = Frequency::usesDaysInYear(chosen);
        m_result.daysInYear = m_days.days;
    }

    void restateFor(PaymentFrequency chosen, double m, double principal)
    {
        const int n = Frequency::paymentsPerYear(chosen);
        const double p = m * Frequency::paymentFraction(chosen);
        const double j = paymentPeriodRate();
        const double payments = periodsToRepay(p, j, principal);  // may be fractional
        const double yearsToFinal = payments / n;
        const double g = checked::compoundGrowth(j, payments);
        const double checkPayment = checked::div(j * (1.0 + g) * principal, g);
        const double totalInterest = checked::finite(checkPayment * payments - principal);
        m_result.paymentsPerYear = n;
        m_result.yearsToFinal = yearsToFinal;
        m_result.payment = p;
        m_result.totalInterest = totalInterest;
        m_result.interestSaved = m_result.normalTotalInterest - totalInterest;
    }

    AffordabilityResult failure(SolveFor what, SolveFailure kind) const
    {
        AffordabilityResult failed;
        failed.failure = kind;
        failed.yearsFailureFlag = m_result.yearsFailureFlag;
        failed.inputs = m_result.inputs;
        switch (what) {
        case SolveFor::Payment: failed.inputs.monthlyPayment = 0.0; break;
        case SolveFor::Principal: failed.inputs.principal = 0.0; break;
        case SolveFor::Years: failed.inputs.amortizationYears = 0.0; break;
        }
        return failed;
    }

    std::optional<CompoundingPeriod> m_compounding;
    std::optional<PaymentFrequency> m_frequency;
    DaysInYear m_days;
    AffordabilityResult m_result;
};

} // namespace

AffordabilityResult solveAffordability(SolveFor what, const AffordabilityInputs& inputs,
                                       std::optional<CompoundingPeriod> compounding,
                                       std::optional<PaymentFrequency> frequency,
                                       const DaysInYear& days)
{
    return Solver(inputs, compounding, frequency, days).run(what);
}

} // namespace kav
