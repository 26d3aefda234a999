#include "cli/tabline.h"

#include "platform/utf8text.h"

std::string& TabLine::at(int column)
{
    // What the last item appended is counted only now.
    m_length += Utf8Text::utf16Length(std::string_view(m_out).substr(m_scanned));
    const long long start = column - 1;
    // A text that would reach into the one before starts one blank after it.
    if (m_length < start) {
        m_out.append(static_cast<std::size_t>(start - m_length), ' ');
        m_length = start;
    } else if (m_length > start) {
        m_out += ' ';
        ++m_length;
    }
    m_scanned = m_out.size();
    return m_out;
}

TabLine& TabLine::at(int column, std::string_view text)
{
    at(column) += text;
    return *this;
}
