#pragma once
#include <QString>

// What the days-in-year result box shows after a calculation: "Normal" for
// 12 or 24 payments a year, which the days do not touch; otherwise the days,
// with their hundredths when they have any ("365", "365.25").
QString daysInYearText(int paymentsPerYear, double days);
