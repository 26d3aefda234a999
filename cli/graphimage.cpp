#include "cli/graphimage.h"

#include "core/balancebyyear.h"
#include "graphs/graphfeed.h"
#include "platform/barchart.h"
#include "platform/chartdrawing.h"

namespace {

constexpr qreal kPixelRatio = 2.0;
const QString kCurrencySymbol = QStringLiteral("$");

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

std::optional<QImage> balanceGraph(const GraphValues& values, bool threeD, bool colour)
{
    BarChart chart;
    const GraphFeed feed = GraphFeed::balance(kCurrencySymbol);
    const int style = colour ? BarChart::kColour : BarChart::kMonochrome;
    if (!feed.twoD(chart, values, style) || (threeD && !feed.threeD(chart, style)))
        return std::nullopt;
    return ChartDrawing::image(chart.picture(), ChartPicture::kLayoutSize.toSize(), kPixelRatio);
}

} // namespace GraphImage
