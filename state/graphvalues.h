#pragma once
#include <optional>
#include <vector>

#include <QString>

#include "core/balancebyyear.h"

// A point of a graph: the text it is known by and its value.
struct GraphPoint {
    QString label;
    double value = 0.0;
};

// Values the callers of the graph windows fill before opening a graph.
struct GraphValues {
    static constexpr int kLastRow = 45;  // the series holds rows 0 to 45

    int graphSource = 0;                 // 4 tables, 1 comparisons, 0 none
    QString graphTitle;
    std::vector<GraphPoint> series;      // series[k - 1] is row k, point k
    int pointCount = 0;

    // Row k of the series: empty when the row was never filled, nothing when
    // there is no such row.
    std::optional<GraphPoint> row(int k) const;
    // The tables graph: the balance at the start of each year, labelled with
    // the point numbers.
    void setBalanceSeries(const kav::BalanceSeries& balance);
};

// The tables graph's title in each mode.
QString balanceGraphTitle(kav::TablesMode mode);

// What a graph window and the graph command say of values a chart cannot
// draw.
inline QString badGraphDataText() { return QStringLiteral("Cannot draw graph, bad data."); }
