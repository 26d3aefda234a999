#pragma once
#include <array>

#include <QString>
#include <QWidget>

#include "comparisons/comparison.h"
#include "core/schedule.h"
#include "shell/fileinfo.h"

class FigureLabel;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ComparisonDocument;
class ComparisonGridModel;
class LoanInputBoxes;
struct AppState;

// The Mortgage Comparisons window: one mortgage at a time in the yellow
// inputs, and every calculation appends a row to the comparison grid, up to
// eight, so the variants can be read side by side. The grid below lists the
// additional payments each row applied.
class MortComp : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTag = "MortComp";

    explicit MortComp(AppState& state, QWidget* parent = nullptr);
    ~MortComp() override;

    QString caption() const;
    // Opens the document `fileName` in `directory` (ending in "/") as the
    // Open button does once the file is chosen; false, with the message
    // shown, when it cannot be read.
    bool openDocumentFile(const QString& directory, const QString& fileName);
    const Comparison& comparison() const { return m_comparison; }
    const ComparisonGridModel& rowsModel() const { return *m_grid1Model; }
    const ComparisonGridModel& paymentsModel() const { return *m_grid2Model; }

private slots:
    void inRateClick();
    void inTermClick();
    void choiceListClick();
    void choiceListKeyDiscarded();
    void mcCalcClicked();
    void addPrePay1Clicked();
    void mcShowIRFClicked();
    void mcGraphsClicked();
    void mcPrinterClicked();
    void mcHelpClicked();
    void cLoadFileClicked();
    void cSaveFileClicked();
    void mcExitClicked();
    void helpKeyPressed();

private:
    void createControls();
    void styleControls();
    void nameControls();
    void setUpGrids();
    void setUpGrid1();
    std::array<int, Comparison::kColumns> grid1ColumnWidths() const;
    void setUpGrid2();
    void setUpInputs();
    void connectHandlers();
    void setTabOrderChain();
    void showDefaults();

    void inputChanged();
    void closeQuickHelp();
    void showQuickHelp();
    void inPrincipalTakeOver();
    void inRateTakeOver();
    void inTermLeave();
    void erasePrePayTable();

    void addRow();
    ComparisonInputs rowInputs() const;
    void refreshGrids();
    void saveDocument();
    void openDocument();
    bool openChosenDocument(const FileInfo::Choice& choice);
    void applyDocument(const ComparisonDocument& document);
    void bringToFront();

    AppState& m_state;
    kav::Schedule m_schedule;
    Comparison m_comparison;
    int m_helpShown = 0;   // 1 while the help text replaces the comparison grid

    QLabel* m_label1 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_label5 = nullptr;
    QLabel* m_label6 = nullptr;
    QLineEdit* m_inPrincipal = nullptr;
    QComboBox* m_inRate = nullptr;
    QComboBox* m_inTerm = nullptr;
    QComboBox* m_comPeriod = nullptr;
    QComboBox* m_freqPmt = nullptr;
    QTableView* m_mcGrid1 = nullptr;
    QPlainTextEdit* m_mcTextBox = nullptr;
    QLabel* m_label10 = nullptr;
    FigureLabel* m_inDays = nullptr;
    QLabel* m_label9 = nullptr;
    FigureLabel* m_periodicR = nullptr;
    QLabel* m_label8 = nullptr;
    QTableView* m_mcGrid2 = nullptr;
    QPushButton* m_addPrePay1 = nullptr;
    QPushButton* m_mcShowIRF = nullptr;
    QLabel* m_label7 = nullptr;
    QPushButton* m_mcExit = nullptr;
    QPushButton* m_mcPrinter = nullptr;
    QPushButton* m_mcGraphs = nullptr;
    QPushButton* m_mcHelp = nullptr;
    QPushButton* m_cLoadFile = nullptr;
    QPushButton* m_cSaveFile = nullptr;
    QPushButton* m_mcCalc = nullptr;

    ComparisonGridModel* m_grid1Model = nullptr;
    ComparisonGridModel* m_grid2Model = nullptr;
    LoanInputBoxes* m_inputs = nullptr;
};
