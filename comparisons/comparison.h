#pragma once
#include <array>
#include <vector>

#include <QString>

#include "core/comparisonrow.h"
#include "state/graphvalues.h"

// What one comparison row is calculated from, as the window holds it.
struct ComparisonInputs {
    kav::LoanInputs loan;
    QString compoundingText;   // the lists' texts, leading blanks included
    QString frequencyText;
    kav::DaysInYear days;
    kav::AdditionalPayments prePay;
    QString currencySymbol;
};

// Up to eight mortgages side by side, as the comparisons window shows,
// prints and saves them: the rows' cell texts, the lower grid of the
// additional payments each row applied (one pair of columns per such row)
// with its counters and its print texts, the row table the graph draws and
// the report text. Everything is kept as text, the way it is shown, so a
// saved comparison reopens exactly as it was. Rows only accumulate.
class Comparison {
public:
    static constexpr int kMaxRows = 8;
    static constexpr int kColumns = 11;       // of the comparison grid
    static constexpr int kPairs = 12;         // lower-grid pairs the print texts hold
    static constexpr int kLastPrintRow = 40;  // print row 0 holds the pairs' headers
    static constexpr int kPairsPerBlock = 5;  // pairs 0-4, 5-9 and 10-11 print side by side
    static constexpr int kPrintBlocks = 3;
    static constexpr int kFewestLowerColumns = 8;
    static constexpr int kFewestLowerRows = 10;

    struct RowTableEntry {
        QString label;                 // "Row  1"
        kav::Currency totalInterest;
        friend bool operator==(const RowTableEntry&, const RowTableEntry&) = default;
    };

    // A row's figures as its cells and its report text show them, each
    // formatted once.
    struct RowTexts {
        QString number;          // "01"
        QString days;            // "Normal", "365.25"
        QString compounding;     // the list texts without their leading blanks
        QString frequency;
        QString years;           // the amortization period
        QString yearsToFinal;
        QString paymentsPerYear;
        QString principal;       // the amounts with the currency symbol
        QString rate;
        QString payment;
        QString totalInterest;
        bool marked = false;     // additional payments were applied
    };

    struct PrintText {
        QString yearMonth;
        QString amount;
        friend bool operator==(const PrintText&, const PrintText&) = default;
    };

    // The lower grid's counters: how many rows applied additional payments,
    // the first column of the next pair, the most payments any pair lists,
    // the print depth of each block (the most entries when its last pair was
    // added), the highest pair used and the grid size wanted.
    struct LowerCounters {
        int pairCount = 0;
        int nextColumn = 0;
        int mostEntries = 0;
        std::array<int, kPrintBlocks> printDepth{};
        int highestPair = 0;
        int wantedColumns = 5;
        int wantedRows = 9;
        friend bool operator==(const LowerCounters&, const LowerCounters&) = default;
    };

    // A calculation's outcome: on success the texts of the days and rate
    // factor boxes and the row's figures; otherwise the catalogue message
    // (4, 5 or 22) and nothing changed.
    struct Added {
        bool ok = false;
        int message = 0;
        QString daysText;
        QString periodicRateText;
        kav::ComparisonRow row;
    };

    Comparison();

    // Calculates the next row from `inputs` with `work` as the payment
    // table and appends it with its cell texts, report text and, when it
    // applied additional payments, its pair of the lower grid. Never throws.
    Added addRow(const ComparisonInputs& inputs, kav::Schedule& work);

    // The comparison grid: rows 1 to 8, columns 0 to 10, and its header.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    static QString headerText(int column);
    // Empties every row's cells (the row count stays).
    void clearRowCells();

    // The lower grid: at least 8 columns and 10 rows (row 0 holds the pairs'
    // headers), more when the wanted size is larger.
    int lowerGridRows() const { return m_lowerRows; }
    int lowerGridColumns() const { return m_lowerColumns; }
    QString lowerCell(int row, int column) const;
    void setLowerCell(int row, int column, const QString& text);
    // Sizes the lower grid for the wanted size, keeping its cells.
    void sizeLowerGrid();

    // Rows 1 to rowCount of the row table.
    const RowTableEntry& rowEntry(int row) const { return m_rowTable.at(static_cast<std::size_t>(row - 1)); }
    RowTableEntry& rowEntry(int row) { return m_rowTable.at(static_cast<std::size_t>(row - 1)); }
    const PrintText& printText(int printRow, int pair) const;
    PrintText& printText(int printRow, int pair);

    // The interest graph's series and point count: a bar per row, named
    // after it and as high as its total interest.
    void fillGraph(GraphValues& values) const;
    // Its title after a calculation, and after a comparison was opened or
    // saved.
    static QString graphTitle(bool calculated);

    // Whether rows 1 to rowCount hold what addRow composes: the rows'
    // numbers and labels in order, list texts without their leading blanks,
    // figures that are plain and never negative, the total interest the row
    // table holds, the report text of the rows' cells, and a pair of the
    // lower grid for each row that applied additional payments, in order.
    bool holdsCalculatedRows() const;

    int rowCount = 0;
    LowerCounters lower;
    QString reportText;   // CR LF line breaks

    friend bool operator==(const Comparison&, const Comparison&) = default;

private:
    void appendRow(const ComparisonInputs& inputs, const kav::ComparisonRow& row, const QString& daysText);
    void addPair(int rowNumber, const std::vector<kav::AppliedPrePay>& applied);
    void recordPrintDepth(int pair);

    std::array<std::array<QString, kColumns>, kMaxRows> m_cells;
    std::array<RowTableEntry, kMaxRows> m_rowTable;
    std::array<std::array<PrintText, kPairs>, kLastPrintRow + 1> m_printTexts;
    int m_lowerRows = 0;
    int m_lowerColumns = 0;
    std::vector<QString> m_lowerCells;   // row by row
};
