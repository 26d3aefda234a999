#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/additionalpayments.h"
#include "core/civildate.h"
#include "core/compoundingperiod.h"
#include "core/currency.h"
#include "core/daysinyear.h"
#include "core/loaninputs.h"
#include "core/paymentfrequency.h"
#include "core/ratemodel.h"

namespace kav {

// Columns of a schedule row.
enum ScheduleColumn {
    ColYear = 0,         // year of the payment (all payments, no dates)
    ColNumber = 1,       // payment number; the year in the annual layout
    ColInterest = 2,
    ColPrincipal = 3,
    ColBalance = 4,
    ColCumInterest = 5,
    ColCumPrincipal = 6,
    ColDate = 7          // payment date as a day serial number
};

using ScheduleRow = std::array<Currency, 8>;

// Rows 0..2100. Row 0 is never written. Rows past the current schedule keep
// what an earlier calculation left; nothing may read them.
class Schedule {
public:
    static constexpr int kLastRow = 2100;
    Schedule();
    const ScheduleRow& at(int row) const;   // throws CalcFailure outside 0..2100
    ScheduleRow& at(int row);
private:
    std::vector<ScheduleRow> m_rows;
};

// One row per year, rows 0..45.
class AnnualTotals {
public:
    static constexpr int kLastRow = 45;
    const ScheduleRow& at(int row) const;   // throws CalcFailure outside 0..45
    ScheduleRow& at(int row);
private:
    std::array<ScheduleRow, kLastRow + 1> m_rows{};
};

enum class DisplayMode { None = 0, Annual = 1, AllPayments = 2 };

enum class TablesMode { Mortgage = 1, PersonalLoan = 2 };

// Everything a tables calculation reads.
struct ScheduleRequest {
    LoanInputs loan;
    std::optional<CompoundingPeriod> compounding;   // nullopt: the list text matched nothing
    std::optional<PaymentFrequency> frequency;
    DaysInYear days;
    AdditionalPayments prePay;
    DisplayMode displayMode = DisplayMode::Annual;
    bool showDates = false;
    int termYears = 0;                              // 0 = all years
    CivilDate firstPaymentDate;
    TablesMode tablesMode = TablesMode::Mortgage;
};

struct AppliedPrePay {
    Currency year;     // the year number stored in the additional-payments table
    int month = 1;     // calendar month
    Currency amount;
};

struct ScheduleResult {
    bool ok = false;
    std::vector<int> messages;         // catalogue numbers raised, in order
    int termYears = 0;                 // the term after the checks (0 when reset)

    // How far the calculation got, so a window can keep what was shown
    // before a failure: the rates are known, the payment loop finished.
    bool ratesKnown = false;
    bool loopFinished = false;
    RateModel rates;

    int paymentLastRow = 0;            // LastRow of the payment rows
    int lastRow = 0;                   // LastRow (years in the annual layout)
    float yearsToFinal = 0.0f;
    int displayRows = 0;
    Currency totalPaid;                // from the stored rows: fixed point
    double interestSavings = 0.0;      // full precision, rounded only for display
    int appliedPrePayCount = 0;
    int resultRowCount = 0;            // 0 means nothing calculated
    int listedPrePayCount = 0;
    std::string prePayText;            // CR LF line breaks; empty when PrePayCount is 0
    std::vector<AppliedPrePay> applied;  // payments the loop applied, in order
    int paymentsPerYear = 0;
    AnnualTotals annualTotals;
};

// Whether a period of `amortizationYears` paid monthly from `first` has a
// date for every payment: the first and the last lie within the calendar
// (years 100 to 9999). A calculation refuses dates that run past it with
// message 10, whatever the frequency.
bool paymentDatesFit(const CivilDate& first, double amortizationYears);

// Builds the schedule into `schedule` (which the caller keeps between
// calculations). Never throws: failures come back as catalogue messages with
// ok == false.
ScheduleResult buildSchedule(const ScheduleRequest& request, Schedule& schedule);

} // namespace kav
