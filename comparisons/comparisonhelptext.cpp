#include "comparisons/comparisonhelptext.h"

#include <initializer_list>
#include <utility>

namespace {

// Each piece is followed by its number of line breaks; the blanks of the
// sample entry set its values under the input boxes above.
using Piece = std::pair<const char*, int>;

} // namespace

QString comparisonHelpText()
{
    static const std::initializer_list<Piece> pieces = {
        {"Click on yellow box to change, start typing in numbers, deletes previous ones, then "
         "'Calculate'. Results shown in white cells.", 1},
        {"Press F1 key for more detailed information.", 2},
        {"If Additional Payments are used in a calculation, * will appear before the year number in "
         "Retired at End of Year column. Additional payments will be shown in the bottom spreadsheet "
         "with the row number in which they were used.", 2},
        {"Sample entry:", 2},
        {"       100,000.00                             6.125                                    25", 3},
        {"Click down arrow to select different Interest compound periods per year.", 1},
        {"American = Monthly.  Canadian = Semi-Annual.", 2},
        {"Click down arrow to select different Frequency and types of each payment.", 1},
        {"Accelerated payments. 26 instead of 12 annual payments at half the monthly principal + "
         "Interest. Mortgage retired earlier.", 2},
        {"Click 'Additional Payments'. Type amount beside year, select month option. 'OK' accepts all "
         "changes, 'Erase all' sets all cells to 0. Effects all calculations unless Amortization changed "
         "or 'Erase all'. Amounts added to Principal Payment in chosen year(s), month.", 2},
        {"Click 'Days in Year' to change the way interest is computed. Does not apply to Monthly or "
         "Semimonthly payments.", 0},
    };
    QString text;
    for (const auto& [piece, breaks] : pieces) {
        text += QString::fromLatin1(piece);
        text += QStringLiteral("\r\n").repeated(breaks);
    }
    return text;
}
