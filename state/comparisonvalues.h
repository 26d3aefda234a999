#pragma once
#include <QString>

// Values of the comparisons window that outlive one handler, and the one that
// outlives the window: the name of the last comparison document.
struct ComparisonValues {
    int compRowCount = 0;          // rows in the comparison; 0 while a row is calculated
    QString rememberedDocument;
};
