#include "platform/rightalign.h"

#include "platform/utf8text.h"

QString RightAlign(const QString& text, int width)
{
    if (width <= 0)
        return QString();
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), u' ') + text;
}

QString RightAlignFigure(const QString& text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), u' ') + text;
}

void RightAlignFigure(std::string& out, std::size_t start, int width)
{
    const qsizetype length = Utf8Text::utf16Length(std::string_view(out).substr(start));
    if (length < width)
        out.insert(start, static_cast<std::size_t>(width - length), ' ');
}

void appendFigure(std::string& out, std::string_view symbol, kav::Currency value, const NumberMask::Shape& mask,
                  int width)
{
    const std::size_t start = out.size();
    out += symbol;
    NumberMask::append(out, value, mask);
    RightAlignFigure(out, start, width);
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    return text.mid(first);
}
