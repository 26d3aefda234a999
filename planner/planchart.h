#pragma once
#include <QString>

#include "core/loanplan.h"

class BarChart;

// The plan's chart, fed the way every chart of the program is fed, so the
// window and anything else that draws it show the same bars: one pair of
// bars a year, told apart by their legend.
namespace PlanChart {

enum class View {
    Balances,              // the balance at each year's end, with and without the extra payments
    InterestAndPrincipal   // what each year's payments paid of each
};

// The plan as calculated (`result`) and, for the balances, the same plan
// without its extra payments, worked out here. False when the chart could
// not take the figures; it then shows what it showed before.
bool feed(BarChart& chart, View view, const kav::PlanRequest& plan, const kav::PlanResult& result,
          const QString& currencySymbol);

} // namespace PlanChart
