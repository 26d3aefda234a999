#pragma once
// What both document fuzz targets require of a document they read: values a
// window can hold, and a round trip through the writer that gives the very
// same document.
#include <cmath>
#include <optional>

#include <QByteArray>

#include "core/additionalpayments.h"
#include "core/loaninputs.h"
#include "fuzz/fuzzcheck.h"

namespace DocumentChecks {

inline bool within(double value, double lowest, double highest)
{
    return std::isfinite(value) && value >= lowest && value <= highest;
}

// Fifteen significant digits are what a document keeps of a double.
inline bool closeTo(double a, double b)
{
    return a == b || std::fabs(a - b) <= 1e-14 * std::fmax(std::fabs(a), std::fabs(b));
}

inline void requireHoldableLoan(const kav::LoanInputs& loan)
{
    FUZZ_CHECK(within(loan.principal, 0.0, 9e14));
    FUZZ_CHECK(within(loan.annualRate, 0.0, 1e6));
    FUZZ_CHECK(within(loan.amortizationYears, 0.0, 40.0));
}

inline void requireHoldablePrePay(const kav::AdditionalPayments& prePay)
{
    FUZZ_CHECK(prePay.prePayYears >= 0 && prePay.prePayYears <= kav::PrePayTable::kLastRow);
    FUZZ_CHECK(prePay.prePayCount >= 0 && prePay.prePayCount <= kav::PrePayTable::kLastRow);
    for (int row = 1; row <= prePay.prePayYears; ++row) {
        const kav::PrePayRow& entry = prePay.table.at(row);
        FUZZ_CHECK(entry.amount >= kav::Currency());
        FUZZ_CHECK(entry.year.units() % kav::Currency::kScale == 0);
        FUZZ_CHECK(entry.year.units() >= 0 && entry.year.units() <= kav::PrePayTable::kLastRow * kav::Currency::kScale);
    }
}

// Written out and read again, a document read from any bytes keeps its
// values (its doubles to fifteen digits); what the program writes reads
// back exactly, to the same bytes.
template <class Document>
void requireRoundTrip(const Document& read, float currentDaysInYear)
{
    const std::optional<Document> written =
        Document::fromBytes(read.toBytes().value_or(QByteArray()), currentDaysInYear);
    FUZZ_CHECK(written.has_value());
    FUZZ_CHECK(closeTo(written->loan.principal, read.loan.principal));
    FUZZ_CHECK(closeTo(written->loan.annualRate, read.loan.annualRate));
    FUZZ_CHECK(closeTo(written->loan.amortizationYears, read.loan.amortizationYears));
    Document same = *written;
    same.loan = read.loan;
    FUZZ_CHECK(same == read);

    const std::optional<Document> again =
        Document::fromBytes(written->toBytes().value_or(QByteArray()), currentDaysInYear);
    FUZZ_CHECK(again.has_value() && *again == *written);
    FUZZ_CHECK(again->toBytes() == written->toBytes());
}

} // namespace DocumentChecks
