#pragma once
#include <QString>

#include "cli/reportoutput.h"
#include "state/graphvalues.h"

// What the command line draws with the GUI libraries: printed reports as PDF
// files and graphs as PNG images. It lives in a module of its own, loaded
// only when a PDF file or an image is asked for (RenderModule), so the text
// outputs start with Qt Core alone.
class Renderer {
public:
    enum class Graph { Balance, Interest };
    struct Written {
        enum Outcome { Done, BadData, NotWritten, NoRenderer };
        Outcome outcome = Done;
        QString error;   // the system's reason (NotWritten) or the whole message (NoRenderer)
    };

    virtual ~Renderer() = default;

    // Empty when the file was written; otherwise what stopped it.
    virtual QString writePdf(const ReportOptions& options, const QString& documentName, const QString& path,
                             const ReportOutput::Compose& compose) const = 0;
    // The graph as its window draws it, at twice the size the window shows it,
    // written as a PNG file; BadData when the values cannot be drawn.
    virtual Written writeGraph(Graph graph, const GraphValues& values, bool threeD, bool colour,
                               const QString& path) const = 0;
};

// The module's one entry point, by this name.
using RendererEntry = const Renderer* (*)();
inline constexpr char kRendererEntry[] = "kavanth_calc_renderer";
