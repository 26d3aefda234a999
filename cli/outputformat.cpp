#include "cli/outputformat.h"

#include "cli/usageerror.h"

OutputFormat readOutputFormat(const Arguments& arguments, bool tabled)
{
    const QString name = arguments.value(QStringLiteral("format")).value_or(QStringLiteral("text"));
    if (name == QLatin1String("text"))
        return OutputFormat::Text;
    if (name == QLatin1String("json"))
        return OutputFormat::Json;
    if (tabled && name == QLatin1String("csv"))
        return OutputFormat::Csv;
    if (tabled && name == QLatin1String("report"))
        return OutputFormat::Report;
    throw UsageError("--format does not know '" + name.toStdString() + "'");
}
