// Amortization schedules: payment rows, additional payments, final payment,
// annual layout, dates, terms, totals and failures.
#include <QtTest>

#include <random>

#include "core/messagecatalogue.h"
#include "core/paymentloop.h"
#include "core/schedule.h"
#include "loanformulas.h"

using namespace kav;
using loanformulas::cents;
using loanformulas::defaultMortgage;

Q_DECLARE_METATYPE(kav::PaymentFrequency)
Q_DECLARE_METATYPE(kav::DisplayMode)
Q_DECLARE_METATYPE(kav::ScheduleRequest)
Q_DECLARE_METATYPE(kav::CivilDate)
Q_DECLARE_METATYPE(kav::TablesMode)

namespace {

Currency money(double value)
{
    return Currency::fromDouble(value);
}

double cell(const Schedule& schedule, int row, ScheduleColumn column)
{
    return schedule.at(row)[column].toDouble();
}

void setPrePay(ScheduleRequest& request, int year, double amount)
{
    request.prePay.table.at(year) = {money(year), money(amount)};
    request.prePay.prePayYears = std::max(request.prePay.prePayYears, year);
    request.prePay.prePayCount = request.prePay.table.nonZeroCount(1, PrePayTable::kLastRow);
}

// Regular principal of payment k + 1 of a loan without additional payments.
double regularPrincipal(const RateModel& rates, double principal, int k)
{
    const double balance = loanformulas::balanceAfter(principal, rates.scheduleRate, rates.payment, k);
    return rates.payment - rates.scheduleRate * balance;
}

// The payment rows worked out the plain way: one payment after another, every
// stored amount rounded exactly from its double (see exactUnits), so the
// quick rounding of the real loop has something independent to answer to.
struct ReferenceRows {
    enum Amount { Interest, Principal, Balance, CumInterest, CumPrincipal };
    std::vector<std::array<std::int64_t, 5>> rows{1};  // row 0 holds nothing
    bool refused = false;                              // the calculation has to fail

