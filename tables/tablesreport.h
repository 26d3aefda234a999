#pragma once
#include <string>

#include <QString>
#include <QStringView>

#include "core/schedule.h"

class ReportComposer;
class ShortDates;

// What the tables report prints of the window besides the schedule: the
// inputs and the summary results as the window shows them.
struct TablesReportData {
    kav::TablesMode mode = kav::TablesMode::Mortgage;
    QString currencySymbol;
    double principal = 0;
    double annualRate = 0;
    double period = 0;            // as the period box shows it: years, or months for loans
    QString compoundingText;      // the list texts as shown, leading blanks and all
    QString frequencyText;
    QString daysText;             // the days-in-year box as shown
    kav::DisplayMode displayMode = kav::DisplayMode::Annual;
    bool showDates = false;
};

// The Mortgage Table / Personal Loan Table report: the header, the title,
// the inputs and results, the schedule rows as the grid shows them (layout,
// dates, term) with a "Page n" line at the foot of every full page, the
// totals and the applied additional payments. It only composes lines; where
// they are printed is the caller's choice.
class TablesReport {
public:
    TablesReport(const TablesReportData& data, const kav::ScheduleResult& result, const kav::Schedule& schedule);

    // The whole report, from the first page start to the end of the job.
    void compose(ReportComposer& report, const QString& header) const;

    // The inputs and results of a calculation as the window would show
    // them, for callers without a window (the command line).
    static TablesReportData dataFor(const kav::ScheduleRequest& request, const kav::ScheduleResult& result,
                                    const QString& currencySymbol);

private:
    bool isLoan() const;
    const char* columnHeading2() const;
    QString money(double value, QStringView mask) const;
    QString money(kav::Currency value, QStringView mask) const;

    void printInputs(ReportComposer& report) const;
    void printResults(ReportComposer& report) const;
    void printColumnHeadings(ReportComposer& report) const;
    // `dates` writes the rows' dates when they are shown.
    void printRow(ReportComposer& report, int row, const ShortDates* dates) const;
    void printTotals(ReportComposer& report, int lastRow) const;
    void pageBreak(ReportComposer& report, int& lineCount) const;

    const TablesReportData& m_data;
    const kav::ScheduleResult& m_result;
    const kav::Schedule& m_schedule;
    QString m_symbolText;
    std::string m_symbol;
};
