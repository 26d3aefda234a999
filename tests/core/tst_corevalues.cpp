// Money, checked arithmetic, dates, list texts, days in year and messages.
#include <QtTest>

#include <cmath>
#include <limits>

#include "core/additionalpayments.h"
#include "core/calcfailure.h"
#include "core/checkedmath.h"
#include "core/civildate.h"
#include "core/compoundingperiod.h"
#include "core/currency.h"
#include "core/daysinyear.h"
#include "core/messagecatalogue.h"
#include "core/paymentfrequency.h"
#include "loanformulas.h"

using namespace kav;

Q_DECLARE_METATYPE(kav::CivilDate)

class TestCoreValues : public QObject {
    Q_OBJECT
private slots:
    void currencyRounding_data();
    void currencyRounding();
    void quickRoundingKnowsItsLimits_data();
    void quickRoundingKnowsItsLimits();
    void roundingNextToHalfUnits_data();
    void roundingNextToHalfUnits();
    void currencyRefusesWhatItCannotHold_data();
    void currencyRefusesWhatItCannotHold();
    void currencyArithmeticOverflow();
    void currencyText_data();
    void currencyText();
    void currencyFromPlainText_data();
    void currencyFromPlainText();
    void checkedMathFails_data();
    void checkedMathFails();
    void serialNumbers_data();
    void serialNumbers();
    void addMonthsClampsToMonthEnd_data();
    void addMonthsClampsToMonthEnd();
    void compoundingTexts_data();
    void compoundingTexts();
    void frequencyTexts_data();
    void frequencyTexts();
    void daysOptions_data();
    void daysOptions();
    void prePayMonthCodes_data();
    void prePayMonthCodes();
    void prePayTableLimits();
    void catalogue_data();
    void catalogue();
};

void TestCoreValues::currencyRounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("units");
    // Exact ties (1/32 = 312.5 units) go to the even neighbour.
    QTest::newRow("tie down to even") << 0.03125 << qint64(312);
    QTest::newRow("tie up to even") << 0.09375 << qint64(938);
    QTest::newRow("negative tie") << -0.03125 << qint64(-312);
    // Decimal literals sit off the tie; the exact double decides.
    QTest::newRow("0.00025 lies above the tie") << 0.00025 << qint64(3);
    QTest::newRow("0.00005 lies above the tie") << 0.00005 << qint64(1);
    QTest::newRow("0.00015 lies below the tie") << 0.00015 << qint64(1);
    QTest::newRow("2.50005 lies below the tie") << 2.50005 << qint64(25000);
    QTest::newRow("payment") << 917.52734 << qint64(9175273);
    QTest::newRow("large amount") << 123456789012.3456 << qint64(1234567890123456);
    QTest::newRow("negative zero") << -0.0 << qint64(0);
}

void TestCoreValues::currencyRounding()
{
    QFETCH(double, value);
    QFETCH(qint64, units);
    QCOMPARE(Currency::fromDouble(value).units(), units);
    QCOMPARE(Currency::tryFromDouble(value)->units(), units);
    QCOMPARE(loanformulas::exactUnits(value), std::optional<std::int64_t>(units));
}

