#include "graphs/mcgraph.h"

#include <QMessageBox>
#include <QPushButton>

#include "core/messagecatalogue.h"
#include "shell/appstate.h"

namespace {

const GraphWindow::ButtonBar kButtons{
    {135, 6390, 1275, 375}, {1665, 6390, 870, 375}, "&Print", {5445, 6390, 1860, 375}, {7515, 6390, 1860, 375}};

} // namespace

MCGraph::MCGraph(AppState& state, QWidget* parent)
    : GraphWindow(state, kTag, GraphFeed::interest(state.settings.currencySymbol), kButtons, parent)
{
    drawTwoDView();
}

// The same two questions as the tables graph, in a system message box.
bool MCGraph::askPrintQuestion(int question)
{
    const QString text = QString::fromUtf8(kav::questionText(question)).trimmed();
    return m_state.ui.message(this, QMessageBox::Question, QStringLiteral("Printer"), text,
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MCGraph::afterThreeDView()
{
    m_threeDee->setEnabled(false);
}

void MCGraph::leave()
{
    closeGraph();
}
