#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

// Runs the built calculator the way a script would.
class CliTest : public QObject {
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };

    static Run calc(const QStringList& arguments)
    {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + "/../bin/kavanth-calc", arguments);
        Run run;
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    static QJsonObject json(const QStringList& arguments)
    {
        const Run run = calc(arguments + QStringList{"--format", "json"});
        if (run.exitCode != 0)
            qWarning() << "exit" << run.exitCode << run.err;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError)
            qWarning() << "not JSON:" << error.errorString() << run.out.left(200);
        return document.object();
    }

    // A figure rounded to cents, as the boxes show it.
    static double cents(const QJsonValue& value)
    {
        const double number = value.isString() ? value.toString().toDouble() : value.toDouble();
        return std::round(number * 100.0) / 100.0;
    }

private slots:
    void defaultMortgage()
    {
        const QJsonObject result = json({"schedule"});
        QCOMPARE(cents(result["payment"]), 917.53);
        QCOMPARE(result["monthlyRate"].toDouble(), 0.0084375);
        QCOMPARE(result["paymentsPerYear"].toInt(), 12);
        QCOMPARE(result["displayRows"].toInt(), 25);
        QCOMPARE(cents(result["totalPaid"]), 275258.20);
        QCOMPARE(result["interestSavings"].toString(), QStringLiteral("0.0000"));
        QCOMPARE(result["messages"].toArray().size(), 0);
        const QJsonArray rows = result["rows"].toArray();
        QCOMPARE(rows.size(), 25);
        const QJsonObject last = rows.last().toObject();
        QCOMPARE(last["no"].toInt(), 25);
        QCOMPARE(last["balance"].toString(), QStringLiteral("0.0000"));
        QVERIFY(last["date"].isNull());
    }

    void accelerated_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("rows");

        QTest::newRow("annual totals") << "annual" << 19;
        QTest::newRow("all payments") << "all" << 482;
    }
    void accelerated()
    {
        QFETCH(QString, layout);
        QFETCH(int, rows);
        const QJsonObject result = json({"schedule", "--frequency", "biweekly-acc", "--layout", layout});
        QCOMPARE(cents(result["payment"]), 458.76);
        QCOMPARE(result["paymentsPerYear"].toInt(), 26);
        QCOMPARE(std::round(result["yearsToFinal"].toDouble() * 100.0) / 100.0, 18.54);
        QVERIFY(std::abs(cents(result["interestSavings"]) - 54400.0) < 50.0);
        QCOMPARE(result["rows"].toArray().size(), rows);
        QCOMPARE(result["rows"].toArray().last().toObject()["balance"].toString(),
                 QStringLiteral("0.0000"));
    }

    void csvRows()
    {
        const Run run = calc({"schedule", "--layout", "all", "--first-date", "2024-01-31", "--format", "csv"});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 301);
        QCOMPARE(lines[0], QStringLiteral("no,year,date,interest,principal,balance,cumInterest,cumPrincipal"));
        QCOMPARE(lines[1], QStringLiteral("1,1,2024-01-31,843.7500,73.7773,99926.2227,843.7500,73.7773"));
        // A month step from the 31st lands on the last day of February.
        QVERIFY(lines[2].startsWith(QStringLiteral("2,1,2024-02-29,")));
        QVERIFY(lines[13].startsWith(QStringLiteral("13,2,2025-01-31,")));
    }

    void textTable()
    {
        const Run run = calc({"schedule", "--term", "5"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral(" Mortgage Table")));
        QVERIFY(run.out.contains(QRegularExpression(
            "\\n Normal +0\\.0084375 +12\\.00 +25\\.00 +\\$917\\.53 +\\$275,258\\.20 +\\$\\.00\\n")));
        QVERIFY(run.out.contains(QRegularExpression(
            "\\n +1 +10,082\\.74 +927\\.59 +99,072\\.41 +10,082\\.74 +927\\.59\\n")));
        QVERIFY(run.out.contains(QRegularExpression("\\n 5 Yr\\. Term +\\$94,267\\.99 ")));
        QVERIFY(!run.out.contains(QRegularExpression("\\n +6 +9,474")));
    }

    void loanText()
    {
        const Run run = calc({"schedule", "--mode", "loan"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral(" Personal Loan Table")));
        // Loans show months to the final payment.
        QVERIFY(run.out.contains(QRegularExpression("\\n Normal +0\\.0084375 +12\\.00 +48\\.00 ")));
        QVERIFY(run.out.contains(QRegularExpression("\\n +\\$20,000\\.00 +10\\.125% +48 ")));
    }

    void additionalPayments()
    {
        const QJsonObject result = json({"schedule", "--years", "10", "--prepay", "2=5000",
                                         "--prepay", "4=1000", "--prepay-month", "3"});
        QCOMPARE(result["appliedPrePayCount"].toInt(), 2);
        QCOMPARE(result["prePayText"].toString(),
                 QStringLiteral("Additional  Payments     Applied\r\n\r\n"
                                " Year   2    Month  3    5,000.00\r\n"
                                " Year   4    Month  3    1,000.00\r\n"));
        const QJsonObject plain = json({"schedule", "--years", "10"});
        QVERIFY(cents(result["totalPaid"]) < cents(plain["totalPaid"]));
    }

    void termConflicts()
    {
        // Longer than the period: reset at the start, the table still comes.
        const Run reset = calc({"schedule", "--years", "8", "--term", "10"});
        QCOMPARE(reset.exitCode, 0);
        QVERIFY(reset.err.contains(QStringLiteral("Term will be reset to All Years")));
        QVERIFY(reset.out.contains(QStringLiteral("Total:")));

        // Longer than the accelerated schedule: no table at all.
        const Run refused = calc({"schedule", "--years", "10", "--term", "10", "--frequency", "biweekly-acc"});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY(refused.err.contains(QStringLiteral("Term will be reset to All Years")));
        QVERIFY(refused.out.isEmpty());
    }

    void afford_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("expected");

        QTest::newRow("payment") << QStringList{} << "monthlyPayment" << 675.21;
        QTest::newRow("normal interest") << QStringList{} << "normalTotalInterest" << 102562.15;
        QTest::newRow("biweekly payment") << QStringList{"--frequency", "biweekly-acc"} << "payment" << 337.60;
        QTest::newRow("biweekly years") << QStringList{"--frequency", "biweekly-acc"} << "yearsToFinal" << 20.68;
        QTest::newRow("biweekly saved") << QStringList{"--frequency", "biweekly-acc"} << "interestSaved" << 21004.87;
        QTest::newRow("semiannual") << QStringList{"--compounding", "semiannual"} << "monthlyPayment" << 669.82;
        QTest::newRow("years") << QStringList{"--find", "years", "--payment", "700"} << "years" << 22.93;
        QTest::newRow("principal") << QStringList{"--find", "principal", "--payment", "700"} << "principal" << 103671.89;
    }
    void afford()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, key);
        QFETCH(double, expected);
        QCOMPARE(cents(json(QStringList{"afford"} + arguments)[key]), expected);
    }

    // Near a zero rate the interest is a few thousandths of a cent: never
    // below zero, and exact to the cent.
    void nearZeroRate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("interest");
        QTest::newRow("0.0000001 %") << "0.0000001" << "monthly" << "$.00";
        QTest::newRow("0.0000001 %, accelerated") << "0.0000001" << "biweekly-acc" << "$.00";
        QTest::newRow("0.000001 %") << "0.000001" << "monthly" << "$.01";
    }
    void nearZeroRate()
    {
        QFETCH(QString, rate);
        QFETCH(QString, frequency);
        QFETCH(QString, interest);
        const Run run = calc({"afford", "--rate", rate, "--frequency", frequency});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.out.contains(QStringLiteral("-")), qPrintable(run.out));
        QVERIFY2(run.out.contains(QRegularExpression("Total interest paid: +" + QRegularExpression::escape(interest) + "\n")),
                 qPrintable(run.out));
    }

    void affordText()
    {
        const Run run = calc({"afford"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral("$675.21")));
        QVERIFY(run.out.contains(QStringLiteral("$102,562.15")));
        QVERIFY(run.out.contains(QStringLiteral("Normal")));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        QTest::newRow("zero rate") << QStringList{"schedule", "--rate", "0"} << 1 << "Wrong entry, try again.";
        QTest::newRow("zero principal") << QStringList{"schedule", "--principal", "0"} << 1 << "Wrong entry, try again.";
        QTest::newRow("45 years") << QStringList{"schedule", "--years", "45"} << 1 << "Wrong entry, 40 Years limit.";
        QTest::newRow("500 months") << QStringList{"schedule", "--mode", "loan", "--months", "500"}
                                    << 1 << "Wrong entry, 480 Month limit.";
        QTest::newRow("fixed 363 days") << QStringList{"schedule", "--days", "363"} << 0 << "";
        QTest::newRow("own days below range") << QStringList{"schedule", "--days", "362.9"}
                                              << 1 << "Must be between 363 and 365.25 days";
        QTest::newRow("own days above range") << QStringList{"schedule", "--days", "365.3"}
                                              << 1 << "Must be between 363 and 365.25 days";
        QTest::newRow("bad date") << QStringList{"schedule", "--first-date", "someday"}
                                  << 1 << "Not a valid date, try again.";
        QTest::newRow("payments past 31 December 9999")
            << QStringList{"schedule", "--first-date", "9990-01-01", "--layout", "all", "--format", "csv"}
            << 1 << "Not a valid date, try again.";
        QTest::newRow("year rows past the calendar") << QStringList{"schedule", "--first-date", "9990-01-01"}
                                                     << 1 << "Not a valid date, try again.";
        QTest::newRow("before year 100") << QStringList{"schedule", "--first-date", "0099-12-31"}
                                         << 1 << "Not a valid date, try again.";
        QTest::newRow("zero years") << QStringList{"schedule", "--years", "0"} << 1 << "Wrong entry, try again.";
        QTest::newRow("a tenth of a year") << QStringList{"schedule", "--years", "0.1"} << 2 << "--years needs a whole";
        QTest::newRow("years and a fraction") << QStringList{"schedule", "--years", "25.04"} << 2 << "--years";
        QTest::newRow("a whole number with a point") << QStringList{"schedule", "--years", "25."} << 2 << "--years";
        QTest::newRow("loan in fractional years") << QStringList{"schedule", "--mode", "loan", "--years", "2.5"}
                                                  << 2 << "--years";
        QTest::newRow("fractional months") << QStringList{"schedule", "--mode", "loan", "--months", "47.5"}
                                           << 2 << "--months needs a whole";
        QTest::newRow("afford in fractional years") << QStringList{"afford", "--years", "0.0001"} << 2 << "--years";
        QTest::newRow("payment too small") << QStringList{"afford", "--find", "years", "--payment", "585.44"}
                                           << 1 << "Payment is too small, repayment would take over 40 years.";
        QTest::newRow("missing entry") << QStringList{"afford", "--principal", "0"}
                                       << 1 << "Check for a missing entry in yellow input boxes and replace it.";
        QTest::newRow("unknown option") << QStringList{"schedule", "--colour", "red"} << 2 << "unknown option --colour";
        QTest::newRow("bad number") << QStringList{"schedule", "--rate", "ten"} << 2 << "--rate";
        QTest::newRow("negative number") << QStringList{"schedule", "--principal", "-5"} << 2 << "--principal";
        QTest::newRow("missing value") << QStringList{"schedule", "--years"} << 2 << "--years needs a value";
        QTest::newRow("unknown choice") << QStringList{"schedule", "--frequency", "daily"} << 2 << "--frequency";
        QTest::newRow("prepay beyond the period") << QStringList{"schedule", "--years", "10", "--prepay", "11=5"}
                                                  << 2 << "--prepay";
        QTest::newRow("csv without a table") << QStringList{"afford", "--format", "csv"} << 2 << "--format";
        QTest::newRow("no command") << QStringList{} << 2 << "Usage:";
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run run = calc(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        if (exitCode != 0)
            QVERIFY(run.out.isEmpty());
        if (exitCode == 2)
            QVERIFY(run.err.contains(QStringLiteral("Usage:")));
    }

    void help()
    {
        const Run run = calc({"--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains(QStringLiteral("kavanth-calc schedule")));
        QVERIFY(run.err.isEmpty());
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
