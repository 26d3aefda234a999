// Solving for the payment, the years or the principal, and the restated scheme.
#include <QtTest>

#include "core/affordabilitysolver.h"
#include "loanformulas.h"

using namespace kav;
using loanformulas::cents;
using loanformulas::scaled;

Q_DECLARE_METATYPE(kav::SolveFor)
Q_DECLARE_METATYPE(kav::AffordabilityInputs)
Q_DECLARE_METATYPE(kav::SolveFailure)
Q_DECLARE_METATYPE(kav::CompoundingPeriod)
Q_DECLARE_METATYPE(kav::PaymentFrequency)

namespace {

double solvedValue(SolveFor what, const AffordabilityInputs& inputs)
{
    switch (what) {
    case SolveFor::Payment: return inputs.monthlyPayment;
    case SolveFor::Years: return inputs.amortizationYears;
    case SolveFor::Principal: return inputs.principal;
    }
    return -1.0;
}

AffordabilityInputs inputs(double principal, double rate, double years, double payment)
{
    return {principal, rate, years, payment};
}

} // namespace

class TestAffordabilitySolver : public QObject {
    Q_OBJECT
private slots:
    void workedResults_data();
    void workedResults();
    void monthlyRepeatsTheNormalMortgage();
    void failures_data();
    void failures();
    void solvedYearsStayUnrounded();
    void daysShownForWeeklySchemes();
};

void TestAffordabilitySolver::workedResults_data()
{
    QTest::addColumn<SolveFor>("what");
    QTest::addColumn<AffordabilityInputs>("in");
    QTest::addColumn<CompoundingPeriod>("compounding");
    QTest::addColumn<PaymentFrequency>("frequency");
    QTest::addColumn<qint64>("solved");          // cents (years: hundredths)
    QTest::addColumn<qint64>("payment");         // cents; -1 not checked
    QTest::addColumn<qint64>("yearsToFinal");    // hundredths; -1 not checked
    QTest::addColumn<qint64>("totalInterest");   // cents; -1 not checked
    QTest::addColumn<qint64>("saved");           // cents; -1 not checked
    const AffordabilityInputs standard = inputs(100000.0, 6.5, 25.0, 0.0);
    QTest::newRow("biweekly(acc)") << SolveFor::Payment << standard << CompoundingPeriod::Monthly
                                   << PaymentFrequency::BiweeklyAcc << qint64(67521) << qint64(33760)
                                   << qint64(2068) << qint64(8155728) << qint64(2100487);
    QTest::newRow("2 weeks") << SolveFor::Payment << standard << CompoundingPeriod::Monthly
                             << PaymentFrequency::TwoWeeks << qint64(67521) << qint64(31163) << qint64(2481)
                             << qint64(10100470) << qint64(155745);
    QTest::newRow("semimonthly") << SolveFor::Payment << standard << CompoundingPeriod::Monthly
                                 << PaymentFrequency::Semimonthly << qint64(67521) << qint64(33760)
                                 << qint64(2492) << qint64(-1) << qint64(68282);
    QTest::newRow("semiannual compounding") << SolveFor::Payment << standard << CompoundingPeriod::Semiannual
                                            << PaymentFrequency::Monthly << qint64(66982) << qint64(66982)
                                            << qint64(2500) << qint64(-1) << qint64(0);
    QTest::newRow("years for 700") << SolveFor::Years << inputs(100000.0, 6.5, 0.0, 700.0)
                                   << CompoundingPeriod::Monthly << PaymentFrequency::Monthly << qint64(2293)
                                   << qint64(70000) << qint64(2293) << qint64(-1) << qint64(0);
    QTest::newRow("principal for 700 over 25 years") << SolveFor::Principal << inputs(0.0, 6.5, 25.0, 700.0)
                                                     << CompoundingPeriod::Monthly << PaymentFrequency::Monthly
                                                     << qint64(10367189) << qint64(70000) << qint64(2500)
                                                     << qint64(-1) << qint64(0);
    QTest::newRow("years at the 40-year edge") << SolveFor::Years << inputs(100000.0, 6.5, 0.0, 585.45)
                                               << CompoundingPeriod::Monthly << PaymentFrequency::Monthly
                                               << qint64(4000) << qint64(58545) << qint64(4000) << qint64(-1)
                                               << qint64(0);
}