void TestCoreValues::quickRoundingKnowsItsLimits_data()
{
    // The schedule's fast stores trust the quick rounding only where it says
    // so; everything else is built again with the careful rounding.
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("exact");
    QTest::newRow("payment") << 917.52734 << true;
    QTest::newRow("negative") << -0.00026 << true;
    QTest::newRow("exact tie") << 0.03125 << false;
    QTest::newRow("above the range") << 1.0e15 << false;
    QTest::newRow("below the range") << -1.0e15 << false;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestCoreValues::quickRoundingKnowsItsLimits()
{
    QFETCH(double, value);
    QFETCH(bool, exact);
    bool quickIsExact = true;
    const std::int64_t units = Currency::quickUnits(value, quickIsExact);
#if defined(__SSE2__)
    QCOMPARE(quickIsExact, exact);
#else
    QVERIFY(!quickIsExact);   // without the processor's rounding everything goes the careful way
#endif
    if (quickIsExact)
        QCOMPARE(units, Currency::fromDouble(value).units());
}

void TestCoreValues::roundingNextToHalfUnits_data()
{
    // Doubles beside a half unit, from a ten-thousandth to a hundred
    // trillion: the last places of the value, and those products that round
    // onto the half unit itself, where only the lost bits tell the side. From
    // 2^52 units on the product cannot hold a half unit at all.
    QTest::addColumn<double>("value");
    for (int power = -4; power <= 14; ++power) {
        const double whole = std::floor(1.2345678901 * std::pow(10.0, power + 4));
        const double half = (whole + 0.5) / 10000.0;
        for (const double sign : {1.0, -1.0}) {
            for (int step = -64; step <= 64; ++step) {
                double value = half;
                for (int k = 0; k < std::abs(step); ++k)
                    value = std::nextafter(value, step < 0 ? 0.0 : 2.0 * half);
                const bool ontoHalf = value * 10000.0 == whole + 0.5;
                if (std::abs(step) > 3 && !ontoHalf)
                    continue;
                QTest::addRow("1e%d %s half %+d places%s", power, sign < 0 ? "minus" : "plus", step,
                              ontoHalf ? ", product on the half" : "")
                    << sign * value;
            }
        }
    }
}

void TestCoreValues::roundingNextToHalfUnits()
{
    QFETCH(double, value);
    const std::optional<std::int64_t> expected = loanformulas::exactUnits(value);
    QVERIFY(expected);
    QCOMPARE(Currency::fromDouble(value).units(), *expected);
    bool quickIsExact = true;
    const std::int64_t quick = Currency::quickUnits(value, quickIsExact);
    if (quickIsExact)
        QCOMPARE(quick, *expected);
    double worstError = 0.0;
    std::uint64_t reach = 0;
    const std::int64_t nearest = Currency::nearestUnits(value, worstError, reach);
    if (worstError < 0.5 && Currency::withinQuickReach(reach))
        QCOMPARE(nearest, *expected);
}

void TestCoreValues::currencyRefusesWhatItCannotHold_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("above the range") << 1.0e15;
    QTest::newRow("below the range") << -1.0e15;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
}

void TestCoreValues::currencyRefusesWhatItCannotHold()
{
    QFETCH(double, value);
    QVERIFY_THROWS_EXCEPTION(CalcFailure, Currency::fromDouble(value));
    QVERIFY(!Currency::tryFromDouble(value).has_value());
}

void TestCoreValues::currencyArithmeticOverflow()
{
    const Currency top = Currency::fromUnits(std::numeric_limits<std::int64_t>::max());
    const Currency bottom = Currency::fromUnits(std::numeric_limits<std::int64_t>::min());
    const Currency one = Currency::fromUnits(1);
    QVERIFY_THROWS_EXCEPTION(CalcFailure, top + one);
    QVERIFY_THROWS_EXCEPTION(CalcFailure, bottom - one);
    QVERIFY_THROWS_EXCEPTION(CalcFailure, -bottom);
    QCOMPARE((top - one + one).units(), top.units());
    QCOMPARE((-top).units(), -top.units());
    // Near the top of the range the double value keeps its last places.
    QCOMPARE(Currency::fromUnits(900000000000000001).toDouble(), 90000000000000.0001);
}

void TestCoreValues::currencyText_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("fixed4");
    QTest::newRow("whole") << qint64(15000000) << "1500" << "1500.0000";
    QTest::newRow("cents") << qint64(12505500) << "1250.55" << "1250.5500";
    QTest::newRow("negative fraction") << qint64(-5000) << "-0.5" << "-0.5000";
    QTest::newRow("negative cent") << qint64(-100) << "-0.01" << "-0.0100";
    QTest::newRow("zero") << qint64(0) << "0" << "0.0000";
    QTest::newRow("smallest unit") << qint64(1) << "0.0001" << "0.0001";
}

void TestCoreValues::currencyText()
{
    QFETCH(qint64, units);
    QFETCH(QString, plain);
    QFETCH(QString, fixed4);
    const Currency value = Currency::fromUnits(units);
    QCOMPARE(QString::fromStdString(value.toPlainString()), plain);
    QCOMPARE(QString::fromStdString(value.toFixed4()), fixed4);
    QVERIFY(Currency::fromPlainString(value.toPlainString()) == value);
}

