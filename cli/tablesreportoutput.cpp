#include "cli/tablesreportoutput.h"

#include <memory>

#include <QGuiApplication>

#include "platform/reportcomposer.h"
#include "platform/reportprinter.h"
#include "tables/tablesreport.h"

namespace {

const QString kSymbol = QStringLiteral("$");

// Qt's own notes about the platform and the painter would only clutter the
// calculator's messages, which a script reads; only a fatal error gets out.
void onlyFatalMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        qt_message_output(type, context, message);
}

// Fonts and painting need a GUI application. The command line shows no
// window, so it runs on the offscreen platform and needs no display.
class PaintingSession {
public:
    PaintingSession()
        : m_previousHandler(qInstallMessageHandler(onlyFatalMessages))
    {
        if (!QGuiApplication::instance())
            m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    ~PaintingSession()
    {
        m_application.reset();
        qInstallMessageHandler(m_previousHandler);
    }
    PaintingSession(const PaintingSession&) = delete;
    PaintingSession& operator=(const PaintingSession&) = delete;

private:
    char m_name[13] = "kavanth-calc";
    char m_platformOption[10] = "-platform";
    char m_platform[10] = "offscreen";
    char* m_argv[4] = {m_name, m_platformOption, m_platform, nullptr};
    int m_argc = 3;
    QtMessageHandler m_previousHandler;
    std::unique_ptr<QGuiApplication> m_application;
};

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
