#include "platform/reportcomposer.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QStringList linesOf(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    return text.split(lineBreak);
}

} // namespace

ReportComposer::ReportComposer(ReportFont font)
    : m_acceptedFont(font)
{
    m_report.font = font;
    m_report.linesPerPage = m_linesPerPage;
    m_report.pages.emplace_back();
}

void ReportComposer::startReportPage()
{
    print();
    m_report.font = m_acceptedFont;
    m_linesPerPage = m_acceptedFont == ReportFont::CourierNew11 ? kCourierLinesPerPage : kStandardLinesPerPage;
    m_report.linesPerPage = m_linesPerPage;
}

void ReportComposer::print(std::initializer_list<ReportText> texts)
{
    print(ReportLine(texts));
}

void ReportComposer::print(const ReportLine& texts)
{
    newLine();
    for (const ReportText& text : texts) {
        const QStringList pieces = linesOf(text.text);
        currentLine().push_back({text.column, pieces.front()});
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            newLine();
            currentLine().push_back({1, pieces[i]});
        }
    }
}

void ReportComposer::newPage()
{
    m_report.pages.emplace_back();
}

// The new page that ends the job holds nothing: it is never printed, and
// neither is a page the layout broke to without printing on it.
void ReportComposer::finishReport()
{
    if (!m_report.pages.empty() && m_report.pages.back().lines.empty())
        m_report.pages.pop_back();
    m_finished = true;
}

ReportLine& ReportComposer::currentLine()
{
    return m_report.pages.back().lines.back();
}

void ReportComposer::newLine()
{
    m_report.pages.back().lines.emplace_back();
}
