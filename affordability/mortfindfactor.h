#pragma once
#include <QString>
#include <QWidget>

#include "core/affordabilitysolver.h"

class FigureLabel;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class NoTypingList;
class NumberBox;
struct AppState;

// The affordability window: finds the payment, the years or the principal
// from the other two and restates the mortgage for the chosen payment
// frequency. It recalculates whenever a changed box or list is left.
class MortFindFactor : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTag = "MortFindFactor";

    explicit MortFindFactor(AppState& state, QWidget* parent = nullptr);
    ~MortFindFactor() override;

    QString caption() const;

private slots:
    void mfCalcClicked();
    void mfHelpClicked();
    void mfExitClicked();
    void daysinYearClicked();
    void optionClicked(QAbstractButton* option);
    void listActivated();
    void helpKeyPressed();

private:
    // Building the window.
    void createControls();
    void styleControls();
    void setTabOrderAndNext();
    void nameControls();
    void attachBoxes();
    void attachLists();
    void fillLists();
    void showOpeningValues();

    // Handlers behind the boxes and lists.
    void mfInTermLeave();
    void takeOverPrincipal();
    void takeOverRate();
    void takeOverTerm();
    void takeOverPayment();
    void listLeave();

    // Shared steps.
    void editStart();
    void calculate();
    void showResults(const kav::AffordabilityResult& result);
    void showFailure(kav::SolveFailure failure);
    void clearResults();
    void colourBoxes();
    QLineEdit* solvedBox() const;
    double boxValue(const QLineEdit* box) const;
    QString money(double value, int width = 16) const;
    QString rateText(double rate) const;
    QString yearsText(double years) const;
    QString daysText(const kav::AffordabilityResult& result) const;
    QString frequencyText() const;
    static QString quickHelpText();

    AppState& m_state;
    kav::AffordabilityInputs m_inputs;
    kav::SolveFor m_solveFor = kav::SolveFor::Payment;
    int m_helpOpen = 0;

    QLabel* m_label7 = nullptr;
    QRadioButton* m_principalOpt = nullptr;
    QRadioButton* m_termOpt = nullptr;
    QRadioButton* m_paymentOpt = nullptr;
    QButtonGroup* m_options = nullptr;
    QLabel* m_label6 = nullptr;
    QComboBox* m_compPeriod = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_inPrincipal = nullptr;
    QLabel* m_label3 = nullptr;
    QLineEdit* m_inRate = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_inTerm = nullptr;
    QLabel* m_label4 = nullptr;
    QLineEdit* m_inMthPayment = nullptr;
    QLabel* m_label8 = nullptr;
    FigureLabel* m_totalPmts = nullptr;
    QPlainTextEdit* m_msgText = nullptr;
    QLabel* m_label9 = nullptr;
    QComboBox* m_freqPmt = nullptr;
    QLabel* m_label10 = nullptr;
    FigureLabel* m_numPmts = nullptr;
    QLabel* m_label11 = nullptr;
    FigureLabel* m_daysinYear = nullptr;
    QLabel* m_label14 = nullptr;
    FigureLabel* m_totIntSaved = nullptr;
    QLabel* m_label12 = nullptr;
    FigureLabel* m_numYrs = nullptr;
    QLabel* m_label13 = nullptr;
    FigureLabel* m_piPmt = nullptr;
    QLabel* m_label15 = nullptr;
    FigureLabel* m_totIntPaid = nullptr;
    QPlainTextEdit* m_textBox = nullptr;
    QLabel* m_label5 = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_daysButton = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_calc = nullptr;

    NumberBox* m_principalBox = nullptr;
    NumberBox* m_rateBox = nullptr;
    NumberBox* m_termBox = nullptr;
    NumberBox* m_paymentBox = nullptr;
    NoTypingList* m_compList = nullptr;
    NoTypingList* m_freqList = nullptr;
};
