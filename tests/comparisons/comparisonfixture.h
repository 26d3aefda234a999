#pragma once
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "comparisons/comparisongridmodel.h"
#include "comparisons/mortcomp.h"
#include "core/messagecatalogue.h"
#include "shell/appstate.h"

// A fresh program state and one comparisons window, shown and active.
// Message windows are closed as the user would and remembered by number;
// other dialogs are answered by the handler a test registers under their
// name.
class ComparisonFixture {
public:
    explicit ComparisonFixture(int defaultCompounding = 0)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        state = std::make_unique<AppState>();
        state->settings.defaultCompounding = defaultCompounding;
        state->ui.setAnswerer([this](QDialog& dialog) { answer(dialog); });
        window = new MortComp(*state);
        activate();
    }
    ~ComparisonFixture() { delete window.data(); }

    // Nothing activates the window again after a dialog closed over it.
    void activate()
    {
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    template <class Widget = QWidget>
    Widget* control(const char* name) const
    {
        auto* found = window->findChild<Widget*>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }

    QString text(const char* name) const
    {
        QWidget* widget = control(name);
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            return edit->text();
        if (auto* list = qobject_cast<QComboBox*>(widget))
            return list->currentText();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return button->text();
        return {};
    }

    // Types into a box as the user does: focus by mouse, the keys, then Tab
    // to leave it.
    void type(const char* name, const QString& keys, bool leave = true)
    {
        QWidget* box = control(name);
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, keys);
        if (leave)
            QTest::keyClick(box, Qt::Key_Tab);
    }

    // Steps through a list with the arrow keys until it shows `entry`.
    void choose(const char* name, const QString& entry)
    {
        auto* list = control<QComboBox>(name);
        list->setFocus(Qt::MouseFocusReason);
        const int target = list->findText(entry);
        QVERIFY2(target >= 0, qPrintable(entry));
        while (list->currentIndex() < target)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > target)
            QTest::keyClick(list, Qt::Key_Up);
    }

    void click(const char* name) { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }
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

    // Catalogue numbers of the message windows shown so far, in order.
    QList<int> messages() const
    {
        QList<int> numbers;
        for (const UiSeam::Shown& shown : state->ui.shown()) {
            if (shown.name != QLatin1String("AMsgbox"))
                continue;
            for (int n = 1; n < 40; ++n)
                if (!kav::messageText(n).empty() && shown.text == QString::fromUtf8(kav::messageText(n)))
                    numbers << n;
        }
        return numbers;
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (const UiSeam::Shown& shown : state->ui.shown())
            names << shown.name;
        return names;
    }

    std::map<QString, std::function<void(QDialog&)>> answers;
    std::unique_ptr<AppState> state;
    QPointer<MortComp> window;

private:
    void answer(QDialog& dialog)
    {
        const auto handler = answers.find(dialog.objectName());
        if (handler != answers.end())
            handler->second(dialog);
        else
            dialog.accept();
    }
};