    int lastRow() const { return static_cast<int>(rows.size()) - 1; }
};

std::int64_t units(double value)
{
    return loanformulas::exactUnits(value).value();
}

double amount(std::int64_t units)
{
    return Currency::fromUnits(units).toDouble();
}

ReferenceRows referenceRows(const ScheduleRequest& request, const RateModel& rates)
{
    using Row = std::array<std::int64_t, 5>;
    const double rate = rates.scheduleRate;
    const int perYear = rates.paymentsPerYear;
    const int bound = paymentLoopBound(request.loan.amortizationYears, *request.frequency);
    const int position = prePayPosition(AdditionalPayments::calendarMonth(request.prePay.prePayMonth), perYear);
    ReferenceRows reference;
    double balance = request.loan.principal;
    double interest = rate * balance;
    double principalPart = rates.payment - interest;
    double cumInterest = 0.0;
    double cumPrincipal = 0.0;
    for (int p = 1; p <= bound; ++p) {
        if (p >= position && (p - position) % perYear == 0) {
            const int year = (p - 1) / perYear + 1;
            if (year > PrePayTable::kLastRow) {
                reference.refused = true;
                return reference;
            }
            const PrePayRow& entry = request.prePay.table.at(year);
            const double previousPrincipal = amount(reference.rows[p - 1][ReferenceRows::Principal]);
            if (!(entry.amount.toDouble() > balance - previousPrincipal))
                principalPart = amount(units(principalPart) + entry.amount.units());
        }
        if (p > Schedule::kLastRow) {  // only a loan already repaid may run past the table
            if (interest > 0.0) {
                reference.refused = true;
                return reference;
            }
            balance -= principalPart;
            break;
        }
        const double paidInterest = interest;
        const double paidPrincipal = principalPart;
        balance -= paidPrincipal;
        interest = rate * balance;
        principalPart = rates.payment - interest;
        if (paidInterest <= 0.0)
            break;
        cumInterest += paidInterest;
        cumPrincipal += paidPrincipal;
        reference.rows.push_back(
            Row{units(paidInterest), units(paidPrincipal), units(balance), units(cumInterest), units(cumPrincipal)});
    }
    // A small balance left is folded into the last payment.
    const int last = reference.lastRow();
    if (balance < 6.00 && last >= 1) {
        const Row& previous = reference.rows[last - 1];
        Row& row = reference.rows[last];
        const std::int64_t before = last == 1 ? units(request.loan.principal) : previous[ReferenceRows::Balance];
        row[ReferenceRows::CumInterest] = row[ReferenceRows::Interest] + previous[ReferenceRows::CumInterest];
        row[ReferenceRows::CumPrincipal] += row[ReferenceRows::Balance];
        row[ReferenceRows::Principal] = before;
        row[ReferenceRows::Balance] = 0;
    }
    return reference;
}

// The reference rows as the annual layout sums them: one row a year, up to
// the payment that leaves nothing owing.
std::vector<std::array<std::int64_t, 5>> referenceYears(const ReferenceRows& reference, int perYear, int years)
{
    std::vector<std::array<std::int64_t, 5>> totals(static_cast<std::size_t>(years) + 1);
    for (int year = 1; year <= years; ++year) {
        auto& total = totals[static_cast<std::size_t>(year)];
        const int last = std::min(year * perYear, reference.lastRow());
        for (int p = (year - 1) * perYear + 1; p <= last; ++p) {
            const auto& row = reference.rows[static_cast<std::size_t>(p)];
            total[ReferenceRows::Interest] += row[ReferenceRows::Interest];
            total[ReferenceRows::Principal] += row[ReferenceRows::Principal];
            for (int column : {ReferenceRows::Balance, ReferenceRows::CumInterest, ReferenceRows::CumPrincipal})
                total[static_cast<std::size_t>(column)] = row[static_cast<std::size_t>(column)];
            if (row[ReferenceRows::Balance] <= 0)
                return totals;
        }
    }
    return totals;
}

// A request drawn at random over everything a schedule can be asked for.
ScheduleRequest randomRequest(std::mt19937_64& random, DisplayMode layout, bool showDates, TablesMode mode,
                              double largestPrincipal)
{
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    ScheduleRequest request;
    request.tablesMode = mode;
    request.displayMode = layout;
    const double centsPower = std::uniform_real_distribution<double>(4.0, std::log10(largestPrincipal * 100.0))(random);
    const double principalCents = std::round(std::pow(10.0, centsPower));
    request.loan.principal = principalCents / 100.0;
    request.loan.annualRate = pick(1, 30000) / 1000.0;
    request.loan.amortizationYears = pick(1, 40) + (pick(0, 3) == 0 ? pick(1, 11) / 12.0 : 0.0);
    request.loan.amortizationYears = std::min(request.loan.amortizationYears, 40.0);
    request.compounding = Compounding::all().at(static_cast<std::size_t>(pick(0, 4)));
    request.frequency = static_cast<PaymentFrequency>(pick(0, 5));
    const int daysOption = pick(0, 4);
    request.days = DaysInYear::forOption(daysOption, 363.25f + 0.25f * static_cast<float>(pick(0, 6)));
    request.prePay.prePayMonth = pick(0, 12);
    if (pick(0, 1) == 1) {
        const int years = static_cast<int>(request.loan.amortizationYears);
        for (int k = pick(1, 5); k > 0; --k) {
            const int year = pick(1, years);
            const double cents = std::floor(principalCents * pick(0, 300) / 1000.0);
            setPrePay(request, year, cents / 100.0);
        }
    }
    request.showDates = showDates;
    const int year = pick(1990, 2050);
    const int month = pick(1, 12);
    request.firstPaymentDate = CivilDate{year, month, pick(1, CivilDate::daysInMonth(year, month))};
    return request;
}

QString describe(const ScheduleRequest& request)
{
    return QStringLiteral("principal %1 rate %2 years %3 compounding %4 frequency %5 days %6/%7 month %8 prepaid %9")
        .arg(request.loan.principal, 0, 'f', 2)
        .arg(request.loan.annualRate)
        .arg(request.loan.amortizationYears)
        .arg(static_cast<int>(*request.compounding))
        .arg(static_cast<int>(*request.frequency))
        .arg(request.days.option)
        .arg(static_cast<double>(request.days.days))
        .arg(request.prePay.prePayMonth)
        .arg(request.prePay.prePayCount);
}

// Every stored amount, the total paid and (in the annual layout) the year
// rows, unit by unit against the reference. Empty when all agree, otherwise
// the first difference; `compared` turns true when there were rows to compare.
QString differenceFromReference(const ScheduleRequest& request, bool& compared)
{
    compared = false;
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    if (!result.ratesKnown)
        return {};  // refused before a payment, or over its dates: nothing rounded to show
    const ReferenceRows reference = referenceRows(request, result.rates);
    if (reference.refused != !result.ok)
        return reference.refused ? QStringLiteral("the reference fails") : QStringLiteral("the calculation fails");
    if (reference.refused)
        return {};
    compared = true;
    QString difference;
    const int last = reference.lastRow();
    if (result.paymentLastRow != last)
        return QStringLiteral("last row %1, reference %2").arg(result.paymentLastRow).arg(last);
    auto compare = [&difference](const char* what, int row, std::int64_t stored, std::int64_t expected) {
        if (stored != expected && difference.isEmpty())
            difference = QStringLiteral("%1 of row %2: %3 units, reference %4")
                             .arg(what).arg(row).arg(stored).arg(expected);
    };
    const auto& lastRow = reference.rows[static_cast<std::size_t>(last)];
    compare("total paid", last, result.totalPaid.units(),
            lastRow[ReferenceRows::CumInterest] + lastRow[ReferenceRows::CumPrincipal]);
    const bool annual = request.displayMode != DisplayMode::AllPayments;
    const auto years = annual ? referenceYears(reference, result.paymentsPerYear, result.lastRow)
                              : std::vector<std::array<std::int64_t, 5>>{};
    for (int row = 1; row <= result.lastRow; ++row) {
        const ScheduleRow& stored = schedule.at(row);
        const auto& expected = annual ? years[static_cast<std::size_t>(row)] : reference.rows[static_cast<std::size_t>(row)];
        for (int column = ColInterest; column <= ColCumPrincipal; ++column) {
            const auto at = static_cast<std::size_t>(column);
            const std::int64_t want = expected[at - ColInterest];
            compare("amount", row, stored[at].units(), want);
            if (annual)
                compare("year total", row, result.annualTotals.at(row)[at].units(), want);
        }
        if (!annual) {
            compare("number", row, stored[ColNumber].units(), row * Currency::kScale);
            if (request.showDates)
                compare("date", row, stored[ColDate].units(),
                        paymentDate(request.firstPaymentDate, *request.frequency, row).serial() * Currency::kScale);
            else
                compare("year", row, stored[ColYear].units(),
                        ((row - 1) / result.paymentsPerYear + 1) * Currency::kScale);
        }
    }
    return difference;
}

} // namespace

