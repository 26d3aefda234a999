#pragma once
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "core/schedule.h"

// What one display of the schedule grid shows, taken from a calculation.
struct GridDisplay {
    kav::DisplayMode displayMode = kav::DisplayMode::Annual;
    bool showDates = false;
    int termYears = 0;
    int displayRows = 0;
    int prePayCount = 0;
    std::vector<kav::AppliedPrePay> applied;
    QString currencySymbol;
};

// The schedule grid's contents. Cells are formatted when the view asks for
// them, so a schedule of 2,100 payments costs no more to show than the rows
// on screen. Grid rows are counted as the grid counts them: row 0 is the
// header, row 1 the first row below it (model row 0).
class ScheduleGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 6;
    static constexpr int kSetUpRows = 26;   // header row included

    ScheduleGridModel(const kav::Schedule& schedule, kav::TablesMode mode, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The header the grid is set up with in a mode (a document of the other
    // mode switches the window).
    void setMode(kav::TablesMode mode);
    // Empties every cell below the header; the number of rows stays.
    void clearCells();
    // Shows a calculated schedule (rows, totals and applied additional payments).
    void display(const GridDisplay& display);

    int gridRows() const { return m_gridRows; }
    QString cellText(int gridRow, int column) const;
    QString headerText(int column) const;

    // The larger of 23 and the shown rows plus the totals and the
    // additional-payments block, header row included.
    static int gridRowsFor(int displayRows, int prePayCount);

private:
    QString paymentRowText(int row, int column) const;
    QString paymentRowLabel(int row) const;
    QString totalsRowText(int column) const;
    QString prePayRowText(int gridRow, int column) const;

    const kav::Schedule& m_schedule;
    QString m_firstHeader;
    int m_gridRows = kSetUpRows;
    bool m_filled = false;
    GridDisplay m_display;
};
