#include "core/comparisonrow.h"

#include "core/calcfailure.h"
#include "core/messagecatalogue.h"
#include "core/paymentloop.h"

namespace kav {
namespace {

constexpr int kMaxRows = 8;

ComparisonRowResult failed(int message)
{
    ComparisonRowResult result;
    result.message = message;
    return result;
}

ComparisonRow computeRow(const ComparisonRowRequest& request, Schedule& work)
{
    if (!request.compounding || !request.frequency)
        throw CalcFailure();
    const RateModel rates =
        deriveRateModel(request.loan, *request.compounding, *request.frequency, request.days);

    PaymentLoopSetup setup;
    setup.rates = rates;
    setup.principal = request.loan.principal;
    setup.amortizationYears = request.loan.amortizationYears;
    setup.frequency = *request.frequency;
    setup.prePay = &request.prePay;
    setup.correctionThreshold = 2.00;  // a comparison row leaves a remainder of 2.00 or more standing
    setup.marking = RowMarking::None;
    PaymentLoopOutcome outcome = runPaymentLoop(setup, work);

    ComparisonRow row;
    row.rowNumber = request.rowsPresent + 1;
    row.payment = rates.payment;
    row.periodicRate = rates.paymentPeriodRate;
    row.paymentsPerYear = rates.paymentsPerYear;
    row.lastPayment = outcome.lastRow;
    row.yearsToFinal = outcome.yearsToFinal;
    row.totalInterest = work.at(outcome.lastRow)[ColCumInterest];
    row.applied = std::move(outcome.applied);
    row.marked = !row.applied.empty();
    return row;
}

} // namespace

ComparisonRowResult calculateComparisonRow(const ComparisonRowRequest& request, Schedule& work)
{
    if (request.loan.amortizationYears >= 41.0)
        return failed(Msg::YearsLimit);
    if (request.rowsPresent >= kMaxRows)
        return failed(Msg::RowLimit);
    try {
        ComparisonRowResult result;
        result.row = computeRow(request, work);
        result.ok = true;
        return result;
    } catch (const std::exception&) {
        return failed(Msg::WrongEntry);
    }
}

} // namespace kav
