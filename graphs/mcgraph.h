#pragma once
#include "graphs/graphwindow.h"

// The comparison graph: one bar per comparison row, sized by the row's
// total interest and named in the legend. Its caller has filled the graph
// values.
class MCGraph : public GraphWindow {
    Q_OBJECT
public:
    static constexpr const char* kTag = "MCGraph";

    // Draws the graph values in two dimensions.
    explicit MCGraph(AppState& state, QWidget* parent = nullptr);

protected:
    bool askPrintQuestion(int question) override;
    void afterThreeDView() override;
    void leave() override;
};