class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void defaultMortgage_();
    void frequencies_data();
    void frequencies();
    void biweeklyAccFinalPaymentIsSmaller();
    void additionalPaymentPositions_data();
    void additionalPaymentPositions();
    void tooLargeAdditionalPaymentIsSkipped();
    void firstPaymentRepaysTheLoan();
    void appliedListWithoutAnyApplied();
    void largeAmountListedWhole();
    void savingsRoundedOnlyForDisplay();
    void yearColumn();
    void annualLayoutOfMidYearPayoff();
    void shortLoanCountsInAnnualLayout();
    void annualLayoutWithPrePay();
    void dates_data();
    void dates();
    void annualDates();
    void datesWithinTheCalendar_data();
    void datesWithinTheCalendar();
    void terms_data();
    void terms();
    void failures_data();
    void failures();
    void scaledTieRoundsByTheExactValue();
    void storedUnitsMatchReference_data();
    void storedUnitsMatchReference();
    void amountsBesideHalfUnitsMatchReference();
};

void TestSchedule::defaultMortgage_()
{
    Schedule schedule;
    const ScheduleResult result = buildSchedule(defaultMortgage(PaymentFrequency::Monthly), schedule);
    QVERIFY(result.ok);
    QVERIFY(result.messages.empty());
    QCOMPARE(result.lastRow, 300);
    QCOMPARE(result.paymentLastRow, 300);
    QCOMPARE(cents(result.rates.payment), 91753);
    QCOMPARE(result.yearsToFinal, 25.0f);
    QCOMPARE(schedule.at(300)[ColBalance], Currency());
    QCOMPARE(cents(result.totalPaid), 27525820);
    QCOMPARE(result.interestSavings, 0.0);
    QCOMPARE(cents(schedule.at(300)[ColCumInterest]), 17525820);
    QCOMPARE(schedule.at(300)[ColCumPrincipal], money(100000.0));
    QCOMPARE(result.displayRows, 300);
    QCOMPARE(result.resultRowCount, 301);
    QCOMPARE(result.paymentsPerYear, 12);
    // Every row against the closed balance formula.
    const double i = result.rates.monthlyRate;
    for (int k = 1; k < 300; k += 37)
        QCOMPARE(cents(cell(schedule, k, ColBalance)),
                 cents(loanformulas::balanceAfter(100000.0, i, result.rates.payment, k)));
    QVERIFY(result.prePayText.empty());
}

void TestSchedule::frequencies_data()
{
    QTest::addColumn<PaymentFrequency>("frequency");
    QTest::addColumn<int>("daysOption");
    QTest::newRow("semimonthly") << PaymentFrequency::Semimonthly << 1;
    QTest::newRow("2 weeks at 365") << PaymentFrequency::TwoWeeks << 1;
    QTest::newRow("2 weeks at 364") << PaymentFrequency::TwoWeeks << 2;
    QTest::newRow("1 week at 365.25") << PaymentFrequency::OneWeek << 0;
    QTest::newRow("biweekly(acc)") << PaymentFrequency::BiweeklyAcc << 1;
    QTest::newRow("weekly(acc) at 363") << PaymentFrequency::WeeklyAcc << 3;
}

// The loop ends after the payment that first overpays the loan: ceil(N) rows,
// N from the closed formula; the final payment is just what was left.
void TestSchedule::frequencies()
{
    QFETCH(PaymentFrequency, frequency);
    QFETCH(int, daysOption);
    ScheduleRequest request = defaultMortgage(frequency);
    request.days = DaysInYear::forOption(daysOption);
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    const double j = result.rates.scheduleRate;
    const double p = result.rates.payment;
    const int rows = static_cast<int>(std::ceil(loanformulas::paymentsToRepay(100000.0, j, p)));
    QCOMPARE(result.lastRow, rows);
    QCOMPARE(result.yearsToFinal, static_cast<float>(rows / double(result.paymentsPerYear)));
    QCOMPARE(schedule.at(rows)[ColBalance], Currency());
    const double before = loanformulas::balanceAfter(100000.0, j, p, rows - 1);
    const double totalPaid = (rows - 1) * p + before * (1.0 + j);
    QCOMPARE(cents(result.totalPaid), cents(totalPaid));
    QCOMPARE(cents(result.interestSavings), cents(result.rates.normalTotal - totalPaid));
    QVERIFY(result.interestSavings > 10.0);
}

void TestSchedule::biweeklyAccFinalPaymentIsSmaller()
{
    Schedule schedule;
    const ScheduleResult result = buildSchedule(defaultMortgage(PaymentFrequency::BiweeklyAcc), schedule);
    QVERIFY(result.ok);
    QCOMPARE(cents(result.rates.payment), 45876);
    QCOMPARE(result.lastRow, 482);
    QCOMPARE(qRound(result.yearsToFinal * 100), 1854);
    QVERIFY(qAbs(result.interestSavings - 54400.0) < 50.0);
    const double finalPayment = cell(schedule, 482, ColInterest) + cell(schedule, 482, ColPrincipal);
    QVERIFY(finalPayment < result.rates.payment);
    QCOMPARE(schedule.at(482)[ColPrincipal], schedule.at(481)[ColBalance]);
    QCOMPARE(schedule.at(482)[ColCumPrincipal], money(100000.0));
    QCOMPARE(schedule.at(482)[ColCumInterest],
             schedule.at(481)[ColCumInterest] + schedule.at(482)[ColInterest]);
}

