/*
 * Tests the grid of additional yearly payments: typed keys go to the grid, change the amount of
 * the selected year in AppState and show at once in the cell. OpenDialog holds the state and the
 * dialog together, so a test can prepare rows, open, type, and compare both sides, or open again
 * over the same state. Amounts are written while typing; leaving the dialog counts them, and the
 * erase button zeroes them. The month buttons write their code on the click. The later tests cover
 * the cursor, the focus order and the names given to a screen reader.
 */
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "core/additionalpayments.h"
#include "dialogdriving.h"
#include "dialogs/mortprepay.h"

namespace {

// Currency counts ten-thousandths: 12505500 units are 1,250.55.
kav::Currency units(std::int64_t tenThousandths)
{
    return kav::Currency::fromUnits(tenThousandths);
}

// Also used for year numbers, which a row keeps as Currency too: year 3 is 30000 units.
kav::Currency whole(std::int64_t value)
{
    return units(value * kav::Currency::kScale);
}

// An open dialog over a loan of the given years, shown and active.
struct OpenDialog {
    // Declared before the dialog, so it is destroyed after it; the dialog is built on a reference
    // to this state.
    AppState state;
    std::unique_ptr<MortPrePay> dialog;
    QTableWidget* grid = nullptr;

    explicit OpenDialog(double amortizationYears) { state.tables.loan.amortizationYears = amortizationYears; }

    // Must succeed before the other helpers are used, since they go through grid or dialog. A
    // second call replaces the dialog and sets grid to the new one's table, while the state keeps
    // its amounts.
    bool open()
    {
        dialog = std::make_unique<MortPrePay>(state);
        grid = dialog->findChild<QTableWidget*>("PGrid");
        return grid != nullptr && showActive(*dialog);
    }
    // Years count from 1 and grid rows from 0. A cell without an item reads as empty text, just
    // like a blank one.
    QString cell(int year, int column) const
    {
        const QTableWidgetItem* item = grid->item(year - 1, column);
        return item ? item->text() : QString();
    }
    // A row scrolled out of view has its rectangle outside the viewport, so it is brought into
    // view first. The click goes to the viewport because that is where an item view receives the
    // mouse.
    void clickAmount(int year)
    {
        const QModelIndex index = grid->model()->index(year - 1, 1);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    // Keys as the user types them; \b is Backspace and \x7f the Delete key.
    void type(const QString& keys)
    {
        for (QChar key : keys) {
            if (key == u'\b')
                QTest::keyClick(grid, Qt::Key_Backspace);
            else if (key == u'\x7f')
                QTest::keyClick(grid, Qt::Key_Delete);
            else
                QTest::keyClick(grid, key.toLatin1());
        }
    }
    // The table is indexed by the year itself, unlike the grid: year 3 is entry 3 here but grid
    // row 2.
    kav::PrePayRow& row(int year) { return state.calc.prePay.table.at(year); }
    void click(const char* name) { QTest::mouseClick(dialog->findChild<QAbstractButton*>(name), Qt::LeftButton); }
};

} // namespace

class TestMortPrePay : public QObject {
    Q_OBJECT
private slots:
    void opensWithOneRowPerYear_data();
    void opensWithOneRowPerYear();
    void keysEditTheSelectedAmount_data();
    void keysEditTheSelectedAmount();
    void selectingTheCellAgainStartsANewAmount();
    void keysBeforeAnySelectionChangeNothing();
    void enterMovesToTheNextYear();
    void yearNumbersOnOpening_data();
    void yearNumbersOnOpening();
    void monthOptions_data();
    void monthOptions();
    void okCountsAndEraseAllZeroes();
    void leavingWithoutOkCounts_data();
    void leavingWithoutOkCounts();
    void cursorStaysOnTheAmounts_data();
    void cursorStaysOnTheAmounts();
    void tabLeavesTheGrid();
};

void TestMortPrePay::opensWithOneRowPerYear_data()
{
    QTest::addColumn<double>("amortizationYears");
    QTest::addColumn<int>("prePayYears");
    QTest::addColumn<int>("gridRows");
    QTest::newRow("10 years, empty rows to 19") << 10.0 << 10 << 19;
    QTest::newRow("25 years") << 25.0 << 25 << 25;
    // Halves go to the even number: 10.5 gives 10 where ordinary rounding gives 11. The grid still
    // has 19 rows, because shorter loans are filled up with blank ones.
    QTest::newRow("10.5 rounds to even 10") << 10.5 << 10 << 19;
    QTest::newRow("11.5 rounds to even 12") << 11.5 << 12 << 19;
    QTest::newRow("40 months of a loan") << 40.0 / 12 << 3 << 19;
}

void TestMortPrePay::opensWithOneRowPerYear()
{
    QFETCH(double, amortizationYears);
    QFETCH(int, prePayYears);
    QFETCH(int, gridRows);
    OpenDialog d(amortizationYears);
    QVERIFY(d.open());

    QCOMPARE(d.state.calc.prePay.prePayYears, prePayYears);
    QCOMPARE(d.grid->rowCount(), gridRows);
    QCOMPARE(d.grid->horizontalHeaderItem(0)->text(), "Year Number");
    QCOMPARE(d.grid->horizontalHeaderItem(1)->text(), "Amount of Payment");
    for (int year = 1; year <= gridRows; ++year) {
        const bool inUse = year <= prePayYears;
        QCOMPARE(d.cell(year, 0), inUse ? QString::number(year) : QString());
        QCOMPARE(d.cell(year, 1), inUse ? QStringLiteral(".00") : QString());
    }
}

void TestMortPrePay::keysEditTheSelectedAmount_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<qint64>("amountUnits");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    // The extra 9 is dropped, not rounded: 1250.559 stays 1,250.55. Unlike a letter, it causes no
    // beep.
    QTest::newRow("third decimal ignored") << "1250.559" << qint64(12505500) << "1,250.55" << 0;
    QTest::newRow("thousands grouped") << "1500" << qint64(15000000) << "1,500.00" << 0;
    QTest::newRow("a point alone is zero") << "." << qint64(0) << ".00" << 0;
    QTest::newRow("backspace clears, not one digit") << "125\b" << qint64(0) << ".00" << 0;
    QTest::newRow("digits after backspace start again") << "125\b9" << qint64(90000) << "9.00" << 0;
    QTest::newRow("delete zeroes") << "125\x7f" << qint64(0) << ".00" << 0;
    // The literal is split because a hex escape takes in as many hex digits as follow; written
    // together, the 3 would become part of the escape.
    QTest::newRow("digits after delete start again") << "125\x7f" "3" << qint64(30000) << "3.00" << 0;
    QTest::newRow("letters and minus beep") << "1a-2" << qint64(120000) << "12.00" << 2;
    QTest::newRow("double quote discarded silently") << "1\"2" << qint64(120000) << "12.00" << 0;
}

