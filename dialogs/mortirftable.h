#pragma once
#include <array>

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class NumberBox;
struct AppState;

// "Accelerated payments": the choice of days in a year behind the two-week
// and one-week payment periods.
class MortIrfTable : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOptionCount = 5;
    static constexpr int kOtherOption = 4;

    explicit MortIrfTable(AppState& state, QWidget* parent = nullptr);

public slots:
    // Closing by the frame or Escape goes through the same check as Exit,
    // so a rejected own value can never be left behind.
    void reject() override;

private slots:
    void irFactorClicked(int index);
    void inIRFDaysClicked();
    void inIRFDaysTakeOver();
    void exitMortClicked();

private:
    void createControls();
    void connectControls();
    void loadOpeningState();
    void storeChosenOption();
    bool ownDaysAccepted();
    void showOwnDays();

    AppState& m_state;
    QGroupBox* m_frame1 = nullptr;
    std::array<QRadioButton*, kOptionCount> m_irFactor{};
    QLabel* m_label2 = nullptr;
    QLineEdit* m_inIRFDays = nullptr;
    QLabel* m_label1 = nullptr;
    QPushButton* m_exitMort = nullptr;
    NumberBox* m_daysBox = nullptr;
};
