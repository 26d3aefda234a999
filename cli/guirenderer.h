#pragma once
#include "cli/renderer.h"

// The drawing module's renderer: reports printed into PDF files through the
// print layer and graphs drawn by the chart the graph windows use, on the
// offscreen platform, without a display.
class GuiRenderer : public Renderer {
public:
    QString writePdf(const ReportOptions& options, const QString& documentName, const QString& path,
                     const ReportOutput::Compose& compose) const override;
    Written writeGraph(Graph graph, const GraphValues& values, bool threeD, bool colour,
                       const QString& path) const override;
};