void TestSchedule::additionalPaymentPositions_data()
{
    QTest::addColumn<PaymentFrequency>("frequency");
    QTest::addColumn<int>("monthCode");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("payment");
    QTest::newRow("monthly, month 1") << PaymentFrequency::Monthly << 12 << 2 << 13;
    QTest::newRow("monthly, month 2") << PaymentFrequency::Monthly << 1 << 2 << 14;
    QTest::newRow("month 1 of year 1 is the first payment") << PaymentFrequency::Monthly << 12 << 1 << 1;
    QTest::newRow("semimonthly, month 3") << PaymentFrequency::Semimonthly << 2 << 3 << 48 + 5;
    QTest::newRow("26 a year, month 12") << PaymentFrequency::TwoWeeks << 11 << 2 << 26 + 25;
    QTest::newRow("52 a year, month 6") << PaymentFrequency::WeeklyAcc << 5 << 4 << 156 + 25;
    QTest::newRow("code 0 reads as month 1") << PaymentFrequency::OneWeek << 0 << 3 << 105;
}

void TestSchedule::additionalPaymentPositions()
{
    QFETCH(PaymentFrequency, frequency);
    QFETCH(int, monthCode);
    QFETCH(int, year);
    QFETCH(int, payment);
    ScheduleRequest request = defaultMortgage(frequency);
    request.prePay.prePayMonth = monthCode;
    setPrePay(request, year, 1000.0);
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    QCOMPARE(result.appliedPrePayCount, 1);
    // Up to the payment the rows follow the plain loan; then 1,000 more principal.
    const double extra = cell(schedule, payment, ColPrincipal) - regularPrincipal(result.rates, 100000.0, payment - 1);
    QCOMPARE(cents(extra), 100000);
    QCOMPARE(cents(cell(schedule, payment, ColBalance)),
             cents(loanformulas::balanceAfter(100000.0, result.rates.scheduleRate, result.rates.payment, payment)
                   - 1000.0));
    QCOMPARE(result.applied.size(), std::size_t(1));
    QCOMPARE(result.applied[0].year, money(year));
    QCOMPARE(result.applied[0].month, AdditionalPayments::calendarMonth(monthCode));
    QCOMPARE(result.applied[0].amount, money(1000.0));
}

void TestSchedule::tooLargeAdditionalPaymentIsSkipped()
{
    ScheduleRequest request = defaultMortgage(PaymentFrequency::Monthly);
    setPrePay(request, 2, 99000.0);    // more than the balance left in year 2
    setPrePay(request, 3, 250.55);
    setPrePay(request, 5, 1234567.0);  // larger than the loan
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    QCOMPARE(result.appliedPrePayCount, 1);
    QCOMPARE(cents(cell(schedule, 13, ColPrincipal)), cents(regularPrincipal(result.rates, 100000.0, 12)));
    QCOMPARE(cents(cell(schedule, 25, ColPrincipal) - regularPrincipal(result.rates, 100000.0, 24)), 25055);
    QCOMPARE(result.listedPrePayCount, 1);
    QCOMPARE(QString::fromStdString(result.prePayText),
             QString("Additional  Payments     Applied\r\n\r\n"
                     " Year   3    Month  1      250.55\r\n"));
    QVERIFY(result.interestSavings > 10.0);
    QVERIFY(result.lastRow < 300);
}

void TestSchedule::firstPaymentRepaysTheLoan()
{
    ScheduleRequest request = defaultMortgage(PaymentFrequency::Monthly);
    request.loan.principal = 1000.0;
    setPrePay(request, 1, 1000.0);  // exactly the balance: applied, and the loan is repaid at once
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    QCOMPARE(result.lastRow, 1);
    QCOMPARE(schedule.at(1)[ColPrincipal], money(1000.0));
    QCOMPARE(schedule.at(1)[ColBalance], Currency());
    QCOMPARE(schedule.at(1)[ColCumPrincipal], money(1000.0));
    QCOMPARE(schedule.at(1)[ColInterest], money(8.4375));
    QCOMPARE(schedule.at(1)[ColCumInterest], money(8.4375));
    QCOMPARE(result.totalPaid, money(1008.4375));
    QCOMPARE(result.resultRowCount, 2);
    QCOMPARE(QString::fromStdString(result.prePayText),
             QString("Additional  Payments     Applied\r\n\r\n"
                     " Year   1    Month  1    1,000.00\r\n"));
}

void TestSchedule::appliedListWithoutAnyApplied()
{
    ScheduleRequest request = defaultMortgage(PaymentFrequency::Monthly);
    setPrePay(request, 4, 500000.0);
    Schedule schedule;
    ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    QCOMPARE(result.appliedPrePayCount, 0);
    QCOMPARE(result.listedPrePayCount, 0);
    QVERIFY(result.applied.empty());
    QCOMPARE(QString::fromStdString(result.prePayText), QString("Additional  Payments     Applied\r\n\r\n"));

    // With no additional payments counted nothing is listed at all.
    request.prePay.table.erase();
    request.prePay.prePayCount = 0;
    result = buildSchedule(request, schedule);
    QVERIFY(result.prePayText.empty());
    QCOMPARE(result.listedPrePayCount, 0);
}

