#include "platform/composedreport.h"

#include <algorithm>

#include "platform/utf8text.h"

ReportLine::ReportLine(const ReportPage& page, std::size_t line)
    : m_page(&page),
      m_line(line),
      m_firstText(page.m_lines[line].firstText),
      m_lastText(line + 1 < page.m_lines.size() ? page.m_lines[line + 1].firstText : page.m_texts.size())
{
}

ReportText ReportLine::operator[](std::size_t index) const
{
    const std::size_t at = m_firstText + index;
    const ReportPage::PlacedText& placed = m_page->m_texts[at];
    // The text still being appended reaches to the end of the page so far.
    const std::size_t size = m_page->m_textOpen && at + 1 == m_page->m_texts.size()
        ? m_page->m_text.size() - placed.offset
        : placed.size;
    return {placed.column, std::string_view(m_page->m_text).substr(placed.offset, size)};
}

std::string_view ReportLine::text() const
{
    const auto& lines = m_page->m_lines;
    const std::size_t begin = lines[m_line].offset;
    // Lines are separated by one line feed.
    const std::size_t end = m_line + 1 < lines.size() ? lines[m_line + 1].offset - 1 : m_page->m_text.size();
    return std::string_view(m_page->m_text).substr(begin, end - begin);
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
    endText();
    if (!m_lines.empty())
        m_text += '\n';
    m_lines.push_back({static_cast<std::uint32_t>(m_texts.size()), static_cast<std::uint32_t>(m_text.size())});
    m_lineEnd = 0;
    m_lineWritten = 0;
}

std::string& ReportPage::beginText(int column)
{
    endText();
    if (m_lines.empty())
        addLine();
    const long long tab = std::max(column, 1) - 1;
    const long long start = m_lineEnd <= tab ? tab : m_lineEnd + 1;
    m_openPadding = static_cast<std::uint32_t>(start - m_lineWritten);
    m_text.append(m_openPadding, ' ');
    m_lineEnd = start;
    m_lineWritten = start;
    m_texts.push_back({column, static_cast<std::uint32_t>(m_text.size()), 0});
    m_textOpen = true;
    return m_text;
}

void ReportPage::endText()
{
    if (!m_textOpen)
        return;
    m_textOpen = false;
    PlacedText& placed = m_texts.back();
    placed.size = static_cast<std::uint32_t>(m_text.size() - placed.offset);
    if (placed.size == 0) {
        // Nothing to print: no blanks for it either.
        m_text.resize(placed.offset - m_openPadding);
        placed.offset = static_cast<std::uint32_t>(m_text.size());
        m_lineWritten -= m_openPadding;
        return;
    }
    m_lineEnd += Utf8Text::utf16Length(std::string_view(m_text).substr(placed.offset));
    m_lineWritten = m_lineEnd;
}

std::string ComposedReport::plainText() const
{
    std::size_t size = 0;
    for (const ReportPage& page : pages)
        size += page.text().size() + 2;
    std::string result;
    result.reserve(size);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            result += '\f';
        result += pages[page].text();
        if (!pages[page].empty())
            result += '\n';
    }
    return result;
}

int ComposedReport::longestPage() const
{
    std::size_t longest = 0;
    for (const ReportPage& page : pages)
        longest = std::max(longest, page.lineCount());
    return static_cast<int>(longest);
}