void TestAffordabilitySolver::workedResults()
{
    QFETCH(SolveFor, what);
    QFETCH(AffordabilityInputs, in);
    QFETCH(CompoundingPeriod, compounding);
    QFETCH(PaymentFrequency, frequency);
    QFETCH(qint64, solved);
    QFETCH(qint64, payment);
    QFETCH(qint64, yearsToFinal);
    QFETCH(qint64, totalInterest);
    QFETCH(qint64, saved);
    const AffordabilityResult result =
        solveAffordability(what, in, compounding, frequency, DaysInYear::forOption(1));
    QCOMPARE(result.failure, SolveFailure::None);
    QCOMPARE(cents(solvedValue(what, result.inputs)), solved);
    QCOMPARE(cents(result.payment), payment);
    QCOMPARE(cents(result.yearsToFinal), yearsToFinal);
    if (totalInterest >= 0)
        QCOMPARE(cents(result.totalInterest), totalInterest);
    QCOMPARE(cents(result.interestSaved), saved);
    // The plain loan's interest follows from the solved set; the saving is the difference.
    const AffordabilityInputs& set = result.inputs;
    QCOMPARE(cents(result.normalTotalInterest),
             cents(set.monthlyPayment * 12.0 * set.amortizationYears - set.principal));
    QCOMPARE(cents(result.interestSaved), cents(result.normalTotalInterest - result.totalInterest));
    QCOMPARE(result.paymentsPerYear, Frequency::paymentsPerYear(frequency));
}

void TestAffordabilitySolver::monthlyRepeatsTheNormalMortgage()
{
    const AffordabilityResult result =
        solveAffordability(SolveFor::Payment, inputs(100000.0, 6.5, 25.0, 0.0), CompoundingPeriod::Monthly,
                           PaymentFrequency::Monthly, DaysInYear::forOption(1));
    QCOMPARE(result.failure, SolveFailure::None);
    QCOMPARE(cents(result.inputs.monthlyPayment), 67521);
    QCOMPARE(cents(result.normalTotalInterest), 10256215);
    QCOMPARE(result.paymentsPerYear, 12);
    QCOMPARE(result.yearsToFinal, 25.0);
    QCOMPARE(result.payment, result.inputs.monthlyPayment);
    QCOMPARE(result.interestSaved, 0.0);
    QCOMPARE(result.totalInterest, result.normalTotalInterest);
    QVERIFY(!result.yearsFailureFlag);
}

void TestAffordabilitySolver::failures_data()
{
    QTest::addColumn<SolveFor>("what");
    QTest::addColumn<AffordabilityInputs>("in");
    QTest::addColumn<PaymentFrequency>("frequency");
    QTest::addColumn<SolveFailure>("failure");
    const auto tooSmall = SolveFailure::PaymentTooSmall;
    const auto missing = SolveFailure::MissingEntry;
    const auto monthly = PaymentFrequency::Monthly;
    QTest::newRow("585.44 takes 40.005 years") << SolveFor::Years << inputs(100000.0, 6.5, 25.0, 585.44) << monthly
                                               << tooSmall;
    QTest::newRow("541.67 takes about 185 years") << SolveFor::Years << inputs(100000.0, 6.5, 25.0, 541.67)
                                                  << monthly << tooSmall;
    QTest::newRow("541.66 below the first interest") << SolveFor::Years << inputs(100000.0, 6.5, 25.0, 541.66)
                                                     << monthly << tooSmall;
    QTest::newRow("years at 0 %") << SolveFor::Years << inputs(100000.0, 0.0, 25.0, 700.0) << monthly << tooSmall;
    QTest::newRow("years with no payment") << SolveFor::Years << inputs(100000.0, 6.5, 25.0, 0.0) << monthly
                                           << tooSmall;
    QTest::newRow("years of no principal, other scheme")
        << SolveFor::Years << inputs(0.0, 6.5, 25.0, 700.0) << PaymentFrequency::BiweeklyAcc << tooSmall;
    QTest::newRow("payment at 0 %") << SolveFor::Payment << inputs(100000.0, 0.0, 25.0, 0.0) << monthly << missing;
    QTest::newRow("principal at 0 %") << SolveFor::Principal << inputs(0.0, 0.0, 25.0, 700.0) << monthly << missing;
    QTest::newRow("payment over 0 years") << SolveFor::Payment << inputs(100000.0, 6.5, 0.0, 0.0) << monthly
                                          << missing;
    QTest::newRow("principal over 0 years") << SolveFor::Principal << inputs(0.0, 6.5, 0.0, 700.0) << monthly
                                            << missing;
    QTest::newRow("payment of no principal") << SolveFor::Payment << inputs(0.0, 6.5, 25.0, 0.0) << monthly
                                             << missing;
    QTest::newRow("principal of no payment") << SolveFor::Principal << inputs(0.0, 6.5, 25.0, 0.0)
                                             << PaymentFrequency::TwoWeeks << missing;
}

