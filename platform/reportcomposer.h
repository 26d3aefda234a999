#pragma once
#include <initializer_list>

#include "platform/composedreport.h"

// Builds a report the way a line printer is driven, without a printer: a
// layout prints lines of texts at tab columns, breaks its own pages, and
// reads the page number and the lines per page to decide where to break.
//
//   ReportComposer report(printer.acceptedFont(setting));
//   report.startReportPage();                 // once, after the header is known
//   report.print({{2, header}});
//   report.print();                           // an empty line
//   ...
//   if (lineCount % report.linesPerPage() == 0) {   // the layout's own rule
//       report.print({{40, "Page " + QString::number(report.page())}});
//       report.newPage();
//       report.startReportPage();              // again after every page break
//       ...
//   }
//   report.finishReport();
//   printer.print(report.report());
class ReportComposer {
public:
    // Lines a layout puts on a page: with Courier New 11 point, and with
    // the printer's own font (also whenever the printer could not take the
    // report font).
    static constexpr int kCourierLinesPerPage = 58;
    static constexpr int kStandardLinesPerPage = 53;

    // `font` is the font the printer accepted for the report.
    explicit ReportComposer(ReportFont font);

    // Starts the report, and each page after a page break: an empty line,
    // then the report font and its lines per page.
    void startReportPage();
    // One line: the texts at their tab columns (counted from 1); none gives
    // an empty line. A CR LF (or a lone LF) inside a text ends the line
    // there, and what follows starts the next line at column 1.
    void print(std::initializer_list<ReportText> texts = {});
    // The same for a line whose texts the layout gathers as it goes.
    void print(const ReportLine& texts);
    // Starts a new printer page.
    void newPage();
    // Ends the report: the new page it starts holds nothing and is dropped.
    void finishReport();

    // The printer's current page number, from 1.
    int page() const { return static_cast<int>(m_report.pages.size()); }
    int linesPerPage() const { return m_linesPerPage; }
    bool finished() const { return m_finished; }
    const ComposedReport& report() const { return m_report; }

private:
    ReportLine& currentLine();
    void newLine();

    ReportFont m_acceptedFont;
    int m_linesPerPage = kStandardLinesPerPage;
    bool m_finished = false;
    ComposedReport m_report;
};
