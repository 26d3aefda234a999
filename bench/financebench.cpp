// The solvers of the financial calculator on their longest inputs: the rate
// of 1,200 monthly payments at a high rate, and the actuarial APR of 360
// dated monthly payments with an odd first period.
#include <benchmark/benchmark.h>

#include "core/annualpercentagerate.h"
#include "core/timevalue.h"

namespace {

void solveRateLongTerm(benchmark::State& state)
{
    kav::tvm::TimeValue loan{1200, 0, 100000, -2000.5, 0, 12, 12, false};
    for (auto _ : state)
        benchmark::DoNotOptimize(kav::tvm::solve(kav::tvm::Unknown::Rate, loan));
}
BENCHMARK(solveRateLongTerm);

void actuarialAprThirtyYears(benchmark::State& state)
{
    kav::apr::ActuarialInputs inputs;
    inputs.advances = {{{2024, 1, 17}, 250000}};
    inputs.payments = kav::apr::paymentSeries({2024, 3, 1}, 360, 1580.17, kav::apr::SeriesStep::Month);
    inputs.prepaidCharges = 3200;
    for (auto _ : state)
        benchmark::DoNotOptimize(kav::apr::actuarialApr(inputs));
}
BENCHMARK(actuarialAprThirtyYears);

} // namespace
