// Reading a comparison document never crashes, never accepts a value the
// comparisons window cannot hold, and whatever it accepts is written out
// again as a document that reads back to the very same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "comparisons/comparisondocument.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool within(double value, double lowest, double highest)
{
    return std::isfinite(value) && value >= lowest && value <= highest;
}

// Fifteen significant digits are what a document keeps of a double.
bool closeTo(double a, double b)
{
    return a == b || std::fabs(a - b) <= 1e-14 * std::fmax(std::fabs(a), std::fabs(b));
}

void requireHoldable(const ComparisonDocument& document)
{
    require(within(document.loan.principal, 0.0, 9e14));
    require(within(document.loan.annualRate, 0.0, 1e6));
    require(within(document.loan.amortizationYears, 0.0, 40.0));
    require(kav::Compounding::fromListText(document.compoundingText.toStdString()).has_value());
    require(kav::Frequency::fromListText(document.frequencyText.toStdString()).has_value());
    require(document.days.option >= 0 && document.days.option <= 4);
    require(std::isfinite(document.days.twoWeekFactor) && std::isfinite(document.days.oneWeekFactor));

    const kav::AdditionalPayments& prePay = document.prePay;
    require(prePay.prePayYears >= 0 && prePay.prePayYears <= kav::PrePayTable::kLastRow);
    require(prePay.prePayCount >= 0 && prePay.prePayCount <= kav::PrePayTable::kLastRow);
    require(prePay.prePayMonth >= 0 && prePay.prePayMonth <= 12);
    for (int row = 1; row <= prePay.prePayYears; ++row) {
        const kav::PrePayRow& entry = prePay.table.at(row);
        require(entry.amount >= kav::Currency());
        require(entry.year.units() % kav::Currency::kScale == 0);
        require(entry.year.units() >= 0 && entry.year.units() <= kav::PrePayTable::kLastRow * kav::Currency::kScale);
    }

    const Comparison& comparison = document.comparison;
    const Comparison::LowerCounters& lower = comparison.lower;
    require(comparison.rowCount >= 0 && comparison.rowCount <= Comparison::kMaxRows);
    require(lower.pairCount >= 0 && lower.pairCount <= comparison.rowCount);
    require(lower.nextColumn == 2 * lower.pairCount);
    require(lower.highestPair >= 0 && lower.highestPair < Comparison::kPairs);
    require(lower.mostEntries >= 0 && lower.mostEntries <= Comparison::kLastPrintRow);
    for (int depth : lower.printDepth)
        require(depth >= 0 && depth <= Comparison::kLastPrintRow);
    require(lower.wantedRows >= 0 && lower.wantedRows <= Comparison::kLastPrintRow + 2);
    require(lower.wantedColumns >= 0 && lower.wantedColumns <= 2 * Comparison::kPairs);
    require(comparison.lowerGridRows() >= lower.wantedRows && comparison.lowerGridColumns() >= lower.wantedColumns);
}

// The window goes on from an opened comparison: a new row must fit it.
void requireRowCanFollow(ComparisonDocument document)
{
    kav::Schedule work;
    ComparisonInputs inputs{document.loan, document.compoundingText, document.frequencyText, document.days,
                            document.prePay, QStringLiteral("$")};
    inputs.loan = {100000.0, 10.125, 25.0};
    inputs.prePay.table.erase();
    inputs.prePay.table.at(3) = {kav::Currency::fromUnits(3 * kav::Currency::kScale),
                                 kav::Currency::fromUnits(1000 * kav::Currency::kScale)};
    inputs.prePay.prePayMonth = 12;
    Comparison& comparison = document.comparison;
    const int rows = comparison.rowCount;
    const int column = comparison.lower.nextColumn;
    const Comparison::Added added = comparison.addRow(inputs, work);
    require(added.ok == (rows < Comparison::kMaxRows));
    require(comparison.rowCount == rows + (added.ok ? 1 : 0));
    if (added.ok) {
        require(added.row.marked);
        require(comparison.lowerCell(1, column) == QStringLiteral(" 3    1"));
        require(comparison.lowerCell(1, column + 1) == QStringLiteral("  1,000.00"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<ComparisonDocument> read = ComparisonDocument::fromBytes(bytes, 365.0f);
    if (!read)
        return 0;
    requireHoldable(*read);
    requireRowCanFollow(*read);

    const std::optional<ComparisonDocument> written =
        ComparisonDocument::fromBytes(read->toBytes().value_or(QByteArray()), 365.0f);
    require(written.has_value());
    require(closeTo(written->loan.principal, read->loan.principal));
    require(closeTo(written->loan.annualRate, read->loan.annualRate));
    require(closeTo(written->loan.amortizationYears, read->loan.amortizationYears));
    ComparisonDocument same = *written;
    same.loan = read->loan;
    require(same == *read);

    // What the program writes reads back exactly.
    const std::optional<ComparisonDocument> again =
        ComparisonDocument::fromBytes(written->toBytes().value_or(QByteArray()), 365.0f);
    require(again.has_value() && *again == *written);
    require(again->toBytes() == written->toBytes());
    return 0;
}
