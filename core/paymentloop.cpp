// The payment loop shared by the schedule and the comparison row.
//
// Each payment pays the interest on the balance it finds, I = rate * B, and
// the rest of the fixed payment goes to principal, C = payment - I; the
// balance then drops by C. Rates and amounts run in doubles; only the stored
// rows are rounded to 1/10,000, so the running balance and totals never pick
// up rounding drift.
//
// Once a year, at a chosen payment of the year, the additional amount of that
// year is added to the principal part, provided it does not exceed the
// balance left after the previous payment's principal; otherwise that year's
// amount is skipped whole. The addition is made in fixed point, which also
// rounds the principal part of that payment to 1/10,000.
//
// The loop stops at the first payment that would find no interest to pay
// (the loan was already repaid). The last stored payment usually overpays:
// if the balance left is below a small threshold, the last row is corrected
// so that its principal is exactly the balance before it, the overpayment is
// taken back from the cumulative principal and the balance ends at zero. The
// interest of that row stands, so the final payment is smaller than the rest.
#include "core/paymentloop.h"

#include <algorithm>
#include <cmath>

#include "core/calcfailure.h"

namespace kav {
namespace {

// Dates of the payments: each one is the first payment date advanced by its
// number of steps (months from the first date, so a 31st stays a 31st where
// the month has one), Semimonthly putting an extra payment 14 days after
// each monthly one.
class PaymentDates {
public:
    PaymentDates(const CivilDate& first, PaymentFrequency frequency)
        : m_first(first), m_frequency(frequency), m_firstSerial(first.serial()),
          m_dayStep(dayStep(frequency))
    {
        if (!first.isValid())
            throw CalcFailure();
    }

    // Days between payments, or 0 where they follow the calendar months.
    int dayStep() const { return m_dayStep; }
    int firstSerial() const { return m_firstSerial; }

    int serialOf(int payment) const
    {
        const int steps = payment - 1;
        if (m_dayStep != 0)
            return m_firstSerial + m_dayStep * steps;
        switch (m_frequency) {
        case PaymentFrequency::Monthly:
            return m_first.addMonths(steps).serial();
        case PaymentFrequency::Semimonthly:
            return m_first.addMonths(steps / 2).serial() + (steps % 2 == 1 ? 14 : 0);
        case PaymentFrequency::TwoWeeks:
        case PaymentFrequency::BiweeklyAcc:
            return m_firstSerial + 14 * steps;
        case PaymentFrequency::OneWeek:
        case PaymentFrequency::WeeklyAcc:
            return m_firstSerial + 7 * steps;
        }
        throw CalcFailure();
    }

private:
    // Days between payments, or 0 where payments follow the calendar months.
    static int dayStep(PaymentFrequency frequency)
    {
        switch (frequency) {
        case PaymentFrequency::TwoWeeks:
        case PaymentFrequency::BiweeklyAcc:
            return 14;
        case PaymentFrequency::OneWeek:
        case PaymentFrequency::WeeklyAcc:
            return 7;
        default:
            return 0;
        }
    }

