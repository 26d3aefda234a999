#include "core/balancebyyear.h"

#include <algorithm>
#include <cmath>

#include "core/calcfailure.h"

namespace kav {
namespace {

// The graph series holds rows 0..45; point k is row k.
constexpr int kLastSeriesRow = 45;

double balanceAt(const Schedule& schedule, int row)
{
    return schedule.at(row)[ColBalance].toDouble();
}

// Balance at the end of `year`, or at the payoff if it falls within the year.
double yearEndBalance(const Schedule& schedule, int year, int paymentsPerYear, int lastRow)
{
    const int first = std::min(std::max((year - 1) * paymentsPerYear, 1), lastRow);
    const int last = std::min(year * paymentsPerYear, lastRow);
    for (int row = first; row <= last; ++row) {
        if (balanceAt(schedule, row) < 1.0)
            return balanceAt(schedule, row);
    }
    return balanceAt(schedule, last);
}

BalanceSeries scan(DisplayMode displayMode, float yearsToFinal, int paymentsPerYear,
                   const Schedule& schedule, double principal)
{
    BalanceSeries series;
    const int years = static_cast<int>(std::nearbyint(static_cast<double>(yearsToFinal) + 0.49));
    if (years < 0 || years + 1 > kLastSeriesRow)
        throw CalcFailure();
    series.points.push_back({1, principal});
    if (displayMode == DisplayMode::AllPayments) {
        if (paymentsPerYear <= 0)
            throw CalcFailure();
        // The payment rows end at the final payment; rows past it are stale.
        const int lastRow = static_cast<int>(
            std::nearbyint(static_cast<double>(yearsToFinal) * paymentsPerYear));
        for (int year = 1; year <= years; ++year)
            series.points.push_back({year + 1, yearEndBalance(schedule, year, paymentsPerYear, lastRow)});
    } else {
        for (int year = 1; year <= years; ++year)
            series.points.push_back({year + 1, balanceAt(schedule, year)});
    }
    series.pointCount = years;
    return series;
}

} // namespace

BalanceSeries BalanceByYear(DisplayMode displayMode, float yearsToFinal, int paymentsPerYear,
                            const Schedule& schedule, double principal)
{
    try {
        return scan(displayMode, yearsToFinal, paymentsPerYear, schedule, principal);
    } catch (const std::exception&) {
        BalanceSeries failed;
        failed.beep = true;
        return failed;
    }
}

} // namespace kav