void TestMortPrePay::keysEditTheSelectedAmount()
{
    QFETCH(QString, keys);
    QFETCH(qint64, amountUnits);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    OpenDialog d(10);
    d.row(3).year = whole(9);   // a stale year number: typing claims the row's own
    QVERIFY(d.open());

    d.clickAmount(3);
    d.type(keys);

    QCOMPARE(d.row(3).amount, units(amountUnits));
    QCOMPARE(d.cell(3, 1), shown);
    QCOMPARE(d.state.ui.beeps(), beeps);
    if (!keys.contains(u'\x7f')) {
        QCOMPARE(d.row(3).year, whole(3));
        QCOMPARE(d.cell(3, 0), "3");
    }
    // The neighbouring years show that the keys reached the clicked row alone.
    for (int other : {2, 4})
        QCOMPARE(d.row(other).amount, kav::Currency{});
}

void TestMortPrePay::selectingTheCellAgainStartsANewAmount()
{
    OpenDialog d(10);
    QVERIFY(d.open());
    d.clickAmount(3);
    d.type("125");
    // The cell is already current, so Qt reports no change of current cell; the click itself must
    // start the new amount. Otherwise the 7 would be added to 125 and give 1257.
    d.clickAmount(3);
    d.type("7");
    QCOMPARE(d.row(3).amount, whole(7));
    QCOMPARE(d.cell(3, 1), "7.00");

    // Another cell and back again: the year-3 amount is replaced, year 5 kept.
    d.clickAmount(5);
    d.type("40");
    d.clickAmount(3);
    d.type("8");
    QCOMPARE(d.row(3).amount, whole(8));
    QCOMPARE(d.row(5).amount, whole(40));
}

void TestMortPrePay::keysBeforeAnySelectionChangeNothing()
{
    OpenDialog d(25);
    // The opening cursor is on year 1, so this amount would be the one to suffer if keys worked
    // before a cell was selected.
    d.row(1).amount = whole(500);
    d.row(1).year = whole(1);
    QVERIFY(d.open());
    d.grid->setFocus(Qt::TabFocusReason);

    d.type("123\b\x7f");
    QTest::keyClick(d.grid, Qt::Key_Return);

    for (int year = 1; year <= 25; ++year)
        QCOMPARE(d.row(year).amount, year == 1 ? whole(500) : kav::Currency{});
    QCOMPARE(d.cell(1, 1), "500.00");
    QCOMPARE(d.state.ui.beeps(), 0);
}

