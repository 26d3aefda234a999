#pragma once
#include <QAbstractTableModel>
#include <QString>

#include "comparisons/comparison.h"

// One of the comparisons window's two grids over the comparison it shows:
// the rows, under their fixed header, or the lower grid of applied
// additional payments, whose row 0 holds the pairs' headers. Grid rows are
// counted as the grid counts them: row 0 is the header, row 1 the first
// below it (model row 0).
class ComparisonGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Grid { Rows, Payments };

    ComparisonGridModel(const Comparison& comparison, Grid grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows the comparison as it is now.
    void refresh();

    int gridRows() const;
    int gridColumns() const;
    QString cellText(int gridRow, int column) const;

private:
    Qt::Alignment alignment(int column) const;

    const Comparison& m_comparison;
    Grid m_grid;
};
