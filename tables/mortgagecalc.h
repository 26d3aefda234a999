#pragma once
#include <array>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/schedule.h"
#include "shell/fileinfo.h"

class FigureLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class LoanInputBoxes;
class ScheduleGridModel;
class TablesDocument;
struct AppState;
struct TablesReportData;

// The Mortgage Tables / Personal Loan Tables window: one loan's inputs, its
// seven result boxes and its schedule grid. The mode is read from the state
// when the window is built.
class MortgageCalc : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTag = "MortgageCalc";

    MortgageCalc(AppState& state, QWidget* parent = nullptr);

    QString caption() const;

    // Runs the schedule and shows it (also after a document is opened).
    void calculate();
    // Opens the document `fileName` in `directory` (ending in "/") as the
    // Open button does once the file is chosen, the mode following the
    // document; false, with the message shown, when it cannot be read.
    bool openDocumentFile(const QString& directory, const QString& fileName);
    // Empties the results (all of them unless Quick Help is shown).
    void clearResults();

    // For the report, the graph and the documents.
    const kav::Schedule& schedule() const { return m_schedule; }
    const kav::ScheduleResult& lastResult() const { return m_result; }
    const ScheduleGridModel& gridModel() const { return *m_gridModel; }
    // The inputs and results the report prints, as the window shows them.
    TablesReportData reportData() const;

private slots:
    void inPrincipalTakeOver();
    void inRateTakeOver();
    void inTermTakeOver();
    void inRateClick();
    void inTermClick();
    void choiceListClick();
    void choiceListKeyDiscarded();
    void mCalcClicked();
    void mDateNumberClicked();
    void mAddPrePayClicked();
    void mShowIRFClicked();
    void mTermClicked();
    void option1Toggled(bool checked);
    void option2Toggled(bool checked);
    void mGraphsClicked();
    void mPrinterClicked();
    void mLoadFileClicked();
    void mSaveFileClicked();
    void mHelpClicked();
    void mExitClicked();
    void helpKeyPressed();

private:
    void createControls();
    void createResultBoxes();
    void createInputs();
    void createButtons();
    void setUpGrid();
    int defaultColumnWidth() const;
    void setUpInputs();
    void connectHandlers();
    void setTabOrderChain();
    void nameControls();
    void applyModeDefaults();
    void showModeCaptions();

    void takeOverTerm(int limit, int limitMessage);
    void erasePrePayTable();
    void layoutOptionChosen(kav::DisplayMode mode);

    kav::ScheduleRequest scheduleRequest() const;
    void showResult(const kav::ScheduleResult& result);
    void fillRateBoxes(const kav::ScheduleResult& result);
    void fillFinalPaymentBox(const kav::ScheduleResult& result);
    void fillTotalBoxes(const kav::ScheduleResult& result);
    void displayGrid(const kav::ScheduleResult& result);
    void clearResultBoxes();
    std::array<FigureLabel*, 7> resultBoxes() const;
    void showQuickHelp();
    void restoreGrid();
    QString reportTitle() const;
    void saveDocument();
    void openDocument();
    bool openChosenDocument(const FileInfo::Choice& choice);
    void applyDocument(const TablesDocument& document);
    void switchMode(kav::TablesMode mode);
    void showInputs();
    QString& rememberedName();
    void bringToFront();
    QString money(const QString& amount) const;
    bool isMortgage() const;

    AppState& m_state;
    kav::Schedule m_schedule;
    kav::ScheduleResult m_result;
    int m_quickHelp = 0;   // 1 while the help text replaces the grid

    QLabel* m_label15 = nullptr;
    FigureLabel* m_inDays = nullptr;
    QLabel* m_label14 = nullptr;
    FigureLabel* m_periodicR = nullptr;
    QLabel* m_label9 = nullptr;
    FigureLabel* m_numPmtsYear = nullptr;
    QLabel* m_label11 = nullptr;
    FigureLabel* m_endMortYear = nullptr;
    QLabel* m_label4 = nullptr;
    FigureLabel* m_inMonthPI = nullptr;
    QLabel* m_label8 = nullptr;
    FigureLabel* m_allPayments = nullptr;
    QLabel* m_label5 = nullptr;
    FigureLabel* m_totSavd = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_inPrincipal = nullptr;
    QLabel* m_label2 = nullptr;
    QComboBox* m_inRate = nullptr;
    QLabel* m_label3 = nullptr;
    QComboBox* m_inTerm = nullptr;
    QLabel* m_label6 = nullptr;
    QComboBox* m_comperiod = nullptr;
    QLabel* m_label10 = nullptr;
    QComboBox* m_freqPmt = nullptr;
    QPushButton* m_mDateNumber = nullptr;
    QPushButton* m_mAddPrePay = nullptr;
    QPushButton* m_mShowIRF = nullptr;
    QPushButton* m_mTerm = nullptr;
    QLabel* m_label12 = nullptr;
    QRadioButton* m_option1 = nullptr;
    QRadioButton* m_option2 = nullptr;
    QTableView* m_mGrid = nullptr;
    QPlainTextEdit* m_mTextBox = nullptr;
    QLabel* m_label7 = nullptr;
    QPushButton* m_mExit = nullptr;
    QPushButton* m_mPrinter = nullptr;
    QPushButton* m_mGraphs = nullptr;
    QPushButton* m_mHelp = nullptr;
    QPushButton* m_mLoadFile = nullptr;
    QPushButton* m_mSaveFile = nullptr;
    QPushButton* m_mCalc = nullptr;

    ScheduleGridModel* m_gridModel = nullptr;
    LoanInputBoxes* m_inputs = nullptr;
};
