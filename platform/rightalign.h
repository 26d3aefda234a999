#pragma once
#include <string>
#include <string_view>

#include <QString>

#include "platform/numbermask.h"

// Plain texts (a currency symbol, a list text): exactly `width` characters,
// the text right-aligned in blanks, or its first `width` characters when it
// is longer.
QString RightAlign(const QString& text, int width);

// Figures (numbers and money, on screen and in reports): right-aligned in
// blanks to `width` characters, but never cut: a longer figure comes back
// whole and unpadded, so no digit is lost.
QString RightAlignFigure(const QString& text, int width);
// The same for a figure written straight into a UTF-8 buffer: the text from
// `start` to the end of `out` gets the blanks in front of it (counted in
// characters as a QString counts them).
void RightAlignFigure(std::string& out, std::size_t start, int width);
// An amount as reports write it, straight into `out`: the symbol and the
// masked amount, right-aligned as a figure in `width`.
void appendFigure(std::string& out, std::string_view symbol, kav::Currency value, const NumberMask::Shape& mask,
                  int width);

// A list text as reports and grids show it: without its leading blanks.
QString withoutLeadingBlanks(const QString& text);
