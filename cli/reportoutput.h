#pragma once
#include <functional>
#include <string>

#include <QString>

#include "cli/reportoptions.h"

class ReportComposer;

// A printed report from the command line, whichever window's layout
// composes it: as text, or printed into a PDF file as the print dialog's PDF
// choice gives it.
namespace ReportOutput {

// Lays the report out into the composer it is given.
using Compose = std::function<void(ReportComposer&)>;

// Every line ended by a line feed; pages separated by a form feed.
std::string text(const ReportOptions& options, const Compose& compose);
// Empty when the file was written; otherwise what stopped it.
QString writePdf(const ReportOptions& options, const QString& documentName, const QString& path,
                 const Compose& compose);

} // namespace ReportOutput
