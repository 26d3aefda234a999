#include "state/graphvalues.h"

std::optional<GraphPoint> GraphValues::row(int k) const
{
    if (k < 0 || k > kLastRow)
        return std::nullopt;
    if (k == 0 || k > static_cast<int>(series.size()))
        return GraphPoint{};
    return series[static_cast<std::size_t>(k - 1)];
}

void GraphValues::setBalanceSeries(const kav::BalanceSeries& balance)
{
    series.clear();
    for (const kav::GraphPoint& point : balance.points)
        series.push_back({QString::number(point.point), point.value});
    pointCount = balance.pointCount;
}

QString balanceGraphTitle(kav::TablesMode mode)
{
    return mode == kav::TablesMode::Mortgage ? QStringLiteral("Mortgage balance at start of each Year")
                                             : QStringLiteral("Personal Loan balance at start of each Year");
}
