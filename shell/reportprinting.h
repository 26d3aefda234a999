#pragma once
#include <functional>

#include <QString>

class QWidget;
class ReportComposer;
struct AppState;

// A report's layout: prints the whole report into the composer, from its
// first startReportPage() (with the header) to finishReport().
using ReportLayout = std::function<void(ReportComposer& report, const QString& header)>;

// One printout from start to end, as every window prints:
//  1. the header dialog; cancelled (or "1" typed): nothing is printed;
//  2. Qt's print dialog: any installed printer or a PDF file; cancelled:
//     nothing is printed;
//  3. under the hourglass, the layout composed in the font the printer takes
//     for the printer-font setting (Courier New 11 point and 58 lines a page,
//     or the printer's own font and 53), and the pages printed.
// A job that cannot be done (a PDF file that cannot be written) is shown in
// a message box titled `documentName`. True when the report was printed.
bool printReport(AppState& state, QWidget* parent, const QString& documentName, const ReportLayout& layout);
