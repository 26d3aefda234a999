#pragma once
#include <string_view>

namespace kav {

// Catalogue numbers, as every window raises them.
namespace Msg {
inline constexpr int NoDataToPrint = 1;
inline constexpr int WrongEntry = 4;
inline constexpr int YearsLimit = 5;
inline constexpr int NoDataForGraph = 7;
inline constexpr int BadDate = 10;
inline constexpr int FileNotFound = 13;
inline constexpr int BadMortgageFileName = 14;
inline constexpr int NoRecordsToSave = 15;
inline constexpr int MonthsLimit = 16;
inline constexpr int DaysOutOfRange = 19;
inline constexpr int RowLimit = 22;
inline constexpr int BadLoanFileName = 25;
inline constexpr int BadComparisonFileName = 29;
inline constexpr int TermTooLong = 34;
} // namespace Msg

// The text of catalogue message n; empty for an unassigned number.
std::string_view messageText(int number);
// The text of yes/no question q (1 or 2); empty otherwise.
std::string_view questionText(int number);

} // namespace kav
