#include "cli/tabline.h"

TabLine& TabLine::at(int column, const QString& text)
{
    const qsizetype start = column - 1;
    // A text that would reach into the one before starts one blank after it.
    if (m_text.size() < start)
        m_text += QString(start - m_text.size(), u' ');
    else if (m_text.size() > start)
        m_text += u' ';
    m_text += text;
    return *this;
}
