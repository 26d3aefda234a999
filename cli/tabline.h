#pragma once
#include <QString>

// One report line built by tab columns counted from 1, as the printed
// report places its items.
class TabLine {
public:
    // Moves to `column` (one blank after the line when it already passes
    // that column) and appends the text.
    TabLine& at(int column, const QString& text);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
