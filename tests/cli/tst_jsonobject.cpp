#include <QtTest>

#include "cli/jsonobject.h"

// Numbers as the JSON output writes them.
class JsonObjectTest : public QObject {
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("json");
        QTest::newRow("a half") << 0.5 << "0.5";
        QTest::newRow("minus zero is zero") << -0.0 << "0";
        QTest::newRow("not finite is null") << std::numeric_limits<double>::quiet_NaN() << "null";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, json);
        QCOMPARE(JsonObject().number("x", value).text(false), "{\"x\": " + json + "}");
        QCOMPARE(JsonObject().number("x", static_cast<float>(value)).text(false), "{\"x\": " + json + "}");
    }
};

QTEST_GUILESS_MAIN(JsonObjectTest)
#include "tst_jsonobject.moc"