void TestCoreValues::currencyFromPlainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("units");
    QTest::newRow("leading point") << ".25" << true << qint64(2500);
    QTest::newRow("trailing point") << "12." << true << qint64(120000);
    QTest::newRow("plus sign") << "+3" << true << qint64(30000);
    QTest::newRow("fifth place rounds up") << "0.00006" << true << qint64(1);
    QTest::newRow("half below an even unit stays") << "0.00025" << true << qint64(2);
    QTest::newRow("half below an odd unit rounds up") << "0.00035" << true << qint64(4);
    QTest::newRow("just past half") << "0.000250001" << true << qint64(3);
    QTest::newRow("negative half") << "-0.00015" << true << qint64(-2);
    QTest::newRow("largest") << "922337203685477.5807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest") << "-922337203685477.5808" << true << std::numeric_limits<qint64>::min();
    QTest::newRow("one unit too large") << "922337203685477.5808" << false << qint64(0);
    QTest::newRow("rounding past the largest") << "922337203685477.58075" << false << qint64(0);
    QTest::newRow("many digits") << "99999999999999999999" << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    QTest::newRow("grouping") << "1,500" << false << qint64(0);
    QTest::newRow("blank") << " 1" << false << qint64(0);
    QTest::newRow("lone point") << "." << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("two signs") << "--1" << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
}

void TestCoreValues::currencyFromPlainText()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(qint64, units);
    const std::optional<Currency> value = Currency::fromPlainString(text.toStdString());
    QCOMPARE(value.has_value(), read);
    if (read)
        QCOMPARE(value->units(), units);
}

void TestCoreValues::checkedMathFails_data()
{
    QTest::addColumn<int>("operation");  // 0 div, 1 log, 2 pow, 3 finite
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("divide by zero") << 0 << 1.0 << 0.0;
    QTest::newRow("zero by zero") << 0 << 0.0 << 0.0;
    QTest::newRow("quotient overflows") << 0 << 1.0e300 << 1.0e-300;
    QTest::newRow("log of zero") << 1 << 0.0 << 0.0;
    QTest::newRow("log of a negative") << 1 << -1.0 << 0.0;
    QTest::newRow("power overflows") << 2 << 10.0 << 400.0;
    QTest::newRow("infinity") << 3 << std::numeric_limits<double>::infinity() << 0.0;
    QTest::newRow("NaN") << 3 << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void TestCoreValues::checkedMathFails()
{
    QFETCH(int, operation);
    QFETCH(double, a);
    QFETCH(double, b);
    switch (operation) {
    case 0: QVERIFY_THROWS_EXCEPTION(CalcFailure, checked::div(a, b)); break;
    case 1: QVERIFY_THROWS_EXCEPTION(CalcFailure, checked::log(a)); break;
    case 2: QVERIFY_THROWS_EXCEPTION(CalcFailure, checked::pow(a, b)); break;
    default: QVERIFY_THROWS_EXCEPTION(CalcFailure, checked::finite(a)); break;
    }
}

void TestCoreValues::serialNumbers_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("serial");
    QTest::newRow("day zero") << 1899 << 12 << 30 << 0;
    QTest::newRow("1 January 1900") << 1900 << 1 << 1 << 2;
    QTest::newRow("1 March 1900") << 1900 << 3 << 1 << 61;
    QTest::newRow("1 January 2000") << 2000 << 1 << 1 << 36526;
    QTest::newRow("29 February 2024") << 2024 << 2 << 29 << 45351;
    QTest::newRow("before day zero") << 1899 << 12 << 1 << -29;
}

void TestCoreValues::serialNumbers()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, serial);
    const CivilDate date{year, month, day};
    QCOMPARE(date.serial(), serial);
    QCOMPARE(CivilDate::fromSerial(serial), date);
    QCOMPARE(date.addDays(14).addDays(-14), date);
}

void TestCoreValues::addMonthsClampsToMonthEnd_data()
{
    QTest::addColumn<CivilDate>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<CivilDate>("to");
    QTest::newRow("31 Jan + 1 in a leap year") << CivilDate{2024, 1, 31} << 1 << CivilDate{2024, 2, 29};
    QTest::newRow("31 Jan + 1") << CivilDate{2023, 1, 31} << 1 << CivilDate{2023, 2, 28};
    QTest::newRow("31 Jan + 2 keeps the 31st") << CivilDate{2023, 1, 31} << 2 << CivilDate{2023, 3, 31};
    QTest::newRow("across the year") << CivilDate{2023, 11, 30} << 3 << CivilDate{2024, 2, 29};
    QTest::newRow("backwards") << CivilDate{2024, 3, 31} << -1 << CivilDate{2024, 2, 29};
    QTest::newRow("back over the year") << CivilDate{2024, 1, 15} << -12 << CivilDate{2023, 1, 15};
}

