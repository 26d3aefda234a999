#include "cli/reportoutput.h"

#include "cli/paintingsession.h"
#include "platform/reportcomposer.h"
#include "platform/reportprinter.h"

namespace {

std::string composedText(ReportFont font, const ReportOutput::Compose& compose)
{
    ReportComposer report(font);
    compose(report);
    return report.takeReport().takePlainText();
}

} // namespace

namespace ReportOutput {

std::string text(const ReportOptions& options, const Compose& compose)
{
    // Without a printer nothing can refuse the report font.
    return composedText(options.printerFont == 1 ? ReportFont::CourierNew11 : ReportFont::PrinterDefault, compose);
}

QString writePdf(const ReportOptions& options, const QString& documentName, const QString& path,
                 const Compose& compose)
{
    const PaintingSession session;
    ReportPrinter printer(documentName);
    printer.printToPdfFile(path);
    ReportComposer report(printer.acceptedFont(options.printerFont));
    compose(report);
    return printer.print(report.report());
}

} // namespace ReportOutput
