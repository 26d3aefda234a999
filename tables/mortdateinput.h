#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class NumberBox;
struct AppState;

// "Date Input": the date of the first payment, from which the schedule
// counts its payment dates.
class MortDateInput : public QDialog {
    Q_OBJECT
public:
    explicit MortDateInput(AppState& state, QWidget* parent = nullptr);

private slots:
    void inDateLeave();
    void okExitClicked();

private:
    void createControls();
    void connectControls();
    void loadOpeningState();
    void showStoredDate();

    AppState& m_state;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_inDate = nullptr;
    QPushButton* m_okExit = nullptr;
    NumberBox* m_dateBox = nullptr;
    // Set when leaving the box refused the date: the click that caused the
    // leave must not close the dialog.
    bool m_leaveRefused = false;
};