void TestCoreValues::addMonthsClampsToMonthEnd()
{
    QFETCH(CivilDate, from);
    QFETCH(int, months);
    QFETCH(CivilDate, to);
    QCOMPARE(from.addMonths(months), to);
}

void TestCoreValues::compoundingTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("periods");
    QTest::newRow("Monthly") << 0 << "      Monthly" << 12;
    QTest::newRow("Bimonthly") << 1 << "    Bimonthly" << 6;
    QTest::newRow("Quarterly") << 2 << "    Quarterly" << 3;
    QTest::newRow("Semiannual") << 3 << "   Semiannual" << 2;
    QTest::newRow("Annual") << 4 << "       Annual" << 1;
}

void TestCoreValues::compoundingTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, periods);
    const auto period = Compounding::fromCode(code);
    QVERIFY(period.has_value());
    QCOMPARE(QString::fromUtf8(Compounding::listText(*period)), text);
    QCOMPARE(Compounding::periodsPerYear(*period), periods);
    QCOMPARE(Compounding::fromListText(text.toStdString()), period);
    QCOMPARE(Compounding::all()[static_cast<std::size_t>(code)], *period);
    // Only the exact text matches.
    QVERIFY(!Compounding::fromListText(text.trimmed().toStdString()).has_value());
    QVERIFY(!Compounding::fromCode(5).has_value());
}

void TestCoreValues::frequencyTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("perYear");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("accelerated");
    QTest::addColumn<bool>("usesDays");
    QTest::newRow("Monthly") << 0 << "      Monthly" << 12 << 1.0 << false << false;
    QTest::newRow("Semimonthly") << 1 << "  Semimonthly" << 24 << 0.5 << false << false;
    QTest::newRow("2 Weeks") << 2 << "      2 Weeks" << 26 << 12.0 / 26.0 << false << true;
    QTest::newRow("1 Week, one blank shorter") << 3 << "      1 Week" << 52 << 12.0 / 52.0 << false << true;
    QTest::newRow("Biweekly(Acc)") << 4 << " Biweekly(Acc)" << 26 << 0.5 << true << true;
    QTest::newRow("Weekly(Acc)") << 5 << "   Weekly(Acc)" << 52 << 0.25 << true << true;
}

void TestCoreValues::frequencyTexts()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, perYear);
    QFETCH(double, fraction);
    QFETCH(bool, accelerated);
    QFETCH(bool, usesDays);
    const PaymentFrequency frequency = Frequency::all()[static_cast<std::size_t>(index)];
    QCOMPARE(QString::fromUtf8(Frequency::listText(frequency)), text);
    QCOMPARE(Frequency::fromListText(text.toStdString()), std::optional(frequency));
    QVERIFY(!Frequency::fromListText((text + " ").toStdString()).has_value());
    QCOMPARE(Frequency::paymentsPerYear(frequency), perYear);
    QCOMPARE(Frequency::paymentFraction(frequency), fraction);
    QCOMPARE(Frequency::isAccelerated(frequency), accelerated);
    QCOMPARE(Frequency::usesDaysInYear(frequency), usesDays);
}

void TestCoreValues::daysOptions_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<float>("userDays");
    QTest::addColumn<int>("storedOption");
    QTest::addColumn<float>("days");
    QTest::addColumn<double>("twoWeek");
    QTest::addColumn<double>("oneWeek");
    QTest::newRow("365.25") << 0 << 0.0f << 0 << 365.25f << 26.08928571 << 52.17857143;
    QTest::newRow("365") << 1 << 0.0f << 1 << 365.0f << 26.07142857 << 52.14285714;
    QTest::newRow("364 is exactly 26 and 52") << 2 << 0.0f << 2 << 364.0f << 26.0 << 52.0;
    QTest::newRow("363") << 3 << 0.0f << 3 << 363.0f << 25.92857143 << 51.85714286;
    QTest::newRow("own value at full precision") << 4 << 364.5f << 4 << 364.5f << 364.5 / 14.0 << 364.5 / 7.0;
    QTest::newRow("unknown option reads as 365") << 9 << 0.0f << 1 << 365.0f << 26.07142857 << 52.14285714;
}

