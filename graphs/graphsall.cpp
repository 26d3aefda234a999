#include "graphs/graphsall.h"

#include "core/balancebyyear.h"
#include "shell/appstate.h"
#include "shell/messages.h"

namespace {

const GraphWindow::ButtonBar kButtons{
    {135, 6390, 1455, 375}, {1800, 6390, 1230, 375}, "&To Printer", {4905, 6390, 2220, 375}, {7245, 6390, 2130, 375}};

} // namespace

GraphsAll::GraphsAll(AppState& state, const Calculation& calculation, QWidget* parent)
    : GraphWindow(state, kTag, GraphFeed::balance(state.settings.currencySymbol), kButtons, parent)
{
    const kav::BalanceSeries balance =
        kav::BalanceByYear(calculation.displayMode, calculation.yearsToFinal, calculation.paymentsPerYear,
                           calculation.schedule, calculation.principal);
    if (balance.beep)
        m_state.ui.beep();
    m_state.graphs.setBalanceSeries(balance);
    drawTwoDView();
}

bool GraphsAll::askPrintQuestion(int question)
{
    return askQuestion(m_state, question);
}

void GraphsAll::leave()
{
    closeGraph();
    m_state.graphs.graphSource = 0;
}
