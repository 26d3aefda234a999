#pragma once
#include <QString>

#include "cli/comparisonrun.h"

// A comparison written out with the grid's columns: as a text table with the
// additional payments each row applied below it, as CSV, or as JSON.
class CompareReport {
public:
    explicit CompareReport(const ComparisonRun& run) : m_run(run) {}

    QString text() const;
    QString csv() const;
    // {"rows": [{"row", "days", "compounding", "frequency", "years",
    // "yearsToFinal", "marked", "paymentsPerYear", "principal", "rate",
    // "payment", "periodicRate", "totalInterest", "applied": [{"year",
    // "month", "amount"}]}]}: amounts as four-decimal strings, rates with 17
    // significant digits.
    QString json() const;

private:
    QString paymentsText() const;

    const ComparisonRun& m_run;
};
