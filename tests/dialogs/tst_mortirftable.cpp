/*
 * Checks how a choice of days in the year travels from the radio buttons into AppState, together
 * with the two-week and one-week factors derived from it. The state is prepared before the dialog
 * is built on it, as opening checks the stored option. Options 0 to 3 bring their own number of
 * days; option 4 enables a box for the user's own, which is judged when the dialog is about to
 * close. Refused days keep the dialog open and show a message.
 */
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/daysinyear.h"
#include "core/messagecatalogue.h"
#include "dialogdriving.h"
#include "dialogs/mortirftable.h"
#include "tests/spokencaption.h"

class TestMortIrfTable : public QObject {
    Q_OBJECT
private slots:
    void fixedOptionStoredOnExit_data();
    void fixedOptionStoredOnExit();
    void ownDaysOnExit_data();
    void ownDaysOnExit();
    void ownDaysShownAgainOnReopening();
    void thirdDecimalRefused();
    void closingWithRefusedDaysStaysOpen();
    void switchingAwayFromOtherEmptiesTheBox();
    void exitByMnemonicRightAfterTyping();
    void chosenOptionShowsTheFocusOnOpening();

private:
    // The index is both the number in the button's object name and the value stored in
    // days.option; 4 is the option with the box.
    static QRadioButton* option(QDialog& dialog, int index)
    {
        return dialog.findChild<QRadioButton*>(QStringLiteral("IRFactor%1").arg(index));
    }
    static QLineEdit* daysBox(QDialog& dialog) { return dialog.findChild<QLineEdit*>("InIRFDays"); }
    static QPushButton* exitButton(QDialog& dialog) { return dialog.findChild<QPushButton*>("ExitMort"); }
};

void TestMortIrfTable::fixedOptionStoredOnExit_data()
{
    QTest::addColumn<int>("startOption");
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("days");
    QTest::addColumn<double>("twoWeeks");
    QTest::addColumn<double>("oneWeek");
    QTest::newRow(" 364 gives whole periods") << 1 << 2 << 364.0f << 26.0 << 52.0;
    // 365.25 / 14 is 26.0892857142..., yet the expected factor stops at eight decimals. QCOMPARE
    // on doubles tolerates about one part in 10^12, so the fixed options must carry the rounded
    // constants; an exact quotient would fail here.
    QTest::newRow(" 365.25") << 1 << 0 << 365.25f << 26.08928571 << 52.17857143;
    QTest::newRow(" 365 after 363") << 3 << 1 << 365.0f << 26.07142857 << 52.14285714;
}

void TestMortIrfTable::fixedOptionStoredOnExit()
{
    QFETCH(int, startOption);
    QFETCH(int, index);
    QFETCH(float, days);
    QFETCH(double, twoWeeks);
    QFETCH(double, oneWeek);
    AppState state;
    kav::setDaysOption(state.calc.days, startOption);
    MortIrfTable dialog(state);
    QVERIFY(showActive(dialog));
    QVERIFY(option(dialog, startOption)->isChecked());

    QTest::mouseClick(option(dialog, index), Qt::LeftButton);
    QTest::mouseClick(exitButton(dialog), Qt::LeftButton);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(state.calc.days.option, index);
    QCOMPARE(state.calc.days.days, days);
    QCOMPARE(state.calc.days.twoWeekFactor, twoWeeks);
    QCOMPARE(state.calc.days.oneWeekFactor, oneWeek);
    QVERIFY(state.ui.shown().empty());
}

void TestMortIrfTable::ownDaysOnExit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("364.5") << "364.5" << true;
    // Both limits are exclusive. The box takes two decimals, so 363.01 and 365.24 are the nearest
    // values that can be typed inside them.
    QTest::newRow("just above 363") << "363.01" << true;
    QTest::newRow("just below 365.25") << "365.24" << true;
    QTest::newRow("363 itself") << "363" << false;
    QTest::newRow("365.25 itself") << "365.25" << false;
    QTest::newRow("362") << "362" << false;
    QTest::newRow("empty box") << "" << false;
}

void TestMortIrfTable::ownDaysOnExit()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    AppState state;
    closeEveryMessage(state);
    MortIrfTable dialog(state);
    QVERIFY(showActive(dialog));

    QTest::mouseClick(option(dialog, 4), Qt::LeftButton);
    QVERIFY(daysBox(dialog)->isEnabled());
    if (!typed.isEmpty()) {
        QTest::mouseClick(daysBox(dialog), Qt::LeftButton);
        QTest::keyClicks(daysBox(dialog), typed);
    }
    QTest::mouseClick(exitButton(dialog), Qt::LeftButton);

    QCOMPARE(dialog.isVisible(), !accepted);
    // Option 4 is in the state even after a refusal: only the days are rejected, not the choice.
    QCOMPARE(state.calc.days.option, 4);
    if (accepted) {
        QVERIFY(state.ui.shown().empty());
        // The days are stored as a float, and 365.24 has no exact float. Going through toFloat
        // gives the expected value the same rounding before the division in double; unlike the
        // fixed options, the factors here are full quotients.
        const double days = static_cast<double>(typed.toFloat());
        QCOMPARE(static_cast<double>(state.calc.days.days), days);
        QCOMPARE(state.calc.days.twoWeekFactor, days / 14);
        QCOMPARE(state.calc.days.oneWeekFactor, days / 7);
    } else {
        QCOMPARE(shownNames(state), QStringList{"AMsgbox"});
        QCOMPARE(state.shell.messageNumber, kav::Msg::DaysOutOfRange);
    }
}

