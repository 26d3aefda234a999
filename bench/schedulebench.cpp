// The longest schedule the program builds (1 Week over 40 years at a low
// rate, about 2,080 rows) against the bare balance recurrence of as many rows.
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

// Interest, principal and balance of every row into a prepared table, nothing else.
void BM_RecurrenceFloor(benchmark::State& state)
{
    kav::Schedule probe;
    const kav::ScheduleRequest request = worstCase(kav::DisplayMode::AllPayments);
    const kav::ScheduleResult reference = kav::buildSchedule(request, probe);
    const int rows = reference.paymentLastRow;
    const double rate = reference.rates.scheduleRate;
    const double payment = reference.rates.payment;
    struct Row {
        double interest, principal, balance;
    };
    std::vector<Row> table(static_cast<std::size_t>(rows) + 1);
    for (auto _ : state) {
        double balance = request.loan.principal;
        for (int p = 1; p <= rows; ++p) {
            const double interest = rate * balance;
            const double principal = payment - interest;
            balance -= principal;
            table[static_cast<std::size_t>(p)] = {interest, principal, balance};
        }
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RecurrenceFloor);

} // namespace
