#pragma once
#include <QString>

#include "comparisons/comparison.h"

class ReportComposer;

// The Mortgage Comparisons report: the header, the title and the column
// headings, the report text of every row, and the additional payments the
// rows applied, printed pair beside pair in blocks of five with their print
// depths, each block's lines repeated under the section heading on a new
// page when a page fills. It only composes lines; where they are printed is
// the caller's choice.
class ComparisonReport {
public:
    explicit ComparisonReport(const Comparison& comparison);

    // The whole report, from the first page start to the end of the job.
    void compose(ReportComposer& report, const QString& header) const;

    // The report text of one row as it is appended when the row is added:
    // two lines, each followed by an empty one, CR LF after each.
    static QString rowText(const Comparison::RowTexts& texts);

private:
    void printHeadings(ReportComposer& report) const;
    void printPayments(ReportComposer& report, int& lineCount) const;
    // Pairs `firstPair` to `lastPair`, print rows 0 to `depth`.
    struct Block {
        int firstPair;
        int lastPair;
        int depth;
    };
    void printBlock(ReportComposer& report, const Block& block, int& lineCount, bool& pageFull) const;
    void pageBreak(ReportComposer& report, int& lineCount) const;

    const Comparison& m_comparison;
};
