#include "platform/composedreport.h"

#include <algorithm>

#include "platform/utf8text.h"

ReportLine ReportPage::line(std::size_t index) const
{
    const std::size_t first = m_lineStarts[index];
    const std::size_t end = index + 1 < m_lineStarts.size() ? m_lineStarts[index + 1] : m_texts.size();
    return ReportLine(m_texts).subspan(first, end - first);
}

std::vector<ReportLine> ReportPage::lines() const
{
    std::vector<ReportLine> result;
    result.reserve(lineCount());
    for (std::size_t i = 0; i < lineCount(); ++i)
        result.push_back(line(i));
    return result;
}

void ReportPage::addLine()
{
    m_lineStarts.push_back(static_cast<std::uint32_t>(m_texts.size()));
}

void ReportPage::addText(ReportText text)
{
    if (m_lineStarts.empty())
        addLine();
    m_texts.push_back(std::move(text));
}

namespace {

// Places the texts of `line` by the rule placedColumns() states; `place`
// gets each text with the column (from 0) it starts at.
template <typename Place>
void placeTexts(ReportLine line, Place&& place)
{
    qsizetype end = 0;   // characters the line holds so far
    for (const ReportText& text : line) {
        const qsizetype tab = std::max(text.column, 1) - 1;
        const qsizetype start = end <= tab ? tab : end + 1;
        place(text, start);
        end = start + Utf8Text::utf16Length(text.text);
    }
}

void appendLine(std::string& out, ReportLine line)
{
    qsizetype written = 0;   // characters of this line in `out`
    placeTexts(line, [&](const ReportText& text, qsizetype start) {
        // An empty text (an empty header) leaves no trailing blanks.
        if (text.text.empty())
            return;
        out.append(static_cast<std::size_t>(start - written), ' ');
        out += text.text;
        written = start + Utf8Text::utf16Length(text.text);
    });
}

} // namespace

std::vector<int> ComposedReport::placedColumns(ReportLine line)
{
    std::vector<int> columns;
    columns.reserve(line.size());
    placeTexts(line, [&](const ReportText&, qsizetype start) { columns.push_back(static_cast<int>(start) + 1); });
    return columns;
}

std::string ComposedReport::lineText(ReportLine line)
{
    std::string result;
    appendLine(result, line);
    return result;
}

std::string ComposedReport::plainText() const
{
    std::string result;
    appendPlainText(result);
    return result;
}

void ComposedReport::appendPlainText(std::string& out) const
{
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            out += '\f';
        for (std::size_t line = 0; line < pages[page].lineCount(); ++line) {
            appendLine(out, pages[page].line(line));
            out += '\n';
        }
    }
}

int ComposedReport::longestPage() const
{
    std::size_t longest = 0;
    for (const ReportPage& page : pages)
        longest = std::max(longest, page.lineCount());
    return static_cast<int>(longest);
}
