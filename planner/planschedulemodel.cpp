#include "planner/planschedulemodel.h"

void PlanScheduleModel::setRows(const PlanReport& report, const std::vector<kav::PlanRow>& rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const kav::PlanRow& row : rows)
        m_rows.push_back(report.rowTexts(row));
    endResetModel();
}

void PlanScheduleModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int PlanScheduleModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PlanScheduleModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(PlanReport::kColumns);
}

QVariant PlanScheduleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(m_rows[index.row()][index.column()]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PlanScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(PlanReport::kColumns))
        return {};
    const std::string_view title = PlanReport::columnTitles()[section];
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}
