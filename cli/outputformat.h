#pragma once
#include <QString>

// Report: the tables window's printed report as text (schedule only).
enum class OutputFormat { Text, Csv, Json, Report };

// Reads --format; `allowCsv` is false for commands without a table.
// Throws UsageError for any other name.
OutputFormat parseOutputFormat(const QString& name, bool allowCsv);
