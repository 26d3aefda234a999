// Reading a tables document never crashes, never accepts a value the tables
// window cannot hold, and whatever it accepts is written out again as a
// document that reads back to the very same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QDate>

#include "platform/localdates.h"
#include "tables/tablesdocument.h"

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

void requireHoldable(const TablesDocument& document)
{
    require(within(document.loan.principal, 0.0, 9e14));
    require(within(document.loan.annualRate, 0.0, 1e6));
    require(within(document.loan.amortizationYears, 0.0, 40.0));
    require(document.tablesMode == kav::TablesMode::Mortgage || document.tablesMode == kav::TablesMode::PersonalLoan);
    require(document.displayMode == kav::DisplayMode::Annual || document.displayMode == kav::DisplayMode::AllPayments);
    require(document.days.option >= 0 && document.days.option <= 4);
    require(std::isfinite(document.days.twoWeekFactor) && std::isfinite(document.days.oneWeekFactor));
    if (document.days.option == 4)
        require(document.days.days > 363.0f && document.days.days < 365.25f);
    require(LocalDates::parse(document.firstPaymentDate).has_value());
    const kav::AdditionalPayments& prePay = document.prePay;
    require(prePay.prePayYears >= 0 && prePay.prePayYears <= kav::PrePayTable::kLastRow);
    require(prePay.prePayCount >= 0 && prePay.prePayCount <= kav::PrePayTable::kLastRow);
    for (int row = 1; row <= prePay.prePayYears; ++row) {
        const kav::PrePayRow& entry = prePay.table.at(row);
        require(entry.amount >= kav::Currency());
        require(entry.year.units() % kav::Currency::kScale == 0);
        require(entry.year.units() >= 0 && entry.year.units() <= kav::PrePayTable::kLastRow * kav::Currency::kScale);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<TablesDocument> read = TablesDocument::fromBytes(bytes, 365.0f);
    if (!read)
        return 0;
    requireHoldable(*read);

    const std::optional<TablesDocument> written =
        TablesDocument::fromBytes(read->toBytes().value_or(QByteArray()), 365.0f);
    require(written.has_value());
    require(closeTo(written->loan.principal, read->loan.principal));
    require(closeTo(written->loan.annualRate, read->loan.annualRate));
    require(closeTo(written->loan.amortizationYears, read->loan.amortizationYears));
    TablesDocument same = *written;
    same.loan = read->loan;
    require(same == *read);

    // What the program writes reads back exactly.
    const std::optional<TablesDocument> again =
        TablesDocument::fromBytes(written->toBytes().value_or(QByteArray()), 365.0f);
    require(again.has_value() && *again == *written);
    require(again->toBytes() == written->toBytes());
    return 0;
}
