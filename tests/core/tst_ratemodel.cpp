// Periodic rates and payments of one loan.
#include <QtTest>

#include "core/calcfailure.h"
#include "core/ratemodel.h"
#include "loanformulas.h"

using namespace kav;
using loanformulas::scaled;

Q_DECLARE_METATYPE(kav::CompoundingPeriod)
Q_DECLARE_METATYPE(kav::PaymentFrequency)

class TestRateModel : public QObject {
    Q_OBJECT
private slots:
    void workedChecks_data();
    void workedChecks();
    void matchesClosedFormulas_data();
    void matchesClosedFormulas();
    void monthlyWithMonthlyIsRateOver1200();
    void fractionalLoanTerm();
    void zeroRateOrTermFails_data();
    void zeroRateOrTermFails();
    void nearZeroRateKeepsItsDigits_data();
    void nearZeroRateKeepsItsDigits();
};

void TestRateModel::workedChecks_data()
{
    QTest::addColumn<CompoundingPeriod>("compounding");
    QTest::addColumn<PaymentFrequency>("frequency");
    QTest::addColumn<qint64>("monthlyRate");        // 10 decimals
    QTest::addColumn<qint64>("paymentPeriodRate");  // 10 decimals
    QTest::addColumn<qint64>("monthlyPayment");     // 4 decimals
    QTest::addColumn<qint64>("payment");            // 4 decimals
    QTest::newRow("defaults") << CompoundingPeriod::Monthly << PaymentFrequency::Monthly
                              << qint64(84375000) << qint64(84375000) << qint64(9175273) << qint64(9175273);
    QTest::newRow("semiannual") << CompoundingPeriod::Semiannual << PaymentFrequency::Monthly
                                << qint64(82648376) << qint64(82648376) << qint64(9029130) << qint64(9029130);
    QTest::newRow("2 weeks at 365 days") << CompoundingPeriod::Monthly << PaymentFrequency::TwoWeeks
                                         << qint64(84375000) << qint64(38747570) << qint64(9175273)
                                         << qint64(4234741);
}

void TestRateModel::workedChecks()
{
    QFETCH(CompoundingPeriod, compounding);
    QFETCH(PaymentFrequency, frequency);
    QFETCH(qint64, monthlyRate);
    QFETCH(qint64, paymentPeriodRate);
    QFETCH(qint64, monthlyPayment);
    QFETCH(qint64, payment);
    const RateModel model = deriveRateModel({100000.0, 10.125, 25.0}, compounding, frequency,
                                            DaysInYear::forOption(1));
    QCOMPARE(scaled(model.monthlyRate, 10), monthlyRate);
    QCOMPARE(scaled(model.paymentPeriodRate, 10), paymentPeriodRate);
    QCOMPARE(scaled(model.monthlyPayment, 4), monthlyPayment);
    QCOMPARE(scaled(model.payment, 4), payment);
}

void TestRateModel::matchesClosedFormulas_data()
{
    QTest::addColumn<CompoundingPeriod>("compounding");
    QTest::addColumn<PaymentFrequency>("frequency");
    QTest::addColumn<int>("daysOption");
    QTest::addColumn<double>("ratePeriods");
    QTest::addColumn<double>("share");
    QTest::newRow("semimonthly ignores 363 days") << CompoundingPeriod::Quarterly << PaymentFrequency::Semimonthly
                                                  << 3 << 24.0 << 0.5;
    QTest::newRow("2 weeks at 364 days") << CompoundingPeriod::Monthly << PaymentFrequency::TwoWeeks << 2 << 26.0
                                         << 12.0 / 26.0;
    QTest::newRow("1 week at 364 days") << CompoundingPeriod::Annual << PaymentFrequency::OneWeek << 2 << 52.0
                                        << 12.0 / 52.0;
    QTest::newRow("biweekly(acc) at 365.25") << CompoundingPeriod::Bimonthly << PaymentFrequency::BiweeklyAcc << 0
                                             << 26.08928571 << 0.5;
    QTest::newRow("weekly(acc) at 365") << CompoundingPeriod::Semiannual << PaymentFrequency::WeeklyAcc << 1
                                        << 52.14285714 << 0.25;
}

