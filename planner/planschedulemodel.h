#pragma once
#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "planner/planreport.h"

// A plan's payments as grid rows, every column as the plan's report writes
// it, so the grid, the copy and the printout agree figure for figure.
class PlanScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(const PlanReport& report, const std::vector<kav::PlanRow>& rows);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<PlanReport::RowTexts> m_rows;
};
