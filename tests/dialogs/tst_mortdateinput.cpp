/*
 * Drives the first-payment date dialog with simulated keys and clicks, then compares the box, the
 * stored date and the edit flag. A test fills an AppState first and builds the dialog on it,
 * because the opening text comes from the stored date. Return, OK or Alt+O gets the typed text
 * judged: a good date goes into the state in short US form, while a bad one brings a message and
 * puts the old date back.
 */
#include <QAccessible>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "core/messagecatalogue.h"
#include "dialogdriving.h"
#include "tables/mortdateinput.h"
#include "tests/spokencaption.h"

class TestMortDateInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typedDateStoredInShortForm_data();
    void typedDateStoredInShortForm();
    void invalidDateRefused_data();
    void invalidDateRefused();
    void closedFromTheKeyboard_data();
    void closedFromTheKeyboard();

private:
    static QLineEdit* dateBox(QDialog& dialog) { return dialog.findChild<QLineEdit*>("InDate"); }
    static QPushButton* okButton(QDialog& dialog) { return dialog.findChild<QPushButton*>("OkExit"); }
};

void TestMortDateInput::initTestCase()
{
    // The typed and expected texts are US English, month before day, so the default locale is
    // fixed before the first test whatever the machine uses.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestMortDateInput::typedDateStoredInShortForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shortForm");
    QTest::newRow("month spelled out") << "1/15/2024" << "March 5, 2024" << "3/5/2024";
    QTest::newRow("short month name") << "1/15/2024" << "Dec 31, 2025" << "12/31/2025";
    QTest::newRow("short form itself") << "1/15/2024" << "7/4/2026" << "7/4/2026";
    // The box must open with 1/15/2024 for this row too, so a long stored form is shortened on
    // opening. The typed date is a leap day.
    QTest::newRow("stored in long form") << "January 15, 2024" << "2/29/2024" << "2/29/2024";
    // 25 years monthly: the last payment falls in December 9999.
    QTest::newRow("last payment at the end of the calendar") << "1/15/2024" << "1/31/9975" << "1/31/9975";
}

void TestMortDateInput::typedDateStoredInShortForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, shortForm);
    AppState state;
    state.tables.firstPaymentDate = stored;
    state.tables.loan.amortizationYears = 25.0;
    // Starts at 1 so that the 0 expected after opening proves a reset, not a value that was there
    // already.
    state.shell.editFlag = 1;
    MortDateInput dialog(state);
    QVERIFY(showActive(dialog));
    QCOMPARE(dateBox(dialog)->text(), "1/15/2024");
    QCOMPARE(state.shell.editFlag, 0);

    dateBox(dialog)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dateBox(dialog), typed);   // the first key empties the box
    QCOMPARE(dateBox(dialog)->text(), typed);
    QTest::keyClick(dateBox(dialog), Qt::Key_Return);

    QVERIFY(okButton(dialog)->hasFocus());
    QCOMPARE(dateBox(dialog)->text(), shortForm);
    QCOMPARE(state.tables.firstPaymentDate, shortForm);
    QCOMPARE(state.shell.editFlag, 0);
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestMortDateInput::invalidDateRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("words") << "next friday";
    QTest::newRow("no such day") << "2/30/2024";
    // 25 years are 300 monthly payments, the last one 299 months after the first: February 9975
    // plus 24 years and 11 months is January 10000.
    QTest::newRow("payments past 31 December 9999") << "2/1/9975";
    QTest::newRow("before year 100") << "12/31/0099";
}

void TestMortDateInput::invalidDateRefused()
{
    QFETCH(QString, typed);
    AppState state;
    closeEveryMessage(state);
    state.tables.firstPaymentDate = "1/15/2024";
    state.tables.loan.amortizationYears = 25.0;
    MortDateInput dialog(state);
    QVERIFY(showActive(dialog));
    dateBox(dialog)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dateBox(dialog), typed);

    // Return was not pressed, so this click is what gets the text judged, and the refusal has to
    // keep the same click from closing the dialog.
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);

    QVERIFY(dialog.isVisible());
    QCOMPARE(shownNames(state), QStringList{"AMsgbox"});
    QCOMPARE(state.shell.messageNumber, kav::Msg::BadDate);
    QCOMPARE(dateBox(dialog)->text(), "1/15/2024");
    QCOMPARE(state.tables.firstPaymentDate, "1/15/2024");
    QCOMPARE(state.shell.editFlag, 0);
    // A widget has the focus only while its window is active, so the dialog is activated before
    // checking that the refusal left the cursor in the box.
    QVERIFY(activateAgain(dialog));
    QVERIFY(dateBox(dialog)->hasFocus());

    // The old date is back, so OK now closes.
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(state.ui.shown().size(), size_t(1));
}

void TestMortDateInput::closedFromTheKeyboard_data()
{
    QTest::addColumn<bool>("mnemonic");
    QTest::newRow("Enter, then Enter on OK") << false;
    QTest::newRow("Alt+O right after typing") << true;
}

// Typed, then OK from the keyboard: the date is judged and stored first.
void TestMortDateInput::closedFromTheKeyboard()
{
    QFETCH(bool, mnemonic);
    AppState state;
    state.tables.firstPaymentDate = "1/15/2024";
    MortDateInput dialog(state);
    QVERIFY(showActive(dialog));
    QCOMPARE(spokenCaption(QAccessible::queryAccessibleInterface(dateBox(dialog))),
             QStringLiteral("Type in the date of the first payment"));

    dateBox(dialog)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dateBox(dialog), "March 5, 2024");
    if (mnemonic) {
        QTest::keyClick(dateBox(dialog), Qt::Key_O, Qt::AltModifier);
    } else {
        QTest::keyClick(dateBox(dialog), Qt::Key_Return);
        QTest::keyClick(okButton(dialog), Qt::Key_Return);
    }
    // Qt answers a button's mnemonic with an animated click that ends on a timer, so the closing
    // is waited for.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(state.tables.firstPaymentDate, "3/5/2024");
}

QTEST_MAIN(TestMortDateInput)
#include "tst_mortdateinput.moc"
