// Reading a comparison document never crashes, never accepts a value the
// comparisons window cannot hold, and whatever it accepts is written out
// again as a document that reads back to the very same values.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "comparisons/comparisondocument.h"
#include "fuzz/documentchecks.h"

namespace {

void requireHoldable(const ComparisonDocument& document)
{
    DocumentChecks::requireHoldableLoan(document.loan);
    FUZZ_CHECK(document.loan.amortizationYears == std::nearbyint(document.loan.amortizationYears));
    FUZZ_CHECK(kav::Compounding::fromListText(document.compoundingText.toStdString()).has_value());
    FUZZ_CHECK(kav::Frequency::fromListText(document.frequencyText.toStdString()).has_value());
    FUZZ_CHECK(document.days.option >= 0 && document.days.option <= 4);
    FUZZ_CHECK(std::isfinite(document.days.twoWeekFactor) && std::isfinite(document.days.oneWeekFactor));

    const kav::AdditionalPayments& prePay = document.prePay;
    DocumentChecks::requireHoldablePrePay(prePay);
    FUZZ_CHECK(prePay.prePayMonth >= 0 && prePay.prePayMonth <= 12);

    const Comparison& comparison = document.comparison;
    const Comparison::LowerCounters& lower = comparison.lower;
    FUZZ_CHECK(comparison.rowCount >= 0 && comparison.rowCount <= Comparison::kMaxRows);
    FUZZ_CHECK(lower.pairCount >= 0 && lower.pairCount <= comparison.rowCount);
    FUZZ_CHECK(lower.nextColumn == 2 * lower.pairCount);
    FUZZ_CHECK(lower.highestPair >= 0 && lower.highestPair < Comparison::kPairs);
    FUZZ_CHECK(lower.mostEntries >= 0 && lower.mostEntries <= Comparison::kLastPrintRow);
    for (int depth : lower.printDepth)
        FUZZ_CHECK(depth >= 0 && depth <= Comparison::kLastPrintRow);
    FUZZ_CHECK(lower.wantedRows >= 0 && lower.wantedRows <= Comparison::kLastPrintRow + 2);
    FUZZ_CHECK(lower.wantedColumns >= 0 && lower.wantedColumns <= 2 * Comparison::kPairs);
    FUZZ_CHECK(comparison.lowerGridRows() >= lower.wantedRows && comparison.lowerGridColumns() >= lower.wantedColumns);
    // What the graph draws and the grid shows: a row's total interest is
    // never negative, and no figure is.
    for (int row = 1; row <= comparison.rowCount; ++row) {
        FUZZ_CHECK(comparison.rowEntry(row).totalInterest >= kav::Currency());
        for (int column = 4; column < Comparison::kColumns; ++column)
            FUZZ_CHECK(!comparison.cell(row, column).contains(u'-'));
    }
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
    FUZZ_CHECK(added.ok == (rows < Comparison::kMaxRows));
    FUZZ_CHECK(comparison.rowCount == rows + (added.ok ? 1 : 0));
    if (added.ok) {
        FUZZ_CHECK(added.row.marked);
        FUZZ_CHECK(comparison.lowerCell(1, column) == QStringLiteral(" 3    1"));
        FUZZ_CHECK(comparison.lowerCell(1, column + 1) == QStringLiteral("  1,000.00"));
    }
    // Saved again, the comparison the window went on with opens again.
    FUZZ_CHECK(ComparisonDocument::fromBytes(document.toBytes().value_or(QByteArray()), 365.0f).has_value());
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

    DocumentChecks::requireRoundTrip(*read, 365.0f);
    return 0;
}
