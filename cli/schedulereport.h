#pragma once
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include "core/schedule.h"

// A finished schedule calculation written out as the printed table, as CSV
// or as JSON. Only the displayed rows (1 to DisplayRows) are written.
class ScheduleReport {
public:
    ScheduleReport(const kav::ScheduleRequest& request, const kav::ScheduleResult& result,
                   const kav::Schedule& schedule);

    QString text() const;
    QString csv() const;
    QString json() const;

private:
    struct Row {
        int number = 0;
        int year = 0;
        std::optional<QDate> date;
        kav::Currency interest, principal, balance, cumInterest, cumPrincipal;
    };
    Row rowAt(int row) const;
    bool isLoan() const;
    bool datesShown() const;
    QString daysText() const;
    double yearsOrMonthsToFinal() const;

    QStringList headingLines() const;
    QString inputLine() const;
    QString resultLine() const;
    QString rowLine(const Row& row) const;
    QString totalsLine() const;
    QString rowJson(const Row& row) const;

    const kav::ScheduleRequest& m_request;
    const kav::ScheduleResult& m_result;
    std::vector<Row> m_rows;
};
