#pragma once
#include <array>

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;
struct AppState;

// "Term": how many years of the schedule the grid and the report show.
class MSelTerm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOptionCount = 7;

    explicit MSelTerm(AppState& state, QWidget* parent = nullptr);

public slots:
    // Closing by the frame or Escape is checked like Exit, so a term longer
    // than the loan never leaves the dialog.
    void reject() override;

private slots:
    void termPeriodClicked(int index);
    void mTermExitClicked();

private:
    void createControls();
    void connectControls();
    void loadOpeningState();

    AppState& m_state;
    QGroupBox* m_frame1 = nullptr;
    std::array<QRadioButton*, kOptionCount> m_termPeriod{};
    QPushButton* m_mTermExit = nullptr;
};
