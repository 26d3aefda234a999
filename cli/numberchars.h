#pragma once
#include <charconv>
#include <string>

// Numbers appended to the command line's UTF-8 output as std::to_chars
// writes them: whatever the locale, integers as their digits, floating point
// in its shortest form or in the format asked for.
namespace NumberChars {

template <typename Number, typename... Format>
void append(std::string& out, Number value, Format... format)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    out.append(buffer, written.ptr);
}

} // namespace NumberChars
