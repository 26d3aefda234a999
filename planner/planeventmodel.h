#pragma once
#include <vector>

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include "core/loanplan.h"

// A plan's events as grid rows: what happens, from which payment (or date),
// to which payment (extra payments only) and the amount or the rate.
class PlanEventModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The kinds in list order, as the window's kind list offers them.
    static const std::vector<kav::PlanEventKind>& kinds();
    static QString kindText(kav::PlanEventKind kind);
    // A payment number, or its date in ISO 8601.
    static QString whenText(int number, const std::optional<kav::CivilDate>& date);
    static QString valueText(const kav::PlanEvent& event);

    void setEvents(const std::vector<kav::PlanEvent>& events);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<kav::PlanEvent> m_events;
};
