// The remaining balance at the start of each year, for the tables graph.
#include <QtTest>

#include "core/balancebyyear.h"
#include "loanformulas.h"

using namespace kav;
using loanformulas::cents;

namespace {

// Payment rows 1..`rows` whose balance falls by 1,000 a row to zero at
// `payoffRow` and stays zero; stale rows after hold a large balance.
Schedule fixture(int payoffRow, int rows)
{
    Schedule schedule;
    for (int row = 1; row <= rows + 24; ++row) {
        const double balance = row > rows ? 77777.0 : std::max(0, payoffRow - row) * 1000.0;
        schedule.at(row)[ColBalance] = Currency::fromDouble(balance);
    }
    return schedule;
}

} // namespace

class TestBalanceByYear : public QObject {
    Q_OBJECT
private slots:
    void twentyFiveYearMortgage();
    void annualLayoutReadsYearRows();
    void payoffInMonthSevenOfYearThree();
    void scanFailureBeeps();
};

void TestBalanceByYear::twentyFiveYearMortgage()
{
    Schedule schedule;
    const ScheduleResult result = buildSchedule(loanformulas::defaultMortgage(PaymentFrequency::Monthly), schedule);
    QVERIFY(result.ok);
    const BalanceSeries series = BalanceByYear(DisplayMode::AllPayments, result.yearsToFinal, 12, schedule, 100000.0);
    QVERIFY(!series.beep);
    QCOMPARE(series.pointCount, 25);
    QCOMPARE(series.points.size(), std::size_t(26));
    QCOMPARE(series.points[0].point, 1);
    QCOMPARE(series.points[0].value, 100000.0);
    for (int year = 1; year <= 24; ++year) {
        QCOMPARE(series.points[year].point, year + 1);
        QCOMPARE(cents(series.points[year].value),
                 cents(loanformulas::balanceAfter(100000.0, result.rates.monthlyRate, result.rates.payment, 12 * year)));
    }
    QCOMPARE(series.points[25].value, 0.0);
}

void TestBalanceByYear::annualLayoutReadsYearRows()
{
    Schedule schedule;
    const ScheduleResult result =
        buildSchedule(loanformulas::defaultMortgage(PaymentFrequency::BiweeklyAcc, DisplayMode::Annual), schedule);
    QVERIFY(result.ok);
    const BalanceSeries series = BalanceByYear(DisplayMode::Annual, result.yearsToFinal, 26, schedule, 100000.0);
    QCOMPARE(series.pointCount, 19);
    QCOMPARE(series.points.size(), std::size_t(20));
    for (int year = 1; year <= 19; ++year)
        QCOMPARE(series.points[year].value, schedule.at(year)[ColBalance].toDouble());
}

void TestBalanceByYear::payoffInMonthSevenOfYearThree()
{
    // Ends at row 31: three points after the principal, the last one paid off,
    // and the stale rows after row 31 never read.
    const Schedule ended = fixture(31, 31);
    const BalanceSeries series = BalanceByYear(DisplayMode::AllPayments, 31.0f / 12.0f, 12, ended, 31000.0);
    QCOMPARE(series.pointCount, 3);
    QCOMPARE(series.points[1].value, 19000.0);
    QCOMPARE(series.points[2].value, 7000.0);
    QCOMPARE(series.points[3].value, 0.0);

    // Read over five years, every year from the payoff on shows the paid-off balance.
    const Schedule longer = fixture(31, 60);
    const BalanceSeries five = BalanceByYear(DisplayMode::AllPayments, 5.0f, 12, longer, 31000.0);
    QCOMPARE(five.pointCount, 5);
    for (int point = 3; point <= 5; ++point)
        QVERIFY(five.points[static_cast<std::size_t>(point)].value < 1.0);
    QCOMPARE(five.points[2].value, 7000.0);
}

void TestBalanceByYear::scanFailureBeeps()
{
    const Schedule schedule = fixture(31, 31);
    QVERIFY(BalanceByYear(DisplayMode::AllPayments, 50.0f, 52, schedule, 1.0).beep);
    QVERIFY(BalanceByYear(DisplayMode::AllPayments, 2.0f, 0, schedule, 1.0).beep);
    QVERIFY(!BalanceByYear(DisplayMode::Annual, 2.0f, 0, schedule, 1.0).beep);
}

QTEST_APPLESS_MAIN(TestBalanceByYear)
#include "tst_balancebyyear.moc"
