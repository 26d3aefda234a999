#pragma once
#include <QString>

// One report line built by tab columns counted from 1, as the printed
// report places its items.
class TabLine {
public:
    // Moves to `column` (one blank when the line already reaches it) and
    // appends the text.
    TabLine& at(int column, const QString& text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
