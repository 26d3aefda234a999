#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
struct AppState;

// The one yes/no question window. The answer goes back through the shell's
// yes/no value: 6 for Yes, 0 for No; closed any other way, the question
// number stays there (which every caller reads as No).
class AllYesNo : public QDialog {
    Q_OBJECT
public:
    explicit AllYesNo(AppState& state, QWidget* parent = nullptr);

private slots:
    void allYesClicked();
    void allNoClicked();

private:
    static constexpr int kYes = 6;
    static constexpr int kNo = 0;

    AppState& m_state;
    QLabel* m_label1;
    QPushButton* m_allYes;
    QPushButton* m_allNo;
};
