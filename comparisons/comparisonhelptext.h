#pragma once
#include <QString>

// The Quick Help text the comparisons window shows in place of its grid,
// with CR LF line breaks.
QString comparisonHelpText();