void TestSchedule::largeAmountListedWhole()
{
    ScheduleRequest request = defaultMortgage(PaymentFrequency::Monthly);
    request.loan.principal = 99999999.99;
    setPrePay(request, 2, 12345678.90);
    setPrePay(request, 3, 1234567.89);   // fills its twelve characters exactly
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    QCOMPARE(QString::fromStdString(result.prePayText),
             QString("Additional  Payments     Applied\r\n\r\n"
                     " Year   2    Month  1 12,345,678.90\r\n"
                     " Year   3    Month  1 1,234,567.89\r\n"));
}

// Interest savings are not stored in the tables: the result keeps the full
// difference, which shows as 53,569.08 where a stored 53,569.0850 would
// show 53,569.09.
void TestSchedule::savingsRoundedOnlyForDisplay()
{
    ScheduleRequest request = defaultMortgage(PaymentFrequency::WeeklyAcc, DisplayMode::Annual);
    request.loan = {673445.58, 10.259, 9.0};
    request.compounding = CompoundingPeriod::Bimonthly;
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    QCOMPARE(result.interestSavings, result.rates.normalTotal - result.totalPaid.toDouble());
    QCOMPARE(cents(result.interestSavings), 5356908);
    QCOMPARE(cents(money(result.interestSavings)), 5356909);
}

void TestSchedule::yearColumn()
{
    Schedule schedule;
    const ScheduleResult result = buildSchedule(defaultMortgage(PaymentFrequency::Semimonthly), schedule);
    QVERIFY(result.ok);
    for (const auto& [row, year] : {std::pair{1, 1}, {24, 1}, {25, 2}, {48, 2}, {49, 3}})
        QCOMPARE(schedule.at(row)[ColYear], money(year));
    QCOMPARE(schedule.at(result.lastRow)[ColYear], money((result.lastRow - 1) / 24 + 1));
}

void TestSchedule::annualLayoutOfMidYearPayoff()
{
    Schedule payments;
    const ScheduleResult all = buildSchedule(defaultMortgage(PaymentFrequency::BiweeklyAcc), payments);
    QVERIFY(all.ok);
    QCOMPARE(all.lastRow, 482);  // 14 payments into year 19

    Schedule schedule;
    // Stale rows of an earlier, longer schedule must not leak into the last year.
    for (int row = 483; row <= 520; ++row)
        schedule.at(row) = {money(1), money(row), money(1e6), money(1e6), money(5), money(1e6), money(1e6), {}};
    const ScheduleResult result =
        buildSchedule(defaultMortgage(PaymentFrequency::BiweeklyAcc, DisplayMode::Annual), schedule);
    QVERIFY(result.ok);
    QCOMPARE(result.lastRow, 19);
    QCOMPARE(result.paymentLastRow, 482);
    QCOMPARE(result.resultRowCount, 19);
    QCOMPARE(result.displayRows, 19);
    QCOMPARE(schedule.at(19)[ColBalance], Currency());
    QCOMPARE(schedule.at(19)[ColNumber], money(19));
    Currency lastYearInterest;
    for (int row = 469; row <= 482; ++row)
        lastYearInterest = lastYearInterest + payments.at(row)[ColInterest];
    QCOMPARE(schedule.at(19)[ColInterest], lastYearInterest);
    for (const int year : {1, 7, 18}) {
        QCOMPARE(schedule.at(year)[ColBalance], payments.at(year * 26)[ColBalance]);
        QCOMPARE(schedule.at(year)[ColCumInterest], payments.at(year * 26)[ColCumInterest]);
        QCOMPARE(cents(result.annualTotals.at(year)[ColPrincipal]),
                 cents(payments.at(year * 26)[ColCumPrincipal] - payments.at(year * 26 - 26)[ColCumPrincipal]));
    }
    QCOMPARE(result.totalPaid, all.totalPaid);
    QCOMPARE(result.interestSavings, all.interestSavings);
}

void TestSchedule::shortLoanCountsInAnnualLayout()
{
    // Three months: under half a year, still one year row to show.
    ScheduleRequest request = defaultMortgage(PaymentFrequency::Monthly, DisplayMode::Annual);
    request.tablesMode = TablesMode::PersonalLoan;
    request.loan = {3000.0, 12.0, 3.0 / 12.0};
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    QCOMPARE(result.paymentLastRow, 3);
    QCOMPARE(result.lastRow, 1);
    QCOMPARE(result.resultRowCount, 1);
    const double payment = loanformulas::annuityPayment(3000.0, 0.01, 3.0);
    QCOMPARE(cents(schedule.at(1)[ColInterest]), cents(3.0 * payment - 3000.0));
    QCOMPARE(schedule.at(1)[ColPrincipal], money(3000.0));
}

