#include "platform/composedreport.h"

#include <algorithm>

std::vector<int> ComposedReport::placedColumns(const ReportLine& line)
{
    std::vector<int> columns;
    columns.reserve(line.size());
    qsizetype end = 0;   // characters the line holds so far
    for (const ReportText& text : line) {
        const qsizetype tab = std::max(text.column, 1) - 1;
        const qsizetype start = end <= tab ? tab : end + 1;
        columns.push_back(static_cast<int>(start) + 1);
        end = start + text.text.size();
    }
    return columns;
}

QString ComposedReport::lineText(const ReportLine& line)
{
    const std::vector<int> columns = placedColumns(line);
    QString result;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // An empty text (an empty header) leaves no trailing blanks.
        if (line[i].text.isEmpty())
            continue;
        result += QString(columns[i] - 1 - result.size(), u' ');
        result += line[i].text;
    }
    return result;
}

QString ComposedReport::plainText() const
{
    QString result;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            result += u'\f';
        for (const ReportLine& line : pages[page].lines)
            result += lineText(line) + u'\n';
    }
    return result;
}

int ComposedReport::longestPage() const
{
    std::size_t longest = 0;
    for (const ReportPage& page : pages)
        longest = std::max(longest, page.lines.size());
    return static_cast<int>(longest);
}
