#include "tables/tableshelptext.h"

#include <initializer_list>
#include <utility>

namespace {

// Each piece is followed by its number of line breaks; the blank lines set
// the example values beside the input boxes on the left.
using Piece = std::pair<const char*, int>;

QString joined(std::initializer_list<Piece> pieces)
{
    QString text;
    for (const auto& [piece, breaks] : pieces) {
        text += QString::fromLatin1(piece);
        text += QStringLiteral("\r\n").repeated(breaks);
    }
    return text;
}

QString mortgageHelp()
{
    return joined({
        {"Click on yellow box to change, start typing in numbers, deletes previous ones, then 'Calculate'. "
         "Results shown in white cells.  Press F1 key for more detailed information.", 2},
        {"100,000.00", 3},
        {"       6.125", 4},
        {"           25", 3},
        {"Click down arrow to select different compound interest periods.", 1},
        {"American = Monthly.  Canadian = Semi-Annual.", 2},
        {"Click down arrow to select different payment frequencies.", 1},
        {"Accelerated payments. 26 instead of 12 annual payments at half the monthly principal + Interest. "
         "Mortgage retired earlier.", 2},
        {"Click 'View Payment Date' to show dates, toggles to 'View Payment No.' for numbers.", 2},
        {"Click 'Additional Payments'. Type amount beside year, select month option. 'OK' accepts all changes, "
         "'Erase all' sets all cells to 0. Effects all calculations unless Amortization changed or 'Erase all'. "
         "Amounts added to Principal Payment in chosen year(s), month.", 2},
        {"Click 'Days in Year' to change the way interest is computed when used with all 'Frequency and type of "
         "each payment' except Monthly and Semimonthly payments.", 2},
        {"Click 'Term' to display in the spreadsheet and print, only data for the term selected. All other "
         "results are not affected as they are based on full amortization.", 2},
        {"Show payments. Click option to show All payments or just the Annual totals.", 2},
    });
}

QString loanHelp()
{
    return joined({
        {"   How to use for Car, Consumer or Personal loans.  Press F1 key for more detailed information.", 2},
        {"10,000.00", 4},
        {"      6.125", 4},
        {"          60", 4},
        {"Monthly.   Almost all Loans are based on monthly compounding.", 3},
        {"Monthly.   All Loans are based on one payment each month, 12 payments each", 1},
        {"               year during the payback period. Same as a Normal mortgage.", 2},
        {"Click 'View Payment Dates' to show dates, toggles to 'View Payment No.' for", 1},
        {"        numbers.", 2},
        {"Normally financial institutions do not allow Additional Payments. Use if allowed.", 2},
        {"When using accelerated payments, change the Days in Year. Use if allowed.", 2},
        {"Click 'Term' to display in the spreadsheet and print, only data for the term selected. All other "
         "results are not affected as they are based on full amortization.", 2},
        {"Show Payments. Click option to show All payments or just the Annual totals.", 2},
    });
}

} // namespace

QString tablesHelpText(kav::TablesMode mode)
{
    return mode == kav::TablesMode::Mortgage ? mortgageHelp() : loanHelp();
}