void TestRateModel::matchesClosedFormulas()
{
    QFETCH(CompoundingPeriod, compounding);
    QFETCH(PaymentFrequency, frequency);
    QFETCH(int, daysOption);
    QFETCH(double, ratePeriods);
    QFETCH(double, share);
    const double n = Compounding::periodsPerYear(compounding);
    const RateModel model = deriveRateModel({150000.0, 7.25, 20.0}, compounding, frequency,
                                            DaysInYear::forOption(daysOption));
    const double monthly = loanformulas::periodRate(7.25, n, 12.0);
    const double perPeriod = loanformulas::periodRate(7.25, n, ratePeriods);
    const double monthlyPayment = loanformulas::annuityPayment(150000.0, monthly, 240.0);
    QCOMPARE(scaled(model.monthlyRate, 12), scaled(monthly, 12));
    QCOMPARE(scaled(model.paymentPeriodRate, 12), scaled(perPeriod, 12));
    QCOMPARE(scaled(model.scheduleRate, 12), scaled(perPeriod, 12));
    QCOMPARE(scaled(model.monthlyPayment, 6), scaled(monthlyPayment, 6));
    QCOMPARE(scaled(model.payment, 6), scaled(monthlyPayment * share, 6));
    QCOMPARE(scaled(model.normalTotal, 4), scaled(monthlyPayment * 240.0, 4));
    QCOMPARE(model.paymentsPerYear, Frequency::paymentsPerYear(frequency));
}

void TestRateModel::monthlyWithMonthlyIsRateOver1200()
{
    // No power is taken where compounding and payments agree: r/12 exactly.
    for (const double percent : {10.125, 6.5, 0.01, 39.999}) {
        const RateModel model = deriveRateModel({1000.0, percent, 5.0}, CompoundingPeriod::Monthly,
                                                PaymentFrequency::Monthly, DaysInYear::forOption(1));
        QCOMPARE(model.monthlyRate, percent / 100.0 / 12.0);
        QCOMPARE(model.paymentPeriodRate, model.monthlyRate);
    }
}

void TestRateModel::fractionalLoanTerm()
{
    // A 37-month loan is 37/12 years, used as it is.
    const RateModel model = deriveRateModel({8000.0, 12.0, 37.0 / 12.0}, CompoundingPeriod::Monthly,
                                            PaymentFrequency::Monthly, DaysInYear::forOption(1));
    QCOMPARE(scaled(model.monthlyPayment, 6), scaled(loanformulas::annuityPayment(8000.0, 0.01, 37.0), 6));
    QCOMPARE(scaled(model.normalTotal, 4), scaled(model.monthlyPayment * 37.0, 4));
}

void TestRateModel::zeroRateOrTermFails_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("years");
    QTest::newRow("0 %") << 0.0 << 25.0;
    QTest::newRow("0 years") << 10.125 << 0.0;
}

void TestRateModel::zeroRateOrTermFails()
{
    QFETCH(double, rate);
    QFETCH(double, years);
    QVERIFY_THROWS_EXCEPTION(CalcFailure,
                             deriveRateModel({100000.0, rate, years}, CompoundingPeriod::Monthly,
                                             PaymentFrequency::Monthly, DaysInYear::forOption(1)));
}

// At a rate near zero the interest of the plain monthly loan is, to first
// order, P * i * (N + 1) / 2 with i = r / 12 whatever the compounding: a few
// thousandths of a cent at 0.0000001 %, never below zero.
void TestRateModel::nearZeroRateKeepsItsDigits_data()
{
    QTest::addColumn<CompoundingPeriod>("compounding");
    QTest::addColumn<double>("annualRate");
    QTest::newRow("0.0000001 %, monthly") << CompoundingPeriod::Monthly << 1e-7;
    QTest::newRow("0.0000001 %, semiannual") << CompoundingPeriod::Semiannual << 1e-7;
    QTest::newRow("0.0000001 %, annual") << CompoundingPeriod::Annual << 1e-7;
    QTest::newRow("0.00001 %, monthly") << CompoundingPeriod::Monthly << 1e-5;
}

void TestRateModel::nearZeroRateKeepsItsDigits()
{
    QFETCH(CompoundingPeriod, compounding);
    QFETCH(double, annualRate);
    const double principal = 100000.0;
    const double payments = 300.0;
    const RateModel model = deriveRateModel({principal, annualRate, 25.0}, compounding, PaymentFrequency::Monthly,
                                            DaysInYear::forOption(1));
    const double interest = model.monthlyPayment * payments - principal;
    const double expected = principal * (annualRate / 1200.0) * (payments + 1.0) / 2.0;
    QVERIFY2(std::abs(interest - expected) < expected * 1e-4, qPrintable(QString::number(interest, 'g', 17)));
}

QTEST_APPLESS_MAIN(TestRateModel)
#include "tst_ratemodel.moc"