void TestMortPrePay::enterMovesToTheNextYear()
{
    OpenDialog d(10);
    QVERIFY(d.open());
    d.clickAmount(3);
    d.type("5");
    QTest::keyClick(d.grid, Qt::Key_Return);
    // Waits until the cursor is on grid row 3, which is year 4; typed too early, the 6 would go to
    // year 3.
    QTRY_COMPARE(d.grid->currentRow(), 3);
    d.type("6");

    QCOMPARE(d.row(3).amount, whole(5));
    QCOMPARE(d.row(4).amount, whole(6));
    QCOMPARE(d.cell(4, 1), "6.00");
}

void TestMortPrePay::yearNumbersOnOpening_data()
{
    QTest::addColumn<bool>("anyAmount");
    QTest::newRow("all zero: renumbered") << false;
    QTest::newRow("an amount present: kept") << true;
}

void TestMortPrePay::yearNumbersOnOpening()
{
    QFETCH(bool, anyAmount);
    OpenDialog d(10);
    for (int year = 1; year <= 10; ++year)
        d.row(year).year = whole(year + 20);
    // One amount, in year 6, is enough to keep the numbers 21 to 30 in the ten rows; with none,
    // opening numbers them 1 to 10.
    if (anyAmount)
        d.row(6).amount = units(15005000);
    QVERIFY(d.open());

    for (int year = 1; year <= 10; ++year) {
        const int expected = anyAmount ? year + 20 : year;
        QCOMPARE(d.row(year).year, whole(expected));
        QCOMPARE(d.cell(year, 0), QString::number(expected));
    }
    QCOMPARE(d.cell(6, 1), anyAmount ? QStringLiteral("1,500.50") : QStringLiteral(".00"));
}

void TestMortPrePay::monthOptions_data()
{
    QTest::addColumn<int>("storedMonth");
    QTest::addColumn<int>("checkedOnOpening");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("monthCode");
    // Button 0, captioned 1, stores 12, while buttons 1 to 11 store their own index, so caption 12
    // stores 11. Read back, both 12 and 0 check button 0.
    QTest::newRow("first month is code 12") << 5 << 5 << 0 << "  1" << 12;
    QTest::newRow("month 12 is code 11") << 12 << 0 << 11 << " 12" << 11;
    QTest::newRow("code 0 reads as the first month") << 0 << 0 << 9 << " 10" << 9;
}

void TestMortPrePay::monthOptions()
{
    QFETCH(int, storedMonth);
    QFETCH(int, checkedOnOpening);
    QFETCH(int, clicked);
    QFETCH(QString, caption);
    QFETCH(int, monthCode);
    OpenDialog d(10);
    d.state.calc.prePay.prePayMonth = storedMonth;
    QVERIFY(d.open());
    auto option = [&d](int index) {
        return d.dialog->findChild<QRadioButton*>(QStringLiteral("InMth%1").arg(index));
    };
    QVERIFY(option(checkedOnOpening)->isChecked());

    QCOMPARE(option(clicked)->text(), caption);
    QTest::mouseClick(option(clicked), Qt::LeftButton);

    QCOMPARE(d.state.calc.prePay.prePayMonth, monthCode);
    // The code is already stored although OK was not pressed, and choosing a month leaves the
    // dialog open.
    QVERIFY(d.dialog->isVisible());
}

void TestMortPrePay::okCountsAndEraseAllZeroes()
{
    OpenDialog d(10);
    QVERIFY(d.open());
    d.clickAmount(3);
    d.type("1000");
    d.clickAmount(7);
    d.type("250.5");
    d.click("UsePrePay");
    QVERIFY(!d.dialog->isVisible());
    // Counts the years with an amount, here 3 and 7, not the number of the last one.
    QCOMPARE(d.state.calc.prePay.prePayCount, 2);

    // The amounts of years 3 and 7 are still in the state, so the next opening does not renumber,
    // and the 30 is there for the erasing to leave alone.
    d.row(4).year = whole(30);   // year numbers survive erasing
    QVERIFY(d.open());
    d.click("DoNotUse");
    QVERIFY(!d.dialog->isVisible());
    QCOMPARE(d.state.calc.prePay.prePayCount, 0);
    for (int year = 1; year <= 10; ++year)
        QCOMPARE(d.row(year).amount, kav::Currency{});
    QCOMPARE(d.row(4).year, whole(30));
}

