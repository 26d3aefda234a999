#pragma once
#include <array>
#include <optional>

#include <QDialog>
#include <QString>

#include "core/currency.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
struct AppState;

// "Additional Payments": one extra amount per year of the amortization and
// the month of the year they are paid in. Every keystroke is written straight
// into the program-wide table; the buttons only count or erase.
class MortPrePay : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMonthOptions = 12;

    explicit MortPrePay(AppState& state, QWidget* parent = nullptr);

    // Escape and the window frame leave as "&OK" does: the typed amounts
    // are already in the table and must be counted.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void inMthClicked(int index);
    void pGridSelectionChanged();
    void pGridClicked(int row, int column);
    void usePrePayClicked();
    void doNotUseClicked();

private:
    struct Cell {
        int row = 0;      // grid row, 0 = the first year
        int column = 0;
    };

    void createControls();
    void setUpGrid();
    void connectControls();
    void loadOpeningState();
    void selectMonthOption();
    void renumberWhenEmpty();
    void fillGrid();
    void describeAmount(int row);

    bool pGridKeyPress(QKeyEvent* event);
    void pGridDeleteKey();
    void pGridBackspace();
    void pGridCharacter(QChar character);
    void rememberCursorCell();
    void putCursorOnCurrentCell();
    void writeAmount(kav::Currency amount, bool renumberYear);

    AppState& m_state;
    QTableWidget* m_pGrid = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QLabel* m_label2 = nullptr;
    std::array<QRadioButton*, kMonthOptions> m_inMth{};
    QPushButton* m_usePrePay = nullptr;
    QPushButton* m_doNotUse = nullptr;

    QString m_entryText;                 // characters typed since the cell was selected
    std::optional<Cell> m_currentCell;   // none until the user selects a cell
    bool m_movingCursor = false;         // the dialog itself is moving the grid cursor
};
