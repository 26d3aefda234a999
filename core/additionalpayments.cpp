#include "core/additionalpayments.h"

#include "core/calcfailure.h"

namespace kav {

const PrePayRow& PrePayTable::at(int row) const
{
    if (row < 0 || row > kLastRow)
        throw CalcFailure();
    return m_rows[static_cast<std::size_t>(row)];
}

PrePayRow& PrePayTable::at(int row)
{
    if (row < 0 || row > kLastRow)
        throw CalcFailure();
    return m_rows[static_cast<std::size_t>(row)];
}

void PrePayTable::erase()
{
    m_rows.fill(PrePayRow{});
}

int PrePayTable::nonZeroCount(int firstRow, int lastRow) const
{
    int count = 0;
    for (int row = firstRow < 0 ? 0 : firstRow; row <= lastRow && row <= kLastRow; ++row) {
        if (m_rows[static_cast<std::size_t>(row)].amount != Currency())
            ++count;
    }
    return count;
}

int AdditionalPayments::calendarMonth(int monthCode)
{
    if (monthCode <= 0 || monthCode >= 12)
        return 1;
    return monthCode + 1;
}

bool PrePayTable::sameRows(const PrePayTable& a, const PrePayTable& b, int lastRow)
{
    for (int row = 1; row <= lastRow; ++row) {
        const PrePayRow& x = a.at(row);
        const PrePayRow& y = b.at(row);
        if (x.year != y.year || x.amount != y.amount)
            return false;
    }
    return true;
}

} // namespace kav
