#pragma once
#include <QStringList>
#include <QTextStream>

// The command-line calculator: reads the command and its options, runs the
// calculation and writes the results. Returns the exit status: 0 success,
// 1 a refused or failed calculation, 2 bad usage.
class Calculator {
public:
    Calculator(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

    int run(const QStringList& arguments);
    static QString usage();

private:
    int runSchedule(const QStringList& options);
    int runAfford(const QStringList& options);
    int saveDocument(const struct ScheduleOptions& options, const QString& path);
    int refuse(int message);
    int badUsage(const QString& reason);

    QTextStream& m_out;
    QTextStream& m_err;
};
