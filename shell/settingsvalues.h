#pragma once
#include <QString>

// The personal settings kept between runs.
struct SettingsValues {
    int printerFont = 0;          // 0 standard printer font, 1 Courier New 11 point
    QString userName;             // at most 97 characters, no double quotes
    QString currencySymbol = QStringLiteral("$");  // at most 2 characters
    int defaultCompounding = 0;   // 0 Monthly .. 4 Annual
};
