#pragma once
#include <utility>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "comparisons/comparisongridmodel.h"
#include "comparisons/mortcomp.h"
#include "tests/windowfixture.h"

// One comparisons window on a fresh program state (see WindowFixture).
class ComparisonFixture : public WindowFixture<MortComp> {
public:
    explicit ComparisonFixture(int defaultCompounding = 0)
    {
        state->settings.defaultCompounding = defaultCompounding;
        open(new MortComp(*state));
    }

    void calculate()
    {
        click("MCCalc");
        activate();
    }

    // The additional-payments dialog as the user fills it: each amount typed
    // beside its year, then OK.
    void enterPrePayments(const QList<std::pair<int, QString>>& amounts)
    {
        answers[QStringLiteral("MortPrePay")] = [amounts](QDialog& dialog) {
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("PGrid"));
            for (const auto& [year, amount] : amounts) {
                const QModelIndex cell = grid->model()->index(year - 1, 1);
                grid->scrollTo(cell);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                QTest::keyClicks(grid, amount);
            }
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("UsePrePay")), Qt::LeftButton);
        };
        click("AddPrePay1");
        activate();
    }

    // The days-in-year dialog: option `option` (0 = 365.25 .. 3 = 363), then
    // Exit.
    void chooseDays(int option)
    {
        answers[QStringLiteral("MortIrfTable")] = [option](QDialog& dialog) {
            const QString name = QStringLiteral("IRFactor%1").arg(option);
            QTest::mouseClick(dialog.findChild<QRadioButton*>(name), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ExitMort")), Qt::LeftButton);
        };
        click("MCShowIRF");
        activate();
    }

    QString cell(int row, int column) const { return window->rowsModel().cellText(row, column); }
    QString lowerCell(int row, int column) const { return window->paymentsModel().cellText(row, column); }

    // Every cell of both grids, row by row.
    QStringList gridTexts() const
    {
        QStringList texts;
        for (const ComparisonGridModel* grid : {&window->rowsModel(), &window->paymentsModel()}) {
            texts << QString::number(grid->gridRows()) << QString::number(grid->gridColumns());
            for (int row = 0; row < grid->gridRows(); ++row)
                for (int column = 0; column < grid->gridColumns(); ++column)
                    texts << grid->cellText(row, column);
        }
        return texts;
    }
};