void TestMortPrePay::leavingWithoutOkCounts_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Escape") << true;
    QTest::newRow("the window's close button") << false;
}

// The amounts typed are kept however the dialog is left, so they are
// counted as OK counts them.
void TestMortPrePay::leavingWithoutOkCounts()
{
    QFETCH(bool, byEscape);
    OpenDialog d(10);
    QVERIFY(d.open());
    d.clickAmount(2);
    d.type("300");
    d.clickAmount(6);
    d.type("45");
    if (byEscape)
        QTest::keyClick(d.grid, Qt::Key_Escape);
    else
        d.dialog->close();
    QVERIFY(!d.dialog->isVisible());
    QCOMPARE(d.state.calc.prePay.prePayCount, 2);
    // No key or click followed the 45 in the grid, so the amount in progress is kept as well.
    QCOMPARE(d.row(6).amount, whole(45));
}

void TestMortPrePay::cursorStaysOnTheAmounts_data()
{
    QTest::addColumn<int>("clickedYear");   // 0: only the keys, from the opening cursor
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("typedYear");
    using Keys = QList<QKeyCombination>;
    QTest::newRow("Down from the opening cursor") << 0 << Keys{Qt::Key_Down} << 2;
    // The rows go 1, 2, 3, 2; Left then has no column to move to.
    QTest::newRow("Down, Up, Left") << 0 << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left} << 2;
    QTest::newRow("Left from an amount") << 4 << Keys{Qt::Key_Left, Qt::Key_Down} << 5;
    QTest::newRow("Home") << 6 << Keys{Qt::Key_Home, Qt::Key_Up} << 5;
    QTest::newRow("Ctrl+Home") << 6 << Keys{Qt::ControlModifier | Qt::Key_Home} << 1;
    // The grid has 19 rows for this loan, but Ctrl+End stops at year 10, the last one in use.
    QTest::newRow("Ctrl+End") << 2 << Keys{Qt::ControlModifier | Qt::Key_End} << 10;
}

// The year column is fixed: no key puts the cursor there, so the cell the
// cursor shows is the amount the next digits go to, and it names its year
// to a screen reader.
void TestMortPrePay::cursorStaysOnTheAmounts()
{
    QFETCH(int, clickedYear);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, typedYear);
    OpenDialog d(10);
    QVERIFY(d.open());
    d.grid->setFocus(Qt::TabFocusReason);
    if (clickedYear > 0)
        d.clickAmount(clickedYear);
    // The column is checked after each key, so a brief visit to the year column is caught even if
    // a later key leads back.
    for (QKeyCombination key : keys) {
        QTest::keyClick(d.grid, key.key(), key.keyboardModifiers());
        QCOMPARE(d.grid->currentColumn(), 1);
    }
    // Moving the cursor by key selects the amount just as a click does, so the digit is accepted
    // here.
    d.type("9");

    QCOMPARE(d.grid->currentRow(), typedYear - 1);
    for (int year = 1; year <= 10; ++year)
        QCOMPARE(d.row(year).amount, year == typedYear ? whole(9) : kav::Currency{});
    QCOMPARE(d.cell(typedYear, 1), "9.00");
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(d.grid)->tableInterface()->cellAt(typedYear - 1, 1);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("Year %1").arg(typedYear));
}

// Tab moves on to the chosen month, Shift+Tab back to the last button;
// the arrows stay in the grid.
void TestMortPrePay::tabLeavesTheGrid()
{
    OpenDialog d(25.0);
    d.state.calc.prePay.prePayMonth = 3;   // option " 4"
    QVERIFY(d.open());
    QCOMPARE(QAccessible::queryAccessibleInterface(d.grid)->text(QAccessible::Name),
             QStringLiteral("Additional Payments"));
    d.clickAmount(2);
    QTest::keyClick(d.grid, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), d.grid);
    // A Qt table by default uses Tab to step through its cells; here it has to leave the grid for
    // the checked month, code 3.
    QTest::keyClick(d.grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("InMth3"));

    // The focus is on the month button by now; the click brings it back to the grid. Qt delivers
    // Shift+Tab as Key_Backtab with the Shift modifier.
    d.clickAmount(2);
    QTest::keyClick(d.grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("DoNotUse"));
}

QTEST_MAIN(TestMortPrePay)
#include "tst_mortprepay.moc"
