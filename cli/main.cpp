#include <cstdio>

#include <QStringList>
#include <QTextStream>

#include "cli/calculator.h"

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return Calculator(out, err).run(arguments);
}
