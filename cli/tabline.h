#pragma once
#include <string>
#include <string_view>

// One report line built by tab columns counted from 1, as the printed
// report places its items, written straight into a UTF-8 buffer. Columns
// count characters as a QString does.
class TabLine {
public:
    // The line starts at the end of `out`.
    explicit TabLine(std::string& out) : m_out(out), m_scanned(out.size()) {}

    // Moves to `column` (one blank after the line when it already passes
    // that column) and gives the buffer for the item to be appended to.
    std::string& at(int column);
    // The same, appending `text`.
    TabLine& at(int column, std::string_view text);

private:
    std::string& m_out;
    std::size_t m_scanned;     // bytes of the line counted so far
    long long m_length = 0;    // their characters
};
