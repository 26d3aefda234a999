#include "cli/reportoptions.h"

#include "cli/outputfile.h"
#include "cli/usageerror.h"

namespace {

int readPrinterFont(const Arguments& arguments)
{
    const QString font = arguments.value(QStringLiteral("font")).value_or(QStringLiteral("standard"));
    if (font == QLatin1String("standard"))
        return 0;
    if (font == QLatin1String("courier"))
        return 1;
    throw UsageError("--font does not know '" + font.toStdString() + "'");
}

} // namespace

ReportOptions ReportOptions::fromArguments(const Arguments& arguments)
{
    ReportOptions options;
    options.header = arguments.value(QStringLiteral("header")).value_or(QString());
    options.printerFont = readPrinterFont(arguments);
    options.pdfFile = OutputFile::fromArguments(arguments, QStringLiteral("pdf"), QStringLiteral("pdf"));
    options.writesOutput = !options.pdfFile || arguments.has(QStringLiteral("format"));
    return options;
}
