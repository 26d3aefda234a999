#pragma once
#include <optional>

#include <QImage>

#include "core/schedule.h"
#include "graphs/graphvalues.h"

// The graphs as the graph windows draw them, into an image, without a
// display.
namespace GraphImage {

// The tables graph's values after a calculation: the balance at the start
// of each year under the title of its mode.
GraphValues balanceValues(const kav::ScheduleRequest& request, const kav::ScheduleResult& result,
                          const kav::Schedule& schedule);
// (The interest graph of comparison rows joins here once the command line
// has comparison rows: its values are the rows' labels and total interest,
// drawn with GraphFeed::interest.)

// The tables graph in the chosen view and style, at twice the size the
// window shows it; nothing when the values cannot be drawn.
std::optional<QImage> balanceGraph(const GraphValues& values, bool threeD, bool colour);

} // namespace GraphImage
