#pragma once
#include <array>

#include "core/currency.h"

namespace kav {

struct PrePayRow {
    Currency year;     // year number as the user's table holds it
    Currency amount;   // additional amount for that year
};

// Rows 0..45; row 0 is never used. Reading a row outside the table throws
// CalcFailure, as a trapped index error would.
class PrePayTable {
public:
    static constexpr int kLastRow = 45;

    const PrePayRow& at(int row) const;
    PrePayRow& at(int row);
    void erase();      // every cell zero, rows 0..45
    int nonZeroCount(int firstRow, int lastRow) const;
    // Whether rows 1 to lastRow hold the same years and amounts in both.
    static bool sameRows(const PrePayTable& a, const PrePayTable& b, int lastRow);

private:
    std::array<PrePayRow, kLastRow + 1> m_rows{};
};

// The program-wide additional-payment values.
struct AdditionalPayments {
    PrePayTable table;
    int prePayYears = 0;   // rows of the table in use
    int prePayMonth = 12;  // 12 = month 1; k (1..11) = month k + 1; 0 reads as 12
    int prePayCount = 0;   // non-zero amounts counted at the last OK

    // The calendar month a month code stands for (12 or 0 -> 1, k -> k + 1).
    static int calendarMonth(int monthCode);
};

} // namespace kav
