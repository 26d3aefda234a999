#include "cli/graphimage.h"

#include "core/balancebyyear.h"
#include "graphs/graphfeed.h"
#include "platform/barchart.h"
#include "platform/chartdrawing.h"

namespace {

constexpr qreal kPixelRatio = 2.0;
const QString kCurrencySymbol = QStringLiteral("$");

std::optional<QImage> draw(const GraphFeed& feed, const GraphValues& values, bool threeD, bool colour)
{
    BarChart chart;
    const int style = colour ? BarChart::kColour : BarChart::kMonochrome;
    if (!feed.twoD(chart, values, style) || (threeD && !feed.threeD(chart, style)))
        return std::nullopt;
    return ChartDrawing::image(chart.picture(), ChartPicture::kLayoutSize.toSize(), kPixelRatio);
}

} // namespace

namespace GraphImage {

GraphValues balanceValues(const kav::ScheduleRequest& request, const kav::ScheduleResult& result,
                          const kav::Schedule& schedule)
{
    GraphValues values;
    values.graphSource = 4;
    values.graphTitle = balanceGraphTitle(request.tablesMode);
    values.setBalanceSeries(kav::BalanceByYear(request.displayMode, result.yearsToFinal, result.paymentsPerYear,
                                               schedule, request.loan.principal));
    return values;
}

GraphValues interestValues(const Comparison& comparison, bool calculated)
{
    GraphValues values;
    values.graphSource = 1;
    values.graphTitle = Comparison::graphTitle(calculated);
    comparison.fillGraph(values);
    return values;
}

std::optional<QImage> balanceGraph(const GraphValues& values, bool threeD, bool colour)
{
    return draw(GraphFeed::balance(kCurrencySymbol), values, threeD, colour);
}

std::optional<QImage> interestGraph(const GraphValues& values, bool threeD, bool colour)
{
    return draw(GraphFeed::interest(kCurrencySymbol), values, threeD, colour);
}

} // namespace GraphImage
