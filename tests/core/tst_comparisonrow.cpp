// One comparison row: the shared payment loop with the row's own checks.
#include <QtTest>

#include "core/comparisonrow.h"
#include "core/messagecatalogue.h"
#include "loanformulas.h"

using namespace kav;
using loanformulas::cents;

Q_DECLARE_METATYPE(kav::ComparisonRowRequest)

namespace {

ComparisonRowRequest sampleRow(PaymentFrequency frequency = PaymentFrequency::Monthly)
{
    ComparisonRowRequest request;
    request.loan = {100000.0, 10.125, 25.0};
    request.compounding = CompoundingPeriod::Monthly;
    request.frequency = frequency;
    request.days = DaysInYear::forOption(1);
    return request;
}

void setPrePay(ComparisonRowRequest& request, int year, double amount)
{
    request.prePay.table.at(year) = {Currency::fromDouble(year), Currency::fromDouble(amount)};
}

} // namespace

class TestComparisonRow : public QObject {
    Q_OBJECT
private slots:
    void sampleInputs();
    void sameFiguresAsTheTables_data();
    void sameFiguresAsTheTables();
    void additionalPayments_data();
    void additionalPayments();
    void smallRemainderStands();
    void refusals_data();
    void refusals();
};

void TestComparisonRow::sampleInputs()
{
    Schedule work;
    ComparisonRowRequest request = sampleRow();
    request.rowsPresent = 3;
    const ComparisonRowResult result = calculateComparisonRow(request, work);
    QVERIFY(result.ok);
    QCOMPARE(result.row.rowNumber, 4);
    QCOMPARE(cents(result.row.payment), 91753);
    QCOMPARE(result.row.periodicRate, 0.0084375);
    QCOMPARE(result.row.paymentsPerYear, 12);
    QCOMPARE(result.row.lastPayment, 300);
    QCOMPARE(result.row.yearsToFinal, 25.0f);
    QCOMPARE(cents(result.row.totalInterest), 17525820);
    QVERIFY(!result.row.marked);

    const ComparisonRowResult faster = calculateComparisonRow(sampleRow(PaymentFrequency::BiweeklyAcc), work);
    QVERIFY(faster.ok);
    QCOMPARE(cents(faster.row.payment), cents(result.row.payment / 2.0));
    QVERIFY(faster.row.yearsToFinal < 19.0f);
    QCOMPARE(faster.row.paymentsPerYear, 26);
}

void TestComparisonRow::sameFiguresAsTheTables_data()
{
    QTest::addColumn<ComparisonRowRequest>("request");
    QTest::newRow("semiannual, 2 weeks") << [] {
        ComparisonRowRequest r = sampleRow(PaymentFrequency::TwoWeeks);
        r.compounding = CompoundingPeriod::Semiannual;
        return r;
    }();
    QTest::newRow("weekly(acc) at 364 days with additional payments") << [] {
        ComparisonRowRequest r = sampleRow(PaymentFrequency::WeeklyAcc);
        r.days = DaysInYear::forOption(2);
        r.prePay.prePayMonth = 3;
        setPrePay(r, 2, 5000.0);
        setPrePay(r, 6, 2500.0);
        return r;
    }();
}

void TestComparisonRow::sameFiguresAsTheTables()
{
    QFETCH(ComparisonRowRequest, request);
    Schedule work;
    const ComparisonRowResult row = calculateComparisonRow(request, work);
    QVERIFY(row.ok);
    ScheduleRequest tables;
    tables.loan = request.loan;
    tables.compounding = request.compounding;
    tables.frequency = request.frequency;
    tables.days = request.days;
    tables.prePay = request.prePay;
    tables.displayMode = DisplayMode::AllPayments;
    Schedule schedule;
    const ScheduleResult result = buildSchedule(tables, schedule);
    QVERIFY(result.ok);
    QCOMPARE(row.row.payment, result.rates.payment);
    QCOMPARE(row.row.lastPayment, result.lastRow);
    QCOMPARE(row.row.yearsToFinal, result.yearsToFinal);
    QCOMPARE(row.row.totalInterest, schedule.at(result.lastRow)[ColCumInterest]);
}