void TestSchedule::annualLayoutWithPrePay()
{
    ScheduleRequest request = defaultMortgage(PaymentFrequency::Monthly, DisplayMode::Annual);
    request.prePay.prePayMonth = 5;  // June
    setPrePay(request, 1, 2000.0);
    setPrePay(request, 2, 3000.0);
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    QCOMPARE(result.appliedPrePayCount, 2);
    // Each amount lowers the balance from its payment on, and that saving compounds.
    const double i = result.rates.monthlyRate;
    const double m = result.rates.payment;
    const double yearOne = loanformulas::balanceAfter(100000.0, i, m, 12) - 2000.0 * std::pow(1.0 + i, 6);
    const double yearTwo = loanformulas::balanceAfter(100000.0, i, m, 24) - 2000.0 * std::pow(1.0 + i, 18)
                           - 3000.0 * std::pow(1.0 + i, 6);
    QCOMPARE(cents(schedule.at(1)[ColBalance]), cents(yearOne));
    QCOMPARE(cents(schedule.at(2)[ColBalance]), cents(yearTwo));
    QCOMPARE(cents(schedule.at(2)[ColPrincipal]), cents(yearOne - yearTwo));
    QCOMPARE(QString::fromStdString(result.prePayText),
             QString("Additional  Payments     Applied\r\n\r\n"
                     " Year   1    Month  6    2,000.00\r\n"
                     " Year   2    Month  6    3,000.00\r\n"));
}

void TestSchedule::dates_data()
{
    QTest::addColumn<PaymentFrequency>("frequency");
    QTest::addColumn<CivilDate>("first");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("serials");
    const CivilDate jan31{2023, 1, 31};
    QTest::newRow("semimonthly from the 31st")
        << PaymentFrequency::Semimonthly << jan31 << QList<int>{1, 2, 3, 4, 5, 7, 8}
        << QList<int>{CivilDate{2023, 1, 31}.serial(), CivilDate{2023, 2, 14}.serial(),
                      CivilDate{2023, 2, 28}.serial(), CivilDate{2023, 3, 14}.serial(),
                      CivilDate{2023, 3, 31}.serial(), CivilDate{2023, 4, 30}.serial(),
                      CivilDate{2023, 5, 14}.serial()};
    QTest::newRow("monthly from the 31st")
        << PaymentFrequency::Monthly << jan31 << QList<int>{1, 2, 3, 13, 14}
        << QList<int>{CivilDate{2023, 1, 31}.serial(), CivilDate{2023, 2, 28}.serial(),
                      CivilDate{2023, 3, 31}.serial(), CivilDate{2024, 1, 31}.serial(),
                      CivilDate{2024, 2, 29}.serial()};
    QTest::newRow("weekly(acc) in days") << PaymentFrequency::WeeklyAcc << CivilDate{2023, 12, 25}
                                         << QList<int>{1, 2, 53}
                                         << QList<int>{CivilDate{2023, 12, 25}.serial(),
                                                       CivilDate{2024, 1, 1}.serial(),
                                                       CivilDate{2024, 12, 23}.serial()};
    QTest::newRow("2 weeks in days") << PaymentFrequency::TwoWeeks << CivilDate{2024, 2, 20}
                                     << QList<int>{1, 2, 27}
                                     << QList<int>{CivilDate{2024, 2, 20}.serial(), CivilDate{2024, 3, 5}.serial(),
                                                   CivilDate{2025, 2, 18}.serial()};
}

void TestSchedule::dates()
{
    QFETCH(PaymentFrequency, frequency);
    QFETCH(CivilDate, first);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, serials);
    ScheduleRequest request = defaultMortgage(frequency);
    request.showDates = true;
    request.firstPaymentDate = first;
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    for (qsizetype k = 0; k < rows.size(); ++k)
        QCOMPARE(schedule.at(rows[k])[ColDate], money(serials[k]));
    QCOMPARE(schedule.at(rows.last())[ColNumber], money(rows.last()));
}

void TestSchedule::annualDates()
{
    ScheduleRequest request = defaultMortgage(PaymentFrequency::WeeklyAcc, DisplayMode::Annual);
    request.showDates = true;
    request.firstPaymentDate = {2024, 2, 29};
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    QCOMPARE(schedule.at(1)[ColDate], money(CivilDate{2024, 2, 29}.serial()));
    QCOMPARE(schedule.at(2)[ColDate], money(CivilDate{2025, 2, 28}.serial()));
    QCOMPARE(schedule.at(5)[ColDate], money(CivilDate{2028, 2, 29}.serial()));
    // The year number is not written when dates are shown: column 1 keeps the payment number.
    QCOMPARE(schedule.at(2)[ColNumber], money(2));
    QCOMPARE(schedule.at(result.lastRow)[ColBalance], Currency());
}

void TestSchedule::datesWithinTheCalendar_data()
{
    QTest::addColumn<PaymentFrequency>("frequency");
    QTest::addColumn<DisplayMode>("layout");
    QTest::addColumn<CivilDate>("first");
    QTest::addColumn<bool>("calculated");   // false: refused with message 10
    QTest::addColumn<bool>("fits");         // what the date dialog judges
    using enum PaymentFrequency;
    // 25 years monthly: the 300th payment falls 299 months after the first.
    QTest::newRow("last payment in December 9999")
        << Monthly << DisplayMode::AllPayments << CivilDate{9975, 1, 31} << true << true;
    QTest::newRow("last payment in January 10000")
        << Monthly << DisplayMode::AllPayments << CivilDate{9975, 2, 1} << false << false;
    QTest::newRow("annual layout, payments past the calendar")
        << Monthly << DisplayMode::Annual << CivilDate{9975, 2, 1} << false << false;
    QTest::newRow("annual layout, year rows past the calendar")
        << Monthly << DisplayMode::Annual << CivilDate{9990, 1, 1} << false << false;
    QTest::newRow("weekly days past the calendar")
        << WeeklyAcc << DisplayMode::AllPayments << CivilDate{9985, 6, 1} << false << false;
    // Accelerated payments end years early: the dialog, which judges the
    // whole period, is stricter than the calculation.
    QTest::newRow("accelerated payments end in time")
        << BiweeklyAcc << DisplayMode::AllPayments << CivilDate{9980, 1, 1} << true << false;
    QTest::newRow("before year 100") << Monthly << DisplayMode::AllPayments << CivilDate{99, 12, 31} << false
                                     << false;
}

