#pragma once
#include <vector>

#include <QString>

#include "core/balancebyyear.h"

// Values the callers of the graph windows fill before opening a graph.
struct GraphValues {
    int graphSource = 0;                 // 4 tables, 1 comparisons, 0 none
    QString graphTitle;
    std::vector<kav::GraphPoint> series;
    int pointCount = 0;
};