    CivilDate m_first;
    PaymentFrequency m_frequency;
    int m_firstSerial;
    int m_dayStep;
};

Currency wholeNumber(int value)
{
    return Currency::fromUnits(static_cast<std::int64_t>(value) * Currency::kScale);
}

// Principal `C` of payment `payment`, with the year's additional amount added
// when it fits (see the header comment).
double withAdditionalPayment(double principalPart, double balance, int payment,
                             int paymentsPerYear, const AdditionalPayments& prePay,
                             const Schedule& schedule, PaymentLoopOutcome& outcome)
{
    const int year = (payment - 1) / paymentsPerYear + 1;
    const PrePayRow& entry = prePay.table.at(year);
    const double previousPrincipal = schedule.at(payment - 1)[ColPrincipal].toDouble();
    if (entry.amount.toDouble() > balance - previousPrincipal)
        return principalPart;
    const Currency total = Currency::fromDouble(principalPart) + entry.amount;
    if (entry.amount != Currency()) {
        ++outcome.appliedCount;
        outcome.applied.push_back(
            {entry.year, AdditionalPayments::calendarMonth(prePay.prePayMonth), entry.amount});
    }
    return total.toDouble();
}

// Folds the overpayment (or a small remainder) of row `lastRow` back so the
// balance ends at exactly zero.
void correctFinalPayment(Schedule& schedule, int lastRow, double principal)
{
    const ScheduleRow& previous = schedule.at(lastRow - 1);
    // Row 0 holds no balance; before the first payment the balance is the loan.
    const Currency balanceBefore = lastRow == 1 ? Currency::fromDouble(principal) : previous[ColBalance];
    ScheduleRow& row = schedule.at(lastRow);
    row[ColPrincipal] = balanceBefore;
    row[ColCumInterest] = row[ColInterest] + previous[ColCumInterest];
    row[ColCumPrincipal] = row[ColBalance] + row[ColCumPrincipal];
    row[ColBalance] = balanceBefore - row[ColPrincipal];
}

} // namespace

CivilDate paymentDate(const CivilDate& first, PaymentFrequency frequency, int payment)
{
    return CivilDate::fromSerial(PaymentDates(first, frequency).serialOf(payment));
}

int paymentLoopBound(double amortizationYears, PaymentFrequency frequency)
{
    const double months = amortizationYears * 12.0;
    double bound = months;
    switch (Frequency::paymentsPerYear(frequency)) {
    case 12: bound = months; break;
    case 52: bound = months / 12.0 * 52.0 + 50.0; break;
    default: bound = months / 12.0 * 26.0 + 50.0; break;  // Semimonthly shares the 26 bound
    }
    if (!std::isfinite(bound) || bound > 1.0e6)
        throw CalcFailure();
    return static_cast<int>(std::nearbyint(bound));
}

int prePayPosition(int calendarMonth, int paymentsPerYear)
{
    if (calendarMonth <= 1)
        return 1;
    switch (paymentsPerYear) {
    case 12: return calendarMonth;
    case 24: return 2 * calendarMonth - 1;
    case 26: return 2 * calendarMonth + 1;
    default: return 4 * calendarMonth + 1;
    }
}

namespace {

template <bool Careful>
Currency stored(double value, double& worstError, std::uint64_t& reach)
{
    if constexpr (Careful)
        return Currency::fromDouble(value);
    else
        return Currency::fromUnits(Currency::nearestUnits(value, worstError, reach));
}

// What the loop carries from one payment to the next.
struct LoopValues {
    double balance = 0.0;
    double interest = 0.0;        // of the next payment
    double principalPart = 0.0;   // of the next payment
    double cumInterest = 0.0;
    double cumPrincipal = 0.0;
    double worstError = 0.0;      // of the quick rounding
    std::uint64_t reach = 0;      // of the quick rounding's results
    std::int64_t dateUnits = 0;   // date of the next payment (day steps)
    int yearLeft = 0;             // payments left in the current year
    Currency yearNumber;
};

// Which column besides the amounts the loop itself writes.
enum class Extra { None, YearColumn, DayStepDates };

struct SegmentEnd {
    int next = 0;         // the first payment not stored
    bool repaid = false;  // the loop met a payment with no interest to pay
};

// Payments `from` to `to` (rows within the table), none of them an
// additional-payment position. Kept out of line and free of calls, so every
// value the next payment needs stays in a register.
template <bool Careful, Extra Kind>
[[gnu::noinline]] SegmentEnd paymentSegment(LoopValues& values, ScheduleRow* rows, int from, int to, double rate,
                                            double payment, int paymentsPerYear, std::int64_t dateStepUnits)
{
    double balance = values.balance;
    double interest = values.interest;
    double principalPart = values.principalPart;
    double cumInterest = values.cumInterest;
    double cumPrincipal = values.cumPrincipal;
    // One worst error per column, so no single chain of comparisons holds
    // back the rows.
    double worstInterest = values.worstError;
    double worstPrincipal = 0.0;
    double worstBalance = 0.0;
    double worstCumInterest = 0.0;
    double worstCumPrincipal = 0.0;
    std::uint64_t reach = values.reach;
    std::int64_t dateUnits = values.dateUnits;
    int yearLeft = values.yearLeft;
    Currency yearNumber = values.yearNumber;
    SegmentEnd end{from, false};
    for (int p = from; p <= to; ++p) {
        const double paidInterest = interest;
        const double paidPrincipal = principalPart;
        balance -= paidPrincipal;
        interest = rate * balance;
        principalPart = payment - interest;
        if (paidInterest <= 0.0) {
            end = {p, true};  // already repaid: this payment is not stored
            break;
        }
        cumInterest += paidInterest;
        cumPrincipal += paidPrincipal;

        ScheduleRow& row = rows[p];
        row[ColNumber] = wholeNumber(p);
        row[ColInterest] = stored<Careful>(paidInterest, worstInterest, reach);
        row[ColPrincipal] = stored<Careful>(paidPrincipal, worstPrincipal, reach);
        row[ColBalance] = stored<Careful>(balance, worstBalance, reach);
        row[ColCumInterest] = stored<Careful>(cumInterest, worstCumInterest, reach);
        row[ColCumPrincipal] = stored<Careful>(cumPrincipal, worstCumPrincipal, reach);
        if constexpr (Kind == Extra::DayStepDates) {
            row[ColDate] = Currency::fromUnits(dateUnits);
            dateUnits += dateStepUnits;
        } else if constexpr (Kind == Extra::YearColumn) {
            if (yearLeft == 0) {
                yearNumber = wholeNumber(p / paymentsPerYear + 1);
                yearLeft = paymentsPerYear;
            }
            --yearLeft;
            row[ColYear] = yearNumber;
        }
        end.next = p + 1;
    }
    const double worstError =
        std::max({worstInterest, worstPrincipal, worstBalance, worstCumInterest, worstCumPrincipal});
    values = {balance, interest, principalPart, cumInterest, cumPrincipal, worstError, reach, dateUnits, yearLeft,
              yearNumber};
    return end;
}

// The payment rows, stored with the quick rounding (Careful false: `exact`
// turns false where an amount needs more) or with the careful one.
template <bool Careful>
PaymentLoopOutcome paymentRows(const PaymentLoopSetup& setup, Schedule& schedule, bool& exact)
{
    if (setup.prePay == nullptr)
        throw CalcFailure();
    const AdditionalPayments& prePay = *setup.prePay;
    const int paymentsPerYear = setup.rates.paymentsPerYear;
    if (paymentsPerYear <= 0)
        throw CalcFailure();
    const double rate = setup.rates.scheduleRate;
    const double payment = setup.rates.payment;
    const int bound = paymentLoopBound(setup.amortizationYears, setup.frequency);
    const int position = prePayPosition(AdditionalPayments::calendarMonth(prePay.prePayMonth),
                                        paymentsPerYear);

    std::optional<PaymentDates> dates;
    if (setup.marking == RowMarking::Dates)
        dates.emplace(setup.firstPaymentDate, setup.frequency);
    // Day-step dates advance by a fixed number of days a row inside the
    // loop; month-step dates are written after it.
    const bool dayStepDates = dates && dates->dayStep() != 0;
    const Extra kind = setup.marking == RowMarking::YearColumn ? Extra::YearColumn
                       : dayStepDates                          ? Extra::DayStepDates
                                                               : Extra::None;
    const std::int64_t dateStepUnits = dayStepDates ? std::int64_t{dates->dayStep()} * Currency::kScale : 0;

    PaymentLoopOutcome outcome;
    LoopValues values;
    values.balance = setup.principal;
    values.interest = rate * values.balance;
    values.principalPart = payment - values.interest;
    values.dateUnits = dayStepDates ? std::int64_t{dates->firstSerial()} * Currency::kScale : 0;
    ScheduleRow* const rows = &schedule.at(0);

    int nextPrePay = position;
    SegmentEnd end{1, false};
    while (end.next <= bound && !end.repaid) {
        const int p = end.next;
        if (p == nextPrePay) {
            values.principalPart = withAdditionalPayment(values.principalPart, values.balance, p,
                                                         paymentsPerYear, prePay, schedule, outcome);
            nextPrePay += paymentsPerYear;
        }
        const int to = std::min({bound, nextPrePay - 1, int{Schedule::kLastRow}});
        switch (kind) {
        case Extra::None:
            end = paymentSegment<Careful, Extra::None>(values, rows, p, to, rate, payment, paymentsPerYear, 0);
            break;
        case Extra::YearColumn:
            end = paymentSegment<Careful, Extra::YearColumn>(values, rows, p, to, rate, payment, paymentsPerYear,
                                                             0);
            break;
        case Extra::DayStepDates:
            end = paymentSegment<Careful, Extra::DayStepDates>(values, rows, p, to, rate, payment,
                                                               paymentsPerYear, dateStepUnits);
            break;
        }
        // A payment past the table's end is refused, unless it is the one
        // that finds the loan already repaid (and so is not stored).
        if (!end.repaid && end.next <= bound && end.next > Schedule::kLastRow) {
            if (values.interest > 0.0)
                throw CalcFailure();
            values.balance -= values.principalPart;
            end.repaid = true;
        }
    }
    const int lastRow = end.next - 1;
    if (dates && !dayStepDates) {
        for (int p = 1; p <= lastRow; ++p)
            rows[p][ColDate] = wholeNumber(dates->serialOf(p));
    }

    // Every stored amount derives from the balance and the running sums, so
    // one that was not finite leaves them not finite.
    if constexpr (!Careful)
        exact = values.worstError < 0.5 && Currency::withinQuickReach(values.reach) && std::isfinite(values.balance)
                && std::isfinite(values.cumInterest) && std::isfinite(values.cumPrincipal);
    outcome.lastRow = lastRow;
    outcome.finalBalance = values.balance;
    return outcome;
}

} // namespace

PaymentLoopOutcome runPaymentLoop(const PaymentLoopSetup& setup, Schedule& schedule)
{
    // The quick rounding has no call in the loop, so the loop's values stay in
    // registers; the rare schedule with an amount it cannot round (a tie once
    // scaled, 2^52 units or more, or beyond the range) is built again with the
    // careful rounding.
    bool exact = true;
    PaymentLoopOutcome outcome;
    try {
        outcome = paymentRows<false>(setup, schedule, exact);
    } catch (const CalcFailure&) {
        exact = false;
    }
    if (!exact)
        outcome = paymentRows<true>(setup, schedule, exact);

    if (outcome.finalBalance < setup.correctionThreshold)
        correctFinalPayment(schedule, outcome.lastRow, setup.principal);
    outcome.yearsToFinal =
        static_cast<float>(static_cast<double>(outcome.lastRow) / setup.rates.paymentsPerYear);
    return outcome;
}

} // namespace kav
