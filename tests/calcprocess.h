#pragma once
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

// The command-line calculator as built beside the tests, run the way a
// script runs it.
struct CalcRun {
    int exitCode = -1;   // -1: it did not end normally within 30 s
    QString out;
    QString err;
};

inline QString calcProgram()
{
    return QCoreApplication::applicationDirPath() + "/../bin/kavanth-calc";
}

// `locale`, when given, is the run's LC_ALL.
inline CalcRun runCalc(const QStringList& arguments, const QString& locale = {})
{
    QProcess process;
    if (!locale.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(environment);
    }
    process.start(calcProgram(), arguments);
    CalcRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