void TestMortIrfTable::ownDaysShownAgainOnReopening()
{
    // The inner block destroys the first dialog, so the second can only get 364.5 from the state.
    AppState state;
    {
        MortIrfTable dialog(state);
        QVERIFY(showActive(dialog));
        QTest::mouseClick(option(dialog, 4), Qt::LeftButton);
        QTest::mouseClick(daysBox(dialog), Qt::LeftButton);
        QTest::keyClicks(daysBox(dialog), "364.5");
        QTest::mouseClick(exitButton(dialog), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
    MortIrfTable reopened(state);
    QVERIFY(showActive(reopened));
    QVERIFY(option(reopened, 4)->isChecked());
    QVERIFY(daysBox(reopened)->isEnabled());
    QCOMPARE(daysBox(reopened)->text(), "364.50");
    QCOMPARE(state.shell.editFlag, 0);
}

void TestMortIrfTable::thirdDecimalRefused()
{
    AppState state;
    MortIrfTable dialog(state);
    QVERIFY(showActive(dialog));
    QTest::mouseClick(option(dialog, 4), Qt::LeftButton);
    QLineEdit* box = daysBox(dialog);
    QTest::mouseClick(box, Qt::LeftButton);

    // The last 5 is dropped with one beep; the text is cut, not rounded to 364.56.
    QTest::keyClicks(box, "364.555");
    QCOMPARE(box->text(), "364.55");
    QCOMPARE(state.ui.beeps(), 1);

    QTest::keyClick(box, Qt::Key_Return);   // swallowed: the focus stays
    QVERIFY(box->hasFocus());
    QTest::mouseClick(exitButton(dialog), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(state.calc.days.days, 364.55f);
}

void TestMortIrfTable::closingWithRefusedDaysStaysOpen()
{
    AppState state;
    closeEveryMessage(state);
    MortIrfTable dialog(state);
    QVERIFY(showActive(dialog));
    QTest::mouseClick(option(dialog, 4), Qt::LeftButton);

    // Escape passes the same check as the exit button: option 4 with nothing typed is refused, so
    // the key must not close the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);

    QVERIFY(dialog.isVisible());
    QCOMPARE(state.shell.messageNumber, kav::Msg::DaysOutOfRange);
}

void TestMortIrfTable::switchingAwayFromOtherEmptiesTheBox()
{
    AppState state;
    kav::setDaysOption(state.calc.days, 4, 364.5f);
    MortIrfTable dialog(state);
    QVERIFY(showActive(dialog));
    QCOMPARE(daysBox(dialog)->text(), "364.50");

    QTest::mouseClick(option(dialog, 1), Qt::LeftButton);

    QVERIFY(daysBox(dialog)->text().isEmpty());
    QVERIFY(!daysBox(dialog)->isEnabled());
    // No exit is needed: the click alone replaces the own days and the factor, 365 / 14 to eight
    // decimals.
    QCOMPARE(state.calc.days.option, 1);
    QCOMPARE(state.calc.days.days, 365.0f);
    QCOMPARE(state.calc.days.twoWeekFactor, 26.07142857);
}

void TestMortIrfTable::exitByMnemonicRightAfterTyping()
{
    AppState state;
    kav::setDaysOption(state.calc.days, 1);
    MortIrfTable dialog(state);
    QVERIFY(showActive(dialog));
    QTest::mouseClick(option(dialog, 4), Qt::LeftButton);
    QCOMPARE(spokenCaption(QAccessible::queryAccessibleInterface(daysBox(dialog))), QStringLiteral("Other:"));
    QTest::mouseClick(daysBox(dialog), Qt::LeftButton);
    QTest::keyClicks(daysBox(dialog), "364.5");
    QTest::keyClick(daysBox(dialog), Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(state.calc.days.days, 364.5f);
    // The typed 364.5 now reads 364.50, so the shortcut also completed the box's text, without a
    // Return or a click elsewhere first.
    QCOMPARE(daysBox(dialog)->text(), QStringLiteral("364.50"));
}

// Opened from the keyboard, the dialog shows where the arrow keys act: the
// chosen option is drawn focused until the focus leaves it.
void TestMortIrfTable::chosenOptionShowsTheFocusOnOpening()
{
    AppState state;
    MortIrfTable dialog(state);
    QVERIFY(showActive(dialog));
    QRadioButton* chosen = option(dialog, 1);
    QCOMPARE(QApplication::focusWidget(), chosen);
    // The picture has to be taken before the focus moves. The option stays checked afterwards, so
    // a difference between the two pictures comes from the focus drawing.
    const QImage focused = chosen->grab().toImage();
    exitButton(dialog)->setFocus(Qt::OtherFocusReason);
    QVERIFY(chosen->grab().toImage() != focused);
}

QTEST_MAIN(TestMortIrfTable)
#include "tst_mortirftable.moc"
