#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/messagecatalogue.h"
#include "dialogdriving.h"
#include "tables/mselterm.h"

class TestMSelTerm : public QObject {
    Q_OBJECT
private slots:
    void opensWithCurrentTerm_data();
    void opensWithCurrentTerm();
    void exitChecksTermAgainstAmortization_data();
    void exitChecksTermAgainstAmortization();

private:
    static QRadioButton* option(QDialog& dialog, int index)
    {
        return dialog.findChild<QRadioButton*>(QStringLiteral("TermPeriod%1").arg(index));
    }
};

void TestMSelTerm::opensWithCurrentTerm_data()
{
    QTest::addColumn<int>("termYears");
    QTest::addColumn<int>("checkedIndex");
    QTest::newRow("10 years is the last option") << 10 << 6;
    QTest::newRow("3 years") << 3 << 3;
    QTest::newRow("all years") << 0 << 0;
}

void TestMSelTerm::opensWithCurrentTerm()
{
    QFETCH(int, termYears);
    QFETCH(int, checkedIndex);
    AppState state;
    state.tables.termYears = termYears;
    state.shell.editFlag = 1;
    MSelTerm dialog(state);
    QVERIFY(showActive(dialog));

    QVERIFY(option(dialog, checkedIndex)->isChecked());
    QCOMPARE(option(dialog, checkedIndex)->text(),
             QStringList({"All years", "1 year", "2 years", "3 years", "4 years", "5 years", "10 years"})
                 .at(checkedIndex));
    QCOMPARE(state.tables.termYears, termYears);
    QCOMPARE(state.shell.editFlag, 0);
}

void TestMSelTerm::exitChecksTermAgainstAmortization_data()
{
    QTest::addColumn<double>("amortizationYears");
    QTest::addColumn<int>("chosenIndex");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("termAfter");
    QTest::newRow("5 years of a 4-year loan") << 4.0 << 5 << false << 0;
    QTest::newRow("4 years of a 4-year loan") << 4.0 << 4 << true << 4;
    QTest::newRow("10 years of a 25-year loan") << 25.0 << 6 << true << 10;
    QTest::newRow("10 years of a 9.5-year loan") << 9.5 << 6 << false << 0;
}

void TestMSelTerm::exitChecksTermAgainstAmortization()
{
    QFETCH(double, amortizationYears);
    QFETCH(int, chosenIndex);
    QFETCH(bool, accepted);
    QFETCH(int, termAfter);
    AppState state;
    closeEveryMessage(state);
    state.tables.loan.amortizationYears = amortizationYears;
    MSelTerm dialog(state);
    QVERIFY(showActive(dialog));

    QTest::mouseClick(option(dialog, chosenIndex), Qt::LeftButton);
    state.shell.editFlag = 1;
    QTest::mouseClick(dialog.findChild<QPushButton*>("MTermExit"), Qt::LeftButton);

    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(state.tables.termYears, termAfter);
    if (accepted) {
        QVERIFY(state.ui.shown().empty());
        return;
    }
    QCOMPARE(shownNames(state), QStringList{"AMsgbox"});
    QCOMPARE(state.shell.messageNumber, kav::Msg::TermTooLong);
    QVERIFY(option(dialog, 0)->isChecked());
    QCOMPARE(state.shell.editFlag, 0);

    // The reset term passes at once.
    QVERIFY(activateAgain(dialog));
    QTest::mouseClick(dialog.findChild<QPushButton*>("MTermExit"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestMSelTerm)
#include "tst_mselterm.moc"
