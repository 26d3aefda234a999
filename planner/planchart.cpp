#include "planner/planchart.h"

#include <algorithm>
#include <vector>

#include "platform/barchart.h"

namespace {

struct Year {
    kav::Currency first;
    kav::Currency second;
};

int yearOf(const kav::PlanRow& row, int paymentsPerYear)
{
    return (row.number - 1) / paymentsPerYear;
}

// The balance left at the end of every year, zero once repaid.
void balances(std::vector<Year>& years, const std::vector<kav::PlanRow>& rows, int paymentsPerYear, bool first)
{
    for (const kav::PlanRow& row : rows) {
        const std::size_t year = static_cast<std::size_t>(yearOf(row, paymentsPerYear));
        if (years.size() <= year)
            years.resize(year + 1);
        (first ? years[year].first : years[year].second) = row.balance;
    }
}

void interestAndPrincipal(std::vector<Year>& years, const std::vector<kav::PlanRow>& rows, int paymentsPerYear)
{
    for (const kav::PlanRow& row : rows) {
        const std::size_t year = static_cast<std::size_t>(yearOf(row, paymentsPerYear));
        if (years.size() <= year)
            years.resize(year + 1);
        years[year].first = years[year].first + row.interest;
        years[year].second = years[year].second + row.principal + row.extra;
    }
}

kav::PlanRequest withoutExtraPayments(kav::PlanRequest plan)
{
    std::erase_if(plan.events, [](const kav::PlanEvent& event) {
        return event.kind == kav::PlanEventKind::Lump || event.kind == kav::PlanEventKind::Extra;
    });
    return plan;
}

} // namespace

namespace PlanChart {

bool feed(BarChart& chart, View view, const kav::PlanRequest& plan, const kav::PlanResult& result,
          const QString& currencySymbol)
{
    const int perYear = kav::Frequency::paymentsPerYear(plan.loan.frequency);
    std::vector<Year> years;
    QString title;
    QString firstLegend;
    QString secondLegend;
    if (view == View::Balances) {
        balances(years, result.rows, perYear, true);
        const kav::PlanResult plain = kav::buildPlan(withoutExtraPayments(plan));
        if (plain.ok)
            balances(years, plain.rows, perYear, false);
        title = QStringLiteral("Balance at each year's end");
        firstLegend = QStringLiteral("With the extra payments");
        secondLegend = QStringLiteral("Without them");
    } else {
        interestAndPrincipal(years, result.rows, perYear);
        title = QStringLiteral("Interest and principal paid each year");
        firstLegend = QStringLiteral("Interest");
        secondLegend = QStringLiteral("Principal");
    }
    const int points = std::clamp(static_cast<int>(years.size()) * 2, 2, BarChart::kMaxPoints);
    try {
        chart.setDataSetCount(1);
        chart.setPointCount(points);
        chart.setChartTitle(title);
        chart.setValueSymbol(currencySymbol);
        chart.setAutoAdvance(false);
        chart.setPrintStyle(BarChart::kColour);
        for (int point = 1; point <= points; ++point) {
            const std::size_t year = static_cast<std::size_t>((point - 1) / 2);
            const bool first = point % 2 == 1;
            const Year shown = year < years.size() ? years[year] : Year{};
            chart.setCurrentPoint(point);
            chart.setAxisLabel(QString::number(year + 1));
            chart.setLegendText(first ? firstLegend : secondLegend);
            chart.setValue((first ? shown.first : shown.second).toDouble());
        }
        chart.setGraphType(BarChart::kTwoDBars);
        chart.requestDraw(BarChart::kDraw);
        return true;
    } catch (const ChartFeedError&) {
        return false;
    }
}

} // namespace PlanChart
