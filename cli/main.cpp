#include <cstdio>
#include <memory>

#include <QApplication>
#include <QStringList>
#include <QTextStream>

#include "cli/calculator.h"

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A graph is drawn with fonts and charts but never shown: no display is
    // needed, and Qt sees none of the calculator's options.
    std::unique_ptr<QApplication> drawing;
    int drawingArgc = 1;
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("graph")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        drawing = std::make_unique<QApplication>(drawingArgc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return Calculator(out, err).run(arguments);
}