void TestCoreValues::daysOptions()
{
    QFETCH(int, option);
    QFETCH(float, userDays);
    QFETCH(int, storedOption);
    QFETCH(float, days);
    QFETCH(double, twoWeek);
    QFETCH(double, oneWeek);
    DaysInYear value;
    setDaysOption(value, option, userDays);
    QCOMPARE(value.option, storedOption);
    QCOMPARE(value.days, days);
    // Exact: the fixed options carry their constants, not days / 14.
    QVERIFY(value.twoWeekFactor == twoWeek);
    QVERIFY(value.oneWeekFactor == oneWeek);
    QVERIFY(Frequency::ratePeriodsPerYear(PaymentFrequency::TwoWeeks, value) == twoWeek);
    QVERIFY(Frequency::ratePeriodsPerYear(PaymentFrequency::WeeklyAcc, value) == oneWeek);
    QVERIFY(Frequency::ratePeriodsPerYear(PaymentFrequency::Semimonthly, value) == 24.0);
}

void TestCoreValues::prePayMonthCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("month");
    QTest::newRow("12 is January") << 12 << 1;
    QTest::newRow("0 reads as 12") << 0 << 1;
    QTest::newRow("1 is February") << 1 << 2;
    QTest::newRow("11 is December") << 11 << 12;
}

void TestCoreValues::prePayMonthCodes()
{
    QFETCH(int, code);
    QFETCH(int, month);
    QCOMPARE(AdditionalPayments::calendarMonth(code), month);
}

void TestCoreValues::prePayTableLimits()
{
    PrePayTable table;
    table.at(2).amount = Currency::fromDouble(1000.0);
    table.at(45).amount = Currency::fromDouble(5.0);
    table.at(44).year = Currency::fromDouble(44.0);
    QCOMPARE(table.nonZeroCount(1, 45), 2);
    QCOMPARE(table.nonZeroCount(1, 44), 1);
    QVERIFY_THROWS_EXCEPTION(CalcFailure, table.at(46));
    QVERIFY_THROWS_EXCEPTION(CalcFailure, table.at(-1));
    table.erase();
    QCOMPARE(table.nonZeroCount(0, 45), 0);
    QCOMPARE(table.at(44).year, Currency());
}

void TestCoreValues::catalogue_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "No data to print. Calculate.";
    QTest::newRow("4") << 4 << "Wrong entry, try again.";
    QTest::newRow("5") << 5 << "Wrong entry, 40 Years limit.";
    QTest::newRow("7") << 7 << "No Data to work with. Calculate.";
    QTest::newRow("10") << 10 << "Not a valid date, try again.";
    QTest::newRow("13") << 13 << "File not found or wrong format. Check Filename and/or Directory.";
    QTest::newRow("14") << 14 << "Bad Filename. Must be in the form MYFILE.KMD";
    QTest::newRow("15") << 15 << "No Records to save.";
    QTest::newRow("16") << 16 << "Wrong entry, 480 Month limit.";
    QTest::newRow("19") << 19 << "Must be between 363 and 365.25 days";
    QTest::newRow("22") << 22 << "8 Row limit.";
    QTest::newRow("25") << 25 << "Bad filename, must be in the form MYFILE.KLD";
    QTest::newRow("29") << 29 << "Bad filename, must be in the form MYFILE.KCD";
    QTest::newRow("34, 91 characters")
        << 34 << "Term now greater than the number of years to final payment. Term will be reset to All Years";
    QTest::newRow("gap 2") << 2 << "";
    QTest::newRow("gap 35") << 35 << "";
    QTest::newRow("zero") << 0 << "";
}

void TestCoreValues::catalogue()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(QString::fromUtf8(messageText(number)), text);
    QCOMPARE(QString::fromUtf8(questionText(1)), QString(" Continue with Printout."));
    QCOMPARE(QString::fromUtf8(questionText(2)), QString(" Print in Color."));
    QVERIFY(questionText(3).empty());
}

QTEST_APPLESS_MAIN(TestCoreValues)
#include "tst_corevalues.moc"
