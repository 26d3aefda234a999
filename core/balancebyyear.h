#pragma once
#include <vector>

#include "core/schedule.h"

namespace kav {

struct GraphPoint {
    int point = 0;
    double value = 0.0;
};

struct BalanceSeries {
    std::vector<GraphPoint> points;   // points[0] is point 1 (the principal)
    int pointCount = 0;               // n: years to the final payment + 0.49, rounded
    bool beep = false;                // the scan failed; the caller beeps
};

// Remaining balance at the start of each year, for the tables graph.
BalanceSeries BalanceByYear(DisplayMode displayMode, float yearsToFinal, int paymentsPerYear,
                            const Schedule& schedule, double principal);

} // namespace kav
