#include "cli/comparisonreportoutput.h"

#include "cli/paintingsession.h"
#include "comparisons/comparisonreport.h"
#include "platform/reportcomposer.h"
#include "platform/reportprinter.h"

namespace {

ComposedReport composed(const Comparison& comparison, const QString& header, ReportFont font)
{
    ReportComposer report(font);
    ComparisonReport(comparison).compose(report, header);
    return report.report();
}

} // namespace

QString ComparisonReportOutput::text() const
{
    // Without a printer nothing can refuse the report font.
    const ReportFont font = m_options.printerFont == 1 ? ReportFont::CourierNew11 : ReportFont::PrinterDefault;
    return composed(m_comparison, m_options.header, font).plainText();
}

QString ComparisonReportOutput::writePdf(const QString& path) const
{
    const PaintingSession session;
    ReportPrinter printer(QStringLiteral("Mortgage Comparisons"));
    printer.printToPdfFile(path);
    const ReportFont font = printer.acceptedFont(m_options.printerFont);
    return printer.print(composed(m_comparison, m_options.header, font));
}
