// The amortization schedule of one loan, built on the payment loop.
//
// The payment rows come from the payment loop (see paymentloop.cpp): interest
// on the running balance, the rest of the payment to principal, a yearly
// additional payment and a corrected, smaller final payment. Around it:
//
//  - years to the final payment = last payment row / payments per year;
//  - the annual layout folds the rows of year y, payments (y-1)*n+1 .. y*n,
//    into one row: interest and principal summed, balance and running totals
//    as at the year's last payment, for ceil(last row / n) years;
//  - total paid = cumulative interest + cumulative principal at the end;
//  - interest savings = M * 12 * Y of the plain monthly loan - total paid,
//    counted only when above 10.00, so rounding never shows as a saving;
//  - a display term only limits the rows shown; a term longer than the loan
//    is refused;
//  - shown dates must stay within the calendar: a first payment date whose
//    payments (or year rows) would run past 31 December 9999 is refused as a
//    date that is not valid.
#include "core/schedule.h"

#include <algorithm>
#include <cmath>

#include "core/calcfailure.h"
#include "core/messagecatalogue.h"
#include "core/paymentloop.h"
#include "core/prepaylist.h"

namespace kav {

Schedule::Schedule() : m_rows(static_cast<std::size_t>(kLastRow) + 1) {}

const ScheduleRow& Schedule::at(int row) const
{
    if (row < 0 || row > kLastRow)
        throw CalcFailure();
    return m_rows[static_cast<std::size_t>(row)];
}

ScheduleRow& Schedule::at(int row)
{
    if (row < 0 || row > kLastRow)
        throw CalcFailure();
    return m_rows[static_cast<std::size_t>(row)];
}

const ScheduleRow& AnnualTotals::at(int row) const
{
    if (row < 0 || row > kLastRow)
        throw CalcFailure();
    return m_rows[static_cast<std::size_t>(row)];
}

ScheduleRow& AnnualTotals::at(int row)
{
    if (row < 0 || row > kLastRow)
        throw CalcFailure();
    return m_rows[static_cast<std::size_t>(row)];
}

namespace {

constexpr double kSavingsFloor = 10.00;

bool isAnnual(DisplayMode mode)
{
    return mode != DisplayMode::AllPayments;
}

// Refuses what cannot be calculated before any arithmetic. False: stop.
bool passesChecks(const ScheduleRequest& request, ScheduleResult& result)
{
    if (result.termYears > request.loan.amortizationYears) {
        result.termYears = 0;
        result.messages.push_back(Msg::TermTooLong);
    }
    if (request.tablesMode == TablesMode::Mortgage && request.loan.amortizationYears >= 41.0) {
        result.messages.push_back(Msg::YearsLimit);
        return false;
    }
    if (request.showDates && !request.firstPaymentDate.isValid()) {
        result.messages.push_back(Msg::BadDate);
        return false;
    }
    return true;
}

RowMarking markingFor(const ScheduleRequest& request)
{
    if (isAnnual(request.displayMode))
        return RowMarking::None;
    return request.showDates ? RowMarking::Dates : RowMarking::YearColumn;
}

// Number of year rows: years to the final payment + 0.49, rounded.
int yearRowCount(float yearsToFinal)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(yearsToFinal) + 0.49));
}

// The last payment and, in the annual layout, the last year row have a date
// within the calendar.
bool datesInCalendar(const ScheduleRequest& request, const ScheduleResult& result)
{
    const CivilDate& first = request.firstPaymentDate;
    if (!paymentDate(first, *request.frequency, std::max(1, result.paymentLastRow)).isValid())
        return false;
    if (!isAnnual(request.displayMode))
        return true;
    const int years = std::max(1, yearRowCount(result.yearsToFinal));
    return first.addMonths(12 * (years - 1)).isValid();
}

// Nothing stays shown after a refusal found once the loop has run but the
// messages and the term the window is to show.
void refuseAfterLoop(int message, int termYears, ScheduleResult& result)
{
    std::vector<int> messages = std::move(result.messages);
    messages.push_back(message);
    result = ScheduleResult{};
    result.messages = std::move(messages);
    result.termYears = termYears;
}

// Sums the payment rows of each year into `totals`, never past `lastPaymentRow`.
void sumYears(const Schedule& schedule, int lastPaymentRow, int paymentsPerYear, int years,
              AnnualTotals& totals)
{
    for (int year = 1; year <= years; ++year) {
        ScheduleRow& total = totals.at(year);
        total[ColNumber] = Currency::fromUnits(year * Currency::kScale);
        const int last = std::min(year * paymentsPerYear, lastPaymentRow);
        for (int row = (year - 1) * paymentsPerYear + 1; row <= last; ++row) {
            const ScheduleRow& payment = schedule.at(row);
            total[ColInterest] = total[ColInterest] + payment[ColInterest];
            total[ColPrincipal] = total[ColPrincipal] + payment[ColPrincipal];
            total[ColBalance] = payment[ColBalance];
            total[ColCumInterest] = payment[ColCumInterest];
            total[ColCumPrincipal] = payment[ColCumPrincipal];
            if (payment[ColBalance] <= Currency())
                return;  // paid off: no later rows or years
        }
    }
}

