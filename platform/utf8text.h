#pragma once
#include <string>
#include <string_view>

#include <QString>

// Texts written straight into UTF-8 buffers (reports, the command line's
// output) are measured the way QString measures them, so a layout that
// counts characters places them alike whichever form it holds.
namespace Utf8Text {

// The length a QString of this UTF-8 text would have: one for each
// character, two for one outside the Basic Multilingual Plane.
qsizetype utf16Length(std::string_view text);

inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline void append(std::string& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace Utf8Text
