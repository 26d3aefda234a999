#include "comparisons/comparisongridmodel.h"

namespace {

// Columns 0 to 6 of the rows are centred, the amounts right-aligned.
constexpr int kFirstRightAlignedColumn = 7;

} // namespace

ComparisonGridModel::ComparisonGridModel(const Comparison& comparison, Grid grid, QObject* parent)
    : QAbstractTableModel(parent), m_comparison(comparison), m_grid(grid)
{
}

int ComparisonGridModel::gridRows() const
{
    return m_grid == Grid::Rows ? Comparison::kMaxRows + 1 : m_comparison.lowerGridRows();
}

int ComparisonGridModel::gridColumns() const
{
    return m_grid == Grid::Rows ? Comparison::kColumns : m_comparison.lowerGridColumns();
}

QString ComparisonGridModel::cellText(int gridRow, int column) const
{
    if (m_grid == Grid::Payments)
        return m_comparison.lowerCell(gridRow, column);
    return gridRow == 0 ? Comparison::headerText(column) : m_comparison.cell(gridRow, column);
}

int ComparisonGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : gridRows() - 1;
}

int ComparisonGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : gridColumns();
}

Qt::Alignment ComparisonGridModel::alignment(int column) const
{
    const bool right = m_grid == Grid::Rows ? column >= kFirstRightAlignedColumn : column % 2 == 1;
    return right ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::Alignment(Qt::AlignCenter);
}

QVariant ComparisonGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignment(index.column()));
    if (role != Qt::DisplayRole)
        return {};
    return cellText(index.row() + 1, index.column());
}

QVariant ComparisonGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= gridColumns())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter | Qt::TextWordWrap);
    if (role != Qt::DisplayRole)
        return {};
    return cellText(0, section);
}

void ComparisonGridModel::refresh()
{
    beginResetModel();
    endResetModel();
}
