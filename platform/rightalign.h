#pragma once
#include <QString>

// Exactly `width` characters: the text right-aligned in blanks, or its first
// `width` characters when it is longer.
QString RightAlign(const QString& text, int width);