void TestSchedule::datesWithinTheCalendar()
{
    QFETCH(PaymentFrequency, frequency);
    QFETCH(DisplayMode, layout);
    QFETCH(CivilDate, first);
    QFETCH(bool, calculated);
    QFETCH(bool, fits);
    ScheduleRequest request = defaultMortgage(frequency, layout);
    request.showDates = true;
    request.firstPaymentDate = first;
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);

    QCOMPARE(paymentDatesFit(first, request.loan.amortizationYears), fits);
    QCOMPARE(result.ok, calculated);
    if (calculated) {
        QVERIFY(result.messages.empty());
        const int lastSerial = static_cast<int>(schedule.at(result.lastRow)[ColDate].units() / Currency::kScale);
        QVERIFY(CivilDate::fromSerial(lastSerial).isValid());
    } else {
        QCOMPARE(QList<int>(result.messages.begin(), result.messages.end()), QList<int>{Msg::BadDate});
        QCOMPARE(result.resultRowCount, 0);
        QVERIFY(!result.ratesKnown);
    }
}

void TestSchedule::terms_data()
{
    QTest::addColumn<ScheduleRequest>("request");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<int>("termYears");
    QTest::addColumn<int>("displayRows");
    ScheduleRequest request = defaultMortgage(PaymentFrequency::Monthly);
    request.loan.amortizationYears = 10.0;
    request.termYears = 10;
    QTest::newRow("term ending at the last row") << request << true << QList<int>{} << 10 << 120;
    request.termYears = 3;
    QTest::newRow("3 of 10 years") << request << true << QList<int>{} << 3 << 36;
    request.displayMode = DisplayMode::Annual;
    QTest::newRow("3 years in the annual layout") << request << true << QList<int>{} << 3 << 3;
    request.termYears = 10;
    QTest::newRow("10 years in the annual layout") << request << true << QList<int>{} << 10 << 10;
    request.termYears = 5;
    request.loan.amortizationYears = 4.0;
    QTest::newRow("term above the amortization is reset first")
        << request << true << QList<int>{Msg::TermTooLong} << 0 << 4;
    request.termYears = 45;
    request.loan.amortizationYears = 41.0;
    QTest::newRow("reset, then refused at 41 years")
        << request << false << QList<int>{Msg::TermTooLong, Msg::YearsLimit} << 0 << 0;
    ScheduleRequest faster = defaultMortgage(PaymentFrequency::BiweeklyAcc);
    faster.loan.amortizationYears = 10.0;  // repaid after about 8.6 years
    faster.termYears = 10;
    QTest::newRow("term beyond the final payment") << faster << false << QList<int>{Msg::TermTooLong} << 0 << 0;
}

void TestSchedule::terms()
{
    QFETCH(ScheduleRequest, request);
    QFETCH(bool, ok);
    QFETCH(QList<int>, messages);
    QFETCH(int, termYears);
    QFETCH(int, displayRows);
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QCOMPARE(result.ok, ok);
    QCOMPARE(QList<int>(result.messages.begin(), result.messages.end()), messages);
    QCOMPARE(result.termYears, termYears);
    QCOMPARE(result.displayRows, displayRows);
    if (ok) {
        const bool annual = request.displayMode == DisplayMode::Annual;
        QCOMPARE(result.resultRowCount, annual ? result.lastRow : displayRows + 1);
        QVERIFY(result.totalPaid > money(request.loan.principal));  // totals use the whole schedule
    } else {
        QCOMPARE(result.resultRowCount, 0);
    }
}

void TestSchedule::failures_data()
{
    QTest::addColumn<ScheduleRequest>("request");
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("ratesKnown");
    ScheduleRequest request = defaultMortgage(PaymentFrequency::Monthly);
    request.loan.annualRate = 0.0;
    QTest::newRow("0 %") << request << Msg::WrongEntry << false;
    request = defaultMortgage(PaymentFrequency::TwoWeeks);
    request.loan.amortizationYears = 0.0;
    QTest::newRow("0 years") << request << Msg::WrongEntry << false;
    request = defaultMortgage(PaymentFrequency::Monthly);
    request.loan.principal = 0.0;
    QTest::newRow("0 principal: no rows to correct") << request << Msg::WrongEntry << true;
    request = defaultMortgage(PaymentFrequency::Monthly);
    request.compounding.reset();
    QTest::newRow("unknown compounding text") << request << Msg::WrongEntry << false;
    request = defaultMortgage(PaymentFrequency::Monthly);
    request.frequency.reset();
    QTest::newRow("unknown frequency text") << request << Msg::WrongEntry << false;
    request = defaultMortgage(PaymentFrequency::Monthly);
    request.loan.amortizationYears = 41.0;
    QTest::newRow("41-year mortgage") << request << Msg::YearsLimit << false;
    request.tablesMode = TablesMode::PersonalLoan;
    request.frequency = PaymentFrequency::OneWeek;
    request.loan = {100000.0, 0.5, 45.0};
    QTest::newRow("more than 2,100 rows") << request << Msg::WrongEntry << true;
    request.frequency = PaymentFrequency::Monthly;
    request.loan = {100000.0, 10.125, 50.0};
    QTest::newRow("year 46 of the additional payments") << request << Msg::WrongEntry << true;
    request = defaultMortgage(PaymentFrequency::Monthly);
    request.loan.principal = 1.0e16;
    QTest::newRow("beyond the currency range") << request << Msg::WrongEntry << true;
    request = defaultMortgage(PaymentFrequency::Monthly);
    request.showDates = true;
    request.firstPaymentDate = {2023, 2, 30};
    QTest::newRow("invalid first date") << request << Msg::BadDate << false;
}

