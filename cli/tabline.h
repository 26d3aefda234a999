#pragma once
#include <string>
#include <string_view>

#include "platform/utf8text.h"

// One report line built by tab columns counted from 1, as the printed
// report places its items, written straight into a UTF-8 buffer. Columns
// count characters as a QString does.
class TabLine {
public:
    // The line starts at the end of `out`.
    explicit TabLine(std::string& out) : m_out(out), m_scanned(out.size()) {}

    // Moves to `column` (one blank after the line when it already passes
    // that column) and gives the buffer for the item to be appended to.
    // Inline: a schedule's text places six items a row.
    std::string& at(int column)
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
    // The same, appending `text`.
    TabLine& at(int column, std::string_view text)
    {
        at(column) += text;
        return *this;
    }
    // The item `write(buffer)` appends at `column`, where `write` returns the
    // characters it appended (a figure or a date knows them).
    template <typename Write>
    TabLine& put(int column, Write&& write)
    {
        m_length += write(at(column));
        m_scanned = m_out.size();
        return *this;
    }

private:
    std::string& m_out;
    std::size_t m_scanned;     // bytes of the line counted so far
    long long m_length = 0;    // their characters
};
