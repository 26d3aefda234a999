#pragma once
#include <optional>

#include <QImage>

#include "comparisons/comparison.h"
#include "core/schedule.h"
#include "state/graphvalues.h"

// The graphs as the graph windows draw them, into an image, without a
// display.
namespace GraphImage {

// The tables graph's values after a calculation: the balance at the start
// of each year under the title of its mode.
GraphValues balanceValues(const kav::ScheduleRequest& request, const kav::ScheduleResult& result,
                          const kav::Schedule& schedule);
// The comparison graph's values: each row's label and total interest, under
// the title the window shows after a calculation (`calculated`) or after a
// comparison was opened.
GraphValues interestValues(const Comparison& comparison, bool calculated);

// The tables graph and the comparison graph in the chosen view and style,
// at twice the size the window shows them; nothing when the values cannot
// be drawn.
std::optional<QImage> balanceGraph(const GraphValues& values, bool threeD, bool colour);
std::optional<QImage> interestGraph(const GraphValues& values, bool threeD, bool colour);

} // namespace GraphImage
