#pragma once
#include <functional>
#include <string>

#include "cli/reportoptions.h"

class ReportComposer;

// A printed report from the command line, whichever window's layout
// composes it: as text here, or printed into a PDF file by the drawing
// module (Renderer).
namespace ReportOutput {

// Lays the report out into the composer it is given.
using Compose = std::function<void(ReportComposer&)>;

// Every line ended by a line feed; pages separated by a form feed.
std::string text(const ReportOptions& options, const Compose& compose);

} // namespace ReportOutput
