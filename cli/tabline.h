#pragma once
#include <QString>

// One report line built by tab columns counted from 1, as the printed
// report places its items.
class TabLine {
public:
    // Moves to `column` (one blank after the line when it already passes
    // that column) and appends the text.
    TabLine& at(int column, const QString& text);
    // Right-aligns in `width` characters but never cuts a longer text, so no
    // digit of an amount is lost.
    static QString fit(const QString& text, int width);
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