void TestSchedule::failures()
{
    QFETCH(ScheduleRequest, request);
    QFETCH(int, message);
    QFETCH(bool, ratesKnown);
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(!result.ok);
    QCOMPARE(QList<int>(result.messages.begin(), result.messages.end()), QList<int>{message});
    QCOMPARE(result.ratesKnown, ratesKnown);
    QVERIFY(!result.loopFinished);
    QCOMPARE(result.resultRowCount, 0);
}



void TestSchedule::scaledTieRoundsByTheExactValue()
{
    // 1 % of 0.005 is a double just above 0.00005, whose product with 10,000
    // rounds to exactly 0.5: stored, it must become 0.0001 (the exact value
    // is above the tie), not the even 0.
    ScheduleRequest request = defaultMortgage(PaymentFrequency::Monthly);
    request.loan = {0.005, 12.0, 1.0};
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    QCOMPARE(result.rates.scheduleRate * request.loan.principal * 10000.0, 0.5);
    QCOMPARE(schedule.at(1)[ColInterest].units(), std::int64_t{1});
}

void TestSchedule::storedUnitsMatchReference_data()
{
    QTest::addColumn<DisplayMode>("layout");
    QTest::addColumn<bool>("showDates");
    QTest::addColumn<TablesMode>("mode");
    QTest::addColumn<int>("seed");
    QTest::addColumn<double>("largestPrincipal");
    int seed = 0;
    for (const DisplayMode layout : {DisplayMode::AllPayments, DisplayMode::Annual}) {
        for (const bool dates : {false, true}) {
            for (const TablesMode mode : {TablesMode::Mortgage, TablesMode::PersonalLoan}) {
                QTest::addRow("%s, %s, %s", layout == DisplayMode::Annual ? "annual" : "all payments",
                              dates ? "dates" : "years", mode == TablesMode::Mortgage ? "mortgage" : "personal loan")
                    << layout << dates << mode << ++seed << 1.0e8;
            }
        }
    }
    // Amounts of 2^52 units and more, where a product no longer holds half units.
    QTest::newRow("all payments, principals to a trillion")
        << DisplayMode::AllPayments << false << TablesMode::PersonalLoan << ++seed << 1.0e12;
}

// The quick rounding of the payment loop, over random requests of every
// frequency, compounding, days option and additional payment.
void TestSchedule::storedUnitsMatchReference()
{
    QFETCH(DisplayMode, layout);
    QFETCH(bool, showDates);
    QFETCH(TablesMode, mode);
    QFETCH(int, seed);
    QFETCH(double, largestPrincipal);
    std::mt19937_64 random(static_cast<std::uint64_t>(seed));
    constexpr int kRequests = 500;
    int compared = 0;
    for (int k = 0; k < kRequests; ++k) {
        const ScheduleRequest request = randomRequest(random, layout, showDates, mode, largestPrincipal);
        bool rowsCompared = false;
        const QString difference = differenceFromReference(request, rowsCompared);
        if (!difference.isEmpty())
            QFAIL(qPrintable(difference + QStringLiteral(" (") + describe(request) + QStringLiteral(")")));
        compared += rowsCompared ? 1 : 0;
    }
    QVERIFY2(compared > kRequests * 9 / 10, qPrintable(QString::number(compared)));
}

// Schedules with amounts whose doubles lie a hair off a half unit: row 203
// holds a balance and a cumulative principal 0.0000002 units beside one, and
// the same request runs at the principals around it.
void TestSchedule::amountsBesideHalfUnitsMatchReference()
{
    ScheduleRequest request = defaultMortgage(PaymentFrequency::TwoWeeks);
    request.loan = {7642.55, 13.96, 12.0};
    request.compounding = CompoundingPeriod::Semiannual;
    request.prePay.prePayMonth = 2;
    request.showDates = true;
    request.firstPaymentDate = CivilDate{2024, 2, 1};
    Schedule schedule;
    const ScheduleResult result = buildSchedule(request, schedule);
    QVERIFY(result.ok);
    const ReferenceRows reference = referenceRows(request, result.rates);
    QCOMPARE(schedule.at(203)[ColBalance].units(), reference.rows[203][ReferenceRows::Balance]);
    QCOMPARE(schedule.at(203)[ColCumPrincipal].units(), reference.rows[203][ReferenceRows::CumPrincipal]);
    for (int cents = -50; cents <= 50; ++cents) {
        request.loan.principal = 7642.55 + cents / 100.0;
        bool compared = false;
        const QString difference = differenceFromReference(request, compared);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(compared);
    }
}

QTEST_APPLESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
