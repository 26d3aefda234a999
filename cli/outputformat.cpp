#include "cli/outputformat.h"

#include "cli/usageerror.h"

OutputFormat parseOutputFormat(const QString& name, bool allowCsv)
{
    if (name == QLatin1String("text"))
        return OutputFormat::Text;
    if (name == QLatin1String("json"))
        return OutputFormat::Json;
    if (allowCsv && name == QLatin1String("csv"))
        return OutputFormat::Csv;
    throw UsageError("--format does not know '" + name.toStdString() + "'");
}
