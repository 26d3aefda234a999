#include "comparisons/comparisonreport.h"

#include <algorithm>

#include "platform/reportcomposer.h"
#include "platform/rightalign.h"
#include "platform/utf8text.h"

namespace {

const std::string kRule(77, '_');
constexpr const char* kTitle = " Mortgage Comparisons";
constexpr const char* kPaymentsTitle = "* Additional Payments Applied";
const QString kLineBreak = QStringLiteral("\r\n");
const char* const kHeadings[] = {
    "Row, Days  Amorti- Retired  Number    Amount    Annual    Principal   Total",
    "Compound   zation  at end   Annual    of        Interest  + Interest  Interest",
    "Frequency  Period  of Year  Payments  Mortgage  Rate      Payment     Payment",
};

// Lines counted on the first page before the rows' text, and per row.
constexpr int kLinesBeforeRows = 12;
constexpr int kLinesPerRow = 4;
// Where the pairs of a block print: the first at column 1, then every 16.
constexpr int kPairColumns = 16;

bool pageIsFull(int lineCount, int linesPerPage)
{
    for (int back = 0; back <= 2; ++back) {
        if ((lineCount - back) % linesPerPage == 0)
            return true;
    }
    return false;
}

} // namespace

ComparisonReport::ComparisonReport(const Comparison& comparison)
    : m_comparison(comparison)
{
}

QString ComparisonReport::rowText(const Comparison::RowTexts& texts)
{
    const QString first = QLatin1Char(' ') + texts.number + QStringLiteral("  ") + RightAlignFigure(texts.days, 6)
                        + QStringLiteral("  ") + texts.compounding + QStringLiteral("  ") + texts.frequency;
    const QString second = QString(15, u' ') + RightAlignFigure(texts.years, 3)
                         + (texts.marked ? QStringLiteral("    *") : QString(5, u' '))
                         + RightAlignFigure(texts.yearsToFinal, 5) + QLatin1Char(' ')
                         + RightAlignFigure(texts.paymentsPerYear, 4) + QLatin1Char(' ')
                         + RightAlignFigure(texts.principal, 13) + QLatin1Char(' ')
                         + RightAlignFigure(texts.rate, 7) + QLatin1Char(' ')
                         + RightAlignFigure(texts.payment, 10) + RightAlignFigure(texts.totalInterest, 13);
    return first + kLineBreak + kLineBreak + second + kLineBreak + kLineBreak;
}

void ComparisonReport::compose(ReportComposer& report, const QString& header) const
{
    report.startReportPage();
    report.print({{2, header.toStdString()}});
    report.print();
    int lineCount = kLinesBeforeRows;
    printHeadings(report);
    // The rows' own line breaks start each of their lines at column 1.
    report.print({{1, m_comparison.reportText.toStdString()}});
    lineCount += kLinesPerRow * m_comparison.rowCount;
    if (m_comparison.lower.mostEntries > 0)
        printPayments(report, lineCount);
    report.finishReport();
}

void ComparisonReport::printHeadings(ReportComposer& report) const
{
    report.print({{32, kTitle}});
    report.print({{2, kRule}});
    report.print();
    for (const char* heading : kHeadings)
        report.print({{2, heading}});
    report.print({{2, kRule}});
    report.print();
}

void ComparisonReport::printPayments(ReportComposer& report, int& lineCount) const
{
    report.print({{25, kPaymentsTitle}});
    report.print({{2, kRule}});
    report.print();
    lineCount += 2;
    const Comparison::LowerCounters& lower = m_comparison.lower;
    const int highest = std::min(lower.highestPair, Comparison::kPairs - 1);
    for (int block = 0; block < Comparison::kPrintBlocks; ++block) {
        const int first = block * Comparison::kPairsPerBlock;
        if (first > highest)
            break;
        const int last = std::min(first + Comparison::kPairsPerBlock - 1, highest);
        printBlock(report, first, last, lower.printDepth[static_cast<std::size_t>(block)], lineCount);
    }
}

// Print rows 0 (the pairs' headers) to `depth` of pairs `firstPair` to
// `lastPair`, each line under a rule.
void ComparisonReport::printBlock(ReportComposer& report, int firstPair, int lastPair, int depth,
                                  int& lineCount) const
{
    const int lastRow = std::min(depth, Comparison::kLastPrintRow);
    for (int printRow = 0; printRow <= lastRow; ++printRow) {
        report.print();
        for (int pair = firstPair; pair <= lastPair; ++pair) {
            const int place = pair - firstPair;
            const Comparison::PrintText& text = m_comparison.printText(printRow, pair);
            Utf8Text::append(report.textAt(place == 0 ? 1 : kPairColumns * place), text.yearMonth + text.amount);
        }
        report.print({{2, kRule}});
        report.print();
        lineCount += 3;
        if (pageIsFull(lineCount, report.linesPerPage()))
            pageBreak(report, lineCount);
    }
}

void ComparisonReport::pageBreak(ReportComposer& report, int& lineCount) const
{
    report.newPage();
    report.startReportPage();
    report.print();
    report.print({{25, kPaymentsTitle}});
    report.print();
    report.print({{2, kRule}});
    report.print();
    lineCount = 4;
}
