// The longest schedule the program builds (1 Week over 40 years at a low
// rate, about 2,080 rows) against the bare balance recurrence of as many rows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/schedule.h"

namespace {

kav::ScheduleRequest worstCase(kav::DisplayMode mode)
{
    kav::ScheduleRequest request;
    request.loan = {250000.0, 0.5, 40.0};
    request.compounding = kav::CompoundingPeriod::Monthly;
    request.frequency = kav::PaymentFrequency::OneWeek;
    request.days = kav::DaysInYear::forOption(1);
    request.displayMode = mode;
    request.showDates = true;
    request.firstPaymentDate = {2024, 1, 31};
    return request;
}

void runSchedule(benchmark::State& state, kav::DisplayMode mode)
{
    const kav::ScheduleRequest request = worstCase(mode);
    kav::Schedule schedule;
    int rows = 0;
    for (auto _ : state) {
        const kav::ScheduleResult result = kav::buildSchedule(request, schedule);
        if (!result.ok)
            state.SkipWithError("calculation failed");
        rows = result.paymentLastRow;
        benchmark::DoNotOptimize(schedule.at(rows));
    }
    state.counters["rows"] = rows;
}

void BM_ScheduleWorstCase(benchmark::State& state)
{
    runSchedule(state, kav::DisplayMode::AllPayments);
}
BENCHMARK(BM_ScheduleWorstCase);

void BM_ScheduleWorstCaseAnnual(benchmark::State& state)
{
    runSchedule(state, kav::DisplayMode::Annual);
}
BENCHMARK(BM_ScheduleWorstCaseAnnual);

// The work of the payment loop written as simply as it can be: each row's
// interest, principal and balance, the two running sums, the five amounts
// rounded to 1/10,000 and the eight columns of the row stored (payment
// number, year column, amounts, date serial), into a prepared table. The
// amounts are rounded as any schedule must round them: to the nearest unit
// by the processor, with the one check per amount that tells a result that
// stands from a product on a half unit, one of 2^52 units or more, or a value
// out of range (which the schedule then rounds again carefully).
void BM_RecurrenceFloor(benchmark::State& state)
{
    kav::Schedule probe;
    const kav::ScheduleRequest request = worstCase(kav::DisplayMode::AllPayments);
    const kav::ScheduleResult reference = kav::buildSchedule(request, probe);
    const int rows = reference.paymentLastRow;
    const double rate = reference.rates.scheduleRate;
    const double payment = reference.rates.payment;
    const std::int64_t firstDate = std::int64_t{45322} * kav::Currency::kScale;
    const std::int64_t dateStep = std::int64_t{7} * kav::Currency::kScale;
    std::vector<std::array<std::int64_t, 8>> table(static_cast<std::size_t>(rows) + 1);
    for (auto _ : state) {
        double balance = request.loan.principal;
        double interest = rate * balance;
        double principal = payment - interest;
        double cumInterest = 0.0;
        double cumPrincipal = 0.0;
        std::int64_t date = firstDate;
        double worst[5] = {};
        std::uint64_t reach = 0;
        for (int p = 1; p <= rows; ++p) {
            const double paidInterest = interest;
            const double paidPrincipal = principal;
            balance -= paidPrincipal;
            interest = rate * balance;
            principal = payment - interest;
            cumInterest += paidInterest;
            cumPrincipal += paidPrincipal;
            table[static_cast<std::size_t>(p)] = {std::int64_t{p} * kav::Currency::kScale,
                                                  0,
                                                  kav::Currency::nearestUnits(paidInterest, worst[0], reach),
                                                  kav::Currency::nearestUnits(paidPrincipal, worst[1], reach),
                                                  kav::Currency::nearestUnits(balance, worst[2], reach),
                                                  kav::Currency::nearestUnits(cumInterest, worst[3], reach),
                                                  kav::Currency::nearestUnits(cumPrincipal, worst[4], reach),
                                                  date};
            date += dateStep;
        }
        if (*std::max_element(std::begin(worst), std::end(worst)) >= 0.5 || !kav::Currency::withinQuickReach(reach))
            state.SkipWithError("an amount needs careful rounding");
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RecurrenceFloor);

} // namespace
