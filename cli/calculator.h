#pragma once
#include <optional>

#include <QImage>
#include <QStringList>
#include <QTextStream>

#include "cli/scheduleoptions.h"
#include "core/schedule.h"

// The command-line calculator: reads the command and its options, runs the
// calculation and writes the results. Returns the exit status: 0 success,
// 1 a refused or failed calculation (or an image not written), 2 bad usage.
// The graph command needs a QApplication (it never opens a window).
class Calculator {
public:
    Calculator(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

    int run(const QStringList& arguments);
    static QString usage();

private:
    int runSchedule(const QStringList& options);
    int runGraph(const QStringList& options);
    // Runs the schedule of `options` into `schedule`; nothing (and the
    // messages written) when the calculation is refused or fails.
    std::optional<kav::ScheduleResult> calculate(const ScheduleOptions& options, kav::Schedule& schedule);
    int runAfford(const QStringList& options);
    int runCompare(const QStringList& options);
    int drawInterestGraph(const struct GraphOptions& options);
    int writeImage(const QImage& image, const QString& path);
    int saveComparison(const class ComparisonDocument& document, const QString& path);
    int saveDocument(const struct ScheduleOptions& options, const QString& path);
    int refuse(int message);
    int badUsage(const QString& reason);

    QTextStream& m_out;
    QTextStream& m_err;
};
