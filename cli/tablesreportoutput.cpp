#include "cli/tablesreportoutput.h"

#include "cli/paintingsession.h"
#include "platform/reportcomposer.h"
#include "platform/reportprinter.h"
#include "tables/tablesreport.h"

namespace {

const QString kSymbol = QStringLiteral("$");

ComposedReport composed(const ScheduleOptions& options, const kav::ScheduleResult& result,
                        const kav::Schedule& schedule, ReportFont font)
{
    const TablesReportData data = TablesReport::dataFor(options.request, result, kSymbol);
    ReportComposer report(font);
    TablesReport(data, result, schedule).compose(report, options.reportHeader);
    return report.report();
}

} // namespace

TablesReportOutput::TablesReportOutput(const ScheduleOptions& options, const kav::ScheduleResult& result,
                                       const kav::Schedule& schedule)
    : m_options(options), m_result(result), m_schedule(schedule)
{
}

QString TablesReportOutput::text() const
{
    // Without a printer nothing can refuse the report font.
    const ReportFont font = m_options.printerFont == 1 ? ReportFont::CourierNew11 : ReportFont::PrinterDefault;
    return composed(m_options, m_result, m_schedule, font).plainText();
}

QString TablesReportOutput::writePdf(const QString& path) const
{
    const PaintingSession session;
    const QString documentName = m_options.request.tablesMode == kav::TablesMode::PersonalLoan
        ? QStringLiteral("Personal Loan Table")
        : QStringLiteral("Mortgage Table");
    ReportPrinter printer(documentName);
    printer.printToPdfFile(path);
    const ReportFont font = printer.acceptedFont(m_options.printerFont);
    return printer.print(composed(m_options, m_result, m_schedule, font));
}