// Overwrites schedule rows 1..years with the year totals.
void writeYearRows(const ScheduleRequest& request, const AnnualTotals& totals, int years,
                   Schedule& schedule)
{
    for (int year = 1; year <= years; ++year) {
        ScheduleRow& row = schedule.at(year);
        if (request.showDates) {
            const CivilDate date = request.firstPaymentDate.addMonths(12 * (year - 1));
            row[ColDate] = Currency::fromUnits(static_cast<std::int64_t>(date.serial()) * Currency::kScale);
        } else {
            row[ColNumber] = Currency::fromUnits(year * Currency::kScale);
        }
        for (int column = ColInterest; column <= ColCumPrincipal; ++column)
            row[static_cast<std::size_t>(column)] = totals.at(year)[static_cast<std::size_t>(column)];
    }
}

void foldToYears(const ScheduleRequest& request, Schedule& schedule, ScheduleResult& result)
{
    const int years = yearRowCount(result.yearsToFinal);
    if (request.showDates && !request.firstPaymentDate.isValid())
        throw CalcFailure();
    sumYears(schedule, result.paymentLastRow, result.paymentsPerYear, years, result.annualTotals);
    writeYearRows(request, result.annualTotals, years, schedule);
    result.lastRow = years;
}

void computeTotals(const Schedule& schedule, ScheduleResult& result)
{
    const ScheduleRow& last = schedule.at(result.lastRow);
    result.totalPaid = last[ColCumInterest] + last[ColCumPrincipal];
    // Not stored in the tables: kept in full precision, so the display
    // rounds it once.
    const double savings = result.rates.normalTotal - result.totalPaid.toDouble();
    result.interestSavings = savings <= kSavingsFloor ? 0.0 : savings;
}

// False when the term reaches past the schedule.
bool applyTerm(const ScheduleRequest& request, ScheduleResult& result)
{
    result.displayRows = result.lastRow;
    if (result.termYears <= 0)
        return true;
    const int termRows = isAnnual(request.displayMode) ? result.termYears
                                                       : result.termYears * result.paymentsPerYear;
    if (termRows > result.lastRow)
        return false;
    result.displayRows = termRows;
    return true;
}

void listAppliedPayments(const ScheduleRequest& request, ScheduleResult& result)
{
    if (request.prePay.prePayCount <= 0) {
        result.applied.clear();
        return;
    }
    result.prePayText = prePayListText(result.applied);
    result.listedPrePayCount = static_cast<int>(result.applied.size());
}

void build(const ScheduleRequest& request, Schedule& schedule, ScheduleResult& result)
{
    if (!passesChecks(request, result))
        return;
    if (!request.compounding || !request.frequency)
        throw CalcFailure();  // an unknown list text leaves nothing to divide by

    result.rates = deriveRateModel(request.loan, *request.compounding, *request.frequency, request.days);
    result.paymentsPerYear = result.rates.paymentsPerYear;
    result.ratesKnown = true;

    PaymentLoopSetup setup;
    setup.rates = result.rates;
    setup.principal = request.loan.principal;
    setup.amortizationYears = request.loan.amortizationYears;
    setup.frequency = *request.frequency;
    setup.prePay = &request.prePay;
    setup.correctionThreshold = 6.00;
    setup.marking = markingFor(request);
    setup.firstPaymentDate = request.firstPaymentDate;
    PaymentLoopOutcome outcome = runPaymentLoop(setup, schedule);
    result.paymentLastRow = outcome.lastRow;
    result.lastRow = outcome.lastRow;
    result.yearsToFinal = outcome.yearsToFinal;
    result.appliedPrePayCount = outcome.appliedCount;
    result.applied = std::move(outcome.applied);
    result.loopFinished = true;
    if (request.showDates && !datesInCalendar(request, result)) {
        refuseAfterLoop(Msg::BadDate, result.termYears, result);
        return;
    }

    if (isAnnual(request.displayMode))
        foldToYears(request, schedule, result);
    computeTotals(schedule, result);
    if (!applyTerm(request, result)) {
        // The user calculates again with all years.
        refuseAfterLoop(Msg::TermTooLong, 0, result);
        return;
    }
    result.resultRowCount = isAnnual(request.displayMode) ? result.lastRow : result.displayRows + 1;
    listAppliedPayments(request, result);
    result.ok = true;
}

} // namespace

bool paymentDatesFit(const CivilDate& first, double amortizationYears)
{
    if (!first.isValid())
        return false;
    // Months held as years (7 months as 7/12) come back a hair off whole.
    const double months = std::ceil(amortizationYears * 12.0 - 1e-6);
    if (!(months <= 12.0 * 10000.0))
        return false;  // beyond any calendar, or not a number
    return first.addMonths(std::max(0, static_cast<int>(months) - 1)).isValid();
}

ScheduleResult buildSchedule(const ScheduleRequest& request, Schedule& schedule)
{
    ScheduleResult result;
    result.termYears = request.termYears;
    try {
        build(request, schedule, result);
    } catch (const std::exception&) {
        // CalcFailure, or no memory for the list: the calculation stops as a wrong entry.
        result.ok = false;
        result.resultRowCount = 0;
        result.messages.push_back(Msg::WrongEntry);
    }
    return result;
}

} // namespace kav