void TestAffordabilitySolver::failures()
{
    QFETCH(SolveFor, what);
    QFETCH(AffordabilityInputs, in);
    QFETCH(PaymentFrequency, frequency);
    QFETCH(SolveFailure, failure);
    const AffordabilityResult result =
        solveAffordability(what, in, CompoundingPeriod::Monthly, frequency, DaysInYear::forOption(1));
    QCOMPARE(result.failure, failure);
    QCOMPARE(solvedValue(what, result.inputs), 0.0);
    QCOMPARE(result.yearsFailureFlag, what == SolveFor::Years);
}

void TestAffordabilitySolver::solvedYearsStayUnrounded()
{
    const DaysInYear days = DaysInYear::forOption(1);
    const AffordabilityResult years = solveAffordability(SolveFor::Years, inputs(100000.0, 6.5, 0.0, 700.0),
                                                         CompoundingPeriod::Monthly, PaymentFrequency::Monthly, days);
    QCOMPARE(years.failure, SolveFailure::None);
    QVERIFY(years.inputs.amortizationYears != 22.93);
    // Paying for exactly that many months gives the 700 back.
    const AffordabilityResult payment = solveAffordability(SolveFor::Payment, years.inputs, CompoundingPeriod::Monthly,
                                                           PaymentFrequency::Monthly, days);
    QCOMPARE(scaled(payment.inputs.monthlyPayment, 8), scaled(700.0, 8));
    // Years of no principal with monthly payments: zero years, zero totals.
    const AffordabilityResult none = solveAffordability(SolveFor::Years, inputs(0.0, 6.5, 25.0, 700.0),
                                                        CompoundingPeriod::Monthly, PaymentFrequency::Monthly, days);
    QCOMPARE(none.failure, SolveFailure::None);
    QCOMPARE(none.inputs.amortizationYears, 0.0);
    QCOMPARE(none.normalTotalInterest, 0.0);
    QCOMPARE(none.totalInterest, 0.0);
}

void TestAffordabilitySolver::daysShownForWeeklySchemes()
{
    const AffordabilityInputs standard = inputs(100000.0, 6.5, 25.0, 0.0);
    const DaysInYear days364 = DaysInYear::forOption(2);
    const AffordabilityResult semimonthly = solveAffordability(SolveFor::Payment, standard, CompoundingPeriod::Monthly,
                                                               PaymentFrequency::Semimonthly, days364);
    QVERIFY(!semimonthly.daysShown);
    const AffordabilityResult weeks364 = solveAffordability(SolveFor::Payment, standard, CompoundingPeriod::Monthly,
                                                            PaymentFrequency::TwoWeeks, days364);
    QVERIFY(weeks364.daysShown);
    QCOMPARE(weeks364.daysInYear, 364.0f);
    // At 364 days the two-week rate spans exactly 26 periods, paid 26 times a year.
    const double j = loanformulas::periodRate(6.5, 12.0, 26.0);
    QCOMPARE(scaled(weeks364.yearsToFinal * 26.0, 6),
             scaled(loanformulas::paymentsToRepay(100000.0, j, weeks364.payment), 6));
    const AffordabilityResult weeks365 = solveAffordability(SolveFor::Payment, standard, CompoundingPeriod::Monthly,
                                                            PaymentFrequency::TwoWeeks, DaysInYear::forOption(1));
    QVERIFY(weeks365.yearsToFinal < weeks364.yearsToFinal);
}

QTEST_APPLESS_MAIN(TestAffordabilitySolver)
#include "tst_affordabilitysolver.moc"
