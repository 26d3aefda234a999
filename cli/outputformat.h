#pragma once
#include <QString>

enum class OutputFormat { Text, Csv, Json };

// Reads --format; `allowCsv` is false for commands without a table.
// Throws UsageError for any other name.
OutputFormat parseOutputFormat(const QString& name, bool allowCsv);
