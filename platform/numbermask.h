#pragma once
#include <QString>
#include <QStringView>

#include "core/currency.h"

// Display masks: "####,,###.00", "###,,###.00", "##,,###.00", "###,###.00",
// "###.000", "###", "##", "####", "00", "##.##", "##.00", "###.00", "###.##",
// "0.########".
//  - a comma between digit places groups thousands (a doubled comma groups too,
//    it does not scale);
//  - "0" always shows a digit, "#" only where the number has one: 0 with "###"
//    is empty, 0.5 with "###,,###.00" is ".50", 5 with "00" is "05";
//  - after the point "0" places always show, "#" places drop trailing zeros
//    (a point with no digit left after it is dropped too);
//  - rounding is half away from zero on the decimal value, as people and
//    spreadsheets round (doubles are read at 15 significant digits first).
namespace NumberMask {

QString format(double value, QStringView mask);
QString format(kav::Currency value, QStringView mask);
// A text that is not a number comes back unchanged.
QString formatText(const QString& text, QStringView mask);

} // namespace NumberMask
