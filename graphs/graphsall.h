#pragma once
#include "core/schedule.h"
#include "graphs/graphwindow.h"

// The tables graph: the remaining balance of the mortgage or loan at the
// start of each year.
class GraphsAll : public GraphWindow {
    Q_OBJECT
public:
    static constexpr const char* kTag = "GraphsAll";

    // What the balance by year is read from: the tables window's last
    // calculation.
    struct Calculation {
        kav::DisplayMode displayMode;
        float yearsToFinal;
        int paymentsPerYear;
        const kav::Schedule& schedule;
        double principal;
    };

    // Builds the series from the calculation and draws it in two dimensions.
    GraphsAll(AppState& state, const Calculation& calculation, QWidget* parent = nullptr);

protected:
    bool askPrintQuestion(int question) override;
    void leave() override;
};
