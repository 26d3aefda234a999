#pragma once
#include <QString>

#include "state/graphvalues.h"

class BarChart;

// How a graph is fed to its chart, in the order the graph windows feed it;
// the windows and the command line share it, so both draw the same chart.
class GraphFeed {
public:
    // The tables graph labels the axis; the comparison graph names its bars
    // in the legend under a left-axis title.
    static GraphFeed balance(const QString& currencySymbol);
    static GraphFeed interest(const QString& currencySymbol);

    // The two-dimensional view from the graph values: a single point is
    // drawn as two, the second from row 2. False when the values could not
    // be fed; the chart then stops where it failed and shows what it showed.
    bool twoD(BarChart& chart, const GraphValues& values, int colour) const;
    // The three-dimensional view of the data already in the chart.
    bool threeD(BarChart& chart, int colour) const;

private:
    GraphFeed(bool labelsAsLegend, QString leftAxisTitle, QString currencySymbol);
    void feedTwoD(BarChart& chart, const GraphValues& values, int colour) const;

    bool m_labelsAsLegend;
    QString m_leftAxisTitle;
    QString m_currencySymbol;
};
