#pragma once
#include <QString>

#include "cli/renderer.h"

// The drawing module beside the program, loaded on first use from its fixed
// place relative to the program file itself (never from a search path, the
// current folder or the environment), and the drawing forwarded to it.
namespace RenderModule {

// As Renderer's; a module that cannot be loaded gives its reason.
QString writePdf(const ReportOptions& options, const QString& documentName, const QString& path,
                 const ReportOutput::Compose& compose);
Renderer::Written writeGraph(Renderer::Graph graph, const GraphValues& values, bool threeD, bool colour,
                             const QString& path);

} // namespace RenderModule