void TestComparisonRow::additionalPayments_data()
{
    QTest::addColumn<int>("monthCode");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("payment");   // 0: not applied
    QTest::newRow("month 1: payment 13") << 12 << 1000.0 << 13;
    QTest::newRow("month 2: payment 14") << 1 << 1000.0 << 14;
    QTest::newRow("too large: not listed") << 12 << 150000.0 << 0;
}

void TestComparisonRow::additionalPayments()
{
    QFETCH(int, monthCode);
    QFETCH(double, amount);
    QFETCH(int, payment);
    ComparisonRowRequest request = sampleRow();
    request.prePay.prePayMonth = monthCode;
    setPrePay(request, 2, amount);
    Schedule work;
    const ComparisonRowResult result = calculateComparisonRow(request, work);
    QVERIFY(result.ok);
    QCOMPARE(result.row.marked, payment != 0);
    if (payment == 0) {
        QVERIFY(result.row.applied.empty());
        QCOMPARE(result.row.lastPayment, 300);
        return;
    }
    QCOMPARE(result.row.applied.size(), std::size_t(1));
    QCOMPARE(result.row.applied[0].year, Currency::fromDouble(2.0));
    QCOMPARE(result.row.applied[0].month, monthCode == 12 ? 1 : monthCode + 1);
    QCOMPARE(result.row.applied[0].amount, Currency::fromDouble(amount));
    const double i = 0.0084375;
    const double m = result.row.payment;
    const double regular = m - i * loanformulas::balanceAfter(100000.0, i, m, payment - 1);
    QCOMPARE(cents(work.at(payment)[ColPrincipal].toDouble() - regular), cents(amount));
}

// A loan whose last payment leaves 2.00 to 6.00: the tables fold it into the
// last row, a comparison row leaves it standing.
void TestComparisonRow::smallRemainderStands()
{
    ComparisonRowRequest request = sampleRow();
    request.loan = {100.0, 10.125, 1.04};  // 12.48 months paid in 12
    const double i = 0.0084375;
    const double m = loanformulas::annuityPayment(100.0, i, 12.48);
    const double remainder = loanformulas::balanceAfter(100.0, i, m, 12);
    QVERIFY(remainder > 2.0 && remainder < 6.0);

    Schedule work;
    const ComparisonRowResult row = calculateComparisonRow(request, work);
    QVERIFY(row.ok);
    QCOMPARE(row.row.lastPayment, 12);
    QCOMPARE(cents(work.at(12)[ColBalance]), cents(remainder));

    ScheduleRequest tables;
    tables.loan = request.loan;
    tables.compounding = request.compounding;
    tables.frequency = request.frequency;
    tables.displayMode = DisplayMode::AllPayments;
    Schedule schedule;
    const ScheduleResult result = buildSchedule(tables, schedule);
    QVERIFY(result.ok);
    QCOMPARE(schedule.at(12)[ColBalance], Currency());
    QCOMPARE(cents(schedule.at(12)[ColPrincipal].toDouble() - work.at(12)[ColPrincipal].toDouble()), cents(remainder));
}

void TestComparisonRow::refusals_data()
{
    QTest::addColumn<ComparisonRowRequest>("request");
    QTest::addColumn<int>("message");
    ComparisonRowRequest request = sampleRow();
    request.rowsPresent = 8;
    QTest::newRow("ninth row") << request << Msg::RowLimit;
    request = sampleRow();
    request.loan.amortizationYears = 41.0;
    QTest::newRow("41 years") << request << Msg::YearsLimit;
    request = sampleRow();
    request.loan.annualRate = 0.0;
    QTest::newRow("0 %") << request << Msg::WrongEntry;
    request = sampleRow();
    request.loan.amortizationYears = 0.0;
    QTest::newRow("0 years") << request << Msg::WrongEntry;
    request = sampleRow();
    request.loan.principal = 0.0;
    QTest::newRow("0 principal") << request << Msg::WrongEntry;
    request = sampleRow();
    request.compounding.reset();
    QTest::newRow("unknown compounding text") << request << Msg::WrongEntry;
}

void TestComparisonRow::refusals()
{
    QFETCH(ComparisonRowRequest, request);
    QFETCH(int, message);
    Schedule work;
    const ComparisonRowResult result = calculateComparisonRow(request, work);
    QVERIFY(!result.ok);
    QCOMPARE(result.message, message);
}

QTEST_APPLESS_MAIN(TestComparisonRow)
#include "tst_comparisonrow.moc"
