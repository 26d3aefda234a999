#include "platform/reportcomposer.h"

#include <string_view>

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
    print(ReportLine(texts.begin(), texts.size()));
}

void ReportComposer::print(ReportLine texts)
{
    currentPage().addLine();
    for (const ReportText& text : texts)
        printText(text);
}

// A text up to its first line break stays on the line; each line after it
// starts a new line at column 1.
void ReportComposer::printText(const ReportText& text)
{
    const std::string_view all = text.text;
    if (all.find('\n') == std::string_view::npos) {
        currentPage().addText(text);
        return;
    }
    int column = text.column;
    std::size_t from = 0;
    while (true) {
        const std::size_t lineFeed = all.find('\n', from);
        std::size_t end = lineFeed == std::string_view::npos ? all.size() : lineFeed;
        if (lineFeed != std::string_view::npos && end > from && all[end - 1] == '\r')
            --end;   // CR LF
        currentPage().addText({column, std::string(all.substr(from, end - from))});
        if (lineFeed == std::string_view::npos)
            return;
        currentPage().addLine();
        column = 1;
        from = lineFeed + 1;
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
    if (!m_report.pages.empty() && m_report.pages.back().empty())
        m_report.pages.pop_back();
    m_finished = true;
}
