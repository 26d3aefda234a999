#pragma once
#include <QAbstractTableModel>

#include "core/timevalue.h"

// The payments of an amortized range as grid rows: number, payment,
// interest, principal and balance, each figure with two decimals.
class AmortizationModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<kav::tvm::AmortizationRow> rows);
    void clear() { setRows({}); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<kav::tvm::AmortizationRow> m_rows;
};
