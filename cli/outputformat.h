#pragma once
#include "cli/arguments.h"

// Report: the window's printed report as text (schedule and compare).
enum class OutputFormat { Text, Csv, Json, Report };

// Reads --format, text when it is absent; `tabled` is false for commands
// without a table, which write neither CSV nor a printed report. Throws
// UsageError for any other name.
OutputFormat readOutputFormat(const Arguments& arguments, bool tabled);
